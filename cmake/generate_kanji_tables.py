#!/usr/bin/env python3
"""Writes the kanji tables the speech reader compiles in, from Unicode's own
Unihan data (Debian's unicode-data package).

    generate_kanji_tables.py UNIHAN_FOLDER OUTPUT

Two tables, both limited to the kanji code page 932 can hold, since that is
the only way text reaches the reader:

- the NEC and IBM extension kanji (lead bytes 0xED, 0xEE, 0xFA-0xFC) that
  have one common form among the JIS X 0208 kanji, with that form;
- for every kanji, its first Japanese kun reading, else its first on
  reading, in the capital romaji Unihan spells them in.

The common form of an extension kanji is its compatibility variant (the
character it is canonically equal to); else its z-variant or semantic
variant among the JIS X 0208 kanji, those the data marks ":Z" (the same
character in another shape) taking precedence. A plain semantic variant
only counts when the two share an on reading (where both have one): the
looser entries pair kanji that are read differently (隝 with 塢), and a
wrong common form would read a name wrongly. Where several candidates
remain the kanji is left as it is, for the same reason.
"""
import bz2
import os
import re
import sys

CODE_POINT = re.compile(r"U\+([0-9A-F]{4,6})((?:<[^ ]*)?)")


def is_ideograph(cp):
    return (0x3400 <= cp <= 0x4DBF or 0x4E00 <= cp <= 0x9FFF or 0xF900 <= cp <= 0xFAFF
            or 0x20000 <= cp <= 0x3FFFF)


def cp932_kanji():
    """(JIS X 0208 kanji, extension kanji) as sets of code points."""
    common, extension = set(), set()
    leads = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))
    trails = list(range(0x40, 0x7F)) + list(range(0x80, 0xFD))
    for lead in leads:
        for trail in trails:
            try:
                text = bytes([lead, trail]).decode("cp932")
            except UnicodeDecodeError:
                continue
            if len(text) != 1 or not is_ideograph(ord(text)):
                continue
            if 0x88 <= lead <= 0x9F or 0xE0 <= lead <= 0xEA:
                common.add(ord(text))
            elif lead in (0xED, 0xEE) or 0xFA <= lead <= 0xFC:
                extension.add(ord(text))
    return common, extension - common


def unihan_fields(path, wanted):
    """{field: {code point: value}} for the fields in `wanted`."""
    fields = {name: {} for name in wanted}
    with bz2.open(path, "rt", encoding="utf-8") as data:
        for line in data:
            if line.startswith("#") or not line.strip():
                continue
            code, field, value = line.rstrip("\n").split("\t", 2)
            if field in fields:
                fields[field][int(code[2:], 16)] = value
    return fields


def variants_of(value):
    """[(code point, marked ":Z")] of a variant field's value."""
    out = []
    for m in CODE_POINT.finditer(value):
        sources = m.group(2)
        out.append((int(m.group(1), 16), ":Z" in sources))
    return out


def on_readings(readings, cp):
    return set(readings["kJapaneseOn"].get(cp, "").split())


def common_forms(folder, common, extension, readings):
    variants = unihan_fields(os.path.join(folder, "Unihan_Variants.txt.bz2"),
                             ("kZVariant", "kSemanticVariant"))
    compat = unihan_fields(os.path.join(folder, "Unihan_IRGSources.txt.bz2"),
                           ("kCompatibilityVariant",))["kCompatibilityVariant"]
    table = {}
    for cp in sorted(extension):
        if cp in compat:
            target = variants_of(compat[cp])[0][0]
            if target in common:
                table[cp] = target
                continue
        candidates = []
        for field, same_character in (("kZVariant", True), ("kSemanticVariant", False)):
            for target, marked in variants_of(variants[field].get(cp, "")):
                if target not in common:
                    continue
                strong = same_character or marked
                mine, theirs = on_readings(readings, cp), on_readings(readings, target)
                if strong or not mine or not theirs or mine & theirs:
                    candidates.append((target, strong))
        marked = {t for t, m in candidates if m}
        choice = marked if marked else {t for t, _ in candidates}
        if len(choice) == 1:
            table[cp] = choice.pop()
    return table


def single_readings(readings, kanji):
    table = {}
    for cp in sorted(kanji):
        for field in ("kJapaneseKun", "kJapaneseOn"):
            value = readings[field].get(cp)
            if value:
                table[cp] = value.split()[0]
                break
    return table


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: generate_kanji_tables.py UNIHAN_FOLDER OUTPUT")
    folder, output = sys.argv[1:]
    common, extension = cp932_kanji()
    unihan_readings = unihan_fields(os.path.join(folder, "Unihan_Readings.txt.bz2"),
                                    ("kJapaneseKun", "kJapaneseOn"))
    forms = common_forms(folder, common, extension, unihan_readings)
    readings = single_readings(unihan_readings, common | extension)
    lines = ["// Generated by cmake/generate_kanji_tables.py from Unicode's Unihan data; do not edit.",
             "",
             "// Extension kanji of code page 932 and their common forms, by code point.",
             "constexpr KanjiVariant kKanjiVariants[] = {"]
    lines += ["    { 0x%04X, 0x%04X }, // %s -> %s" % (f, t, chr(f), chr(t)) for f, t in sorted(forms.items())]
    lines += ["};", "",
              "// The first kun reading of each kanji, else its first on reading, by code point.",
              "constexpr KanjiRomaji kKanjiRomaji[] = {"]
    lines += ['    { 0x%04X, "%s" },' % (cp, r) for cp, r in sorted(readings.items())]
    lines += ["};", ""]
    tmp = output + ".tmp"
    with open(tmp, "w", encoding="utf-8") as out:
        out.write("\n".join(lines))
    os.replace(tmp, output)


if __name__ == "__main__":
    main()
