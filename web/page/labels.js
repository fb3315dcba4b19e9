// The label sheet: a label for every row of a CSV file's column, opened or
// pasted, each symbol drawn by the package and sized in millimetres for the
// printer; rows the library refuses, or whose symbol does not fit the
// label, are marked with the reason and print nothing. The sheet prints on
// the chosen layout (its size is the CSS @page's), or every picture
// downloads in one zip file.
import { png, ready, svg, symbologies, VexloError } from "./browser.js";
import { zip } from "./zip.js";

await ready;

const $ = (id) => document.getElementById(id);

// Label layouts in millimetres: the page, the labels' columns and rows, a
// label's size, the first label's top left corner, and the distance from
// one label to the next across and down.
const layouts = [
    { name: "A4, 3 × 8 labels of 70 × 37 mm", page: [210, 297], grid: [3, 8], label: [70, 37], first: [0, 0.5], pitch: [70, 37] },
    { name: "A4, 3 × 7 labels of 63.5 × 38.1 mm", page: [210, 297], grid: [3, 7], label: [63.5, 38.1], first: [7.2, 15.15], pitch: [66, 38.1] },
    { name: "A4, 2 × 7 labels of 99.1 × 38.1 mm", page: [210, 297], grid: [2, 7], label: [99.1, 38.1], first: [4.65, 15.15], pitch: [101.6, 38.1] },
    { name: "US Letter, 3 × 10 labels of 2⅝ × 1 in", page: [215.9, 279.4], grid: [3, 10], label: [66.675, 25.4], first: [4.7625, 12.7], pitch: [69.85, 25.4] },
    { name: "US Letter, 2 × 10 labels of 4 × 1 in", page: [215.9, 279.4], grid: [2, 10], label: [101.6, 25.4], first: [3.96875, 12.7], pitch: [104.775, 25.4] },
    { name: "Label printer, one label of 100 × 50 mm a page", page: [100, 50], grid: [1, 1], label: [100, 50], first: [0, 0], pitch: [100, 50] },
    { name: "Label printer, one label of 57 × 32 mm a page", page: [57, 32], grid: [1, 1], label: [57, 32], first: [0, 0], pitch: [57, 32] },
];

// The delimiter of a CSV file: the one of comma, semicolon and tab found
// most often outside quotes in its first line (a comma when none is).
function delimiterOf(text) {
    const counts = { ",": 0, ";": 0, "\t": 0 };
    let quoted = false;
    for (const c of text) {
        if (c === '"') quoted = !quoted;
        else if (!quoted && (c === "\n" || c === "\r")) break;
        else if (!quoted && c in counts) ++counts[c];
    }
    return Object.entries(counts).reduce((best, entry) => (entry[1] > best[1] ? entry : best), [",", 0])[0];
}

// The records of a CSV file (RFC 4180: quoted fields may hold delimiters,
// line breaks and doubled quotes), each an array of its fields.
function parseCsv(text) {
    text = text.replace(/^\ufeff/, "");
    const delimiter = delimiterOf(text);
    const records = [];
    let record = [];
    let field = "";
    let quoted = false;
    for (let i = 0; i < text.length; ++i) {
        const c = text[i];
        if (quoted) {
            if (c === '"' && text[i + 1] === '"') {
                field += '"';
                ++i;
            } else if (c === '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c === '"') {
            quoted = true;
        } else if (c === delimiter) {
            record.push(field);
            field = "";
        } else if (c === "\n" || c === "\r") {
            if (c === "\r" && text[i + 1] === "\n") ++i;
            record.push(field);
            records.push(record);
            record = [];
            field = "";
        } else {
            field += c;
        }
    }
    if (field !== "" || record.length > 0) records.push([...record, field]);
    return records;
}

let records = [];

// The column choices: the header's names, or numbers; the choice is kept
// where the new file has it.
function showColumns() {
    const header = $("header").checked ? (records[0] ?? []) : [];
    const width = Math.max(0, ...records.map((r) => r.length));
    const before = $("column").value;
    $("column").replaceChildren(
        ...Array.from({ length: width }, (_, i) => new Option(header[i] || `Column ${i + 1}`, String(i))),
    );
    if (Array.from($("column").options).some((o) => o.value === before)) $("column").value = before;
}

const layout = () => layouts[Number($("layout").value)];

function pictureOptions() {
    return {
        symbology: $("symbology").value,
        tilde: $("tilde").checked,
        dpi: Number($("dpi").value),
        moduleMm: Number($("x-dimension").value),
        heightMm: Number($("bar-height").value),
        text: $("show-text").checked,
    };
}

// The SVG's size in millimetres, as the renderer gives it.
const sizeOf = (picture) => picture.match(/width="([\d.]+)mm" height="([\d.]+)mm"/).slice(1).map(Number);

// Every row of the column: its number in the file, its data, and its SVG
// picture or why there is none.
function labelsOfRows() {
    const column = Number($("column").value);
    const first = $("header").checked ? 1 : 0;
    const [labelWidth, labelHeight] = layout().label;
    return records.slice(first).map((record, i) => {
        const row = { line: first + i + 1, data: record[column] ?? "" };
        try {
            row.picture = svg(row.data, pictureOptions()).picture;
            const [width, height] = sizeOf(row.picture);
            if (width > labelWidth || height > labelHeight) {
                row.problem = `the symbol is ${width.toFixed(1)} × ${height.toFixed(1)} mm, larger than the label's ` +
                    `${labelWidth} × ${labelHeight} mm`;
                delete row.picture;
            }
        } catch (error) {
            if (!(error instanceof VexloError)) throw error;
            row.problem = error.message;
        }
        return row;
    });
}

const mm = (value) => `${value}mm`;
let pictureUrls = [];
let rows = [];

function showSheets() {
    for (const url of pictureUrls) URL.revokeObjectURL(url);
    pictureUrls = [];
    rows = labelsOfRows();
    const { page, grid, label, first, pitch } = layout();
    $("page-size").textContent = `@page { size: ${mm(page[0])} ${mm(page[1])}; margin: 0; }`;
    const perPage = grid[0] * grid[1];
    const sheets = [];
    rows.forEach((row, i) => {
        if (i % perPage === 0) {
            const sheet = document.createElement("section");
            sheet.className = "sheet";
            sheet.setAttribute("aria-label", `Sheet ${sheets.length + 1}`);
            sheet.style.width = mm(page[0]);
            sheet.style.height = mm(page[1]);
            sheets.push(sheet);
        }
        const slot = i % perPage;
        const element = document.createElement("div");
        element.className = "label";
        element.style.left = mm(first[0] + (slot % grid[0]) * pitch[0]);
        element.style.top = mm(first[1] + Math.floor(slot / grid[0]) * pitch[1]);
        element.style.width = mm(label[0]);
        element.style.height = mm(label[1]);
        if (row.picture) {
            const image = new Image();
            const [width, height] = sizeOf(row.picture);
            image.src = URL.createObjectURL(new Blob([row.picture], { type: "image/svg+xml" }));
            image.style.width = mm(width);
            image.style.height = mm(height);
            image.alt = `Barcode of line ${row.line}`;
            pictureUrls.push(image.src);
            element.append(image);
        } else {
            element.classList.add("problem");
            element.textContent = `Line ${row.line}: ${row.problem}`;
        }
        sheets.at(-1).append(element);
    });
    $("sheets").replaceChildren(...sheets);

    const problems = rows.filter((row) => row.problem);
    const count = (n, what) => `${n} ${what}${n === 1 ? "" : "s"}`;
    $("summary").textContent = records.length === 0 ? "Open or paste a CSV file." :
        `${count(rows.length, "row")}: ${count(rows.length - problems.length, "label")} on ` +
        `${count(sheets.length, "sheet")}, ${count(problems.length, "row")} refused.`;
    $("problems").replaceChildren(...problems.map((row) => {
        const item = document.createElement("li");
        item.className = "error";
        item.textContent = `Line ${row.line} (${JSON.stringify(row.data)}): ${row.problem}`;
        return item;
    }));
    for (const id of ["print", "download-zip"]) $(id).disabled = rows.length === problems.length;
}

function readCsv(text) {
    records = parseCsv(text);
    showColumns();
    showSheets();
}

// Every picture in one zip file, named by its line and data.
function downloadZip() {
    const format = $("zip-format").value;
    const files = rows.filter((row) => row.picture).map((row) => ({
        name: `${String(row.line).padStart(4, "0")}-${row.data.replace(/[^A-Za-z0-9._-]+/g, "_").slice(0, 40)}.${format}`,
        bytes: format === "png" ? png(row.data, pictureOptions()).picture : row.picture,
    }));
    const link = document.createElement("a");
    link.href = URL.createObjectURL(zip(files));
    link.download = "labels.zip";
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

$("symbology").replaceChildren(...Object.keys(symbologies).map((name) => new Option(name, name)));
$("layout").replaceChildren(...layouts.map((l, i) => new Option(l.name, String(i))));
$("csv-file").addEventListener("change", async () => {
    const [file] = $("csv-file").files;
    if (!file) return;
    $("csv-text").value = await file.text();
    readCsv($("csv-text").value);
});
$("csv-text").addEventListener("input", () => readCsv($("csv-text").value));
$("header").addEventListener("input", () => {
    showColumns();
    showSheets();
});
for (const id of ["column", "symbology", "tilde", "x-dimension", "bar-height", "dpi", "show-text", "layout"])
    $(id).addEventListener("input", showSheets);
$("sheet-input").addEventListener("submit", (event) => event.preventDefault());
$("print").addEventListener("click", () => window.print());
$("download-zip").addEventListener("click", downloadZip);
readCsv("");
document.documentElement.dataset.ready = "true";
