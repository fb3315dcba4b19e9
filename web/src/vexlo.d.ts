/** Symbology names, as the vexlo tool takes them, and their codes. */
export declare const symbologies: Readonly<{
    auto: 100;
    a: 101;
    b: 102;
    c: 103;
    gs1: 104;
    "gs1-bracketed": 105;
    gtin14: 106;
    sscc18: 107;
}>;

/** A symbology name, or a code (16-bit; 100-107 are the symbologies, any other encodes nothing). */
export type Symbology = keyof typeof symbologies | number;

/**
 * Data: a string whose characters U+0000-U+00FF are the bytes, or the bytes
 * themselves. A zero byte can only come from the escape ~d000 with tilde.
 */
export type Data = string | Uint8Array;

export interface EncodeOptions {
    /** Default "auto". */
    symbology?: Symbology;
    /** Decode "~dNNN" escapes into the byte NNN first. Default false. */
    tilde?: boolean;
}

export interface Encoded {
    /** The text to set in the Vexlo Code 128 font; characters U+00C0-U+00CC stand for the bytes 0xC0-0xCC. */
    fontText: string;
    /** The text to print under the bars. */
    humanReadable: string;
}

/** The library refused the data, or the arguments name no symbology; the message says why. */
export declare class VexloError extends Error {
    name: "VexloError";
}

/** Encodes `data`; throws VexloError when it cannot be encoded, TypeError for arguments of the wrong type. */
export declare function encode(data: Data, options?: EncodeOptions): Encoded;
