// A zip archive of files stored as they are, as PKWARE's APPNOTE describes
// the format: the label sheet downloads all its pictures in one. Nothing is
// compressed: a PNG is compressed already, and an SVG of a symbol is small.
const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
});

function crc32(bytes) {
    let crc = 0xffffffff;
    for (const byte of bytes) crc = crcTable[(crc ^ byte) & 0xff] ^ (crc >>> 8);
    return (crc ^ 0xffffffff) >>> 0;
}

// A little-endian record of the given fields, each [bytes, value].
function record(fields) {
    const view = new DataView(new ArrayBuffer(fields.reduce((sum, [size]) => sum + size, 0)));
    let at = 0;
    for (const [size, value] of fields) {
        if (size === 2) view.setUint16(at, value, true);
        else view.setUint32(at, value, true);
        at += size;
    }
    return new Uint8Array(view.buffer);
}

/**
 * The zip archive of `files` ([{ name, bytes }], bytes a Uint8Array or a
 * string written as UTF-8), dated `date`, as a Blob.
 */
export function zip(files, date = new Date()) {
    if (files.length > 0xffff) throw new RangeError(`a zip archive holds at most 65535 files, not ${files.length}`);
    const utf8 = new TextEncoder();
    const time = (date.getHours() << 11) | (date.getMinutes() << 5) | (date.getSeconds() >> 1);
    const day = ((date.getFullYear() - 1980) << 9) | ((date.getMonth() + 1) << 5) | date.getDate();
    const parts = [];
    const directory = [];
    let offset = 0;
    for (const file of files) {
        const name = utf8.encode(file.name);
        const bytes = typeof file.bytes === "string" ? utf8.encode(file.bytes) : file.bytes;
        // Version 2.0, names in UTF-8 (flag 11), stored (method 0).
        const common = [[2, 20], [2, 0x0800], [2, 0], [2, time], [2, day], [4, crc32(bytes)], [4, bytes.length],
            [4, bytes.length], [2, name.length], [2, 0]];
        const local = record([[4, 0x04034b50], ...common]);
        parts.push(local, name, bytes);
        directory.push(record([[4, 0x02014b50], [2, 20], ...common, [2, 0], [2, 0], [2, 0], [4, 0], [4, offset]]), name);
        offset += local.length + name.length + bytes.length;
    }
    const directorySize = directory.reduce((sum, part) => sum + part.length, 0);
    const end = record([[4, 0x06054b50], [2, 0], [2, 0], [2, files.length], [2, files.length], [4, directorySize],
        [4, offset], [2, 0]]);
    return new Blob([...parts, ...directory, end], { type: "application/zip" });
}
