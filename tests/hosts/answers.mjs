// The npm package's answers to the rows of agreement.tsv, as JSON lines in
// the form of hosts.py. Run from a folder where the package is installed:
//     node answers.mjs AGREEMENT.TSV PICTURE-OPTIONS.TSV
import { createHash } from "node:crypto";
import { readFileSync } from "node:fs";
import { encode, svg, VexloError } from "vexlo";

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
    if (!BYTE.test(row.data)) return row.data;
    const text = row.data.replace(BYTE, (_, hex) => String.fromCharCode(parseInt(hex, 16)));
    return Uint8Array.from(text, (c) => c.charCodeAt(0));
}

const hex = (text) =>
    Array.from(text, (c) => c.charCodeAt(0).toString(16).toUpperCase().padStart(2, "0")).join(" ");

for (const row of table(process.argv[2])) {
    const symbology = /^-?\d+$/.test(row.symbology) ? Number(row.symbology) : row.symbology;
    const settings = { symbology, tilde: row.tilde === "1" };
    let answer;
    try {
        if (row.kind === "svg") {
            for (const setting of row.options.split(" ").filter(Boolean)) {
                const [name, value] = setting.split("=");
                settings[options[name].javascript] = typed(options[name], value);
            }
            const { picture, warnings } = svg(dataOf(row), settings);
            answer = { ok: true, svg: createHash("sha256").update(picture).digest("hex").slice(0, 16), warnings };
        } else {
            const { fontText, humanReadable } = encode(dataOf(row), settings);
            answer = { ok: true, font_text: hex(fontText), human_readable: humanReadable };
        }
    } catch (error) {
        if (!(error instanceof VexloError)) throw error;
        answer = { ok: false, message: error.message };
    }
    console.log(JSON.stringify(answer));
}
