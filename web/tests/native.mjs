// What the native libraries give for the same requests, from export_cases
// --native (VEXLO_EXPORTER): the report of VexloCheckGs1, the SVG that
// VexloDrawSvg draws with the default options (null where refused), or the
// message of VexloSymbologyCode for a name.
import { execFileSync } from "node:child_process";

const hex = (text) => Array.from(text, (c) => c.charCodeAt(0).toString(16).padStart(2, "0")).join("");

// requests: [kind ("check", "svg" or "name"), symbology code, tilde option, data string]
export function native(requests) {
    const input = requests.map(([kind, code, tilde, data]) => `${kind} ${code} ${tilde} ${hex(data)}\n`).join("");
    return execFileSync(process.env.VEXLO_EXPORTER, ["--native"], { input, encoding: "utf8", maxBuffer: 1 << 26 })
        .split("\n")
        .filter((line) => line !== "")
        .map((line) => JSON.parse(line));
}
