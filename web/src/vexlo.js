// Code 128 font text for the Vexlo Code 128 font, from the VexloFontEncoder
// library and its companion VexloSymbolTools (GS1 check, refusal reasons,
// SVG and PNG pictures) compiled to WebAssembly (vexlo.wasm). Everything is
// worked out by the libraries; this module only moves strings in and out of
// their memory and turns results into JavaScript values and errors. It is
// the part the package's entries share: node.js and browser.js find the
// WebAssembly module, each in its platform's way, and hand it to connect().
//
// Data is a string whose characters U+0000-U+00FF are the bytes (as
// JavaScript holds Latin-1 text; a string with a character beyond them is
// given as UTF-8), or a Uint8Array of the bytes themselves.
// Texts returned are strings of the same kind: the font text's characters
// U+00C0-U+00CC stand for the bytes 0xC0-0xCC the font draws.

import { symbologies } from "./symbologies.js";

export { symbologies };
import { pictureOptions } from "./pictureOptions.js";

export { pictureOptions };
import { gs1CheckSymbology, strictWithoutCheck } from "./messages.js";

// The module imports only a notice that its memory grew, after which views
// of the old memory are stale, and the exit it takes when it aborts (when it
// runs out of memory for a picture or a report). The views are made once
// and again only after the memory grew.
let heapView = null;
let wordView = null;
export const imports = {
    env: {
        emscripten_notify_memory_growth() {
            heapView = null;
            wordView = null;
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
let textBufferSize, messageSize, fontBuffer, humanBuffer, messageBuffer, resultsBuffer, refusalBuffer, noData;
// What the headers define that the calls below use (WebLimits.cpp).
let namesJavaScript, flags, gs1Error, refusedGs1Errors, problemSize, problemBuffer, noteBuffer;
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
    // Two 32-bit results a call writes through pointers (a size needed).
    resultsBuffer = lib.malloc(8);
    refusalBuffer = lib.malloc(refusalFields * 4 + messageSize);
    // Empty data, by which isGs1 asks the check whether it takes a symbology.
    noData = lib.malloc(1);
    heap()[noData] = 0;
    namesJavaScript = lib.VexloWebNamesJavaScript();
    flags = {
        tildeEscapes: lib.VexloWebTildeEscapes(),
        bytesAsLatin1: lib.VexloWebBytesAsLatin1(),
        strictGs1: lib.VexloWebStrictGs1(),
        compactSymbol: lib.VexloWebCompactSymbol(),
    };
    refusedGs1Errors = lib.VexloWebRefusedGs1Errors();
    gs1Error = lib.VexloWebGs1Error();
    // A VexloGs1Problem: its structSize, severity, position and length, then
    // the addresses of its ai, kind, message and line, 32 bits each.
    problemSize = lib.VexloWebGs1ProblemSize();
    problemBuffer = lib.malloc(problemSize);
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

// The memory as 32-bit integers, which the calls write at aligned addresses.
function words() {
    if (wordView === null) wordView = new Int32Array(lib.memory.buffer);
    return wordView;
}

// VexloRefusal: structSize, reason, position, byteValue, character (32 bits
// each), then the message.
const refusalFields = 5;

/**
 * The library refused the data (the message is the reason the vexlo tool
 * gives), or the arguments name no symbology. `position` names the
 * character concerned (counted from 1, in the decoded data with tilde),
 * `byte` its byte and `character` the Unicode character the message names,
 * where there is one. A refusal by encode's `strict` carries the GS1
 * check's `problems`.
 */
export class VexloError extends Error {
    constructor(message, position = undefined, byte = undefined, character = undefined, problems = undefined) {
        super(message);
        this.name = "VexloError";
        this.position = position;
        this.byte = byte;
        this.character = character;
        if (problems !== undefined) this.problems = problems;
    }
}

const utf8Encoder = new TextEncoder();
const utf8 = new TextDecoder();

// The library's answers kept for the calls that follow: the code of each
// spelling of a symbology met, and whether the GS1 check takes a code. A
// program that makes up spellings without end only has them asked again
// now and then.
const codeOfSpelling = new Map();
const spellingsKept = 64;
const gs1OfCode = new Map();

/**
 * The code of `symbology`, as encode() takes it: a name (the tool's or the
 * C header's) in any case, or a code, as every host takes it. Throws
 * VexloError for any other, with the choices.
 */
export function symbologyCode(symbology) {
    const known = codeOfSpelling.get(symbology);
    if (known !== undefined) return known;
    const lib = loaded();
    if (typeof symbology !== "string" && !Number.isInteger(symbology))
        throw new TypeError(`symbology must be a name or an integer code, not ${typeof symbology}`);
    const name = utf8Encoder.encode(String(symbology));
    const at = dataArea(name.length + 1);
    heap().set(name, at);
    heap()[at + name.length] = 0;
    const code = lib.VexloSymbologyCode(at, messageBuffer, messageSize);
    if (code === -2) throw new RangeError("the WebAssembly module ran out of memory");
    if (code < 0) throw new VexloError(loadText(messageBuffer, utf8));
    if (codeOfSpelling.size === spellingsKept) codeOfSpelling.clear();
    codeOfSpelling.set(symbology, code);
    return code;
}

// Whether the GS1 check takes the symbology `code` (one symbologyCode gave).
function isGs1Code(code) {
    const known = gs1OfCode.get(code);
    if (known !== undefined) return known;
    const count = lib.VexloCheckGs1Data(code, noData, 0, resultsBuffer);
    if (count >= 0) lib.VexloFreeGs1Problems(int32At(resultsBuffer));
    if (count === -2) throw new RangeError("the WebAssembly module ran out of memory");
    gs1OfCode.set(code, count !== -1);
    return count !== -1;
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

// Where storeData put the data last: its address, its length in bytes and
// the flag that names its characters.
let storedAt = 0;
let storedLength = 0;
let storedNaming = 0;

const wider = /[^\x00-\xff]/;

// Copies the first `count` characters or bytes of `data` into the module's
// memory with a zero byte after them: a string's characters U+0000-U+00FF
// are its bytes, named as Latin-1; any other string is given as UTF-8, as
// the vexlo tool takes text. The test for a wider character comes before
// the copy: Node 20's optimised code crashed (SIGSEGV, in about one run of
// the web tests' encode.test.mjs in ten) when one loop both copied a
// string's characters into the memory and looked for a wider one.
function storeData(data, count) {
    if (typeof data === "string") {
        const text = count < data.length ? data.slice(0, count) : data;
        if (wider.test(text)) return storeBytes(utf8Encoder.encode(text));
        const at = dataArea(count + 1);
        const bytes = heap();
        for (let i = 0; i < count; ++i) bytes[at + i] = text.charCodeAt(i);
        bytes[at + count] = 0;
        storedAt = at;
        storedLength = count;
        storedNaming = flags.bytesAsLatin1;
        return;
    }
    if (data instanceof Uint8Array) return storeBytes(count < data.length ? data.subarray(0, count) : data);
    throw new TypeError(`data must be a string or a Uint8Array, not ${typeof data}`);
}

// Bytes, and the characters of a string beyond Latin-1 as UTF-8, are named as UTF-8.
function storeBytes(bytes) {
    const at = dataArea(bytes.length + 1);
    const memory = heap();
    memory.set(bytes, at);
    memory[at + bytes.length] = 0;
    storedAt = at;
    storedLength = bytes.length;
    storedNaming = 0;
}

// Stores only what decides the answer, as the module's memory never
// shrinks: a long text is refused for its length from its beginning, and a
// zero byte anywhere is refused first. Data shorter than a text buffer is
// all of it. (storeData refuses what is no data.)
function storeDeciding(data, code, option) {
    const length = data?.length ?? 0;
    let count = length < textBufferSize ? length : lib.VexloWebDecidingLength(code, option, length);
    if (count < length) {
        const zero = data.indexOf(typeof data === "string" ? "\0" : 0);
        if (zero >= count) count = zero + 1;
    }
    storeData(data, count);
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

// The zero-terminated text at `at`, as latin1() gives it or `decoder` decodes it.
function loadText(at, decoder = undefined) {
    const bytes = heap();
    let end = at;
    while (bytes[end] !== 0) ++end;
    return decoder === undefined ? latin1(at, end) : decoder.decode(bytes.subarray(at, end));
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

const int32At = (at) => words()[at >> 2];

// Encodes the stored data into the module's text buffers as every host
// does (VexloEncodeItem); throws VexloError with the refusal when refused.
// `problems`, the GS1 check's, go with a refusal for its errors (strict).
// With `compact` the shortest symbol (VexloEncodeCompact).
function encodeStored(code, option, strict = false, problems = undefined, compact = false) {
    words()[refusalBuffer >> 2] = refusalFields * 4 + messageSize;
    const itemFlags = (option ? flags.tildeEscapes : 0) | (strict ? flags.strictGs1 : 0) |
        (compact ? flags.compactSymbol : 0) | storedNaming;
    const result = lib.VexloEncodeItem(code, storedAt, storedLength, itemFlags, fontBuffer, textBufferSize,
        humanBuffer, textBufferSize, refusalBuffer);
    if (result === 0) return;
    if (result === -2) throw new RangeError("the WebAssembly module ran out of memory");
    const refusal = words();
    const field = refusalBuffer >> 2;
    const position = refusal[field + 2], byte = refusal[field + 3], character = refusal[field + 4];
    throw new VexloError(loadText(refusalBuffer + refusalFields * 4, utf8), position || undefined,
        position ? byte : undefined, character >= 0 ? character : undefined,
        result === refusedGs1Errors ? problems : undefined);
}

function flagOption(name, value) {
    if (typeof value !== "boolean") throw new TypeError(`${name} must be true or false, not ${typeof value}`);
    return value;
}

/**
 * Encodes `data` and returns its font text, human-readable text and the
 * problems the GS1 check finds in GS1 data (gs1, gs1-bracketed, gtin14,
 * sscc18, gtin, sscc), as checkGs1 gives them; `check: false` leaves the
 * check out, and `strict` refuses data it finds an error in; `compact`
 * makes the shortest symbol (VexloEncodeCompact), whose data characters the
 * check then counts. Throws VexloError when the library refuses the data,
 * with its reason.
 */
export function encode(data, { symbology = "auto", tilde = false, check = true, strict = false,
    compact = false } = {}) {
    const problems = encodeChecked(data, symbology, tilde, check, strict, compact);
    return { fontText: loadText(fontBuffer), humanReadable: loadTextOr(humanBuffer, data), problems };
}

// Encodes into the module's text buffers as encode() does, GS1 data
// checked; returns the check's problems.
function encodeChecked(data, symbology, tilde, check, strict, compact) {
    flagOption("check", check);
    flagOption("compact", compact);
    if (flagOption("strict", strict) && !check)
        throw new VexloError(strictWithoutCheck("strict", "check: false"));
    const code = symbologyCode(symbology);
    const option = tildeOption(tilde);
    let problems;
    // strict on data that is no GS1 data is refused by checkGs1's rule.
    if (strict || (check && isGs1Code(code))) {
        // The check reads all of the data, and encoding the same copy gives
        // the answer of its deciding part; longer data is stored again as
        // far as it decides the answer. A zero byte is left to the encoding,
        // which refuses it as checkGs1 does.
        storeData(data, data?.length);
        problems = checkStored(code, symbology, option, compact, false);
        if (data.length >= textBufferSize) storeDeciding(data, code, option);
    } else {
        problems = [];
        storeDeciding(data, code, option);
    }
    encodeStored(code, option, strict, problems, compact);
    return problems;
}

/**
 * Every problem the GS1 check finds in `data` as `encode` would encode it
 * with `symbology` (gs1, gs1-bracketed, gtin14, sscc18, gtin or sscc): an
 * empty array when there is none. Each problem is { position, length, ai,
 * severity, message, kind, line }; a string's byte 128-255 is named and
 * counted as the character it is.
 */
export function checkGs1(data, { symbology = "gs1-bracketed", tilde = false, compact = false } = {}) {
    const code = symbologyCode(symbology);
    const option = tildeOption(tilde);
    const shortest = flagOption("compact", compact);
    storeData(data, data?.length);
    return checkStored(code, symbology, option, shortest, true);
}

// The problems the GS1 check finds in the stored data; `symbology` is the
// symbology `code` as the caller named it, for the refusal of one the check
// does not take, `compact` whether it counts the shortest symbol's data
// characters. With `refuseZero` a zero byte in the data is refused.
function checkStored(code, symbology, option, compact, refuseZero) {
    const naming = option === 1 ? 0 : storedNaming;
    const checkFlags = (option === 1 ? flags.tildeEscapes : 0) | (compact ? flags.compactSymbol : 0) | naming;
    const count = lib.VexloCheckGs1Data(code, storedAt, checkFlags, resultsBuffer);
    if (count === -1) throw new VexloError(gs1CheckSymbology(String(symbology)));
    if (count < 0) throw new RangeError("the WebAssembly module ran out of memory");
    const list = int32At(resultsBuffer);
    try {
        // A zero byte would end the data the check reads: refused as encode refuses it.
        if (refuseZero && heap().indexOf(0, storedAt) < storedAt + storedLength) encodeStored(code, option);
        const problems = [];
        for (let i = 0; i < count; ++i) {
            const field = problemBuffer >> 2;
            words()[field] = problemSize;
            lib.VexloGetGs1Problem(list, i, problemBuffer);
            const view = words();
            const severity = view[field + 1], position = view[field + 2], length = view[field + 3];
            const ai = view[field + 4], kind = view[field + 5], message = view[field + 6], line = view[field + 7];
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

/**
 * Whether `symbology` (a name or a code) is one the GS1 check takes: GS1
 * data, which checkGs1() checks and encode() prints as GS1-128.
 */
export function isGs1(symbology) {
    return isGs1Code(symbologyCode(symbology));
}

const noteSize = 1024;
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
// frees them. `caller` names the function for its errors.
function newPictureOptions(caller, picture) {
    const options = lib.VexloNewPictureOptions(namesJavaScript);
    if (options === 0) throw new RangeError("the WebAssembly module ran out of memory");
    try {
        for (const [name, value] of Object.entries(picture)) {
            if (!Object.hasOwn(pictureOptions, name)) throw new TypeError(`${caller}() has no option ${name}`);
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
        // Options that do not go together are refused before any data, as the tool refuses them.
        if (lib.VexloCheckPictureOptions(options, messageBuffer, messageSize) !== 0)
            throw new VexloError(loadText(messageBuffer));
        return options;
    } catch (error) {
        lib.VexloFreePictureOptions(options);
        throw error;
    }
}

// Draws the symbol of `data` with `drawer` (the module's VexloDrawSvg or
// VexloDrawPng): the address and size of the picture, which stays in the
// module's memory until the next call, the renderer's warnings and the GS1
// check's problems, as encode() gives them. `caller` is the calling
// function's name, for its errors.
function draw(caller, drawer, data, { symbology = "auto", tilde = false, check = true, strict = false,
    compact = false, ...picture }) {
    const options = newPictureOptions(caller, picture);
    try {
        const problems = encodeChecked(data, symbology, tilde, check, strict, compact);
        const run = (at, size) => drawer(fontBuffer, humanBuffer, options, at, size, resultsBuffer, noteBuffer,
            noteSize);
        if (run(0, 0) !== 0) throw new VexloError(loadText(noteBuffer).trimEnd());
        const size = int32At(resultsBuffer) >>> 0;
        const at = outputArea(size);
        run(at, size);
        return { at, size, warnings: loadText(noteBuffer).split("\n").filter((line) => line !== ""), problems };
    } finally {
        lib.VexloFreePictureOptions(options);
    }
}

/**
 * The symbol of `data` as an SVG picture, drawn by the library's renderer:
 * { picture, warnings, problems }, the warnings being sentences about a
 * picture drawn but not quite as asked or not safe to scan (an X-dimension
 * rounded to whole dots, a quiet zone below 10 modules, bars not darker
 * than the background), the problems those of the GS1 check, as encode()
 * gives them. `options` takes encode's options (compact among them), and
 * the picture options (pictureOptions.js). Throws VexloError when the data
 * is refused or the options cannot be drawn, TypeError for an option that
 * is not one or of the wrong type.
 */
export function svg(data, options = {}) {
    const { at, size, warnings, problems } = draw("svg", loaded().VexloDrawSvg, data, options);
    return { picture: utf8.decode(heap().subarray(at, at + size - 1)), warnings, problems };
}

/**
 * The symbol of `data` as a PNG picture, pixel for pixel as the native
 * library draws it: { picture, warnings, problems }, the picture its bytes
 * (one bit a pixel, and with a dpi its resolution in a pHYs chunk). Takes
 * the options of svg().
 */
export function png(data, options = {}) {
    const { at, size, warnings, problems } = draw("png", loaded().VexloDrawPng, data, options);
    return { picture: heap().slice(at, at + size), warnings, problems };
}
