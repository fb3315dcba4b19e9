// The shared tables of cases as the package's tests read them: the rows of
// a tab-separated file without its "#" comment lines, data with \xNN and \\
// escapes, and byte strings (characters U+0000-U+00FF) as the bytes they are.
import { readFileSync } from "node:fs";

export const rows = (path) =>
    readFileSync(path, "latin1")
        .split("\n")
        .filter((line) => line !== "" && !line.startsWith("#"))
        .map((line) => line.split("\t"));

export const unescaped = (text) =>
    text.replace(/\\x([0-9a-fA-F]{2})|\\\\/g, (escape, hex) =>
        hex ? String.fromCharCode(Number.parseInt(hex, 16)) : "\\",
    );

export const bytes = (text) => Uint8Array.from(text, (c) => c.charCodeAt(0));
