// The page of the installed package, served from its folder by a local web
// server and used in headless Chromium as a person would: typing, choosing
// with the keyboard, following a link, downloading. zxing-cpp and zbar read
// the symbol drawn with the web font, and its SVG picture, from screenshots
// and the downloaded PNG (read_symbol.py).
//
// Chromium is VEXLO_CHROMIUM, or chromium on PATH; VEXLO_SYMBOL_READER is
// read_symbol.py in the source tree, beside the decoder tests it uses.
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { after, before, test } from "node:test";

import { encode, png } from "vexlo";

import { downloaded, launch, openPage as open, origin as originOf, read, serve, symbolCases as cases } from "./browser.mjs";
import { native } from "./native.mjs";
import { rows } from "./tables.mjs";

const packageDir = dirname(createRequire(import.meta.url).resolve("vexlo/package.json"));
const symbolCases = cases();

let server, browser, origin, work;

before(async () => {
    // The package's folder as a static site.
    server = await serve(packageDir);
    origin = originOf(server);
    work = mkdtempSync(join(tmpdir(), "vexlo-page-"));
    // Wide enough for the longest symbol case beside the centred page.
    browser = await launch(work, { width: 5200, height: 1200 });
});

after(async () => {
    await browser?.close();
    server?.close();
    if (work) rmSync(work, { recursive: true, force: true });
});

const openPage = async (query = "") => (await open(browser, `${origin}/index.html${query}`)).page;

// What the decoders read in a screenshot of the symbol set in the web font
// (and of the SVG picture, with `picture`).
async function readSymbol(page, name, { picture = false } = {}) {
    await page.evaluate(() => document.fonts.ready);
    const pngs = [];
    for (const id of picture ? ["symbol", "picture"] : ["symbol"]) {
        pngs.push(join(work, `${name}-${id}.png`));
        writeFileSync(pngs.at(-1), await (await page.$(`#${id}`)).screenshot());
    }
    const [font, svg] = read(...pngs);
    return picture ? { font, svg } : font;
}

const text = (page, id) => page.$eval(`#${id}`, (element) => element.textContent);

async function enter(page, { data, symbology, tilde }) {
    await page.select("#symbology", symbology);
    if ((await page.$eval("#tilde", (box) => box.checked)) !== tilde) await page.click("#tilde");
    await page.click("#data", { clickCount: 3 });
    await page.keyboard.press("Backspace");
    await page.type("#data", data);
}

test("symbols of every symbology typed in are read back to their data", async () => {
    const page = await openPage();
    for (const [i, c] of symbolCases.entries()) {
        await enter(page, c);
        assert.equal(await text(page, "refusal"), "", c.data);
        await page.waitForFunction(() => document.getElementById("picture").complete);
        const content = { zxing: c.content, zbar: c.content };
        assert.deepEqual(await readSymbol(page, `case-${i}`, { picture: true }), { font: content, svg: content }, c.data);
    }
    await page.close();
});

test("a link gives the page its first input", async () => {
    const page = await openPage("?data=1234567890123&symbology=gtin14");
    assert.equal(await page.$eval("#data", (field) => field.value), "1234567890123");
    assert.equal(await text(page, "human-readable"), "(01)12345678901231");
    assert.equal(await text(page, "font-hex"), "CB C8 21 2C 42 58 6E 7A 2C 3F 6A CC");
    assert.deepEqual(await readSymbol(page, "link"), { zxing: "0112345678901231", zbar: "0112345678901231" });
    // The tilde option too; a symbology the page does not know leaves its choice, and says so.
    const tilde = await openPage("?data=A~d009B&symbology=nonsense&tilde=1");
    assert.equal(await tilde.$eval("#symbology", (field) => field.value), "auto");
    assert.match(await text(tilde, "link-notice"), /^The link's symbology is not used: unknown symbology 'nonsense': use auto, a, b/);
    assert.equal(await text(tilde, "human-readable"), "A\\x09B");
    assert.deepEqual(await readSymbol(tilde, "link-tilde"), { zxing: "A\tB", zbar: "A\tB" });
    // Choosing one clears the notice.
    await tilde.select("#symbology", "a");
    assert.equal(await text(tilde, "link-notice"), "");
    await page.close();
    await tilde.close();
});

test("a link names the symbology in any case", async () => {
    for (const [name, value] of [["GTIN14", "gtin14"], ["Gs1-Bracketed", "gs1-bracketed"], ["SSCC18", "sscc18"], ["B", "b"],
        ["GTIN", "gtin"], ["VexloSscc", "sscc"]]) {
        const page = await openPage(`?data=12345678&symbology=${name}`);
        assert.equal(await page.$eval("#symbology", (field) => field.value), value, name);
        assert.equal(await text(page, "link-notice"), "", name);
        await page.close();
    }
});

test("the symbology's choices are the symbologies of the project's table", async () => {
    // VEXLO_SYMBOLOGIES is tables/symbologies.tsv: code, name, header, description, ...
    const [columns, ...table] = rows(process.env.VEXLO_SYMBOLOGIES);
    const [name, description] = ["name", "description"].map((column) => columns.indexOf(column));
    const page = await openPage();
    assert.deepEqual(await page.$$eval("#symbology option", (options) => options.map((o) => [o.value, o.textContent])),
        table.map((row) => [row[name], Buffer.from(row[description], "latin1").toString("utf8")]));
    assert.equal(await page.$eval("#symbology", (field) => field.value), "auto");
    await page.close();
});

test("the shortest symbol switch gives the package's compact symbol, and a link keeps it", async () => {
    const data = "0123456789";
    const hexOf = (fontText) => Array.from(fontText, (c) => c.charCodeAt(0).toString(16).toUpperCase().padStart(2, "0")).join(" ");
    const [usual, shortest] = [false, true].map((compact) => hexOf(encode(data, { compact }).fontText));
    assert.notEqual(usual, shortest);
    const page = await openPage(`?data=${data}`);
    assert.equal(await text(page, "font-hex"), usual);
    await page.click("#compact");
    assert.equal(await text(page, "font-hex"), shortest);
    assert.match(page.url(), /&compact=1$/);
    await page.waitForFunction(() => document.getElementById("picture").complete);
    assert.deepEqual(await readSymbol(page, "compact", { picture: true }),
        { font: { zxing: data, zbar: data }, svg: { zxing: data, zbar: data } });
    // The link shows it again; unchecked, the usual symbol comes back.
    const link = await openPage(`?data=${data}&compact=1`);
    assert.equal(await link.$eval("#compact", (box) => box.checked), true);
    assert.equal(await text(link, "font-hex"), shortest);
    await link.click("#compact");
    assert.equal(await text(link, "font-hex"), usual);
    await page.close();
    await link.close();
});

test("the page is used from the keyboard alone", async () => {
    const page = await openPage();
    // The data field has the focus first; Tab leads to the symbology, then the tilde option.
    await page.keyboard.type("~d065");
    await page.keyboard.press("Tab");
    await page.keyboard.press("ArrowDown"); // auto -> code set A
    await page.keyboard.press("Tab");
    await page.keyboard.press("Space");
    assert.equal(await page.$eval("#symbology", (field) => field.value), "a");
    assert.equal(await text(page, "human-readable"), "A");
    assert.deepEqual(await readSymbol(page, "keyboard"), { zxing: "A", zbar: "A" });
    assert.match(page.url(), /\?data=%7Ed065&symbology=a&tilde=1$/);
    await page.close();
});

test("every control has an accessible name", async () => {
    const page = await openPage("?data=ABC");
    for (const [role, name] of [
        ["textbox", "Data"],
        ["combobox", "Symbology"],
        ["checkbox", "Decode ~dNNN escapes (tilde option)"],
        ["checkbox", "Shortest symbol (compact)"],
        ["button", "Copy font text"],
        ["button", "Download SVG"],
        ["button", "Download PNG"],
        ["image", "Barcode carrying ABC"],
    ])
        assert.notEqual(await page.$(`aria/${name}[role="${role}"]`), null, `no ${role} named "${name}"`);
    await page.close();
});

test("empty or refused data shows why and no symbol, not even a broken one", async () => {
    for (const [query, refusal] of [
        ["?data=12(4&symbology=gtin14", "'(' at position 3 has no place in a GTIN-14 or SSCC-18"],
        ["?data=", "Type the data to encode."],
        ["", "Type the data to encode."],
    ]) {
        const page = await openPage(query);
        assert.equal(await text(page, "refusal"), refusal, query);
        assert.equal(await text(page, "symbol"), "");
        for (const id of ["symbol", "picture", "human-readable"])
            assert.equal(await page.$eval(`#${id}`, (element) => element.checkVisibility()), false, `${query} #${id}`);
        for (const id of ["copy", "download-svg", "download-png"])
            assert.equal(await page.$eval(`#${id}`, (button) => button.disabled), true, id);
        // Mended, the symbol comes back.
        await page.click("#data", { clickCount: 3 });
        await page.type("#data", "1234567890123");
        assert.equal(await page.$eval("#picture", (image) => image.checkVisibility()), true, query);
        await page.close();
    }
});

test("GS1 problems are listed in the library's words", async () => {
    const data = "(01)09506000134353(17)251301";
    const page = await openPage(`?data=${encodeURIComponent(data)}&symbology=gs1-bracketed`);
    const [report] = native([["check", 105, 0, data]]);
    const expected = report.trimEnd().split("\n").map((line) => {
        const [position, ai, severity, message, kind] = line.split("\t");
        return `position ${position}, (${ai}): ${severity}: ${message} [${kind}]`;
    });
    assert.equal(expected.length, 2);
    assert.deepEqual(await page.$$eval("#gs1-problems li", (items) => items.map((item) => item.textContent)), expected);
    assert.equal(await text(page, "gs1-summary"), "2 errors, 0 warnings:");
    // Fixed, the list empties; for a symbology the check does not take, the page says so.
    await enter(page, { data: "(01)09506000134352(17)251231", symbology: "gs1-bracketed", tilde: false });
    assert.equal(await text(page, "gs1-summary"), "No problem found.");
    assert.deepEqual(await page.$$eval("#gs1-problems li", (items) => items.length), 0);
    await page.close();
});

test("the GS1 section shows for GS1 symbologies only", async () => {
    const page = await openPage("?data=0123456789012");
    for (const [symbology, shown] of [["auto", false], ["a", false], ["c", false], ["gs1", true],
        ["gs1-bracketed", true], ["gtin14", true], ["sscc18", true], ["gtin", true], ["sscc", true]]) {
        await page.select("#symbology", symbology);
        assert.equal(await page.$eval("#gs1", (section) => section.checkVisibility()), shown, symbology);
        if (shown) assert.notEqual(await text(page, "gs1-summary"), "", symbology);
    }
    await page.close();
});

test("the SVG and PNG downloads are the symbol", async () => {
    const page = await openPage("?data=Hello%20World");
    const dir = join(work, "downloads");
    const session = await page.createCDPSession();
    await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: dir });
    await page.click("#download-svg");
    const [expected] = native([["svg", 100, 0, "Hello World"]]);
    assert.equal(readFileSync(await downloaded(dir, "symbol.svg"), "utf8"), expected);
    // The PNG is the package's own, drawn by the WebAssembly as in Node.
    await page.click("#download-png");
    const picture = await downloaded(dir, "symbol.png");
    assert.deepEqual(readFileSync(picture), Buffer.from(png("Hello World").picture));
    assert.deepEqual(read(picture), [{ zxing: "Hello World", zbar: "Hello World" }]);
    await page.close();
});

test("the font text is copied to the clipboard", async () => {
    await browser.defaultBrowserContext().overridePermissions(origin, ["clipboard-read", "clipboard-sanitized-write"]);
    const page = await openPage("?data=Hello%20World");
    await page.click("#copy");
    await page.waitForFunction(() => document.getElementById("action-status").textContent !== "");
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), "\u00caHello\u00c0WorldK\u00cc");
    await page.close();
});
