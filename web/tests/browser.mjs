// What the tests that open pages in headless Chromium share: the browser,
// driven by puppeteer-core, a static web server of a folder, the decoders
// that read screenshots (read_symbol.py, VEXLO_SYMBOL_READER), and a page
// that must load without an error.
//
// Chromium is VEXLO_CHROMIUM, or chromium on PATH.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join } from "node:path";

import puppeteer from "puppeteer-core";

const python = "/usr/bin/python3";
const reader = process.env.VEXLO_SYMBOL_READER;

/** The symbol cases of the decoder tests. */
export const symbolCases = () => JSON.parse(execFileSync(python, [reader, "--cases"], { encoding: "utf8" }));

/** What zxing-cpp and zbar read in each PNG file: [{ zxing, zbar }]. */
export const read = (...pngs) => JSON.parse(execFileSync(python, [reader, ...pngs], { encoding: "utf8" }));

function chromiumPath() {
    if (process.env.VEXLO_CHROMIUM) return process.env.VEXLO_CHROMIUM;
    for (const dir of (process.env.PATH ?? "").split(":")) {
        const candidate = join(dir || ".", "chromium");
        try {
            execFileSync(candidate, ["--version"], { stdio: "ignore" });
            return candidate;
        } catch {}
    }
    throw new Error("chromium is not on PATH; set VEXLO_CHROMIUM to the browser");
}

/** Headless Chromium with its profile in `work`, without network chatter of its own. */
export function launch(work, viewport = { width: 1600, height: 1000 }) {
    const args = [
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
    ];
    if (process.getuid?.() === 0) args.push("--no-sandbox");
    return puppeteer.launch({
        executablePath: chromiumPath(),
        headless: true,
        userDataDir: join(work, "profile"),
        args,
        defaultViewport: viewport,
    });
}

const types = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript",
    ".css": "text/css",
    ".wasm": "application/wasm",
    ".woff2": "font/woff2",
};

/**
 * Serves `folder` as a static site on a loopback port, resolving to the
 * server; files a page never asks for are refused as a real server would.
 */
export function serve(folder) {
    const server = createServer((request, response) => {
        const path = new URL(request.url, "http://localhost").pathname;
        const type = types[extname(path)];
        let body = null;
        if (type && !path.includes("..")) {
            try {
                body = readFileSync(join(folder, path));
            } catch {}
        }
        if (body === null) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { "Content-Type": type }).end(body);
    });
    return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

export const origin = (server) => `http://127.0.0.1:${server.address().port}`;

/**
 * Opens `url` in a new tab and waits until the page marks itself ready
 * (data-ready="true" on its root); no script error or failed request may
 * happen on the way. Returns the tab and the responses it had.
 */
export async function openPage(browser, url) {
    const page = await browser.newPage();
    const failures = [];
    const responses = [];
    page.on("pageerror", (error) => failures.push(error));
    page.on("requestfailed", (request) => failures.push(new Error(`${request.url()} failed`)));
    page.on("response", (response) => responses.push(response));
    await page.goto(url, { waitUntil: "load" });
    await page.waitForFunction(() => document.documentElement.dataset.ready !== undefined);
    assert.deepEqual(failures, []);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.ready), "true",
        await page.evaluate(() => document.body.textContent));
    return { page, responses };
}

/** Waits for a download to land in `dir` (a browser writes it to a temporary name first); its path. */
export async function downloaded(dir, name) {
    const path = join(dir, name);
    for (let i = 0; i < 200 && !existsSync(path); ++i) await new Promise((resolve) => setTimeout(resolve, 50));
    return path;
}
