// The npm package's answers to the rows of agreement.tsv, as JSON lines in
// the form of hosts.py, but for a picture: its bytes in base64, which
// "hosts.py npm" compares as it compares the other hosts' pictures. Run
// from a folder where the package is installed:
//     node answers.mjs AGREEMENT.TSV PICTURE-OPTIONS.TSV
import { readFileSync } from "node:fs";
import { checkGs1, encode, png, svg, VexloError } from "vexlo";

function table(path) {
    const [columns, ...rows] = readFileSync(path, "utf8")
        .split("\n")
        .filter((line) => line.trim() && !line.startsWith("#"))
        .map((line) => line.split("\t"));
    return rows.map((fields) => Object.fromEntries(columns.map((name, i) => [name, fields[i] ?? ""])));
}

const options = Object.fromEntries(table(process.argv[3]).map((option) => [option.c, option]));

function typed(option, value) {
    if (option.type === "int" || option.type === "mm") return Number(value);
    if (option.type === "bool") return value === "true";
    return value;
}

const BYTE = /\\x([0-9A-Fa-f]{2})/g;

function dataOf(row) {
    if (!row.data.match(BYTE)) return row.data;
    const text = row.data.replace(BYTE, (_, hex) => String.fromCharCode(parseInt(hex, 16)));
    return Uint8Array.from(text, (c) => c.charCodeAt(0));
}

const hex = (text) =>
    Array.from(text, (c) => c.charCodeAt(0).toString(16).toUpperCase().padStart(2, "0")).join(" ");
const drawers = { svg, png };

function answer(row) {
    const flags = row.flags.split(" ").filter(Boolean);
    const symbology = /^-?\d+$/.test(row.symbology) ? Number(row.symbology) : row.symbology;
    const settings = { symbology, tilde: flags.includes("tilde") };
    if (row.kind === "check") {
        const problems = checkGs1(dataOf(row), settings);
        return {
            ok: true,
            problems: problems.map((problem) => problem.line),
            fields: problems.map((p) => [p.position, p.length, p.ai, p.severity, p.kind, p.message]),
        };
    }
    if (row.kind in drawers) {
        for (const [name, value] of row.options.split(" ").filter(Boolean).map((s) => s.split("=")))
            settings[options[name].javascript] = typed(options[name], value);
        const { picture, warnings } = drawers[row.kind](dataOf(row), settings);
        return { ok: true, picture: Buffer.from(picture).toString("base64"), warnings };
    }
    const { fontText, humanReadable } = encode(dataOf(row), settings);
    return { ok: true, font_text: hex(fontText), human_readable: humanReadable };
}

for (const row of table(process.argv[2])) {
    let result;
    try {
        result = answer(row);
    } catch (error) {
        if (!(error instanceof VexloError)) throw error;
        const at = [error.position ?? null, error.byte ?? null, error.character ?? null];
        result = { ok: false, message: error.message, at };
    }
    console.log(JSON.stringify(result));
}
