// Pictures through the installed package: the SVG of each symbol case byte
// for byte as the native library draws it, and each picture option landing
// where the library reads it.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { test } from "node:test";

import { svg, symbologies, VexloError } from "vexlo";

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

test("pictures that cannot be drawn throw the library's reason", () => {
    for (const [data, options, type, message] of [
        ["ABC", { moduleWidth: 0 }, VexloError, /^the module width must be 1 to \d+ dots$/],
        ["ABC", { quietZone: -1 }, VexloError, /^the quiet zone must be 0 to \d+ modules$/],
        ["ABC", { dpi: 300, moduleMicrons: 10 }, VexloError, /^the module width of 0\.010 mm is 0\.12 dots at 300 dpi/],
        ["caf\u00e9", {}, VexloError, /^character U\+00E9 at position 4 has no Code 128 symbol$/],
        ["", {}, VexloError, /^empty data$/],
        ["ABC", { foreground: "red" }, VexloError, /^foreground "red" is no #RRGGBB colour$/],
        ["ABC", { moduleWidth: 2.5 }, TypeError, /^moduleWidth must be a 32-bit integer, not 2.5$/],
        ["ABC", { showText: 1 }, TypeError, /^showText must be true or false, not number$/],
        ["ABC", { modulewidth: 3 }, TypeError, /^svg\(\) has no option modulewidth$/],
    ])
        assert.throws(() => svg(data, options), (error) => {
            assert.ok(error instanceof type, `${error}`);
            assert.match(error.message, message);
            return true;
        });
});
