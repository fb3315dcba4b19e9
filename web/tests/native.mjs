// What the native libraries give for the same requests, from export_cases
// --native (VEXLO_EXPORTER): the report of VexloCheckGs1, the refusal of
// VexloExplainRefusal (bytes named as Latin-1), the SVG or PNG that
// VexloDrawSvg or VexloDrawPng draws (null where refused), or the message of
// VexloSymbologyCode for a name, as a string whose characters U+0000-U+00FF
// are its bytes.
import { execFileSync } from "node:child_process";

import { pictureOptions } from "vexlo";

const hex = (text) => Array.from(text, (c) => c.charCodeAt(0).toString(16).padStart(2, "0")).join("");

// Picture options as export_cases takes them: the text the library takes,
// a colour given as a number in hex.
const optionText = (options) =>
    Object.entries(options)
        .map(([name, value]) => {
            const colour = pictureOptions[name] === "colour" && typeof value === "number";
            return `${name}=${colour ? value.toString(16).padStart(6, "0") : value}`;
        })
        .join(",");

// requests: [kind ("check", "explain", "svg", "png", "compact" or "name"), symbology code, tilde option,
// data string, picture options (the package's names) or none]
export function native(requests) {
    const input = requests
        .map(([kind, code, tilde, data, options = {}]) => `${kind} ${code} ${tilde} ${hex(data)} ${optionText(options)}\n`)
        .join("");
    return execFileSync(process.env.VEXLO_EXPORTER, ["--native"], { input, encoding: "utf8", maxBuffer: 1 << 26 })
        .split("\n")
        .filter((line) => line !== "")
        .map((line) => JSON.parse(line));
}
