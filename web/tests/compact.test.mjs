// The shortest symbol through the installed package (encode and svg with
// { compact: true }, checkGs1 counting its data characters): the compact
// case table (export_cases --compact) and random data, each font text the
// native VexloEncodeCompact's.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { test } from "node:test";

import { checkGs1, encode, svg, symbologies, VexloError } from "vexlo";

import { native } from "./native.mjs";

const codes = new Set(Object.values(symbologies));

const cases = execFileSync(process.env.VEXLO_EXPORTER, ["--compact"], { encoding: "utf8" })
    .split("\n")
    .filter((line) => line !== "")
    .map((line) => JSON.parse(line));

test("the compact case table", () => {
    assert.notEqual(cases.length, 0);
    for (const c of cases) {
        assert.equal(c.native.result, c.result, `${c.name}: the native library disagrees with the table`);
        const options = { symbology: c.symbology, tilde: c.tildeOption === 1, compact: true };
        if (c.result !== 1 || c.data === "" || !codes.has(c.symbology)) {
            assert.throws(() => encode(c.data, options), VexloError, c.name);
            continue;
        }
        const { fontText, humanReadable } = encode(c.data, options);
        assert.deepEqual({ fontText, humanReadable }, { fontText: c.fontText, humanReadable: c.humanReadable }, c.name);
    }
});

test("random data of every symbology gives the native compact font text", () => {
    const pieces = ["(01)09506000134352", "(10)ABC", "(17)261231", "(", ")", "12", "7", "A", "a", "~d009", " "];
    let seed = 26;
    const next = (n) => (seed = (seed * 1103515245 + 12345) % 2 ** 31) % n;
    const items = [];
    for (let i = 0; i < 400; ++i) {
        let data = "";
        for (let k = 1 + next(6); k > 0; --k) data += pieces[next(pieces.length)];
        items.push([100 + next(8), next(2), data]);
    }
    const answers = native(items.map(([code, tilde, data]) => ["compact", code, tilde, data]));
    items.forEach(([code, tilde, data], i) => {
        const options = { symbology: code, tilde: tilde === 1, compact: true };
        if (answers[i] === null) assert.throws(() => encode(data, options), VexloError, data);
        else assert.equal(encode(data, options).fontText, answers[i], `${code} ${tilde} ${data}`);
    });
});

test("compact pictures are narrower and the GS1 check counts the compact symbol", () => {
    const width = (options) => Number(svg("0123456789", { text: false, ...options }).picture.match(/viewBox="0 0 (\d+)/)[1]);
    // Start C and five pairs (90 modules) against Start B, Code C and five pairs (101), 2 dots a module.
    assert.equal(width({ compact: true }), 2 * (90 + 20));
    assert.equal(width({}), 2 * (101 + 20));
    const data = "(01)09506000134352(17)261231(3103)001250(11)250101(10)AB";
    assert.deepEqual(checkGs1(data).map((problem) => problem.kind), ["symbollength"]);
    assert.deepEqual(checkGs1(data, { compact: true }), []);
    assert.throws(() => encode("12", { compact: "yes" }), TypeError);
});
