// The package in browsers and everywhere else that is not Node: the
// WebAssembly module is fetched from beside this file, where a bundler that
// understands new URL(..., import.meta.url) puts it, or, where none is there
// (a bundler that copied no file, a bundle without import.meta), taken from
// the copy inlined in vexlo-inline.js, which bundlers load only then.
// Nothing here uses top-level await, so any build target takes the package:
// await `ready` (or init()) before the first call.
import { connect, connectFailed, imports } from "./vexlo.js";

export { checkGs1, encode, isGs1, pictureOptions, png, svg, symbologies, symbologyCode, VexloError } from "./vexlo.js";

async function fromFile() {
    const response = await fetch(new URL("./vexlo.wasm", import.meta.url));
    if (!response.ok) throw new Error(`HTTP status ${response.status}`);
    return WebAssembly.instantiate(await response.arrayBuffer(), imports);
}

async function fromInlinedCopy() {
    const { default: base64 } = await import("./vexlo-inline.js");
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    return WebAssembly.instantiate(bytes, imports);
}

async function load() {
    let loaded;
    try {
        loaded = await fromFile();
    } catch (fileError) {
        try {
            loaded = await fromInlinedCopy();
        } catch (inlineError) {
            throw new Error(`neither vexlo.wasm (${fileError.message}) nor its inlined copy (${inlineError.message}) loads`);
        }
    }
    connect(loaded.instance);
}

/** Resolves once the WebAssembly module is loaded; rejects when it cannot be. */
export const ready = load().catch((error) => {
    connectFailed(error);
    throw error;
});

/** The same promise as `ready`. */
export const init = () => ready;
