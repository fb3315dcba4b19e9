// Code 128 font text for the Vexlo Code 128 font, from the VexloFontEncoder
// library compiled to WebAssembly (vexlo.wasm beside this file). Everything
// is worked out by the library; this module only moves strings in and out
// of its memory and turns its results into JavaScript values and errors.
//
// Data is a string whose characters U+0000-U+00FF are the bytes (as
// JavaScript holds Latin-1 text), or a Uint8Array of the bytes themselves.
// Texts returned are strings of the same kind: the font text's characters
// U+00C0-U+00CC stand for the bytes 0xC0-0xCC the font draws.

const wasmUrl = new URL("./vexlo.wasm", import.meta.url);

async function wasmBytes() {
    // Node (18 and later) has no fetch for file: URLs.
    if (wasmUrl.protocol === "file:" && typeof process === "object" && process.versions?.node) {
        const { readFile } = await import("node:fs/promises");
        return readFile(wasmUrl);
    }
    const response = await fetch(wasmUrl);
    if (!response.ok) throw new Error(`cannot load ${wasmUrl}: HTTP ${response.status}`);
    return response.arrayBuffer();
}

// The module imports nothing but a notice that its memory grew, after which
// views of the old memory are stale.
let heapView = null;
const { instance } = await WebAssembly.instantiate(await wasmBytes(), {
    env: {
        emscripten_notify_memory_growth() {
            heapView = null;
        },
    },
});
const lib = instance.exports;
lib._initialize();

function heap() {
    if (heapView === null) heapView = new Uint8Array(lib.memory.buffer);
    return heapView;
}

const textBufferSize = lib.VexloWebTextBufferSize();
const fontBuffer = lib.malloc(textBufferSize);
const humanBuffer = lib.malloc(textBufferSize);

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

/** The library refused the data, or the arguments name no symbology. */
export class VexloError extends Error {
    constructor(message) {
        super(message);
        this.name = "VexloError";
    }
}

function symbologyCode(symbology) {
    if (typeof symbology === "string") {
        if (Object.hasOwn(symbologies, symbology)) return symbologies[symbology];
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

let dataBuffer = 0;
let dataCapacity = 0;

// Room for `size` bytes of data in the module's memory.
function dataArea(size) {
    if (size > dataCapacity) {
        lib.free(dataBuffer);
        dataBuffer = lib.malloc(size);
        dataCapacity = dataBuffer === 0 ? 0 : size;
        if (dataBuffer === 0) throw new RangeError(`no room for ${size} bytes of data in the WebAssembly memory`);
    }
    return dataBuffer;
}

// Copies `data` into the module's memory as a zero-terminated string.
function storeData(data) {
    if (typeof data === "string") {
        const at = dataArea(data.length + 1);
        const bytes = heap();
        for (let i = 0; i < data.length; ++i) {
            const code = data.charCodeAt(i);
            if (code > 0xff) throw characterError(data, i);
            if (code === 0) throw zeroByteError(i);
            bytes[at + i] = code;
        }
        bytes[at + data.length] = 0;
        return at;
    }
    if (data instanceof Uint8Array) {
        const zero = data.indexOf(0);
        if (zero !== -1) throw zeroByteError(zero);
        const at = dataArea(data.length + 1);
        const bytes = heap();
        bytes.set(data, at);
        bytes[at + data.length] = 0;
        return at;
    }
    throw new TypeError(`data must be a string or a Uint8Array, not ${typeof data}`);
}

// The zero-terminated text at `at` as a string of Latin-1 characters. The
// codes go through a plain array: String.fromCharCode.apply takes one about
// twice as fast as a view of the memory.
function loadText(at) {
    const bytes = heap();
    const codes = [];
    for (let i = at; bytes[i] !== 0; ++i) codes.push(bytes[i]);
    return String.fromCharCode.apply(null, codes);
}

/**
 * Encodes `data` and returns its font text and human-readable text.
 * Throws VexloError when the library refuses the data.
 */
export function encode(data, { symbology = "auto", tilde = false } = {}) {
    const code = symbologyCode(symbology);
    const option = tildeOption(tilde);
    const at = storeData(data);
    if (lib.VexloEncode(code, at, option, fontBuffer, textBufferSize, humanBuffer, textBufferSize) !== 1)
        throw new VexloError("the library refused the data");
    return { fontText: loadText(fontBuffer), humanReadable: loadText(humanBuffer) };
}
