// Code 128 font text for the Vexlo Code 128 font, from the VexloFontEncoder
// library and its companion VexloSymbolTools (GS1 check, refusal reasons,
// SVG pictures) compiled to WebAssembly (vexlo.wasm beside this file).
// Everything is worked out by the libraries; this module only moves strings
// in and out of their memory and turns results into JavaScript values and
// errors.
//
// Data is a string whose characters U+0000-U+00FF are the bytes (as
// JavaScript holds Latin-1 text), or a Uint8Array of the bytes themselves.
// Texts returned are strings of the same kind: the font text's characters
// U+00C0-U+00CC stand for the bytes 0xC0-0xCC the font draws.

import { pictureOptions } from "./pictureOptions.js";

export { pictureOptions };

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

const textBufferSize = lib.VexloWebTextBufferSize();
const messageSize = lib.VexloWebRefusalMessageSize();
const namesJavaScript = lib.VexloWebNamesJavaScript();
const fontBuffer = lib.malloc(textBufferSize);
const humanBuffer = lib.malloc(textBufferSize);
const messageBuffer = lib.malloc(messageSize);
// Two 32-bit results a call writes through pointers (position and byte, or
// a size needed).
const resultsBuffer = lib.malloc(8);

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

// Copies `data` into the module's memory as a zero-terminated string and
// returns its address.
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

const int32At = (at) => new Int32Array(lib.memory.buffer, at, 1)[0];

// Why the library refuses the data stored at `at`, as a VexloError. A
// string's byte 128-255 is named as the character it is, unless it came
// from an escape.
function refusal(code, at, option, asText) {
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
    const code = symbologyCode(symbology);
    const option = tildeOption(tilde);
    const at = storeData(data);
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
    return { fontText: loadText(fontBuffer), humanReadable: loadText(humanBuffer) };
}

const utf8 = new TextDecoder();

const flags = { tildeEscapes: lib.VexloWebTildeEscapes(), bytesAsLatin1: lib.VexloWebBytesAsLatin1() };
const gs1Error = lib.VexloWebGs1Error();
// A VexloGs1Problem: its structSize, severity, position and length, then
// the addresses of its ai, kind, message and line, 32 bits each.
const problemSize = lib.VexloWebGs1ProblemSize();
const problemBuffer = lib.malloc(problemSize);

/**
 * Every problem the GS1 check finds in `data` as `encode` would encode it
 * with `symbology` (gs1, gs1-bracketed, gtin14 or sscc18): an empty array
 * when there is none. Each problem is { position, length, ai, severity,
 * message, kind, line }; a string's byte 128-255 is named and counted as
 * the character it is.
 */
export function checkGs1(data, { symbology = "gs1-bracketed", tilde = false } = {}) {
    const code = symbologyCode(symbology);
    const option = tildeOption(tilde);
    const at = storeData(data);
    const naming = typeof data === "string" && option === 0 ? flags.bytesAsLatin1 : 0;
    const count = lib.VexloCheckGs1Data(code, at, (option === 1 ? flags.tildeEscapes : 0) | naming, resultsBuffer);
    if (count === -1)
        throw new VexloError(`the GS1 check takes gs1, gs1-bracketed, gtin14 or sscc18 data, not ${symbology}`);
    if (count < 0) throw new RangeError("the WebAssembly module ran out of memory");
    const list = int32At(resultsBuffer);
    try {
        const problems = [];
        for (let i = 0; i < count; ++i) {
            new Uint32Array(lib.memory.buffer, problemBuffer, 1)[0] = problemSize;
            lib.VexloGetGs1Problem(list, i, problemBuffer);
            const [, severity, position, length, ai, kind, message, line] = new Int32Array(lib.memory.buffer,
                problemBuffer, 8);
            problems.push({
                position,
                length,
                ai: loadText(ai),
                severity: severity === gs1Error ? "error" : "warning",
                message: loadText(message),
                kind: loadText(kind),
                line: loadText(line),
            });
        }
        return problems;
    } finally {
        lib.VexloFreeGs1Problems(list);
    }
}

const noteSize = 1024;
const noteBuffer = lib.malloc(noteSize);
// An option's name and value, each zero-terminated.
const optionArea = growingArea("bytes of a picture option");

const typeNames = { int: "a number", mm: "a number", colour: "a string or a number", bool: "true or false" };

// A picture option's value as the text the library takes and checks; only
// values of the wrong JavaScript type are refused here.
function optionText(name, type, value) {
    if (type === "bool" ? typeof value === "boolean" : typeof value === "number") {
        if (type === "colour" && Number.isInteger(value) && value >= 0)
            return value.toString(16).toUpperCase().padStart(6, "0");
        return String(value);
    }
    if (type === "colour" && typeof value === "string") return value;
    throw new TypeError(`${name} must be ${typeNames[type]}, not ${typeof value}`);
}

// New picture options of the library with the values given; the caller
// frees them.
function newPictureOptions(picture) {
    const options = lib.VexloNewPictureOptions(namesJavaScript);
    if (options === 0) throw new RangeError("the WebAssembly module ran out of memory");
    try {
        for (const [name, value] of Object.entries(picture)) {
            if (!Object.hasOwn(pictureOptions, name)) throw new TypeError(`svg() has no option ${name}`);
            if (value === undefined) continue;
            const text = optionText(name, pictureOptions[name], value);
            const at = optionArea(name.length + text.length + 2);
            const bytes = heap();
            for (const [offset, part] of [[0, name], [name.length + 1, text]]) {
                for (let i = 0; i < part.length; ++i) bytes[at + offset + i] = Math.min(part.charCodeAt(i), 0xff);
                bytes[at + offset + part.length] = 0;
            }
            if (lib.VexloSetPictureOption(options, at, at + name.length + 1, messageBuffer, messageSize) !== 0)
                throw new VexloError(loadText(messageBuffer));
        }
        return options;
    } catch (error) {
        lib.VexloFreePictureOptions(options);
        throw error;
    }
}

/**
 * The symbol of `data` as an SVG picture, drawn by the library's renderer:
 * { picture, warnings }, the warnings being sentences about a picture drawn
 * but not quite as asked or not safe to scan (an X-dimension rounded to
 * whole dots, a quiet zone below 10 modules, bars not darker than the
 * background). `options` takes encode's symbology and tilde, and the
 * picture options (pictureOptions.js). Throws VexloError when the data is
 * refused or the options cannot be drawn, TypeError for an option that is
 * not one or of the wrong type.
 */
export function svg(data, { symbology = "auto", tilde = false, ...picture } = {}) {
    const options = newPictureOptions(picture);
    try {
        encodeInPlace(data, symbology, tilde);
        const draw = (at, size) => lib.VexloDrawSvg(fontBuffer, humanBuffer, options, at, size, resultsBuffer,
            noteBuffer, noteSize);
        if (draw(0, 0) !== 0) throw new VexloError(loadText(noteBuffer).trimEnd());
        const size = int32At(resultsBuffer) >>> 0;
        const at = outputArea(size);
        draw(at, size);
        const warnings = loadText(noteBuffer).split("\n").filter((line) => line !== "");
        return { picture: utf8.decode(heap().subarray(at, at + size - 1)), warnings };
    } finally {
        lib.VexloFreePictureOptions(options);
    }
}
