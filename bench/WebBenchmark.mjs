// The npm package's size and speed, beside the native library in the same run.
//   node bench/WebBenchmark.mjs PACKAGE_DIR CALL_COUNT [EARLIER_PACKAGE_DIR]
// PACKAGE_DIR is the built package (build-web/web/package); CALL_COUNT the
// native vexlo-call-count, which lists the inputs and times the shared
// libraries on them: VexloEncode alone, and with --host the calls a native
// host makes for what encode() does. EARLIER_PACKAGE_DIR, another build of
// the package, is timed in the same run for a before and after. Each input
// runs REPETITIONS times, native and WebAssembly in turn, and the fastest
// repetition counts: other work on the machine only ever adds time.
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";

const [packageDir, callCount, earlierDir] = process.argv.slice(2);
const REPETITIONS = 7;
const CALLS = 2_000_000;

// The Node entry, as `import { encode } from "vexlo"` takes it in Node.
const entry = (dir) => import(pathToFileURL(join(dir, "node.js")));
const { encode } = await entry(packageDir);
const earlier = earlierDir === undefined ? undefined : (await entry(earlierDir)).encode;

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

function wasmRun(encoder, { data, symbology, tilde }, more = {}) {
    const options = { symbology, tilde, ...more };
    return (calls) => {
        for (let i = 0; i < calls; ++i) encoder(data, options);
    };
}

// Process start and exit are well under a millisecond of the seconds measured.
const nativeRun = (...args) => (calls) => execFileSync(callCount, [...args, String(calls)]);

// encode() as called, with the GS1 check its default runs for GS1 data, and
// without the check, which is the work VexloEncode does.
const nativeRuns = {
    native: ({ name }) => nativeRun(name),
    host: ({ name }) => nativeRun("--host", name),
};
const wasmRuns = {
    encode: (input) => wasmRun(encode, input),
    unchecked: (input) => wasmRun(encode, input, { check: false }),
};
if (earlier !== undefined) wasmRuns.earlier = (input) => wasmRun(earlier, input);
const runs = Object.entries({ ...nativeRuns, ...wasmRuns });

const m = (value) => (value / 1e6).toFixed(2);
const ratio = (a, b) => (a / b).toFixed(2);
console.log(
    "M calls/s: native is VexloEncode, native host the calls a native host makes for what encode() does " +
        "(VexloEncodeItem, after the GS1 check for GS1 data).\n",
);
console.log(
    `| input | native | native host | encode() | encode() check: false |${earlier ? " earlier encode() |" : ""} ` +
        "native / encode() | native / check: false | native host / encode() |",
);
console.log(`|---|---:|---:|---:|---:|${earlier ? "---:|" : ""}---:|---:|---:|`);
for (const input of inputs) {
    // Warm-up: the JIT compiles the loaders' paths.
    for (const make of Object.values(wasmRuns)) make(input)(CALLS / 10);
    const best = Object.fromEntries(runs.map(([name]) => [name, 0]));
    for (let i = 0; i < REPETITIONS; ++i)
        for (const [name, make] of runs) best[name] = Math.max(best[name], rate(make(input)));
    const { native, host, unchecked } = best;
    console.log(
        `| ${input.name} | ${m(native)} | ${m(host)} | ${m(best.encode)} | ${m(unchecked)} |` +
            `${earlier ? ` ${m(best.earlier)} |` : ""} ${ratio(native, best.encode)} | ${ratio(native, unchecked)} | ` +
            `${ratio(host, best.encode)} |`,
    );
}
