// The package in the bundlers web developers use, each with its defaults
// and no option for the package: esbuild, Vite and webpack 5 bundle a small
// app (app/index.js) that imports it by name; the bundle is served and
// opened in headless Chromium, and zxing-cpp and zbar read its SVG and PNG
// symbols from screenshots. Vite and webpack copy vexlo.wasm beside the
// bundle (new URL(..., import.meta.url)); esbuild copies no file, and the
// bundle takes the inlined copy.
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { cpSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { encode } from "vexlo";

import { launch, openPage, origin, read, serve } from "./browser.mjs";

const here = import.meta.dirname ?? new URL(".", import.meta.url).pathname;
const bin = (name) => join(here, "node_modules", ".bin", name);
const body = '<div id="svg"></div><img id="png" alt="">';
const page = (script) => `<!doctype html>\n<html><head><meta charset="utf-8">${script}</head><body>${body}</body></html>\n`;

// Each bundler: its command in the app's folder, the folder it writes, the
// page that loads its bundle (where the bundler does not write one), and
// whether it copies vexlo.wasm.
const bundlers = {
    esbuild: {
        command: [bin("esbuild"), "src/index.js", "--bundle", "--outfile=dist/app.js"],
        page: page('<script src="app.js" defer></script>'),
        copiesWasm: false,
    },
    vite: {
        command: [bin("vite"), "build"],
        source: page('<script type="module" src="/src/index.js"></script>'),
        copiesWasm: true,
    },
    webpack: {
        command: [bin("webpack"), "--mode", "production"],
        page: page('<script src="main.js" defer></script>'),
        copiesWasm: true,
    },
};

let browser, work;

before(async () => {
    // Inside this folder, so that the apps find the installed package.
    work = mkdtempSync(join(here, "apps-"));
    browser = await launch(work);
});

after(async () => {
    await browser?.close();
    if (work) rmSync(work, { recursive: true, force: true });
});

for (const [name, bundler] of Object.entries(bundlers)) {
    test(`an app bundled by ${name} draws the symbol`, async () => {
        const app = join(work, name);
        cpSync(join(here, "app"), join(app, "src"), { recursive: true });
        if (bundler.source) writeFileSync(join(app, "index.html"), bundler.source);
        execFileSync(bundler.command[0], bundler.command.slice(1), { cwd: app, stdio: ["ignore", "ignore", "inherit"] });
        const dist = join(app, "dist");
        if (bundler.page) writeFileSync(join(dist, "index.html"), bundler.page);
        const wasmFiles = readdirSync(dist, { recursive: true }).filter((file) => String(file).endsWith(".wasm"));
        assert.equal(wasmFiles.length, bundler.copiesWasm ? 1 : 0, `${wasmFiles}`);

        const server = await serve(dist);
        try {
            const { page, responses } = await openPage(browser, `${origin(server)}/index.html`);
            // Where the bundler copied the module, the app loaded that file.
            const wasm = responses.filter((response) => response.url().endsWith(".wasm"));
            assert.deepEqual(wasm.map((response) => response.status()), bundler.copiesWasm ? [200] : []);
            const symbol = { zxing: "Vexlo 128", zbar: "Vexlo 128" };
            assert.deepEqual(await readApp(page, name), [symbol, symbol]);
            await page.close();
        } finally {
            server.close();
        }
    });
}

// Reads the symbols of the test app open in `page`.
async function readApp(page, name) {
    const shots = [];
    for (const id of ["svg", "png"]) {
        shots.push(join(work, `${name}-${id}.png`));
        writeFileSync(shots.at(-1), await (await page.$(`#${id}`)).screenshot());
    }
    return read(...shots);
}

test("an app served by Vite's development server draws the symbol", async () => {
    // The server bundles the package into its cache of dependencies, without the .wasm.
    const app = join(work, "vite-dev");
    cpSync(join(here, "app"), join(app, "src"), { recursive: true });
    writeFileSync(join(app, "index.html"), bundlers.vite.source);
    // Vite colours its output where CI is set, even into a pipe.
    const server = spawn(bin("vite"), ["--host", "127.0.0.1", "--port", "0"], {
        cwd: app,
        stdio: ["ignore", "pipe", "inherit"],
        env: { ...process.env, NO_COLOR: "1" },
    });
    try {
        let output = "";
        const url = await new Promise((resolve, reject) => {
            const timer = setTimeout(() => reject(new Error(`vite gave no address in 60 s: ${output}`)), 60000);
            server.stdout.on("data", (chunk) => {
                output += chunk;
                const found = output.replace(/\x1b\[[0-9;]*m/g, "").match(/http:\/\/127\.0\.0\.1:\d+\//);
                if (found) {
                    clearTimeout(timer);
                    resolve(found[0]);
                }
            });
            server.on("exit", (code) => {
                clearTimeout(timer);
                reject(new Error(`vite exited with ${code}: ${output}`));
            });
        });
        const { page } = await openPage(browser, url);
        const symbol = { zxing: "Vexlo 128", zbar: "Vexlo 128" };
        assert.deepEqual(await readApp(page, "vite-dev"), [symbol, symbol]);
        await page.close();
    } finally {
        server.kill();
    }
});

test("the browser entry loads where it has no file to fetch, and says when it is not ready", () => {
    // Node's fetch takes no file: URL, so the entry takes the inlined copy.
    const script = `
        import { encode, ready } from "vexlo";
        let early;
        try { encode("Hello"); } catch (error) { early = error.message; }
        await ready;
        process.stdout.write(JSON.stringify({ early, encoded: encode("Hello") }));`;
    const out = execFileSync(process.execPath, ["--conditions=browser", "--input-type=module", "-e", script], {
        cwd: here,
        encoding: "utf8",
    });
    // Only the browser entry loads the module after the import.
    const { early, encoded } = JSON.parse(out);
    assert.equal(early, "vexlo is still loading its WebAssembly module: await ready (or init()) before the first call");
    assert.deepEqual(encoded, encode("Hello"));
});
