"""Writes a compound file (version 3: 512-byte sectors, 64-byte mini
sectors), the storage format of an Office VBA project (vbaProject.bin).

A file is given as a tree: a dict whose keys are entry names and whose
values are bytes (a stream) or a dict (a storage). Streams shorter than the
mini stream cutoff go into the mini stream, the rest into sectors of their
own. Every time stamp and class id is zero, so that the same tree always
gives the same bytes.
"""
import struct

SECTOR = 512
MINI_SECTOR = 64
MINI_STREAM_CUTOFF = 4096
ENTRY_SIZE = 128
HEADER_FAT_SLOTS = 109

FREE = 0xFFFFFFFF  # FREESECT, and NOSTREAM for a missing sibling or child
END_OF_CHAIN = 0xFFFFFFFE
FAT_SECTOR = 0xFFFFFFFD

UNUSED, STORAGE, STREAM, ROOT = 0, 1, 2, 5
RED, BLACK = 0, 1


class _Entry:
    def __init__(self, name, kind, data=b""):
        if len(name) > 31:
            raise ValueError(f"entry name {name!r} is longer than 31 characters")
        self.name, self.kind, self.data = name, kind, data
        self.left = self.right = self.child = FREE
        self.start, self.size = END_OF_CHAIN if kind == ROOT else 0, 0


def _order(name):
    """Siblings are ordered by name length, then by their upper-case code
    units."""
    return len(name), name.upper()


def _entries(tree):
    """The directory entries in order, the root first, with each storage's
    children linked as a balanced binary search tree (every node black:
    no red node means no two red nodes in a row)."""
    root = _Entry("Root Entry", ROOT)
    entries = [root]

    def add(storage, children):
        nodes = []
        for name, content in children.items():
            entry = _Entry(name, STORAGE if isinstance(content, dict) else STREAM,
                           b"" if isinstance(content, dict) else bytes(content))
            entries.append(entry)
            nodes.append((len(entries) - 1, entry, content))
        nodes.sort(key=lambda node: _order(node[1].name))

        def link(low, high):
            if low >= high:
                return FREE
            middle = (low + high) // 2
            index, entry, _ = nodes[middle]
            entry.left, entry.right = link(low, middle), link(middle + 1, high)
            return index

        storage.child = link(0, len(nodes))
        for _, entry, content in nodes:
            if isinstance(content, dict):
                add(entry, content)

    add(root, tree)
    return entries


def _chain(fat, first, count):
    """Links `count` sectors from `first` in the allocation table."""
    for sector in range(first, first + count):
        fat[sector] = sector + 1 if sector < first + count - 1 else END_OF_CHAIN


def _sectors(length, size):
    return (length + size - 1) // size


def write(tree):
    """The bytes of the compound file holding `tree`."""
    entries = _entries(tree)
    mini_stream, mini_fat = bytearray(), []
    big = []
    for entry in entries[1:]:
        if entry.kind != STREAM:
            continue
        entry.size = len(entry.data)
        if entry.size == 0:
            entry.start = END_OF_CHAIN
        elif entry.size < MINI_STREAM_CUTOFF:
            entry.start = len(mini_fat)
            count = _sectors(entry.size, MINI_SECTOR)
            mini_fat.extend([0] * count)
            _chain(mini_fat, entry.start, count)
            mini_stream += entry.data.ljust(count * MINI_SECTOR, b"\0")
        else:
            big.append(entry)

    # Sectors in order: the large streams, the mini stream, the mini
    # allocation table, the directory, then the allocation table itself.
    layout = [(entry, entry.data) for entry in big]
    root = entries[0]
    if mini_stream:
        root.size = len(mini_stream)
        layout.append((root, bytes(mini_stream)))
    mini_fat_bytes = struct.pack(f"<{len(mini_fat)}I", *mini_fat)
    mini_fat_bytes += b"\xff" * (-len(mini_fat_bytes) % SECTOR)
    directory_count = _sectors(len(entries) * ENTRY_SIZE, SECTOR)
    data_sectors = sum(_sectors(len(data), SECTOR) for _, data in layout)
    data_sectors += _sectors(len(mini_fat_bytes), SECTOR) + directory_count
    fat_count = 1
    while fat_count * SECTOR // 4 < data_sectors + fat_count:
        fat_count += 1
    if fat_count > HEADER_FAT_SLOTS:
        raise ValueError("the file is too large for an allocation table listed in the header alone")

    fat = [FREE] * (fat_count * SECTOR // 4)
    body = bytearray()

    def place(data):
        first = len(body) // SECTOR
        count = _sectors(len(data), SECTOR)
        _chain(fat, first, count)
        body.extend(data.ljust(count * SECTOR, b"\0"))
        return first

    for entry, data in layout:
        entry.start = place(data)
    first_mini_fat = place(mini_fat_bytes) if mini_fat else END_OF_CHAIN
    first_directory = len(body) // SECTOR
    directory = b"".join(_directory_entry(entry) for entry in entries)
    # The rest of the last directory sector: entries of zeros, their links
    # none.
    unused = _Entry("", UNUSED)
    directory += _directory_entry(unused) * (directory_count * SECTOR // ENTRY_SIZE - len(entries))
    place(directory)
    first_fat = len(body) // SECTOR
    for sector in range(first_fat, first_fat + fat_count):
        fat[sector] = FAT_SECTOR
    body += struct.pack(f"<{len(fat)}I", *fat)

    difat = list(range(first_fat, first_fat + fat_count)) + [FREE] * (HEADER_FAT_SLOTS - fat_count)
    header = struct.pack("<8s16sHHHHH6sIIIIIIIII", b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", b"\0" * 16,
                         0x003E, 0x0003, 0xFFFE, 9, 6, b"\0" * 6, 0, fat_count, first_directory, 0,
                         MINI_STREAM_CUTOFF, first_mini_fat, _sectors(len(mini_fat) * 4, SECTOR),
                         END_OF_CHAIN, 0)
    header += struct.pack(f"<{HEADER_FAT_SLOTS}I", *difat)
    return header + bytes(body)


def _directory_entry(entry):
    name = entry.name.encode("utf-16-le")
    name_length = len(name) + 2 if entry.name else 0
    color = RED if entry.kind == UNUSED else BLACK
    return struct.pack("<64sHBBIII16sIQQIQ", name, name_length, entry.kind, color, entry.left, entry.right,
                       entry.child, b"\0" * 16, 0, 0, 0, entry.start, entry.size)
