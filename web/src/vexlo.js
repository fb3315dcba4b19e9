// Code 128 font text for the Vexlo Code 128 font, from the VexloFontEncoder
// library and its companion VexloSymbolTools (GS1 check, refusal reasons,
// SVG pictures) compiled to WebAssembly (vexlo.wasm beside this file).
// Everything is worked out by the libraries; this module only moves strings
// in and out of their memory and turns results into JavaScript values and
// errors.
//
// Data is a string whose characters U+0000-U+00FF are the bytes (as
// JavaScript holds Latin-1 text; a string with a character beyond them is
// given as UTF-8), or a Uint8Array of the bytes themselves.
// Texts returned are strings of the same kind: the font text's characters
// U+00C0-U+00CC stand for the bytes 0xC0-0xCC the font draws.

import { symbologies } from "./symbologies.js";

export { symbologies };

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

// The module imports only a notice that its memory grew, after which views
// of the old memory are stale, and the exit it takes when it aborts (when it
// runs out of memory for a picture or a report).
let heapView = null;
const { instance } = await WebAssembly.instantiate(await wasmBytes(), {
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
});
const lib = instance.exports;
lib._initialize();

function heap() {
    if (heapView === null) heapView = new Uint8Array(lib.memory.buffer);
    return heapView;
}

const utf8 = new TextDecoder();
const textBufferSize = lib.VexloWebTextBufferSize();
const messageSize = lib.VexloWebRefusalMessageSize();
const fontBuffer = lib.malloc(textBufferSize);
const humanBuffer = lib.malloc(textBufferSize);
const messageBuffer = lib.malloc(messageSize);
// Two 32-bit results a call writes through pointers (a size needed).
const resultsBuffer = lib.malloc(8);
// VexloRefusal: structSize, reason, position, byteValue, character (32 bits
// each), then the message.
const refusalBuffer = lib.malloc(20 + messageSize);
// VexloItemFlag.
const tildeEscapes = 1;
const bytesAsLatin1 = 4;

/**
 * The library refused the data (the message is the reason the vexlo tool
 * gives), or the arguments name no symbology. `position` names the
 * character concerned (counted from 1, in the decoded data with tilde),
 * `byte` its byte and `character` the Unicode character the message names,
 * where there is one.
 */
export class VexloError extends Error {
    constructor(message, position = undefined, byte = undefined, character = undefined) {
        super(message);
        this.name = "VexloError";
        this.position = position;
        this.byte = byte;
        this.character = character;
    }
}

const utf8Encoder = new TextEncoder();

/**
 * The code of a symbology given by name (the tool's or the C header's, in
 * any case) or by code, as every host takes it; throws VexloError for any
 * other.
 */
export function symbologyCode(symbology) {
    if (typeof symbology !== "string" && typeof symbology !== "number")
        throw new TypeError(`symbology must be a name or an integer code, not ${typeof symbology}`);
    if (typeof symbology === "number" && !Number.isInteger(symbology))
        throw new TypeError(`symbology must be a name or an integer code, not ${typeof symbology}`);
    const name = utf8Encoder.encode(String(symbology));
    const at = dataArea(name.length + 1);
    heap().set(name, at);
    heap()[at + name.length] = 0;
    const code = lib.VexloSymbologyCode(at, messageBuffer, messageSize);
    if (code === -2) throw new RangeError("the WebAssembly module ran out of memory");
    if (code < 0) throw new VexloError(loadText(messageBuffer, utf8));
    return code;
}

function tildeOption(tilde) {
    if (typeof tilde !== "boolean") throw new TypeError(`tilde must be true or false, not ${typeof tilde}`);
    return tilde ? 1 : 0;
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

// Copies `data` into the module's memory with a zero byte after it, and
// returns its address, length and the flag that names its characters: a
// string's characters U+0000-U+00FF are its bytes, named as Latin-1; any
// other string is given as UTF-8, as the vexlo tool takes text.
function storeData(data) {
    if (typeof data === "string") {
        if (/[^\x00-\xff]/.test(data)) return storeBytes(utf8Encoder.encode(data), 0);
        const at = dataArea(data.length + 1);
        const bytes = heap();
        for (let i = 0; i < data.length; ++i) bytes[at + i] = data.charCodeAt(i);
        bytes[at + data.length] = 0;
        return { at, length: data.length, naming: bytesAsLatin1 };
    }
    if (data instanceof Uint8Array) return storeBytes(data, 0);
    throw new TypeError(`data must be a string or a Uint8Array, not ${typeof data}`);
}

function storeBytes(data, naming) {
    const at = dataArea(data.length + 1);
    const bytes = heap();
    bytes.set(data, at);
    bytes[at + data.length] = 0;
    return { at, length: data.length, naming };
}

// The zero-terminated text at `at` as a string of Latin-1 characters, or
// decoded by `decoder`. The codes go through a plain array:
// String.fromCharCode.apply takes one about twice as fast as a view of the
// memory.
function loadText(at, decoder = undefined) {
    const bytes = heap();
    let end = at;
    while (bytes[end] !== 0) ++end;
    if (decoder !== undefined) return decoder.decode(bytes.subarray(at, end));
    const codes = [];
    for (let i = at; i < end; ++i) codes.push(bytes[i]);
    return String.fromCharCode.apply(null, codes);
}

const int32At = (at) => new Int32Array(lib.memory.buffer, at, 1)[0];

// Encodes into the module's text buffers as every host does
// (VexloEncodeItem); throws VexloError with the refusal when refused.
function encodeStored(code, stored, option) {
    new Int32Array(lib.memory.buffer, refusalBuffer, 1)[0] = 20 + messageSize;
    const result = lib.VexloEncodeItem(code, stored.at, stored.length, (option ? tildeEscapes : 0) | stored.naming,
        fontBuffer, textBufferSize, humanBuffer, textBufferSize, refusalBuffer);
    if (result === -2) throw new RangeError("the WebAssembly module ran out of memory");
    if (result === 0) return;
    const [, , position, byte, character] = new Int32Array(lib.memory.buffer, refusalBuffer, 5);
    throw new VexloError(loadText(refusalBuffer + 20, utf8), position || undefined, position ? byte : undefined,
        character >= 0 ? character : undefined);
}

function encodeInPlace(data, symbology, tilde) {
    const code = symbologyCode(symbology);
    const option = tildeOption(tilde);
    encodeStored(code, storeData(data), option);
}

/**
 * Encodes `data` and returns its font text and human-readable text.
 * Throws VexloError when the library refuses the data, with its reason.
 */
export function encode(data, { symbology = "auto", tilde = false } = {}) {
    encodeInPlace(data, symbology, tilde);
    return { fontText: loadText(fontBuffer), humanReadable: loadText(humanBuffer) };
}


/**
 * Every problem the GS1 check finds in `data` as `encode` would encode it
 * with `symbology` (gs1, gs1-bracketed, gtin14 or sscc18): an empty array
 * when there is none. Each problem is { position, ai, severity, message,
 * kind }.
 */
export function checkGs1(data, { symbology = "gs1-bracketed", tilde = false } = {}) {
    const code = symbologyCode(symbology);
    const option = tildeOption(tilde);
    const stored = storeData(data);
    const at = stored.at;
    const count = lib.VexloCheckGs1(code, at, option, 0, 0, resultsBuffer);
    if (count === -1)
        throw new VexloError(`the GS1 check takes gs1, gs1-bracketed, gtin14 or sscc18 data, not ${symbology}`);
    // A zero byte would end the data the check reads: refused as encode refuses it.
    if (heap().subarray(at, at + stored.length).includes(0)) encodeStored(code, stored, option);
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

// VexloPictureOptions: its fields, each 32 bits, in their order.
const pictureFields = ["moduleWidth", "barHeight", "dpi", "moduleMicrons", "heightMicrons", "quietZone",
    "foreground", "background", "showText"];
const pictureOptionsBuffer = lib.malloc(4 * pictureFields.length);
const noteSize = 1024;
const noteBuffer = lib.malloc(noteSize);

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

/**
 * The symbol of `data` as an SVG picture, drawn by the library's renderer.
 * `options` takes encode's symbology and tilde, and the picture's
 * moduleWidth, barHeight, dpi, moduleMicrons, heightMicrons, quietZone,
 * foreground, background (0xRRGGBB or "#RRGGBB") and showText. Throws
 * VexloError when the data is refused or the options cannot be drawn.
 */
export function svg(data, { symbology = "auto", tilde = false, ...picture } = {}) {
    for (const name of Object.keys(picture))
        if (!pictureFields.includes(name)) throw new TypeError(`svg() has no option ${name}`);
    encodeInPlace(data, symbology, tilde);
    lib.VexloDefaultPictureOptions(pictureOptionsBuffer);
    const fields = new Int32Array(lib.memory.buffer, pictureOptionsBuffer, pictureFields.length);
    pictureFields.forEach((name, i) => {
        if (picture[name] !== undefined) fields[i] = pictureValue(name, picture[name]);
    });
    const draw = (at, size) => lib.VexloDrawSvg(fontBuffer, humanBuffer, pictureOptionsBuffer, at, size,
        resultsBuffer, noteBuffer, noteSize);
    if (draw(0, 0) !== 0) throw new VexloError(loadText(noteBuffer).trimEnd());
    const size = int32At(resultsBuffer) >>> 0;
    const at = outputArea(size);
    draw(at, size);
    return utf8.decode(heap().subarray(at, at + size - 1));
}
