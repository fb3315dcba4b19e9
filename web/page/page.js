// The page: reads the fields (first from the URL), and shows what the
// package gives for them. It only displays results; every rule is the
// library's.
import { checkGs1, encode, isGs1, png, ready, svg, symbologies, symbologyCode, VexloError } from "./browser.js";

await ready;

const $ = (id) => document.getElementById(id);
const fields = { data: $("data"), symbology: $("symbology"), tilde: $("tilde"), compact: $("compact") };

let current = null; // the last symbol encoded: { fontText, humanReadable, picture }

// Control bytes as \xNN, which a page would not show, and so "\" as \\,
// that every escape reads back as one byte.
const visible = (text) =>
    text.replace(/[\x00-\x1f\x7f\\]/g, (c) =>
        c === "\\" ? "\\\\" : `\\x${c.charCodeAt(0).toString(16).toUpperCase().padStart(2, "0")}`,
    );

const hex = (text) =>
    Array.from(text, (c) => c.charCodeAt(0).toString(16).toUpperCase().padStart(2, "0")).join(" ");

function options() {
    return { symbology: fields.symbology.value, tilde: fields.tilde.checked, compact: fields.compact.checked };
}

const svgBlob = (picture) => new Blob([picture], { type: "image/svg+xml" });

// The picture's size in dots, from its viewBox: its width and height are in
// millimetres, for print, which a screen rounds to fractions of a pixel.
const dotsOf = (picture) => picture.match(/viewBox="0 0 (\d+) (\d+)"/).slice(1).map(Number);

function showSymbol(encoded) {
    current = encoded;
    $("symbol").textContent = encoded ? encoded.fontText : "";
    // An image, which runs nothing whatever the SVG holds.
    URL.revokeObjectURL($("picture").src);
    if (encoded) {
        // One CSS pixel a dot, so that every bar keeps its width on screen.
        [$("picture").width, $("picture").height] = dotsOf(encoded.picture);
        $("picture").src = URL.createObjectURL(svgBlob(encoded.picture));
    } else {
        $("picture").removeAttribute("src");
    }
    // No figure at all without a symbol: an image without a source would
    // show as a broken one.
    $("font-figure").hidden = !encoded;
    $("svg-figure").hidden = !encoded;
    $("symbol").setAttribute(
        "aria-label",
        encoded ? `Barcode carrying ${encoded.humanReadable}` : "No symbol: the data cannot be encoded",
    );
    $("human-readable").textContent = encoded ? visible(encoded.humanReadable) : "";
    $("font-hex").textContent = encoded ? hex(encoded.fontText) : "";
    for (const id of ["copy", "download-svg", "download-png"]) $(id).disabled = !encoded;
}

// The GS1 check's problems, for GS1 symbologies only.
function showProblems(data) {
    const list = $("gs1-problems");
    list.replaceChildren();
    $("gs1-summary").textContent = "";
    $("gs1").hidden = !isGs1(fields.symbology.value);
    if (data === "" || $("gs1").hidden) return;
    let problems;
    try {
        problems = checkGs1(data, options());
    } catch (error) {
        if (!(error instanceof VexloError)) throw error;
        $("gs1-summary").textContent = error.message;
        return;
    }
    const errors = problems.filter((p) => p.severity === "error").length;
    $("gs1-summary").textContent =
        problems.length === 0
            ? "No problem found."
            : `${errors} error${errors === 1 ? "" : "s"}, ${problems.length - errors} warning` +
              `${problems.length - errors === 1 ? "" : "s"}:`;
    for (const problem of problems) {
        const item = document.createElement("li");
        item.className = problem.severity;
        const ai = problem.ai ? `, (${problem.ai})` : "";
        // As the vexlo tool prints it.
        item.textContent = `position ${problem.position}${ai}: ${problem.severity}: ${problem.message} [${problem.kind}]`;
        list.append(item);
    }
}

function update() {
    const data = fields.data.value;
    $("refusal").textContent = "";
    $("action-status").textContent = "";
    try {
        if (data === "") throw new VexloError("Type the data to encode.");
        showSymbol({ ...encode(data, options()), picture: svg(data, options()).picture });
    } catch (error) {
        if (!(error instanceof VexloError)) throw error;
        showSymbol(null);
        $("refusal").textContent = error.message;
    }
    showProblems(data);
    rememberInUrl();
}

// The fields in the URL, so that a link or a reload shows the same symbol.
function rememberInUrl() {
    const params = new URLSearchParams();
    if (fields.data.value !== "") params.set("data", fields.data.value);
    params.set("symbology", fields.symbology.value);
    if (fields.tilde.checked) params.set("tilde", "1");
    if (fields.compact.checked) params.set("compact", "1");
    history.replaceState(null, "", `${location.pathname}?${params}`);
}

function readUrl() {
    const params = new URLSearchParams(location.search);
    fields.data.value = params.get("data") ?? "";
    // The symbology by its name in any case, as every host takes it.
    const symbology = params.get("symbology");
    $("link-notice").textContent = "";
    if (symbology !== null) {
        try {
            const code = symbologyCode(symbology);
            const option = Array.from(fields.symbology.options).find((o) => symbologies[o.value] === code);
            if (option === undefined) throw new VexloError(`the page has no choice for symbology ${symbology}`);
            fields.symbology.value = option.value;
        } catch (error) {
            if (!(error instanceof VexloError)) throw error;
            $("link-notice").textContent = `The link's symbology is not used: ${error.message}.`;
        }
    }
    const on = (name) => ["1", "true", "yes", "on"].includes(params.get(name) ?? "");
    fields.tilde.checked = on("tilde");
    fields.compact.checked = on("compact");
}

async function copyFontText() {
    try {
        await navigator.clipboard.writeText(current.fontText);
        $("action-status").textContent = "Font text copied.";
    } catch {
        $("action-status").textContent = "The browser did not allow copying; the font text is shown above.";
    }
}

function download(blob, name) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
}
const downloadPng = () =>
    download(new Blob([png(fields.data.value, options()).picture], { type: "image/png" }), "symbol.png");

readUrl();
for (const field of Object.values(fields)) field.addEventListener("input", update);
fields.symbology.addEventListener("input", () => ($("link-notice").textContent = ""));
$("input").addEventListener("submit", (event) => event.preventDefault());
$("copy").addEventListener("click", copyFontText);
$("download-svg").addEventListener("click", () => download(svgBlob(current.picture), "symbol.svg"));
$("download-png").addEventListener("click", downloadPng);
update();
fields.data.focus();
document.documentElement.dataset.ready = "true";
