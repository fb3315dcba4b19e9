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

import { png, svg, symbologies, VexloError } from "vexlo";

import { native } from "./native.mjs";

const symbolCases = JSON.parse(execFileSync("/usr/bin/python3", [process.env.VEXLO_SYMBOL_READER, "--cases"], {
    encoding: "utf8",
}));

test("each symbol case's SVG is the native library's", () => {
    const pictures = native(symbolCases.map((c) => ["svg", symbologies[c.symbology], c.tilde ? 1 : 0, c.data]));
    symbolCases.forEach((c, i) => {
        assert.equal(typeof pictures[i], "string", c.data);
        assert.equal(svg(c.data, { symbology: c.symbology, tilde: c.tilde }), pictures[i], c.data);
    });
});

// "ABC" in auto: 2 x (start, 3 data, check) x 11 + stop 13 = 68 modules.
const viewBox = (picture) => picture.match(/viewBox="0 0 (\d+) (\d+)"/).slice(1).map(Number);

test("picture options reach the renderer", () => {
    const plain = svg("ABC", { showText: false });
    const [width, height] = viewBox(plain);
    assert.equal(width, 2 * (68 + 20));
    for (const [options, check] of [
        [{ moduleWidth: 3 }, (p) => assert.equal(viewBox(p)[0], 3 * (68 + 20))],
        [{ quietZone: 4 }, (p) => assert.equal(viewBox(p)[0], 2 * (68 + 8))],
        [{ barHeight: 100 }, (p) => assert.equal(viewBox(p)[1], height + 40)],
        [{ showText: true }, (p) => assert.match(p, /<text[^>]*>ABC<\/text>/)],
        [{ foreground: 0x102030 }, (p) => assert.match(p, /fill="#102030"/)],
        [{ foreground: "#102030" }, (p) => assert.match(p, /fill="#102030"/)],
        [{ background: "#ffeedd" }, (p) => assert.match(p, /fill="#FFEEDD"/i)],
        // 0.254 mm at 300 dpi is 3 dots a module; the SVG is sized in millimetres.
        [{ dpi: 300, moduleMicrons: 254 }, (p) => {
            assert.equal(viewBox(p)[0], 3 * (68 + 20));
            assert.match(p, new RegExp(`width="${((3 * 88 * 25.4) / 300).toFixed(4)}mm"`));
        }],
    ]) {
        const picture = svg("ABC", { showText: false, ...options });
        assert.notEqual(picture, plain, JSON.stringify(options));
        check(picture);
    }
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
        const picture = png(c.data, { symbology: c.symbology, tilde: c.tilde });
        assert.ok(picture instanceof Uint8Array);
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
        { dpi: 300, moduleMicrons: 254, heightMicrons: 15000 },
        { dpi: 600, moduleMicrons: 330 },
        { moduleWidth: 3, barHeight: 20, showText: false },
        { quietZone: 0, foreground: 0x102030, background: 0xffeedd },
    ];
    const pictures = native(optionSets.map((options) => ["png", 105, 0, data, options]));
    optionSets.forEach((options, i) => {
        const picture = chunks(latin1(png(data, { symbology: "gs1-bracketed", ...options })));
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
        ["ABC", { moduleWidth: 0 }, VexloError, /^the module width must be 1 to \d+ dots$/],
        ["ABC", { quietZone: -1 }, VexloError, /^the quiet zone must be 0 to \d+ modules$/],
        ["ABC", { dpi: 300, moduleMicrons: 10 }, VexloError, /^the module width of 0\.010 mm is 0\.12 dots at 300 dpi/],
        ["caf\u00e9", {}, VexloError, /^character U\+00E9 at position 4 has no Code 128 symbol$/],
        ["", {}, VexloError, /^empty data$/],
        ["ABC", { foreground: "red" }, VexloError, /^foreground "red" is no #RRGGBB colour$/],
        ["ABC", { moduleWidth: 2.5 }, TypeError, /^moduleWidth must be a 32-bit integer, not 2.5$/],
        ["ABC", { showText: 1 }, TypeError, /^showText must be true or false, not number$/],
        ["ABC", { modulewidth: 3 }, TypeError, /^DRAW\(\) has no option modulewidth$/],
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
