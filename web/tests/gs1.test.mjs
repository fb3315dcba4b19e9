// The GS1 check through the installed package: the check's case table
// (VEXLO_GS1_CASES, symboltools/gs1/tests/cases.tsv), each case's problems as the
// table lists them and in the native library's words.
import assert from "node:assert/strict";
import { test } from "node:test";

import { checkGs1, encode, symbologies, VexloError } from "vexlo";

import { native } from "./native.mjs";
import { bytes, rows, unescaped } from "./tables.mjs";

// symbology, data, verdict, problems as POSITION:AI:SEVERITY:KIND or -, what it shows
const cases = rows(process.env.VEXLO_GS1_CASES).map(([symbology, data, verdict, problems, shows]) => ({
    symbology,
    data: unescaped(data),
    verdict,
    problems: problems === "-" ? [] : problems.split(" "),
    shows,
}));
const reports = native(cases.map((c) => ["check", symbologies[c.symbology], 0, c.data]));

test("the GS1 check's cases give the table's problems in the native library's words", () => {
    assert.notEqual(cases.length, 0);
    cases.forEach((c, i) => {
        for (const data of [c.data, bytes(c.data)]) {
            const problems = checkGs1(data, { symbology: c.symbology });
            const label = `${c.symbology} ${JSON.stringify(c.data)} (${c.shows})`;
            assert.deepEqual(problems.map((p) => `${p.position}:${p.ai}:${p.severity}:${p.kind}`), c.problems, label);
            const severities = problems.map((p) => p.severity);
            const verdict = severities.includes("error") ? "error" : severities.length ? "warning" : "ok";
            assert.equal(verdict, c.verdict, label);
            const lines = problems.map((p) => `${p.position}\t${p.ai}\t${p.severity}\t${p.message}\t${p.kind}\n`);
            assert.equal(lines.join(""), reports[i], label);
        }
    });
});

test("the check decodes escapes first, counting positions in the decoded data", () => {
    const problems = checkGs1("(01)0950600013435~d051", { tilde: true });
    assert.deepEqual(problems.map((p) => [p.position, p.ai, p.severity, p.kind]), [[18, "01", "error", "csum"]]);
    assert.match(problems[0].message, /^the check digit is 3, but the digits before it give 2/);
    assert.deepEqual(checkGs1("(01)0950600013435~d051", { tilde: false }).map((p) => p.severity)[0], "error");
    // A character beyond U+00FF is checked as the UTF-8 it is written in.
    assert.deepEqual(checkGs1("(01)09506000134352(10)\u20ac").map((p) => [p.position, p.kind]), [[23, "cset82"]]);
});

test("the check refuses what it cannot check", () => {
    for (const [data, options, type, message] of [
        ["12", { symbology: "auto" }, VexloError, "the GS1 check takes GS1 data (gs1, gs1-bracketed, gtin14, sscc18, gtin or sscc), not 'auto'"],
        ["12", { symbology: 103 }, VexloError, "the GS1 check takes GS1 data (gs1, gs1-bracketed, gtin14, sscc18, gtin or sscc), not '103'"],
        ["(01)\0", {}, VexloError,
            "a zero byte at position 5 would end the data: write it as ~d000 with the tilde option"],
        ["(01)1", { tilde: "yes" }, TypeError, "tilde must be true or false, not string"],
    ])
        assert.throws(() => checkGs1(data, options), (error) => {
            assert.ok(error instanceof type, `${error}`);
            assert.equal(error.message, message);
            return true;
        });
});

test("a character is named and counted as the refusal names it", () => {
    const text = "(01)09506000134352(10)\u00c4BC";
    for (const data of [text, new TextEncoder().encode(text)]) {
        const [problem, ...more] = checkGs1(data);
        assert.deepEqual(more, []);
        assert.deepEqual([problem.position, problem.length, problem.ai, problem.kind], [23, 1, "10", "cset82"]);
        assert.match(problem.message, /^character U\+00C4 is not a character GS1 allows/);
        assert.equal(problem.line, `position 23, (10): error: ${problem.message} [cset82]`);
        assert.throws(() => encode(data, { symbology: "gs1-bracketed" }), {
            message: "character U+00C4 at position 23 has no Code 128 symbol",
        });
    }
});
