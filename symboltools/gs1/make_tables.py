"""Generates the GS1 check's tables: the Application Identifiers with their
components, linters and pairings from the GS1 Barcode Syntax Dictionary, and
the code lists its linters look values up in from the lists in data/ (ISO
3166-1 countries, ISO 4217 currencies, package types, AIDC media types).

    make_tables.py DICTIONARY COUNTRIES CURRENCIES PACKAGE_TYPES MEDIA_TYPES OUTPUT
"""
import re
import sys

MAX_COMPONENTS = 5
MAX_LINTERS = 3
COMPONENT = re.compile(r"^(\[)?([NXYZ])(\.\.)?(\d+)(\])?((?:,[a-z0-9]+)*)$")


class DictionaryError(Exception):
    pass


def parse_component(token):
    match = COMPONENT.match(token)
    if not match or bool(match.group(1)) != bool(match.group(5)):
        raise DictionaryError(f"cannot read the component {token!r}")
    optional, kind, variable, length = bool(match.group(1)), match.group(2), match.group(3), int(match.group(4))
    linters = [name for name in match.group(6).split(",") if name]
    if len(linters) > MAX_LINTERS:
        raise DictionaryError(f"{token!r} has more than {MAX_LINTERS} linters")
    return {"type": kind, "min": 1 if variable else length, "max": length, "optional": optional,
            "linters": linters}


def parse_entry(line):
    """One dictionary line: AIs, flags, components, attributes (title dropped)."""
    body = line.split("#", 1)[0].split()
    ais, rest = body[0], body[1:]
    flags = ""
    if rest and not re.match(r"^\[?[NXYZ]", rest[0]):
        flags = rest.pop(0)
    components, attributes = [], {"req": [], "ex": []}
    for token in rest:
        if re.match(r"^\[?[NXYZ]", token):
            if attributes["req"] or attributes["ex"]:
                raise DictionaryError(f"component {token!r} after the attributes")
            components.append(parse_component(token))
        else:
            key, _, value = token.partition("=")
            if key in attributes:
                attributes[key].append(value)
    if not components or len(components) > MAX_COMPONENTS:
        raise DictionaryError(f"{ais}: {len(components)} components")
    seen_optional = False
    for index, component in enumerate(components):
        if seen_optional and not component["optional"]:
            raise DictionaryError(f"{ais}: a mandatory component follows an optional one")
        seen_optional |= component["optional"]
        if component["min"] != component["max"] and index != len(components) - 1:
            raise DictionaryError(f"{ais}: only the last component may have a variable length")
    predefined = "*" in flags
    if predefined and any(c["min"] != c["max"] or c["optional"] for c in components):
        raise DictionaryError(f"{ais}: a predefined-length AI must have a fixed length")
    first, _, last = ais.partition("-")
    last = last or first
    if len(first) != len(last) or int(first) > int(last):
        raise DictionaryError(f"cannot read the AI range {ais!r}")
    return [{"ai": str(number).zfill(len(first)), "predefined": predefined, "components": components,
             "req": " ".join(attributes["req"]), "ex": " ".join(attributes["ex"])}
            for number in range(int(first), int(last) + 1)]


def read_dictionary(path):
    entries = []
    with open(path, encoding="utf-8") as dictionary:
        for number, line in enumerate(dictionary, 1):
            if not line.strip() or line.startswith("#"):
                continue
            try:
                entries += parse_entry(line)
            except DictionaryError as error:
                raise SystemExit(f"{path}:{number}: {error}")
    entries.sort(key=lambda entry: entry["ai"])
    ais = [entry["ai"] for entry in entries]
    # Raw GS1 data is split by looking AIs up by their leading digits, which
    # works only while no AI is the beginning of another.
    for a, b in zip(ais, ais[1:]):
        if b.startswith(a):
            raise SystemExit(f"{path}: AI {a} is a prefix of AI {b}")
    return entries


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def component_initializer(component):
    linters = ", ".join(c_string(name) for name in component["linters"]) or "nullptr"
    return (f"{{'{component['type']}', {component['min']}, {component['max']}, "
            f"{'true' if component['optional'] else 'false'}, {{{linters}}}}}")


def read_code_list(path, columns):
    """The first `columns` fields of each line that is not a comment; a list
    must name where it comes from and its date."""
    rows, header = [], ""
    with open(path, encoding="utf-8") as file:
        for number, line in enumerate(file, 1):
            if line.startswith("#"):
                header += line
            elif line.strip():
                fields = line.split()
                if len(fields) < columns or not all(re.fullmatch(r"[0-9A-Z]{1,3}", f) for f in fields[:columns]):
                    raise SystemExit(f"{path}:{number}: cannot read the code")
                rows.append(fields[:columns])
    if "Source:" not in header or not re.search(r"Date of this list: \d{4}-\d{2}-\d{2}", header):
        raise SystemExit(f"{path}: the list must name its source and its date")
    return rows


def code_list(name, codes):
    codes = sorted(set(codes))
    items = ", ".join(c_string(code) for code in codes)
    return f"constexpr std::string_view {name}[] = {{{items}}};\n"


def predefined_lengths(entries):
    """The AIs of predefined length with their values' lengths, each keyed by
    its digits' count times 10000 plus its number, in the order of the keys;
    and for each two leading digits the number of digits of the
    predefined-length AIs that begin with them (0 for none; the same for
    all of them), with the value length where that AI has two digits."""
    predefined = [e for e in entries if e["predefined"]]
    lengths = {e["ai"]: sum(c["max"] for c in e["components"]) for e in predefined}
    rows = sorted((len(ai) * 10000 + int(ai), length) for ai, length in lengths.items())
    prefixes = [(0, 0)] * 100
    for ai, length in lengths.items():
        digits = prefixes[int(ai[:2])][0]
        if digits not in (0, len(ai)):
            raise SystemExit(f"predefined-length AIs of different lengths begin with {ai[:2]}")
        prefixes[int(ai[:2])] = (len(ai), length if len(ai) == 2 else 0)
    items = ", ".join(f"{{{key}, {length}}}" for key, length in rows)
    prefix_items = ", ".join(f"{{{digits}, {length}}}" for digits, length in prefixes)
    return (f"constexpr PredefinedLengthAi PredefinedLengthAis[] = {{{items}}};\n"
            f"constexpr PredefinedLengthPrefix PredefinedLengthPrefixes[100] = {{{prefix_items}}};\n")


def main():
    if len(sys.argv) != 7:
        raise SystemExit(__doc__)
    dictionary, countries_path, currencies_path, packages_path, media_path, output = sys.argv[1:]
    entries = read_dictionary(dictionary)
    countries = read_code_list(countries_path, 2)
    currencies = read_code_list(currencies_path, 1)
    lines = ["// Generated by symboltools/gs1/make_tables.py from the GS1 Barcode Syntax Dictionary\n",
             "// and the code lists in symboltools/gs1/data. Do not edit.\n",
             f"constexpr AiEntry AiTable[] = {{\n"]
    for entry in entries:
        components = ", ".join(component_initializer(c) for c in entry["components"])
        lines.append(f"    {{{c_string(entry['ai'])}, {'true' if entry['predefined'] else 'false'}, "
                     f"{len(entry['components'])}, {{{components}}}, {c_string(entry['req'])}, "
                     f"{c_string(entry['ex'])}}},\n")
    lines.append("};\n")
    lines.append(predefined_lengths(entries))
    lines.append(code_list("CountryNumericCodes", [c[0] for c in countries]))
    lines.append(code_list("CountryAlpha2Codes", [c[1] for c in countries]))
    lines.append(code_list("CurrencyNumericCodes", [c[0] for c in currencies]))
    lines.append(code_list("PackageTypeCodes", [c[0] for c in read_code_list(packages_path, 1)]))
    lines.append(code_list("MediaTypeCodes", [c[0] for c in read_code_list(media_path, 1)]))
    with open(output, "w", encoding="utf-8") as file:
        file.writelines(lines)


if __name__ == "__main__":
    main()
