// The package's TypeScript declarations, as a TypeScript user's compiler
// sees them: consumer.ts must compile under --strict, its @ts-expect-error
// lines included (each must be an error).
import { execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import { test } from "node:test";

const tsc = createRequire(import.meta.url).resolve("typescript/bin/tsc");

test("the declarations type a TypeScript consumer", () => {
    const options = ["--noEmit", "--strict", "--target", "es2022", "--module", "nodenext", "--moduleResolution", "nodenext"];
    execFileSync(process.execPath, [tsc, ...options, "consumer.ts"], { stdio: "inherit" });
});
