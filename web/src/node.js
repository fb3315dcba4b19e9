// The package in Node: the WebAssembly module is read from beside this file
// and compiled as the package is imported, so every function can be called
// at once. `ready` and `init()` are there for code shared with browsers.
import { readFileSync } from "node:fs";

import { connect, imports } from "./vexlo.js";

export { checkGs1, encode, isGs1, pictureOptions, png, svg, symbologies, symbologyCode, VexloError } from "./vexlo.js";

const wasm = new WebAssembly.Module(readFileSync(new URL("./vexlo.wasm", import.meta.url)));
connect(new WebAssembly.Instance(wasm, imports));

/** Resolved: in Node the module is loaded when the package is imported. */
export const ready = Promise.resolve();

/** The same promise as `ready`. */
export const init = () => ready;
