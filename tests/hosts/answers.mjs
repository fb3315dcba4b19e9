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
    const settings = { symbology, tilde: flags.includes("tilde"), compact: flags.includes("compact") };
    if (row.kind === "check") {
        const problems = checkGs1(dataOf(row), settings);
        return {
            ok: true,
            problems: problems.map((problem) => problem.line),
            fields: problems.map((p) => [p.position, p.length, p.ai, p.severity, p.kind, p.message]),
        };
    }
    Object.assign(settings, { strict: flags.includes("strict"), check: !flags.includes("nocheck") });
    if (row.kind in drawers) {
        for (const [name, value] of row.options.split(" ").filter(Boolean).map((s) => s.split("=")))
            settings[options[name].javascript] = typed(options[name], value);
        const { picture, warnings, problems } = drawers[row.kind](dataOf(row), settings);
        return { ok: true, picture: Buffer.from(picture).toString("base64"), warnings, problems: lines(problems) };
    }
    const { fontText, humanReadable, problems } = encode(dataOf(row), settings);
    return { ok: true, font_text: hex(fontText), human_readable: humanReadable, problems: lines(problems) };
}

// The problems' lines; a host that does not give them answers null, which
// no other host gives.
const lines = (problems) => problems?.map((problem) => problem.line) ?? null;

for (const row of table(process.argv[2])) {
    let result;
    try {
        result = answer(row);
    } catch (error) {
        // Any other error (a TypeError for an argument the host does not
        // take) is shown as this host's answer, unlike every other host's.
        if (!(error instanceof VexloError)) {
            console.log(JSON.stringify({ ok: false, message: `${error.name}: ${error.message}` }));
            continue;
        }
        result = { ok: false, message: error.message, at: [error.position ?? null, error.character ?? null] };
        result[typeof dataOf(row) === "string" ? "byte_of_string" : "byte"] = error.byte ?? null;
        if (error.problems !== undefined) result.problems = lines(error.problems);
    }
    console.log(JSON.stringify(result));
}
