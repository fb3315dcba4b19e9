// GTINs and SSCCs as people hold them (VEXLO_IDENTIFIERS, tests/identifiers.tsv)
// through the installed package, and the GS1 check that encode runs: its
// problems in the result, none with check: false, a refusal with strict.
import assert from "node:assert/strict";
import { test } from "node:test";

import { checkGs1, encode, VexloError } from "vexlo";

import { bytes, rows, unescaped } from "./tables.mjs";

// input, data (UTF-8 bytes as \xNN), human-readable text or -, position, message or -, what it shows
const identifiers = rows(process.env.VEXLO_IDENTIFIERS).map(([symbology, data, human, position, message]) => ({
    symbology,
    data: unescaped(data),
    human,
    position: Number(position),
    message,
}));

test("each identifier is encoded or refused as the table says", () => {
    assert.notEqual(identifiers.length, 0);
    for (const c of identifiers) {
        // As the bytes, and as a string holds the text (its characters, not its UTF-8).
        for (const data of [bytes(c.data), new TextDecoder().decode(bytes(c.data))]) {
            const label = `${c.symbology} ${JSON.stringify(c.data)}`;
            if (c.human === "-") {
                assert.throws(() => encode(data, { symbology: c.symbology }), (error) => {
                    assert.ok(error instanceof VexloError, `${error}`);
                    assert.deepEqual([error.message, error.position], [c.message, c.position], label);
                    return true;
                });
                continue;
            }
            const encoded = encode(data, { symbology: c.symbology, check: false });
            const digits = c.human.slice(4, -1);
            const alone = encode(digits, { symbology: c.symbology === "gtin" ? "gtin14" : "sscc18", check: false });
            assert.deepEqual(encoded, { ...alone, humanReadable: c.human }, label);
        }
    }
});

test("encode gives the problems of GS1 data, as checkGs1 does", () => {
    for (const [data, symbology] of [
        ["(01)09506000134353(17)251301", "gs1-bracketed"],
        ["9506000134352", "gtin14"],
        ["36000291452", "gtin"],
        ["(10)ABC", "gs1-bracketed"],
    ]) {
        const problems = checkGs1(data, { symbology });
        assert.notEqual(problems.length, 0, data);
        const encoded = encode(data, { symbology });
        assert.deepEqual(encoded.problems, problems, data);
        assert.deepEqual(encode(data, { symbology, check: false }), { ...encoded, problems: [] }, data);
    }
    assert.deepEqual(encode("(01)09506000134352", { symbology: "gs1-bracketed" }).problems, []);
    assert.deepEqual(encode("(01)09506000134353").problems, [], "auto data is no GS1 data");
});

test("strict refuses data with an error, the problems with the error", () => {
    const data = "(01)09506000134353(17)251301";
    assert.throws(() => encode(data, { symbology: "gs1-bracketed", strict: true }), (error) => {
        assert.ok(error instanceof VexloError, `${error}`);
        assert.equal(error.message, "the GS1 check found 2 errors");
        assert.deepEqual(error.problems, checkGs1(data));
        return true;
    });
    const warned = encode("(10)ABC", { symbology: "gs1-bracketed", strict: true });
    assert.deepEqual(warned.problems.map((p) => p.severity), ["warning"]);
    // A refusal that is no GS1 error carries no problems.
    assert.throws(() => encode("9506000134353", { symbology: "gtin", strict: true }), (error) => {
        assert.equal(error.problems, undefined);
        return true;
    });
});

test("check and strict are flags that go together", () => {
    for (const [options, type, message] of [
        [{ strict: true, check: false }, VexloError,
            "strict does not go with check: false, which turns the GS1 check off"],
        [{ check: "no" }, TypeError, "check must be true or false, not string"],
        [{ strict: 1 }, TypeError, "strict must be true or false, not number"],
        [{ symbology: "auto", strict: true }, VexloError,
            "the GS1 check takes GS1 data (gs1, gs1-bracketed, gtin14, sscc18, gtin or sscc), not 'auto'"],
    ])
        assert.throws(() => encode("(01)09506000134352", { symbology: "gs1-bracketed", ...options }), (error) => {
            assert.ok(error instanceof type, `${error}`);
            assert.equal(error.message, message);
            return true;
        });
});
