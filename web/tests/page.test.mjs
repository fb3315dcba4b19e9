// The page of the installed package, served from its folder by a local web
// server and used in headless Chromium as a person would: typing, choosing
// with the keyboard, following a link, downloading. zxing-cpp and zbar read
// the symbol drawn with the web font, and its SVG picture, from screenshots
// and the downloaded PNG (read_symbol.py).
//
// Chromium is VEXLO_CHROMIUM, or chromium on PATH; VEXLO_SYMBOL_READER is
// read_symbol.py in the source tree, beside the decoder tests it uses.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, extname, join } from "node:path";
import { after, before, test } from "node:test";

import puppeteer from "puppeteer-core";

import { native } from "./native.mjs";

const packageDir = dirname(createRequire(import.meta.url).resolve("vexlo/package.json"));
const reader = process.env.VEXLO_SYMBOL_READER;
const python = "/usr/bin/python3";
const symbolCases = JSON.parse(execFileSync(python, [reader, "--cases"], { encoding: "utf8" }));

function chromiumPath() {
    if (process.env.VEXLO_CHROMIUM) return process.env.VEXLO_CHROMIUM;
    for (const dir of (process.env.PATH ?? "").split(":")) {
        const candidate = join(dir || ".", "chromium");
        try {
            execFileSync(candidate, ["--version"], { stdio: "ignore" });
            return candidate;
        } catch {}
    }
    throw new Error("chromium is not on PATH; set VEXLO_CHROMIUM to the browser");
}

// The package's folder as a static site; files a page never asks for are
// refused as a real server would.
const types = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript",
    ".css": "text/css",
    ".wasm": "application/wasm",
    ".woff2": "font/woff2",
};
function serve() {
    const server = createServer((request, response) => {
        const path = new URL(request.url, "http://localhost").pathname;
        const type = types[extname(path)];
        let body = null;
        if (type && !path.includes("..")) {
            try {
                body = readFileSync(join(packageDir, path));
            } catch {}
        }
        if (body === null) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { "Content-Type": type }).end(body);
    });
    return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

let server, browser, origin, work;

before(async () => {
    server = await serve();
    origin = `http://127.0.0.1:${server.address().port}`;
    work = mkdtempSync(join(tmpdir(), "vexlo-page-"));
    const args = [
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
    ];
    if (process.getuid?.() === 0) args.push("--no-sandbox");
    browser = await puppeteer.launch({
        executablePath: chromiumPath(),
        headless: true,
        userDataDir: join(work, "profile"),
        args,
        // Wide enough for the longest symbol case beside the centred page.
        defaultViewport: { width: 5200, height: 1200 },
    });
});

after(async () => {
    await browser?.close();
    server?.close();
    if (work) rmSync(work, { recursive: true, force: true });
});

async function openPage(query = "") {
    const page = await browser.newPage();
    const failures = [];
    page.on("pageerror", (error) => failures.push(error));
    page.on("requestfailed", (request) => failures.push(new Error(`${request.url()} failed`)));
    await page.goto(`${origin}/index.html${query}`, { waitUntil: "load" });
    await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
    assert.deepEqual(failures, []);
    return page;
}

const read = (...pngs) => JSON.parse(execFileSync(python, [reader, ...pngs], { encoding: "utf8" }));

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
    // The tilde option too; a symbology the page does not know leaves its choice.
    const tilde = await openPage("?data=A~d009B&symbology=nonsense&tilde=1");
    assert.equal(await tilde.$eval("#symbology", (field) => field.value), "auto");
    assert.equal(await text(tilde, "human-readable"), "A\\x09B");
    assert.deepEqual(await readSymbol(tilde, "link-tilde"), { zxing: "A\tB", zbar: "A\tB" });
    // Names in any case, and codes, as every host takes them.
    for (const [symbology, chosen] of [["GTIN14", "gtin14"], ["Sscc18", "sscc18"], ["105", "gs1-bracketed"]]) {
        const other = await openPage(`?data=1&symbology=${symbology}`);
        assert.equal(await other.$eval("#symbology", (field) => field.value), chosen, symbology);
        await other.close();
    }
    await page.close();
    await tilde.close();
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
        ["button", "Copy font text"],
        ["button", "Download SVG"],
        ["button", "Download PNG"],
        ["image", "Barcode carrying ABC"],
    ])
        assert.notEqual(await page.$(`aria/${name}[role="${role}"]`), null, `no ${role} named "${name}"`);
    await page.close();
});

test("refused data shows why and no symbol", async () => {
    const page = await openPage("?data=12(4&symbology=gtin14");
    assert.equal(await text(page, "refusal"), "'(' at position 3 has no place in a GTIN-14 or SSCC-18");
    assert.equal(await text(page, "symbol"), "");
    assert.equal(await page.$eval("#picture", (image) => image.hidden), true);
    for (const id of ["copy", "download-svg", "download-png"])
        assert.equal(await page.$eval(`#${id}`, (button) => button.disabled), true, id);
    await page.close();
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
    await page.select("#symbology", "auto");
    assert.match(await text(page, "gs1-summary"), /^the GS1 check takes gs1, gs1-bracketed, gtin14 or sscc18 data/);
    await page.close();
});

// Waits for a download to land in `dir` (a browser writes it to a
// temporary name first).
async function downloaded(dir, name) {
    const path = join(dir, name);
    for (let i = 0; i < 200 && !existsSync(path); ++i) await new Promise((resolve) => setTimeout(resolve, 50));
    return path;
}

test("the SVG and PNG downloads are the symbol", async () => {
    const page = await openPage("?data=Hello%20World");
    const dir = join(work, "downloads");
    const session = await page.createCDPSession();
    await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: dir });
    await page.click("#download-svg");
    const [expected] = native([["svg", 100, 0, "Hello World"]]);
    assert.equal(readFileSync(await downloaded(dir, "symbol.svg"), "utf8"), expected);
    await page.click("#download-png");
    assert.deepEqual(read(await downloaded(dir, "symbol.png")), [{ zxing: "Hello World", zbar: "Hello World" }]);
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
