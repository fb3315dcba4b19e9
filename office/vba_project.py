"""Writes an Office VBA project (the vbaProject.bin of a macro-enabled
workbook) that holds the source of its modules and no compiled code: the
version field of _VBA_PROJECT says "no cache", so Office compiles the source
when it opens the project.

The project is a compound file (compound_file.py): the PROJECT stream (its
properties as text), PROJECTwm (module names), and the storage VBA with
_VBA_PROJECT, dir (project and module records, compressed) and one stream
per module (its source, compressed). Text is in code page 1252 with CR LF
line ends; module sources are plain ASCII here.
"""
import struct

import compound_file

CODE_PAGE = 1252
ENCODING = "cp1252"
LCID_ENGLISH_US = 0x0409
SYSKIND_WIN32 = 1
PROCEDURAL, DOCUMENT = 0x21, 0x22

CHUNK = 4096
VISIBLE = b"\xff"


# ---- Compression ----------------------------------------------------------
#
# A container is the signature byte 1 and chunks of at most 4096 bytes of
# data each. A chunk is a 2-byte header (its size less 3, the signature 3
# and a flag for compressed) and then, compressed, groups of a flag byte and
# eight tokens: a literal byte (flag bit 0) or a 2-byte copy token (flag bit
# 1) that repeats earlier bytes of the chunk, its offset and length packed
# into 16 bits with as many bits for the offset as the chunk so far needs.

def copy_token_layout(position):
    """(offset bits, length mask, largest length) of a copy token written
    `position` bytes into a chunk."""
    bits = max((position - 1).bit_length(), 4)
    length_mask = 0xFFFF >> bits
    return bits, length_mask, length_mask + 3


def _longest_match(data, chunk_start, current, end, candidates):
    """The nearest of the longest earlier matches of the bytes at `current`
    (only those of 3 bytes or more count): (offset, length) or None."""
    best_length, best_candidate = 0, None
    for candidate in reversed(candidates):
        length = 0
        while current + length < end and data[candidate + length] == data[current + length]:
            length += 1
        if length > best_length:
            best_length, best_candidate = length, candidate
            if current + length == end:
                break
    if best_length < 3:
        return None
    _, _, largest = copy_token_layout(current - chunk_start)
    return current - best_candidate, min(best_length, largest)


def _compress_chunk(data, start):
    end = min(start + CHUNK, len(data))
    out = bytearray()
    seen = {}  # positions in the chunk by the 3 bytes that start there
    current = start

    def remember(upto):
        nonlocal current
        while current < upto:
            if current + 3 <= end:
                seen.setdefault(data[current:current + 3], []).append(current)
            current += 1

    while current < end:
        flags, tokens = 0, bytearray()
        for bit in range(8):
            if current >= end:
                break
            match = _longest_match(data, start, current, end, seen.get(data[current:current + 3], []))
            if match:
                offset, length = match
                bits, _, _ = copy_token_layout(current - start)
                tokens += struct.pack("<H", ((offset - 1) << (16 - bits)) | (length - 3))
                flags |= 1 << bit
                remember(current + length)
            else:
                tokens.append(data[current])
                remember(current + 1)
        out.append(flags)
        out += tokens
    if len(out) > CHUNK:
        # Stored as it is: 4096 bytes, the last chunk padded with zeros.
        return struct.pack("<H", (CHUNK - 1) | 0x3000) + data[start:end].ljust(CHUNK, b"\0")
    return struct.pack("<H", (len(out) + 2 - 3) | 0x3000 | 0x8000) + bytes(out)


def compress(data):
    """`data` as a compressed container."""
    data = bytes(data)
    return b"\x01" + b"".join(_compress_chunk(data, start) for start in range(0, len(data), CHUNK))


# ---- Encryption of the protection state -----------------------------------
#
# The PROJECT stream's CMG, DPB and GC values are obfuscated with a key made
# from the project's id, as hexadecimal text.

def project_key(project_id):
    return sum(project_id.encode("ascii")) & 0xFF


def encrypt(project_id, data, seed, ignored=None):
    """`data` obfuscated with the seed byte given; `ignored` are the
    (seed & 6) / 2 filler bytes, zeros by default."""
    key = project_key(project_id)
    version_enc, key_enc = seed ^ 2, seed ^ key
    out = bytearray([seed, version_enc, key_enc])
    unencrypted, encrypted1, encrypted2 = key, key_enc, version_enc
    filler = bytes((seed & 6) >> 1) if ignored is None else ignored
    if len(filler) != (seed & 6) >> 1:
        raise ValueError("the seed decides how many filler bytes there are")
    for byte in filler + struct.pack("<I", len(data)) + bytes(data):
        byte_enc = byte ^ ((encrypted2 + unencrypted) & 0xFF)
        out.append(byte_enc)
        encrypted2, encrypted1, unencrypted = encrypted1, byte_enc, byte
    return out.hex().upper()


# ---- Records of the dir stream --------------------------------------------

def _record(record_id, payload):
    return struct.pack("<HI", record_id, len(payload)) + payload


def _text_record(record_id, unicode_id, text):
    """A record of MBCS text followed by the same text in UTF-16."""
    return _record(record_id, text.encode(ENCODING)) + _record(unicode_id, text.encode("utf-16-le"))


def _dir_stream(project_name, modules):
    info = (_record(0x0001, struct.pack("<I", SYSKIND_WIN32)) +
            _record(0x0002, struct.pack("<I", LCID_ENGLISH_US)) +
            _record(0x0014, struct.pack("<I", LCID_ENGLISH_US)) +
            _record(0x0003, struct.pack("<H", CODE_PAGE)) +
            _record(0x0004, project_name.encode(ENCODING)) +
            _text_record(0x0005, 0x0040, "") +
            _record(0x0006, b"") + _record(0x003D, b"") +  # no help file
            _record(0x0007, struct.pack("<I", 0)) +
            _record(0x0008, struct.pack("<I", 0)) +
            # PROJECTVERSION: its size field is the fixed 4, though 6 bytes follow.
            struct.pack("<HIIH", 0x0009, 4, 1, 0) +
            _text_record(0x000C, 0x003C, ""))
    records = [info, struct.pack("<HIH", 0x000F, 2, len(modules)), _record(0x0013, struct.pack("<H", 0xFFFF))]
    for module in modules:
        records += [
            _record(0x0019, module.name.encode(ENCODING)),
            _record(0x0047, module.name.encode("utf-16-le")),
            _text_record(0x001A, 0x0032, module.name),
            _text_record(0x001C, 0x0048, ""),
            _record(0x0031, struct.pack("<I", 0)),  # the source starts the stream: no compiled code
            _record(0x001E, struct.pack("<I", 0)),
            _record(0x002C, struct.pack("<H", 0xFFFF)),
            struct.pack("<HI", module.kind, 0),
            struct.pack("<HI", 0x002B, 0),
        ]
    records.append(struct.pack("<HI", 0x0010, 0))
    return b"".join(records)


class Module:
    """A module: its name, PROCEDURAL or DOCUMENT, and its source with its
    Attribute lines, as the VBA editor exports it."""

    def __init__(self, name, kind, source):
        self.name, self.kind = name, kind
        lines = source.replace("\r\n", "\n").replace("\r", "\n").rstrip("\n").split("\n")
        self.source = ("\r\n".join(lines) + "\r\n").encode(ENCODING)


def _project_stream(project_id, project_name, modules, seed):
    lines = [f'ID="{project_id}"']
    lines += [f"Document={m.name}/&H00000000" if m.kind == DOCUMENT else f"Module={m.name}" for m in modules]
    lines += [f'Name="{project_name}"', 'HelpContextID="0"', 'VersionCompatible32="393222000"',
              # Not protected, no password, visible.
              f'CMG="{encrypt(project_id, bytes(4), seed)}"',
              f'DPB="{encrypt(project_id, bytes(1), seed)}"',
              f'GC="{encrypt(project_id, VISIBLE, seed)}"',
              "", "[Host Extender Info]", "&H00000001={3832D640-CF90-11CF-8E43-00A0C911005A};VBE;&H00000000",
              "", "[Workspace]"]
    lines += [f"{m.name}=0, 0, 0, 0, C" for m in modules]
    return ("\r\n".join(lines) + "\r\n").encode(ENCODING)


def _names_stream(modules):
    return b"".join(m.name.encode(ENCODING) + b"\0" + m.name.encode("utf-16-le") + b"\0\0" for m in modules) + \
        b"\0\0"


def write(modules, project_id, project_name="VBAProject", seed=0x41):
    """The vbaProject.bin of `modules` (Module), the project's id a
    "{GUID}" in capitals."""
    vba = {"_VBA_PROJECT": struct.pack("<HHBH", 0x61CC, 0xFFFF, 0x00, 0x0001),
           "dir": compress(_dir_stream(project_name, modules))}
    for module in modules:
        vba[module.name] = compress(module.source)
    return compound_file.write({"VBA": vba, "PROJECT": _project_stream(project_id, project_name, modules, seed),
                                "PROJECTwm": _names_stream(modules)})
