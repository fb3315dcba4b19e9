"""Reads an Office VBA project back, independently of the code that writes
it (office/vba_project.py): the compound file through olefile (Debian's
python3-olefile), the compressed streams through the decompressor here,
and the dir stream's records by their ids."""
import struct
from dataclasses import dataclass

import olefile


def decompress(container):
    """The data of a compressed container: a signature byte 1, then chunks,
    each a 2-byte header (size - 3 in 12 bits, signature 3 in 3 bits, a
    compressed flag) and either 4096 bytes as they are or flag bytes, each
    followed by eight literal bytes or copy tokens."""
    if not container or container[0] != 1:
        raise ValueError("no compressed container: the first byte is not 1")
    out = bytearray()
    position = 1
    while position < len(container):
        header = struct.unpack_from("<H", container, position)[0]
        if (header >> 12) & 7 != 3:
            raise ValueError(f"chunk at {position}: signature {(header >> 12) & 7}, not 3")
        end = position + (header & 0x0FFF) + 3
        position += 2
        if not header & 0x8000:
            out += container[position:position + 4096]
            position += 4096
            continue
        chunk_start = len(out)
        while position < end:
            flags = container[position]
            position += 1
            for bit in range(8):
                if position >= end:
                    break
                if not flags & (1 << bit):
                    out.append(container[position])
                    position += 1
                    continue
                token = struct.unpack_from("<H", container, position)[0]
                position += 2
                difference = len(out) - chunk_start
                bits = 4
                while (1 << bits) < difference:
                    bits += 1
                length = (token & (0xFFFF >> bits)) + 3
                offset = (token >> (16 - bits)) + 1
                if offset > difference:
                    raise ValueError("a copy token reaches before its chunk")
                for _ in range(length):
                    out.append(out[-offset])
    return bytes(out)


def decrypt(hex_text):
    """(version, project key, data) of an obfuscated PROJECT value."""
    raw = bytes.fromhex(hex_text)
    seed, version_enc, key_enc = raw[:3]
    unencrypted, encrypted1, encrypted2 = seed ^ key_enc, key_enc, version_enc
    plain = bytearray()
    for byte_enc in raw[3:]:
        byte = byte_enc ^ ((encrypted2 + unencrypted) & 0xFF)
        plain.append(byte)
        encrypted2, encrypted1, unencrypted = encrypted1, byte_enc, byte
    ignored = (seed & 6) >> 1
    length = struct.unpack_from("<I", plain, ignored)[0]
    data = bytes(plain[ignored + 4:])
    if len(data) != length:
        raise ValueError(f"{len(data)} bytes of data where the length says {length}")
    return seed ^ version_enc, seed ^ key_enc, data


@dataclass
class ModuleRecord:
    name: str
    stream: str
    offset: int
    procedural: bool


def dir_records(data):
    """The (id, payload) records of a decompressed dir stream, to its
    terminator."""
    records, position = [], 0
    while True:
        record_id, size = struct.unpack_from("<HI", data, position)
        position += 6
        if record_id == 0x0009:  # PROJECTVERSION: its size says 4 where 6 bytes follow
            size = 6
        records.append((record_id, data[position:position + size]))
        position += size
        if record_id == 0x0010:
            if position != len(data):
                raise ValueError(f"{len(data) - position} bytes after the dir stream's terminator")
            return records


def modules(records, code_page):
    found, current = [], {}
    for record_id, payload in records:
        if record_id == 0x0019:
            current = {"name": payload.decode(code_page)}
        elif record_id == 0x001A:
            current["stream"] = payload.decode(code_page)
        elif record_id == 0x0031:
            current["offset"] = struct.unpack("<I", payload)[0]
        elif record_id in (0x0021, 0x0022):
            current["procedural"] = record_id == 0x0021
        elif record_id == 0x002B:
            found.append(ModuleRecord(**current))
    return found


@dataclass
class Project:
    streams: list        # every stream's path, as olefile lists them
    project_text: str    # the PROJECT stream
    records: list        # the dir stream's records
    sources: dict        # module name: its source text


def read(vba_project_bin):
    with olefile.OleFileIO(vba_project_bin) as ole:
        streams = sorted("/".join(path) for path in ole.listdir(streams=True, storages=False))
        records = dir_records(decompress(ole.openstream("VBA/dir").read()))
        code_page = "cp" + str(struct.unpack("<H", dict(records)[0x0003])[0])
        sources = {}
        for module in modules(records, code_page):
            stream = ole.openstream(f"VBA/{module.stream}").read()
            sources[module.name] = decompress(stream[module.offset:]).decode(code_page)
        return Project(streams, ole.openstream("PROJECT").read().decode(code_page), records, sources)
