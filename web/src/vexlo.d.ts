import type { PictureOptions } from "./pictureOptions.js";

export type { PictureOptions };
/** The picture options of svg() by name, each with its type: "int", "mm", "colour" or "bool". */
export { pictureOptions } from "./pictureOptions.js";

/**
 * Resolves once the WebAssembly module is loaded, and rejects when it
 * cannot be. In Node the package loads as it is imported; in browsers it
 * fetches vexlo.wasm (or takes its inlined copy), so await `ready` before
 * the first call: a call before then throws an Error saying so.
 */
export declare const ready: Promise<void>;

/** Returns `ready`. */
export declare function init(): Promise<void>;

import type { SymbologyName } from "./symbologies.js";

export { symbologies } from "./symbologies.js";
export type { SymbologyName } from "./symbologies.js";

/**
 * A symbology: a name of `symbologies` or of the C header ("Gtin14", ...) in
 * any case, or a code; any other is refused with VexloError.
 */
export type Symbology = SymbologyName | (string & Record<never, never>) | number;

/** The code of a symbology, as every host takes it; throws VexloError for a name or code that is none. */
export declare function symbologyCode(symbology: Symbology): number;

/**
 * Data: a string whose characters U+0000-U+00FF are the bytes (a string
 * with a character beyond them is taken as UTF-8 text), or the bytes
 * themselves. A zero byte can only come from the escape ~d000 with tilde.
 */
export type Data = string | Uint8Array;

export interface DataOptions {
    /** Default "auto". */
    symbology?: Symbology;
    /** Decode "~dNNN" escapes into the byte NNN first. Default false. */
    tilde?: boolean;
    /**
     * The shortest symbol (VexloEncodeCompact): the fewest symbol characters,
     * GS1 data without the FNC1 no reader needs. Default false: the usual
     * symbol, which stored font texts have.
     */
    compact?: boolean;
}

export interface EncodeOptions extends DataOptions {
    /** Check GS1 data (gs1, gs1-bracketed, gtin14, sscc18, gtin, sscc) and give its problems. Default true. */
    check?: boolean;
    /** Refuse GS1 data the check finds an error in (a VexloError carrying the problems). Default false. */
    strict?: boolean;
}

export interface Encoded {
    /** The text to set in the Vexlo Code 128 font; characters U+00C0-U+00CC stand for the bytes 0xC0-0xCC. */
    fontText: string;
    /** The text to print under the bars. */
    humanReadable: string;
    /** What the GS1 check found in GS1 data, as checkGs1 gives it; empty for other data or with check: false. */
    problems: Gs1Problem[];
}

/** The library refused the data, or the arguments name no symbology; the message says why, in the vexlo tool's words. */
export declare class VexloError extends Error {
    name: "VexloError";
    /** The character concerned, counted from 1 (in the decoded data with tilde), where there is one. */
    position?: number;
    /** The byte of the data there (the first of a character's UTF-8 bytes). */
    byte?: number;
    /** The Unicode character the message names, where it names one. */
    character?: number;
    /** With encode's strict: the problems of the GS1 check, whose errors refused the data. */
    problems?: Gs1Problem[];
}

/**
 * Encodes `data`; throws VexloError when it cannot be encoded (empty data
 * included), TypeError for arguments of the wrong type.
 */
export declare function encode(data: Data, options?: EncodeOptions): Encoded;

/** One problem the GS1 check found. */
export interface Gs1Problem {
    /** The character concerned, counted from 1 (in the decoded data with tilde). */
    position: number;
    /** How many characters from there the problem covers, at least 1. */
    length: number;
    /** The Application Identifier's digits, or "" where none is concerned. */
    ai: string;
    /** "error": wrong for GS1, not to be printed; "warning": worth a look. */
    severity: "error" | "warning";
    /**
     * A sentence saying what is wrong. A byte 128-255 is named as the refusals
     * name it ("character U+00C4"); quoted, the data's characters beyond ASCII
     * are \uXXXX, its other bytes outside printable ASCII \xNN.
     */
    message: string;
    /**
     * The rule broken, a word that stays the same from release to release: a
     * content rule of the GS1 Barcode Syntax Dictionary by its name ("csum",
     * "yymmd0", ...), a character set ("cset82", ...), or one of "length",
     * "unknownai", "brackets", "separator", "pairing", ... (see VexloSymbolTools.h).
     */
    kind: string;
    /** The problem as the vexlo tool prints it: "position 18, (01): error: ... [csum]". */
    line: string;
}

export interface CheckOptions {
    /** gs1, gs1-bracketed (default), gtin14, sscc18, gtin or sscc, or their codes. */
    symbology?: Symbology;
    /** Decode "~dNNN" escapes first, as encode does. Default false. */
    tilde?: boolean;
    /** Count the data characters of the shortest symbol, as encode with compact makes it. Default false. */
    compact?: boolean;
}

/** Checks GS1 data before it is printed; throws VexloError for another symbology or data encode cannot take. */
export declare function checkGs1(data: Data, options?: CheckOptions): Gs1Problem[];

/** Whether the GS1 check takes `symbology`: GS1 data, which encode() prints as GS1-128. */
export declare function isGs1(symbology: Symbology): boolean;

/** The options of svg(): encode's, and the picture options (see PictureOptions). */
export interface SvgOptions extends EncodeOptions, PictureOptions {}

/** A picture drawn. */
export interface Drawn<Picture> {
    picture: Picture;
    /**
     * Sentences about a picture drawn but not quite as asked or not safe to
     * scan: an X-dimension rounded to whole dots, a quiet zone below 10
     * modules, bars not darker than the background. Empty when there is none.
     */
    warnings: string[];
    /** What the GS1 check found in GS1 data, as encode() gives it. */
    problems: Gs1Problem[];
}

/**
 * The symbol of `data` as an SVG document, drawn by the library's renderer:
 * width and height in millimetres, a viewBox in dots. Throws VexloError when
 * the data is refused or the options cannot be drawn (the message says why),
 * TypeError for an option that is not one or of the wrong type.
 */
export declare function svg(data: Data, options?: SvgOptions): Drawn<string>;

/**
 * The symbol of `data` as a PNG picture: one bit a pixel, pixel for pixel as
 * the native library draws it, and with `dpi` its resolution in a pHYs
 * chunk. Takes svg()'s options and throws as svg() does.
 */
export declare function png(data: Data, options?: SvgOptions): Drawn<Uint8Array>;
