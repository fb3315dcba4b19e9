// The installed npm package against the native library: the shared case
// table (exported with the native library's own results by export_cases),
// the refusal table with the vexlo tool's reasons, and the package's own
// translation of arguments into the library's. VEXLO_CASES names the
// exported case table, VEXLO_REFUSALS tests/refusals.tsv, VEXLO_SPELLINGS
// tests/symbology-spellings.tsv.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";

import { encode, symbologies, VexloError } from "vexlo";

import { native } from "./native.mjs";
import { bytes, rows, unescaped } from "./tables.mjs";

const codes = new Set(Object.values(symbologies));
const utf8 = (text) => new TextDecoder().decode(bytes(text));

const cases = readFileSync(process.env.VEXLO_CASES, "utf8")
    .split("\n")
    .filter((line) => line !== "")
    .map((line) => JSON.parse(line));
if (cases.length === 0) throw new Error(`no cases in ${process.env.VEXLO_CASES}`);

for (const c of cases) {
    test(`case ${c.name}`, () => {
        assert.equal(c.native.result, c.result, "the native library disagrees with the table");
        const options = { symbology: c.symbology, tilde: c.tildeOption === 1 };
        for (const data of [c.data, bytes(c.data)]) {
            // Empty data gives a symbol without data, and a code outside
            // the table no symbol: the package refuses both.
            if (c.native.result !== 1 || c.data === "" || !codes.has(c.symbology)) {
                assert.throws(() => encode(data, options), VexloError);
                continue;
            }
            const { fontText, humanReadable } = encode(data, options);
            assert.deepEqual({ fontText, humanReadable }, { fontText: c.native.fontText, humanReadable: c.native.humanReadable });
            assert.deepEqual({ fontText, humanReadable }, { fontText: c.fontText, humanReadable: c.humanReadable });
        }
    });
}

// Rows of refusals.tsv: symbology, "tilde" or "-", data, times repeated, message.
const refusals = rows(process.env.VEXLO_REFUSALS).map(([symbology, tilde, data, times, message]) => ({
    symbology,
    tilde: tilde === "tilde",
    data: unescaped(data).repeat(Number(times)),
    message,
}));

test("refused data throws VexloError with the tool's reason", () => {
    assert.notEqual(refusals.length, 0);
    for (const row of refusals) {
        const options = { symbology: row.symbology, tilde: row.tilde };
        const label = `${row.symbology} ${row.tilde ? "tilde " : ""}${JSON.stringify(row.data.slice(0, 24))}`;
        // As bytes, named as the tool names them; as a string too where that
        // names them alike: ASCII data, or bytes that come from escapes.
        const forms = [bytes(row.data)];
        if (row.tilde || !/[^\x00-\x7f]/.test(row.data)) forms.push(row.data);
        for (const data of forms)
            assert.throws(() => encode(data, options), (error) => {
                assert.ok(error instanceof VexloError, `${label}: ${error}`);
                assert.equal(error.message, row.message, label);
                return true;
            });
    }
});

test("a refusal names the character concerned", () => {
    const zero = "a zero byte at position 2 would end the data: write it as ~d000 with the tilde option";
    for (const [data, options, message, position, byte, character] of [
        ["caf\u00e9", {}, "character U+00E9 at position 4 has no Code 128 symbol", 4, 0xe9, 0xe9],
        [bytes("caf\u00e9"), {}, "byte 0xE9 at position 4 has no Code 128 symbol", 4, 0xe9, undefined],
        [bytes("caf\u00c3\u00a9"), {}, "character U+00E9 at position 4 has no Code 128 symbol", 4, 0xc3, 0xe9],
        ["na\u00efve", { symbology: "b" }, "character U+00EF at position 3 has no Code 128 symbol", 3, 0xef, 0xef],
        ["AB~d200", { tilde: true }, "byte 0xC8 at position 3 of the decoded data has no Code 128 symbol", 3, 0xc8,
            undefined],
        // Bytes that escapes make are named as the vexlo tool names them.
        ["~d099~d195~d169", { tilde: true },
            "character U+00E9 at position 2 of the decoded data has no Code 128 symbol", 2, 0xc3, 0xe9],
        ["12(4", { symbology: "gtin14" }, "'(' at position 3 has no place in a GTIN-14 or SSCC-18", 3, 0x28, 0x28],
        // A string with a character beyond U+00FF is UTF-8 text.
        ["\u20ac5", {}, "character U+20AC at position 1 has no Code 128 symbol", 1, 0xe2, 0x20ac],
        ["A\u{1F600}\u0100", {}, "character U+1F600 at position 2 has no Code 128 symbol", 2, 0xf0, 0x1f600],
        ["\u00e9\u0100", {}, "character U+00E9 at position 1 has no Code 128 symbol", 1, 0xc3, 0xe9],
        ["A\0B", {}, zero, 2, 0, undefined],
        [bytes("A\0B"), {}, zero, 2, 0, undefined],
        ["\u20ac\0", {}, zero, 2, 0, undefined],
        ["", {}, "empty data", undefined, undefined, undefined],
        ["", { symbology: "sscc18" }, "empty data", undefined, undefined, undefined],
    ])
        assert.throws(() => encode(data, options), (error) => {
            assert.ok(error instanceof VexloError, `${error}`);
            assert.equal(error.message, message);
            assert.equal(error.position, position, message);
            assert.equal(error.byte, byte, message);
            assert.equal(error.character, character, message);
            return true;
        });
});

// Rows of symbology-spellings.tsv: the spelling, and its code or "-"; a
// refused one in the words of the native library.
test("symbologies as users spell them", () => {
    const spellings = rows(process.env.VEXLO_SPELLINGS).map(([spelling, code]) => ({
        spelling: unescaped(spelling),
        name: utf8(unescaped(spelling)),
        code: code === "-" ? undefined : Number(code),
    }));
    assert.notEqual(spellings.length, 0);
    const messages = native(spellings.map(({ spelling }) => ["name", 0, 0, spelling]));
    spellings.forEach(({ name, code }, i) => {
        if (code !== undefined) {
            assert.deepEqual(encode("12", { symbology: name }), encode("12", { symbology: code }), name);
            return;
        }
        assert.throws(() => encode("12", { symbology: name }), (error) => {
            assert.ok(error instanceof VexloError, `${name}: ${error}`);
            assert.equal(error.message, utf8(messages[i]), JSON.stringify(name));
            return true;
        });
    });
});

test("symbology names give their codes' texts", () => {
    // The case table holds VexloEncode's codes; gtin and sscc have theirs
    // (identifiers.test.mjs).
    for (const [name, code] of Object.entries(symbologies)) {
        if (name === "gtin" || name === "sscc") continue;
        const named = cases.filter((c) => c.symbology === code && c.result === 1 && c.data !== "");
        assert.notEqual(named.length, 0, `no case of ${code}`);
        for (const c of named) {
            const { fontText, humanReadable } = encode(c.data, { symbology: name, tilde: c.tildeOption === 1 });
            assert.deepEqual({ fontText, humanReadable }, { fontText: c.fontText, humanReadable: c.humanReadable }, c.name);
        }
    }
    const auto = cases.find((c) => c.name === "auto_hello_world");
    assert.equal(encode(auto.data).fontText, auto.fontText);
});

test("font text characters are the library's bytes", () => {
    const { fontText } = encode("1234567890123", { symbology: "gtin14" });
    assert.deepEqual(Array.from(bytes(fontText)), [0xcb, 0xc8, 0x21, 0x2c, 0x42, 0x58, 0x6e, 0x7a, 0x2c, 0x3f, 0x6a, 0xcc]);
});

test("data the module's buffers must grow for", () => {
    // Longer than any earlier call, so the data area and memory grow in between.
    for (const length of [4095, 100000, 3000000]) {
        const data = "7".repeat(length);
        if (length < 4096) assert.equal(encode(data).humanReadable, data);
        else assert.throws(() => encode(data), VexloError);
    }
    assert.equal(encode("A1").humanReadable, "A1");
});

test("long data is judged by the bytes that decide it, as the native library judges all of it", () => {
    const longData = [
        ["auto", false, "7".repeat(5000)],
        ["b", false, "A".repeat(4096)],
        ["gs1-bracketed", false, `(01)${"1".repeat(5000)}`],
        // A byte without a symbol after the length that refuses the data.
        ["auto", false, `${"7".repeat(4096)}\u00e9`],
        // GTIN-14 and SSCC-18 take any length and are read to the end; so is
        // data with escapes, which shrink as they are decoded.
        ["gtin14", false, `1234567890123${"9".repeat(5000)}`],
        ["sscc18", false, `12345678901234567${"9".repeat(5000)}\u00e9`],
        ["auto", true, "~d065".repeat(1000)],
        ["auto", true, "~d065".repeat(5000)],
    ];
    const answers = native(longData.map(([symbology, tilde, data]) => ["explain", symbologies[symbology], tilde ? 1 : 0, data]));
    longData.forEach(([symbology, tilde, data], i) => {
        const label = `${symbology} ${data.slice(0, 12)}... (${data.length})`;
        if (answers[i] === null) assert.equal(typeof encode(data, { symbology, tilde }).fontText, "string", label);
        else assert.throws(() => encode(data, { symbology, tilde }), (error) => error.message === answers[i], label);
    });
    // Refused from its beginning, 50 MB of text leaves the module's memory as it was.
    const before = process.memoryUsage().external;
    assert.throws(() => encode("7".repeat(50_000_000)), { message: /^data too long: the human-readable text would be/ });
    assert.ok(process.memoryUsage().external - before < 1_000_000);
});

test("arguments the library cannot take are refused by the package", () => {
    const refusals = [
        ["1", { symbology: "code39" }, VexloError, /^unknown symbology 'code39': use auto, a, b/],
        ["1", { symbology: "toString" }, VexloError, /^unknown symbology 'toString'/],
        ["1", { symbology: 99 }, VexloError, /^unknown symbology '99'/],
        ["1", { symbology: 32768 }, VexloError, /^unknown symbology '32768'/],
        ["1", { symbology: -32769 }, VexloError, /^unknown symbology '-32769'/],
        ["1", { symbology: 106.5 }, TypeError, "symbology must be a name or an integer code, not number"],
        ["1", { symbology: null }, TypeError, "symbology must be a name or an integer code, not object"],
        ["1", { tilde: 1 }, TypeError, "tilde must be true or false, not number"],
        ["1", { tilde: "yes" }, TypeError, "tilde must be true or false, not string"],
        [12, {}, TypeError, "data must be a string or a Uint8Array, not number"],
        [[0x41], {}, TypeError, "data must be a string or a Uint8Array, not object"],
    ];
    for (const [data, options, type, message] of refusals)
        assert.throws(() => encode(data, options), (error) => {
            assert.ok(error instanceof type, `${error} is no ${type.name}`);
            if (message instanceof RegExp) assert.match(error.message, message);
            else assert.equal(error.message, message);
            return true;
        });
});

test("VexloError is an Error of its own name", () => {
    assert.throws(() => encode("\u20ac"), (error) => error instanceof Error && error.name === "VexloError");
});
