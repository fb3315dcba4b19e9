// Pictures through the installed package: the SVG of each symbol case byte
// for byte as the native library draws it, its PNG pixel for pixel, and
// each picture option landing where the library reads it.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";
import { inflateSync } from "node:zlib";

import { encode, pictureOptions, png, svg, symbologies, VexloError } from "vexlo";

import { native } from "./native.mjs";
import { rows } from "./tables.mjs";

const symbolCases = JSON.parse(execFileSync("/usr/bin/python3", [process.env.VEXLO_SYMBOL_READER, "--cases"], {
    encoding: "utf8",
}));

test("each symbol case's SVG is the native library's", () => {
    const pictures = native(symbolCases.map((c) => ["svg", symbologies[c.symbology], c.tilde ? 1 : 0, c.data]));
    symbolCases.forEach((c, i) => {
        assert.equal(typeof pictures[i], "string", c.data);
        // The GS1 check's problems as encode() gives them.
        const { problems } = encode(c.data, { symbology: c.symbology, tilde: c.tilde });
        assert.deepEqual(svg(c.data, { symbology: c.symbology, tilde: c.tilde }),
            { picture: pictures[i], warnings: [], problems }, c.data);
    });
});

// "ABC" in auto: 2 x (start, 3 data, check) x 11 + stop 13 = 68 modules.
const viewBox = (picture) => picture.match(/viewBox="0 0 (\d+) (\d+)"/).slice(1).map(Number);

test("picture options reach the renderer", () => {
    const plain = svg("ABC", { text: false }).picture;
    const [width, height] = viewBox(plain);
    assert.equal(width, 2 * (68 + 20));
    for (const [options, check] of [
        [{ moduleWidth: 3 }, (p) => assert.equal(viewBox(p)[0], 3 * (68 + 20))],
        [{ quietZone: 14 }, (p) => assert.equal(viewBox(p)[0], 2 * (68 + 28))],
        [{ height: 100 }, (p) => assert.equal(viewBox(p)[1], height + 40)],
        [{ text: true }, (p) => assert.match(p, /<text[^>]*>ABC<\/text>/)],
        [{ foreground: 0x102030 }, (p) => assert.match(p, /fill="#102030"/)],
        [{ foreground: "#102030" }, (p) => assert.match(p, /fill="#102030"/)],
        [{ background: "ffeedd" }, (p) => assert.match(p, /fill="#FFEEDD"/i)],
        // 0.254 mm at 300 dpi is 3 dots a module; the SVG is sized in millimetres.
        [{ dpi: 300, moduleMm: 0.254 }, (p) => {
            assert.equal(viewBox(p)[0], 3 * (68 + 20));
            assert.match(p, new RegExp(`width="${((3 * 88 * 25.4) / 300).toFixed(4)}mm"`));
        }],
        [{ dpi: 300, heightMm: 10 }, (p) => assert.equal(viewBox(p)[1], 118)],
    ]) {
        const { picture, warnings } = svg("ABC", { text: false, ...options });
        assert.notEqual(picture, plain, JSON.stringify(options));
        assert.deepEqual(warnings, [], JSON.stringify(options));
        check(picture);
    }
});

test("the renderer's warnings are returned with the picture", () => {
    for (const [options, warnings] of [
        [{ dpi: 300, moduleMm: 0.338 }, ["the X-dimension of 0.338 mm is 3.99 dots at 300 dpi: drawn as 4 dots, 0.339 mm"]],
        [{ quietZone: 0, foreground: "FFFFFF", background: "000000" }, [
            "a quiet zone of 0 modules is less than the 10 that Code 128 needs: scanners may not find the symbol",
            "the bars are not darker than the background: scanners may not read them",
        ]],
    ])
        for (const draw of [svg, png]) assert.deepEqual(draw("ABC", options).warnings, warnings, JSON.stringify(options));
});

// A PNG's chunks as [type, data], its image data inflated into one chunk:
// two PNGs with the same chunks have the same pixels, whatever their
// compression.
function chunks(picture) {
    const bytes = Buffer.from(picture, "latin1");
    assert.equal(bytes.subarray(0, 8).toString("latin1"), "\x89PNG\r\n\x1a\n");
    const found = [];
    const image = [];
    for (let at = 8; at < bytes.length; ) {
        const length = bytes.readUInt32BE(at);
        const type = bytes.subarray(at + 4, at + 8).toString("latin1");
        const data = bytes.subarray(at + 8, at + 8 + length);
        if (type === "IDAT") image.push(data);
        else found.push([type, data.toString("hex")]);
        at += 12 + length;
    }
    found.splice(-1, 0, ["image", inflateSync(Buffer.concat(image)).toString("hex")]);
    return found;
}

const latin1 = (bytes) => Buffer.from(bytes).toString("latin1");

test("each symbol case's PNG is the native library's, pixel for pixel, and reads back", () => {
    const work = mkdtempSync(join(tmpdir(), "vexlo-png-"));
    const pictures = native(symbolCases.map((c) => ["png", symbologies[c.symbology], c.tilde ? 1 : 0, c.data]));
    const files = symbolCases.map((c, i) => {
        const { picture, warnings } = png(c.data, { symbology: c.symbology, tilde: c.tilde });
        assert.ok(picture instanceof Uint8Array);
        assert.deepEqual(warnings, [], c.data);
        assert.deepEqual(chunks(latin1(picture)), chunks(pictures[i]), c.data);
        writeFileSync(join(work, `${i}.png`), picture);
        return join(work, `${i}.png`);
    });
    const read = JSON.parse(execFileSync("/usr/bin/python3", [process.env.VEXLO_SYMBOL_READER, ...files], { encoding: "utf8" }));
    symbolCases.forEach((c, i) => assert.deepEqual(read[i], { zxing: c.content, zbar: c.content }, c.data));
    rmSync(work, { recursive: true });
});

test("PNG options give the native library's pixels and resolution", () => {
    const data = "(01)09506000134352(17)251231";
    const optionSets = [
        { dpi: 300, moduleMm: 0.254, heightMm: 15 },
        { dpi: 600, moduleMm: 0.33 },
        { moduleWidth: 3, height: 20, text: false },
        { quietZone: 0, foreground: 0x102030, background: 0xffeedd },
    ];
    const pictures = native(optionSets.map((options) => ["png", 105, 0, data, options]));
    optionSets.forEach((options, i) => {
        const picture = chunks(latin1(png(data, { symbology: "gs1-bracketed", ...options }).picture));
        assert.deepEqual(picture, chunks(pictures[i]), JSON.stringify(options));
        // The resolution in pixels a metre, both ways, from the dpi.
        const resolution = picture.find(([type]) => type === "pHYs");
        if (options.dpi) {
            const expected = Buffer.alloc(9, 1);
            const perMetre = Math.round(options.dpi / 0.0254);
            expected.writeUInt32BE(perMetre, 0);
            expected.writeUInt32BE(perMetre, 4);
            assert.equal(resolution[1], expected.toString("hex"));
        } else {
            assert.equal(resolution, undefined);
        }
    });
});

test("pictures that cannot be drawn throw the library's reason", () => {
    const refusals = [
        ["ABC", { moduleWidth: 0 }, VexloError, /^moduleWidth takes a whole number of dots from 1 to 100$/],
        ["ABC", { moduleWidth: 2.5 }, VexloError, /^moduleWidth takes a whole number of dots from 1 to 100$/],
        ["ABC", { quietZone: -1 }, VexloError, /^quietZone takes a whole number of modules from 0 to 100$/],
        ["ABC", { dpi: 0 }, VexloError, /^dpi takes a whole number of dots per inch from 1 to 10000$/],
        ["ABC", { dpi: 300, moduleMm: 0.01 }, VexloError, /^the module width of 0\.010 mm is 0\.12 dots at 300 dpi/],
        ["ABC", { dpi: 300, moduleMm: 0.0004 }, VexloError,
            /^moduleMm takes a size in millimetres from 0\.001 to 1000, such as 0\.338$/],
        ["ABC", { dpi: 300, moduleMm: 1e-7 }, VexloError, /^moduleMm takes a size in millimetres from 0\.001/],
        ["ABC", { heightMm: NaN }, VexloError, /^heightMm takes a size in millimetres/],
        ["ABC", { moduleMm: 0.3 }, VexloError, /^moduleMm needs the printer's resolution: give dpi too$/],
        ["ABC", { dpi: 300, moduleWidth: 2, moduleMm: 0.3 }, VexloError,
            /^give the module width once: moduleWidth in dots or moduleMm in millimetres$/],
        ["caf\u00e9", {}, VexloError, /^character U\+00E9 at position 4 has no Code 128 symbol$/],
        ["", {}, VexloError, /^empty data$/],
        ["ABC", { foreground: "red" }, VexloError, /^foreground takes a colour as six hex digits RRGGBB, such as 1A2B3C$/],
        ["ABC", { background: 0x1000000 }, VexloError, /^background takes a colour as six hex digits RRGGBB/],
        ["ABC", { moduleWidth: "2" }, TypeError, /^moduleWidth must be a number, not string$/],
        ["ABC", { text: 1 }, TypeError, /^text must be true or false, not number$/],
        ["ABC", { modulewidth: 3 }, TypeError, /^DRAW\(\) has no option modulewidth$/],
        ["ABC", { showText: false }, TypeError, /^DRAW\(\) has no option showText$/],
    ];
    for (const draw of [svg, png]) {
        for (const [data, options, type, message] of refusals)
            assert.throws(() => draw(data, options), (error) => {
                assert.ok(error instanceof type, `${draw.name}: ${error}`);
                // DRAW stands for the function's name.
                assert.match(error.message, new RegExp(message.source.replace("DRAW", draw.name)));
                return true;
            });
    }
});


// The project's table of picture options (VEXLO_PICTURE_OPTIONS): each
// whole number is drawn at its limits, and every option refuses what is
// beyond them, in the library's words, with the name the package uses.
test("every picture option has the table's limits", () => {
    const [columns, ...table] = rows(process.env.VEXLO_PICTURE_OPTIONS);
    const options = table.map((row) => Object.fromEntries(columns.map((column, i) => [column, row[i]])));
    assert.deepEqual(options.map((o) => o.javascript).sort(), Object.keys(pictureOptions).sort());
    for (const o of options) {
        const name = o.javascript;
        assert.equal(pictureOptions[name], o.type, name);
        const beyond = {
            int: [Number(o.lowest) - 1, Number(o.highest) + 1],
            mm: [Number(o.lowest) / 2, Number(o.highest) * 2],
            colour: ["1234567", -1],
            bool: [],
        }[o.type];
        for (const value of beyond)
            assert.throws(() => svg("ABC", { dpi: 300, [name]: value }), (error) => {
                assert.ok(error instanceof VexloError, `${name}: ${error}`);
                assert.match(error.message, new RegExp(`^${name} takes `));
                if (o.type === "int") assert.ok(error.message.endsWith(` from ${o.lowest} to ${o.highest}`), error.message);
                return true;
            });
        if (o.type === "int" && name !== "dpi")
            for (const value of [Number(o.lowest), Number(o.highest)])
                assert.equal(typeof svg("ABC", { [name]: value, height: name === "height" ? value : 1 }).picture,
                    "string", `${name} ${value}`);
    }
});
