// The npm package's answers to the rows of agreement.tsv, as JSON lines in
// the form of hosts.py. Run from a folder where the package is installed:
//     node answers.mjs AGREEMENT.TSV
import { readFileSync } from "node:fs";
import { encode, VexloError } from "vexlo";

const [columns, ...rows] = readFileSync(process.argv[2], "utf8")
    .split("\n")
    .filter((line) => line.trim() && !line.startsWith("#"))
    .map((line) => line.split("\t"));

const BYTE = /\\x([0-9A-Fa-f]{2})/g;

function dataOf(row) {
    if (!BYTE.test(row.data)) return row.data;
    const text = row.data.replace(BYTE, (_, hex) => String.fromCharCode(parseInt(hex, 16)));
    return Uint8Array.from(text, (c) => c.charCodeAt(0));
}

const hex = (text) =>
    Array.from(text, (c) => c.charCodeAt(0).toString(16).toUpperCase().padStart(2, "0")).join(" ");

for (const fields of rows) {
    const row = Object.fromEntries(columns.map((name, i) => [name, fields[i] ?? ""]));
    const symbology = /^-?\d+$/.test(row.symbology) ? Number(row.symbology) : row.symbology;
    let answer;
    try {
        const { fontText, humanReadable } = encode(dataOf(row), { symbology, tilde: row.tilde === "1" });
        answer = { ok: true, font_text: hex(fontText), human_readable: humanReadable };
    } catch (error) {
        if (!(error instanceof VexloError)) throw error;
        answer = { ok: false, message: error.message };
    }
    console.log(JSON.stringify(answer));
}
