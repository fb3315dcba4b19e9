// The page: reads the fields (first from the URL), and shows what the
// package gives for them. It only displays results; every rule is the
// library's.
import { encode, VexloError } from "./vexlo.js";

const $ = (id) => document.getElementById(id);
const fields = { data: $("data"), symbology: $("symbology"), tilde: $("tilde") };

let current = null; // the last symbol encoded: { fontText, humanReadable }

// Control bytes and "\" as \xNN and \\, as the vexlo tool prints them.
const visible = (text) =>
    text.replace(/[\x00-\x1f\x7f\\]/g, (c) =>
        c === "\\" ? "\\\\" : `\\x${c.charCodeAt(0).toString(16).toUpperCase().padStart(2, "0")}`,
    );

const hex = (text) =>
    Array.from(text, (c) => c.charCodeAt(0).toString(16).toUpperCase().padStart(2, "0")).join(" ");

function options() {
    return { symbology: fields.symbology.value, tilde: fields.tilde.checked };
}

function showSymbol(encoded) {
    current = encoded;
    $("symbol").textContent = encoded ? encoded.fontText : "";
    $("symbol").setAttribute(
        "aria-label",
        encoded ? `Barcode carrying ${encoded.humanReadable}` : "No symbol: the data cannot be encoded",
    );
    $("human-readable").textContent = encoded ? visible(encoded.humanReadable) : "";
    $("font-hex").textContent = encoded ? hex(encoded.fontText) : "";
    for (const id of ["copy", "download-svg", "download-png"]) $(id).disabled = !encoded;
}

function update() {
    const data = fields.data.value;
    $("refusal").textContent = "";
    $("action-status").textContent = "";
    try {
        if (data === "") throw new VexloError("Type the data to encode.");
        showSymbol(encode(data, options()));
    } catch (error) {
        if (!(error instanceof VexloError)) throw error;
        showSymbol(null);
        $("refusal").textContent = error.message;
    }
    rememberInUrl();
}

// The fields in the URL, so that a link or a reload shows the same symbol.
function rememberInUrl() {
    const params = new URLSearchParams();
    if (fields.data.value !== "") params.set("data", fields.data.value);
    params.set("symbology", fields.symbology.value);
    if (fields.tilde.checked) params.set("tilde", "1");
    history.replaceState(null, "", `${location.pathname}?${params}`);
}

function readUrl() {
    const params = new URLSearchParams(location.search);
    fields.data.value = params.get("data") ?? "";
    const symbology = params.get("symbology");
    if (symbology && Array.from(fields.symbology.options).some((o) => o.value === symbology))
        fields.symbology.value = symbology;
    fields.tilde.checked = ["1", "true", "yes", "on"].includes(params.get("tilde") ?? "");
}

async function copyFontText() {
    try {
        await navigator.clipboard.writeText(current.fontText);
        $("action-status").textContent = "Font text copied.";
    } catch {
        $("action-status").textContent = "The browser did not allow copying; the font text is shown above.";
    }
}

readUrl();
for (const field of Object.values(fields)) field.addEventListener("input", update);
$("input").addEventListener("submit", (event) => event.preventDefault());
$("copy").addEventListener("click", copyFontText);
update();
fields.data.focus();
document.documentElement.dataset.ready = "true";
