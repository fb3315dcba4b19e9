// A TypeScript consumer of the installed package: tsc --strict must accept
// what the README shows and refuse what the declarations forbid.
import { checkGs1, encode, init, isGs1, png, ready, svg, symbologies, VexloError } from "vexlo";
import type { Encoded, Gs1Problem } from "vexlo";

await ready;
await init();
const encoded: Encoded = encode("1234567890123", { symbology: "gtin14" });
const fontText: string = encoded.fontText;
const code: 106 = symbologies.gtin14;
encode(new Uint8Array([0x41]), { symbology: code, tilde: true });
const shortest: string = encode("0123456789", { compact: true }).fontText;
svg("0123456789", { compact: true, moduleWidth: 3 });
const problems: Gs1Problem[] = checkGs1("(01)09506000134353");
const kinds: string[] = problems.map((problem) => `${problem.kind} ${problem.severity} ${problem.position}`);
const { picture, warnings } = svg("ABC", { moduleWidth: 3, foreground: "#102030", background: 0xffffff, text: false });
const notes: string[] = warnings;
const sized: string = svg("ABC", { dpi: 300, moduleMm: 0.338, heightMm: 15 }).picture;
const image: Uint8Array = png("ABC", { dpi: 300, moduleMm: 0.254 }).picture;
const gs1: boolean = isGs1("gtin14");
let why = "";
try {
    encode("caf\u00e9");
} catch (error) {
    if (error instanceof VexloError)
        why = `${error.message} ${error.position ?? 0} ${error.byte ?? 0} ${error.character ?? 0}`;
}
// @ts-expect-error: tilde is a boolean
encode("A", { tilde: 1 });
// @ts-expect-error: compact is a boolean
encode("A", { compact: "yes" });
// @ts-expect-error: a symbology is a name or a code
encode("A", { symbology: true });
// Names in any case are taken; a name the library does not know is refused when encoding.
encode("A", { symbology: "GTIN14" });
// @ts-expect-error: data is a string or bytes
encode(42);
// @ts-expect-error: no such picture option
svg("A", { modulewidth: 3 });
// @ts-expect-error: the text is drawn or not
svg("A", { text: 1 });
// @ts-expect-error: the result is the picture and its warnings
const bare: string = svg("A");
// @ts-expect-error: png() takes svg()'s options only
png("A", { format: "png" });
export { bare, fontText, gs1, image, kinds, notes, picture, shortest, sized, why };
