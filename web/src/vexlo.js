// Code 128 font text for the Vexlo Code 128 font, from the VexloFontEncoder
// library and its companion VexloSymbolTools (GS1 check, refusal reasons,
// SVG and PNG pictures) compiled to WebAssembly (vexlo.wasm). Everything is
// worked out by the libraries; this module only moves strings in and out of
// their memory and turns results into JavaScript values and errors. It is
// the part the package's entries share: node.js and browser.js find the
// WebAssembly module, each in its platform's way, and hand it to connect().
//
// Data is a string whose characters U+0000-U+00FF are the bytes (as
// JavaScript holds Latin-1 text), or a Uint8Array of the bytes themselves.
// Texts returned are strings of the same kind: the font text's characters
// U+00C0-U+00CC stand for the bytes 0xC0-0xCC the font draws.

// The module imports only a notice that its memory grew, after which views
// of the old memory are stale, and the exit it takes when it aborts (when it
// runs out of memory for a picture or a report).
let heapView = null;
export const imports = {
    env: {
        emscripten_notify_memory_growth() {
            heapView = null;
        },
    },
    wasi_snapshot_preview1: {
        proc_exit(code) {
            throw new Error(`the WebAssembly module stopped (exit status ${code}): out of memory`);
        },
    },
};

// The module's exports and the buffers kept between calls, once connected.
let lib = null;
let textBufferSize, messageSize, fontBuffer, humanBuffer, messageBuffer, resultsBuffer;
let loadFailure = null;

/** Takes the instantiated module into use; called once by the entry. */
export function connect(instance) {
    lib = instance.exports;
    lib._initialize();
    textBufferSize = lib.VexloWebTextBufferSize();
    messageSize = lib.VexloWebRefusalMessageSize();
    fontBuffer = lib.malloc(textBufferSize);
    humanBuffer = lib.malloc(textBufferSize);
    messageBuffer = lib.malloc(messageSize);
    // Two 32-bit results a call writes through pointers (position and byte, or
    // a size needed).
    resultsBuffer = lib.malloc(8);
    pictureOptionsBuffer = lib.malloc(4 * pictureFields.length);
    noteBuffer = lib.malloc(noteSize);
}

/** Records why the module could not be loaded, for the calls that follow. */
export function connectFailed(error) {
    loadFailure = error;
}

// Every call begins here: the module's exports, or why there are none yet.
function loaded() {
    if (lib !== null) return lib;
    if (loadFailure !== null) throw new Error(`vexlo could not load its WebAssembly module: ${loadFailure.message}`, {
        cause: loadFailure,
    });
    throw new Error("vexlo is still loading its WebAssembly module: await ready (or init()) before the first call");
}

function heap() {
    if (heapView === null) heapView = new Uint8Array(lib.memory.buffer);
    return heapView;
}

/** Symbology names, as the vexlo tool takes them, and their codes. */
export const symbologies = Object.freeze({
    auto: 100,
    a: 101,
    b: 102,
    c: 103,
    gs1: 104,
    "gs1-bracketed": 105,
    gtin14: 106,
    sscc18: 107,
});

/**
 * The library refused the data (the message is the reason the vexlo tool
 * gives), or the arguments name no symbology. `position` and `byte` name the
 * byte concerned (counted from 1, in the decoded data with tilde) where
 * there is one.
 */
export class VexloError extends Error {
    constructor(message, position = undefined, byte = undefined) {
        super(message);
        this.name = "VexloError";
        this.position = position;
        this.byte = byte;
    }
}

/**
 * The code of `symbology`, as encode() takes it: a name in any case, or a
 * code. Throws VexloError for a name that is none, with the choices.
 */
export function symbologyCode(symbology) {
    if (typeof symbology === "string") {
        const name = symbology.toLowerCase();
        if (Object.hasOwn(symbologies, name)) return symbologies[name];
        throw new VexloError(
            `unknown symbology ${JSON.stringify(symbology)}; use one of ${Object.keys(symbologies).join(", ")} ` +
                "or a numeric code",
        );
    }
    if (!Number.isInteger(symbology))
        throw new TypeError(`symbology must be a name or an integer code, not ${typeof symbology}`);
    if (symbology < -32768 || symbology > 32767)
        throw new VexloError(`symbology code ${symbology} is not a 16-bit integer`);
    return symbology;
}

function tildeOption(tilde) {
    if (typeof tilde !== "boolean") throw new TypeError(`tilde must be true or false, not ${typeof tilde}`);
    return tilde ? 1 : 0;
}

// A zero byte ends a C string: the data would be cut there.
function zeroByteError(index) {
    return new VexloError(
        `a zero byte at position ${index + 1} would end the data; write it as ~d000 with tilde: true`,
    );
}

// A string's character beyond U+00FF is no byte; it is named as the user
// sees it, a whole code point counted as one position.
function characterError(text, index) {
    const codePoint = text.codePointAt(index);
    const position = Array.from(text.slice(0, index)).length + 1;
    const name = codePoint.toString(16).toUpperCase().padStart(4, "0");
    return new VexloError(`character U+${name} at position ${position} has no Code 128 symbol`);
}

// A block of the module's memory, kept between calls: called with a size,
// it gives the block's address, grown first when it is smaller. `what`
// names its bytes when there is no room.
function growingArea(what) {
    let at = 0;
    let capacity = 0;
    return (size) => {
        if (size > capacity) {
            lib.free(at);
            at = lib.malloc(size);
            capacity = at === 0 ? 0 : size;
            if (at === 0) throw new RangeError(`no room for ${size} ${what} in the WebAssembly memory`);
        }
        return at;
    };
}

// The data of a call, and the reports and pictures the library writes.
const dataArea = growingArea("bytes of data");
const outputArea = growingArea("bytes");

// Copies the first `count` characters or bytes of `data` into the module's
// memory as a zero-terminated string and returns its address.
function storeData(data, count = data.length) {
    if (typeof data === "string") {
        const at = dataArea(count + 1);
        const bytes = heap();
        for (let i = 0; i < count; ++i) {
            const code = data.charCodeAt(i);
            if (code > 0xff) throw characterError(data, i);
            if (code === 0) throw zeroByteError(i);
            bytes[at + i] = code;
        }
        bytes[at + count] = 0;
        return at;
    }
    if (data instanceof Uint8Array) {
        const zero = data.subarray(0, count).indexOf(0);
        if (zero !== -1) throw zeroByteError(zero);
        const at = dataArea(count + 1);
        const bytes = heap();
        bytes.set(data.subarray(0, count), at);
        bytes[at + count] = 0;
        return at;
    }
    throw new TypeError(`data must be a string or a Uint8Array, not ${typeof data}`);
}

// Plain arrays of each length up to `chunk`, made once and refilled: V8
// makes a short string fastest from String.fromCharCode.apply over a plain
// array, and reusing them spares an array a call. Longer texts are joined
// from chunks.
const chunk = 256;
const codeArrays = [];

// The bytes from `start` to `end` of the module's memory as a string of
// Latin-1 characters.
function latin1(start, end) {
    const bytes = heap();
    let text = "";
    for (; start < end; start += chunk) {
        const count = Math.min(end - start, chunk);
        const codes = (codeArrays[count] ??= new Array(count).fill(0));
        for (let i = 0; i < count; ++i) codes[i] = bytes[start + i];
        text += String.fromCharCode.apply(null, codes);
    }
    return text;
}

// The zero-terminated text at `at`, as latin1() gives it.
function loadText(at) {
    const bytes = heap();
    let end = at;
    while (bytes[end] !== 0) ++end;
    return latin1(at, end);
}

// The zero-terminated text at `at`, or `data` itself where it is a string
// of the same characters: the human-readable text is most often the data
// as given, and comparing costs less than making the string again.
function loadTextOr(at, data) {
    if (typeof data === "string") {
        const bytes = heap();
        let i = 0;
        while (i < data.length && bytes[at + i] === data.charCodeAt(i)) ++i;
        if (i === data.length && bytes[at + i] === 0) return data;
    }
    return loadText(at);
}

const int32At = (at) => new Int32Array(lib.memory.buffer, at, 1)[0];

// Why the library refuses the data stored at `at`, as a VexloError. A
// string's byte 128-255 is named as the character it is, unless it came
// from an escape.
function refusal(code, at, option, asText) {
    const lib = loaded();
    const naming = asText && option === 0 ? 1 : 0;
    const reason = lib.VexloExplainRefusal(code, at, option, naming, resultsBuffer, resultsBuffer + 4,
        messageBuffer, messageSize);
    if (reason === -2) throw new RangeError("the WebAssembly module ran out of memory");
    const position = int32At(resultsBuffer);
    const byte = int32At(resultsBuffer + 4);
    return new VexloError(loadText(messageBuffer), position || undefined, position ? byte : undefined);
}

// Encodes into the module's text buffers; throws VexloError when refused.
function encodeInPlace(data, symbology, tilde) {
    const lib = loaded();
    const code = symbologyCode(symbology);
    const option = tildeOption(tilde);
    // Only what decides the answer goes into the module's memory, which never
    // shrinks: a long text is refused for its length from its beginning. Data
    // shorter than a text buffer is all of it. (storeData refuses what is no data.)
    const length = data?.length ?? 0;
    const at = storeData(data, length < textBufferSize ? length : lib.VexloWebDecidingLength(code, option, length));
    // Empty data gives a symbol without data, which no host prints.
    if (data.length === 0 ||
        lib.VexloEncode(code, at, option, fontBuffer, textBufferSize, humanBuffer, textBufferSize) !== 1)
        throw refusal(code, at, option, typeof data === "string");
}

/**
 * Encodes `data` and returns its font text and human-readable text.
 * Throws VexloError when the library refuses the data, with its reason.
 */
export function encode(data, { symbology = "auto", tilde = false } = {}) {
    encodeInPlace(data, symbology, tilde);
    return { fontText: loadText(fontBuffer), humanReadable: loadTextOr(humanBuffer, data) };
}

const utf8 = new TextDecoder();

/**
 * Every problem the GS1 check finds in `data` as `encode` would encode it
 * with `symbology` (gs1, gs1-bracketed, gtin14 or sscc18): an empty array
 * when there is none. Each problem is { position, ai, severity, message,
 * kind }.
 */
export function checkGs1(data, { symbology = "gs1-bracketed", tilde = false } = {}) {
    const lib = loaded();
    const code = symbologyCode(symbology);
    const option = tildeOption(tilde);
    const at = storeData(data);
    const count = lib.VexloCheckGs1(code, at, option, 0, 0, resultsBuffer);
    if (count === -1)
        throw new VexloError(`the GS1 check takes gs1, gs1-bracketed, gtin14 or sscc18 data, not ${symbology}`);
    if (count < 0) throw new RangeError("the WebAssembly module ran out of memory");
    const size = int32At(resultsBuffer) >>> 0;
    const report = outputArea(size);
    lib.VexloCheckGs1(code, at, option, report, size, resultsBuffer);
    // The report is ASCII: bytes of the data are quoted as \xNN.
    return utf8
        .decode(heap().subarray(report, report + size - 1))
        .split("\n")
        .filter((line) => line !== "")
        .map((line) => {
            // Later releases may add fields after the kind.
            const [position, ai, severity, message, kind] = line.split("\t");
            return { position: Number(position), ai, severity, message, kind };
        });
}

/**
 * Whether `symbology` (a name or a code) is one the GS1 check takes: GS1
 * data, which checkGs1() checks and encode() prints as GS1-128.
 */
export function isGs1(symbology) {
    const lib = loaded();
    const code = symbologyCode(symbology);
    return lib.VexloCheckGs1(code, storeData(""), 0, 0, 0, 0) !== -1;
}

// VexloPictureOptions: its fields, each 32 bits, in their order.
const pictureFields = ["moduleWidth", "barHeight", "dpi", "moduleMicrons", "heightMicrons", "quietZone",
    "foreground", "background", "showText"];
const noteSize = 1024;
let pictureOptionsBuffer, noteBuffer;

function pictureValue(name, value) {
    if (name === "showText") {
        if (typeof value !== "boolean") throw new TypeError(`showText must be true or false, not ${typeof value}`);
        return value ? 1 : 0;
    }
    if ((name === "foreground" || name === "background") && typeof value === "string") {
        if (!/^#[0-9a-fA-F]{6}$/.test(value))
            throw new VexloError(`${name} ${JSON.stringify(value)} is no #RRGGBB colour`);
        return Number.parseInt(value.slice(1), 16);
    }
    if (!Number.isInteger(value) || value < -(2 ** 31) || value >= 2 ** 31)
        throw new TypeError(`${name} must be a 32-bit integer, not ${value}`);
    return value;
}

// Draws the symbol of `data` with `drawer` (the module's VexloDrawSvg or
// VexloDrawPng) and returns the address and size of the picture, which
// stays in the module's memory until the next call. `name` is the calling
// function's, for its errors.
function draw(name, drawer, data, { symbology = "auto", tilde = false, ...picture }) {
    for (const option of Object.keys(picture))
        if (!pictureFields.includes(option)) throw new TypeError(`${name}() has no option ${option}`);
    encodeInPlace(data, symbology, tilde);
    lib.VexloDefaultPictureOptions(pictureOptionsBuffer);
    const fields = new Int32Array(lib.memory.buffer, pictureOptionsBuffer, pictureFields.length);
    pictureFields.forEach((option, i) => {
        if (picture[option] !== undefined) fields[i] = pictureValue(option, picture[option]);
    });
    const run = (at, size) => drawer(fontBuffer, humanBuffer, pictureOptionsBuffer, at, size, resultsBuffer,
        noteBuffer, noteSize);
    if (run(0, 0) !== 0) throw new VexloError(loadText(noteBuffer).trimEnd());
    const size = int32At(resultsBuffer) >>> 0;
    const at = outputArea(size);
    run(at, size);
    return { at, size };
}

/**
 * The symbol of `data` as an SVG picture, drawn by the library's renderer.
 * `options` takes encode's symbology and tilde, and the picture's
 * moduleWidth, barHeight, dpi, moduleMicrons, heightMicrons, quietZone,
 * foreground, background (0xRRGGBB or "#RRGGBB") and showText. Throws
 * VexloError when the data is refused or the options cannot be drawn.
 */
export function svg(data, options = {}) {
    const { at, size } = draw("svg", loaded().VexloDrawSvg, data, options);
    return utf8.decode(heap().subarray(at, at + size - 1));
}

/**
 * The symbol of `data` as a PNG picture (its bytes), pixel for pixel as the
 * native library draws it: one bit a pixel, and with a dpi its resolution
 * in a pHYs chunk. Takes the options of svg().
 */
export function png(data, options = {}) {
    const { at, size } = draw("png", loaded().VexloDrawPng, data, options);
    return heap().slice(at, at + size);
}
