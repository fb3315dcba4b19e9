// The npm package's size and speed, beside the native library in the same run.
//   node bench/WebBenchmark.mjs PACKAGE_DIR CALL_COUNT
// PACKAGE_DIR is the built package (build-web/web/package); CALL_COUNT the
// native vexlo-call-count, which lists the inputs and times the shared
// library on them. Each input runs REPETITIONS times, native and WebAssembly
// in turn, and the fastest repetition counts: other work on the machine only
// ever adds time.
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";

const [packageDir, callCount] = process.argv.slice(2);
const REPETITIONS = 7;
const CALLS = 2_000_000;

// The Node entry, as `import { encode } from "vexlo"` takes it in Node.
const { encode } = await import(pathToFileURL(join(packageDir, "node.js")));

console.log("| file | bytes | gzipped (-9) |\n|---|---:|---:|");
let total = 0;
for (const name of ["vexlo.wasm", "vexlo.js", "browser.js"]) {
    const bytes = readFileSync(join(packageDir, name));
    const gzipped = gzipSync(bytes, { level: 9 }).length;
    total += gzipped;
    console.log(`| ${name} | ${bytes.length} | ${gzipped} |`);
}
console.log(`| together | | ${total} |\n`);

const inputs = execFileSync(callCount, ["--list"], { encoding: "utf8" })
    .trim()
    .split("\n")
    .map((line) => {
        const [name, symbology, tilde, data] = line.split("\t");
        return { name, symbology: Number(symbology), tilde: tilde === "1", data };
    });

// Calls per second of `run(calls)` that makes `calls` calls.
function rate(run) {
    const start = process.hrtime.bigint();
    run(CALLS);
    return CALLS / (Number(process.hrtime.bigint() - start) / 1e9);
}

function wasmRun({ data, symbology, tilde }) {
    const options = { symbology, tilde };
    return (calls) => {
        for (let i = 0; i < calls; ++i) encode(data, options);
    };
}

// Process start and exit are well under a millisecond of the seconds measured.
const nativeRun = ({ name }) => (calls) => execFileSync(callCount, [name, String(calls)]);

console.log("| input | native (M calls/s) | WebAssembly in Node (M calls/s) | native / WebAssembly |");
console.log("|---|---:|---:|---:|");
for (const input of inputs) {
    wasmRun(input)(CALLS / 10); // warm-up: the JIT compiles the loader's paths
    let native = 0;
    let wasm = 0;
    for (let i = 0; i < REPETITIONS; ++i) {
        native = Math.max(native, rate(nativeRun(input)));
        wasm = Math.max(wasm, rate(wasmRun(input)));
    }
    const m = (value) => (value / 1e6).toFixed(2);
    console.log(`| ${input.name} | ${m(native)} | ${m(wasm)} | ${(native / wasm).toFixed(2)} |`);
}
