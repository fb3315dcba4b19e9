// The page: reads the fields (first from the URL), and shows what the
// package gives for them. It only displays results; every rule is the
// library's.
import { checkGs1, encode, svg, VexloError } from "./vexlo.js";

const $ = (id) => document.getElementById(id);
const fields = { data: $("data"), symbology: $("symbology"), tilde: $("tilde") };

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
    return { symbology: fields.symbology.value, tilde: fields.tilde.checked };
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
    $("picture").hidden = !encoded;
    $("symbol").setAttribute(
        "aria-label",
        encoded ? `Barcode carrying ${encoded.humanReadable}` : "No symbol: the data cannot be encoded",
    );
    $("human-readable").textContent = encoded ? visible(encoded.humanReadable) : "";
    $("font-hex").textContent = encoded ? hex(encoded.fontText) : "";
    for (const id of ["copy", "download-svg", "download-png"]) $(id).disabled = !encoded;
}

// The GS1 check's problems; for another symbology, what it takes.
function showProblems(data) {
    const list = $("gs1-problems");
    list.replaceChildren();
    $("gs1-summary").textContent = "";
    if (data === "") return;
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

function download(blob, name) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
}


// The PNG is the SVG drawn on a canvas at one pixel per dot of its viewBox.
async function downloadPng() {
    const [width, height] = dotsOf(current.picture);
    const image = new Image();
    image.src = URL.createObjectURL(svgBlob(current.picture));
    await image.decode();
    URL.revokeObjectURL(image.src);
    const canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    canvas.getContext("2d").drawImage(image, 0, 0, width, height);
    download(await new Promise((resolve) => canvas.toBlob(resolve, "image/png")), "symbol.png");
}

readUrl();
for (const field of Object.values(fields)) field.addEventListener("input", update);
$("input").addEventListener("submit", (event) => event.preventDefault());
$("copy").addEventListener("click", copyFontText);
$("download-svg").addEventListener("click", () => download(svgBlob(current.picture), "symbol.svg"));
$("download-png").addEventListener("click", downloadPng);
update();
fields.data.focus();
document.documentElement.dataset.ready = "true";
