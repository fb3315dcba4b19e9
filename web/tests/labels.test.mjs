// The page's label sheets in headless Chromium, used as a person would: a
// CSV file opened or pasted, a column and a symbology chosen, the sheet
// printed to PDF by Chromium (its own CSS @page size), the PDF turned into
// pictures by pdftoppm, and every label read by zxing-cpp in them; the zip
// of all pictures read back with Python's zipfile and the decoders.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { after, before, test } from "node:test";

import { svg } from "vexlo";

import { downloaded, launch, openPage, origin as originOf, serve } from "./browser.mjs";

const packageDir = dirname(createRequire(import.meta.url).resolve("vexlo/package.json"));
const reader = process.env.VEXLO_SYMBOL_READER;
const python = "/usr/bin/python3";

let server, browser, origin, work;

before(async () => {
    server = await serve(packageDir);
    origin = originOf(server);
    work = mkdtempSync(join(tmpdir(), "vexlo-labels-"));
    browser = await launch(work);
});

after(async () => {
    await browser?.close();
    server?.close();
    if (work) rmSync(work, { recursive: true, force: true });
});

// A GTIN-14's digits from the 13 given: the GS1 check digit added, as a
// reader gives them after the AI (01).
function gtin(digits) {
    const sum = Array.from(digits).reduce((total, d, i) => total + Number(d) * (i % 2 === 0 ? 3 : 1), 0);
    return `01${digits}${(10 - (sum % 10)) % 10}`;
}

const text = (page, id) => page.$eval(`#${id}`, (element) => element.textContent);

// Chromium prints the page to PDF at the size its CSS @page asks for, and
// pdftoppm makes a 300 dpi picture of each page of it.
async function printed(page, name) {
    const pdf = join(work, `${name}.pdf`);
    writeFileSync(pdf, await page.pdf({ preferCSSPageSize: true }));
    execFileSync("pdftoppm", ["-r", "300", "-png", pdf, join(work, name)]);
    return readdirSync(work)
        .filter((file) => file.startsWith(`${name}-`) && file.endsWith(".png"))
        .sort()
        .map((file) => join(work, file));
}

const symbolsIn = (pngs) => JSON.parse(execFileSync(python, [reader, "--all", ...pngs], { encoding: "utf8" }));

test("a CSV file's column prints as a sheet of labels, every label read back", async () => {
    // 30 items: two sheets of 3 x 8 labels, the second with 6.
    const items = Array.from({ length: 30 }, (_, i) => `950110153${String(i).padStart(4, "0")}`);
    const csv = join(work, "items.csv");
    writeFileSync(csv, `sku;gtin;name\r\n${items.map((g, i) => `S-${i};${g};"Nuts; salted, ""${i}"""`).join("\r\n")}\r\n`);
    const { page } = await openPage(browser, `${origin}/labels.html`);
    await (await page.$("#csv-file")).uploadFile(csv);
    await page.waitForFunction(() => document.querySelectorAll(".label").length > 0);
    assert.deepEqual(await page.$$eval("#column option", (options) => options.map((o) => o.textContent)), ["sku", "gtin", "name"]);
    await page.select("#column", "1");
    await page.select("#symbology", "gtin14");
    assert.equal(await text(page, "summary"), "30 rows: 30 labels on 2 sheets, 0 rows refused.");

    const pages = await printed(page, "a4");
    assert.equal(pages.length, 2);
    const found = symbolsIn(pages);
    assert.deepEqual(found.map((symbols) => symbols.length), [24, 6]);
    // In the order of the rows, left to right and down the sheet.
    assert.deepEqual(found.flat().map((symbol) => symbol.text), items.map(gtin));
    // Each symbol at its true size: 134 modules of 8 dots at 600 dpi (0.339 mm),
    // 45.4 mm or 536 pixels at 300 dpi.
    for (const symbol of found.flat()) {
        const width = symbol.corners[1][0] - symbol.corners[0][0];
        assert.ok(Math.abs(width - 536) <= 8, `${symbol.text}: ${width} pixels wide`);
    }
    await page.close();
});

test("refused rows are marked and print nothing", async () => {
    const { page } = await openPage(browser, `${origin}/labels.html`);
    // Pasted, with commas, and no header line.
    await page.click("#header");
    await page.type("#csv-text", "1234567890123,a\n12(4,b\n,c\n950110153000,d\n");
    await page.select("#symbology", "gtin14");
    assert.equal(await text(page, "summary"), "4 rows: 2 labels on 1 sheet, 2 rows refused.");
    assert.deepEqual(await page.$$eval("#problems li", (items) => items.map((item) => item.textContent)), [
        `Line 2 ("12(4"): '(' at position 3 has no place in a GTIN-14 or SSCC-18`,
        'Line 3 (""): empty data',
    ]);
    assert.deepEqual(await page.$$eval(".label.problem", (labels) => labels.map((label) => label.textContent)), [
        "Line 2: '(' at position 3 has no place in a GTIN-14 or SSCC-18",
        "Line 3: empty data",
    ]);
    // A symbol larger than the label is marked too.
    await page.select("#layout", String(await page.$$eval("#layout option", (options) =>
        options.findIndex((o) => o.textContent.includes("57 × 32")))));
    await page.click("#bar-height", { clickCount: 3 });
    await page.type("#bar-height", "40");
    assert.match(await text(page, "summary"), /^4 rows: 0 labels on 4 sheets, 4 rows refused\.$/);
    assert.match(await page.$eval(".label.problem", (label) => label.textContent), /larger than the label's 57 × 32 mm$/);
    await page.click("#bar-height", { clickCount: 3 });
    await page.type("#bar-height", "12");

    // One label a page: the PDF's pages are the label's size, refused rows blank.
    const pages = await printed(page, "roll");
    assert.equal(pages.length, 4);
    const size = JSON.parse(execFileSync(python, ["-c", "import json, sys; from PIL import Image; print(json.dumps([Image.open(p).size for p in sys.argv[1:]]))", ...pages], { encoding: "utf8" }));
    for (const [width, height] of size) {
        assert.ok(Math.abs(width - (57 / 25.4) * 300) <= 2 && Math.abs(height - (32 / 25.4) * 300) <= 2, `${width} x ${height}`);
    }
    assert.deepEqual(symbolsIn(pages).map((symbols) => symbols.map((s) => s.text)),
        [[gtin("1234567890123")], [], [], [gtin("0950110153000")]]);
    await page.close();
});

test("every picture downloads at once in a zip file", async () => {
    const { page } = await openPage(browser, `${origin}/labels.html`);
    const session = await page.createCDPSession();
    for (const format of ["png", "svg"]) {
        const dir = join(work, `zip-${format}`);
        await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: dir });
        await page.$eval("#csv-text", (field) => (field.value = ""));
        await page.type("#csv-text", "part\nHello World\ncaf\u00e9\nPN-4711/ab\n");
        await page.select("#zip-format", format);
        await page.click("#download-zip");
        const files = JSON.parse(execFileSync(python, [reader, "--zip", await downloaded(dir, "labels.zip")], { encoding: "utf8" }));
        assert.deepEqual(files.map((file) => file.name), [`0002-Hello_World.${format}`, `0004-PN-4711_ab.${format}`]);
        const options = { dpi: 600, moduleMm: 0.33, heightMm: 12, text: true };
        if (format === "png") {
            assert.deepEqual(files.map(({ zxing, zbar }) => [zxing, zbar]), [["Hello World", "Hello World"], ["PN-4711/ab", "PN-4711/ab"]]);
        } else {
            assert.deepEqual(files.map((file) => file.text), ["Hello World", "PN-4711/ab"].map((data) => svg(data, options).picture));
        }
    }
    await page.close();
});
