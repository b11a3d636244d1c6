#!/usr/bin/env python3
"""Compiles the game's translation table from its gettext PO files.

Reads english.po, french.po, german.po, spanish.po, portuguese.po and notes.po from --po-dir
(msgctxt = translation key, msgid = English text, msgstr = the language's text; in notes.po the
msgstr is the translators' note) and writes a C++ source that defines the table declared in
game/i18n/TranslationTable.h. english.po fixes the keys and their order.

The build fails (exit status 1, one "file:line: error: ..." line per fault) on malformed PO
syntax, a key that is missing, empty, duplicated or unknown to english.po, a msgid that no longer
matches the English text, a "[NPC]" placeholder or a dollar amount that a language dropped or
changed, a "-CAPS" text that is not the capital form of its base text, or a fuzzy entry.

The key and text "@CONTACT_EMAIL@" stand for the feedback address given with --contact-email:
the key becomes the address in capitals, the text the address in lower case.

Standard library only, so it runs wherever the game builds.
"""

import argparse
import collections
import os
import re
import sys
import tempfile

LANGUAGES = [  # (language name in the table, PO file)
    ("english", "english.po"),
    ("french", "french.po"),
    ("german", "german.po"),
    ("spanish", "spanish.po"),
    ("portuguese", "portuguese.po"),
    ("", "notes.po"),
]
CONTACT_PLACEHOLDER = "@CONTACT_EMAIL@"
DEFAULT_CONTACT = "hello@grandset.example"
CONTACT_PATTERN = re.compile(r"^[a-z0-9._%+-]+@[a-z0-9-]+(\.[a-z0-9-]+)+$")
NPC = "[NPC]"
# An amount is a number with the dollar sign before it ("$2", English) or after it ("2 $", French
# and German, often with a no-break space): translations must keep the numbers, not their place.
MONEY = re.compile(r"\$[ \u00a0\u202f]?(\d+)|(\d+)[ \u00a0\u202f]?\$")
ESCAPES = {"\\": "\\", '"': '"', "n": "\n", "t": "\t"}


def amounts(text):
    return sorted(int(before or after) for before, after in MONEY.findall(text))


class Fault(Exception):
    def __init__(self, line, message):
        super().__init__(message)
        self.line = line
        self.message = message


# line, msgid_line, text_line: where the entry's msgctxt, msgid and msgstr start.
Entry = collections.namedtuple("Entry", "key msgid msgstr line msgid_line text_line fuzzy")


def parse_string(text, line):
    """One quoted PO string, with its escapes resolved."""
    if not text.startswith('"'):
        raise Fault(line, "expected a quoted string")
    if len(text) < 2 or not text.endswith('"'):
        raise Fault(line, "unterminated string")
    out = []
    i, end = 1, len(text) - 1
    while i < end:
        c = text[i]
        if c == "\\":
            if i + 1 >= end:
                raise Fault(line, "unterminated string")
            e = text[i + 1]
            if e not in ESCAPES:
                raise Fault(line, "unknown escape \\" + e)
            out.append(ESCAPES[e])
            i += 2
        elif c == '"':
            raise Fault(line, "unescaped quote inside a string")
        else:
            out.append(c)
            i += 1
    return "".join(out)


def parse_po(path):
    """Entries of one PO file, header excluded, and the faults met on the way."""
    faults = []
    try:
        with open(path, "rb") as f:
            raw = f.read()
    except OSError as err:
        return [], [(0, "cannot read: %s" % err.strerror)]
    try:
        content = raw.decode("utf-8")
    except UnicodeDecodeError as err:
        line = raw[: err.start].count(b"\n") + 1
        return [], [(line, "not valid UTF-8")]
    if content.startswith("\ufeff"):
        content = content[1:]

    entries = []
    current = {}  # keyword -> [text, line]
    flags = set()
    last = None  # keyword that continuation strings append to
    started = None
    skipping = False  # after a fault, the rest of that entry is skipped so one slip gives one error

    def finish():
        nonlocal current, flags, last, started
        if current:
            if "msgid" not in current or "msgstr" not in current:
                faults.append((started, "entry without msgid and msgstr"))
            elif "msgctxt" not in current:
                if current["msgid"][0] != "":
                    faults.append((started, "entry without msgctxt (its translation key)"))
            else:
                (key, line), (msgid, msgid_line), (msgstr, text_line) = (
                    current["msgctxt"], current["msgid"], current["msgstr"])
                entries.append(Entry(key, msgid, msgstr, line, msgid_line, text_line, "fuzzy" in flags))
        current, flags, last, started = {}, set(), None, None

    for number, text in enumerate(content.split("\n"), start=1):
        stripped = text.strip()
        if skipping:
            skipping = bool(stripped)
            continue
        try:
            if not stripped:
                finish()
            elif stripped.startswith("#"):
                if stripped.startswith("#~"):
                    continue  # obsolete entry kept by msgmerge: not part of the table
                if "msgstr" in current:
                    finish()  # the comments of the next entry, without a blank line in between
                elif current:
                    raise Fault(number, "comment inside an entry")
                if stripped.startswith("#,"):
                    flags.update(f.strip() for f in stripped[2:].split(","))
            elif stripped.startswith('"'):
                if last is None:
                    raise Fault(number, "string outside an entry")
                current[last][0] += parse_string(stripped, number)
            else:
                keyword, _, rest = stripped.partition(" ")
                if keyword in ("msgid_plural",) or keyword.startswith("msgstr["):
                    raise Fault(number, "plural forms are not used by this table")
                if keyword not in ("msgctxt", "msgid", "msgstr"):
                    raise Fault(number, "unknown keyword %r" % keyword)
                order = ["msgctxt", "msgid", "msgstr"]
                if keyword in ("msgctxt", "msgid") and "msgstr" in current:
                    finish()  # a new entry without a blank line in between
                if keyword in current:
                    raise Fault(number, "second %s in one entry" % keyword)
                if any(k in current for k in order[order.index(keyword) + 1:]):
                    raise Fault(number, "%s out of order (msgctxt, msgid, msgstr)" % keyword)
                if keyword == "msgstr" and "msgid" not in current:
                    raise Fault(number, "msgstr without msgid")
                if started is None:
                    started = number
                current[keyword] = [parse_string(rest.strip(), number), number]
                last = keyword
        except Fault as fault:
            faults.append((fault.line, fault.message))
            current, flags, last, started = {}, set(), None, None
            skipping = True
    finish()
    return entries, faults


def substitute_contact(entry, address):
    def sub(text, form):
        return text.replace(CONTACT_PLACEHOLDER, form)
    return entry._replace(key=sub(entry.key, address.upper()),
                          msgid=sub(entry.msgid, address.lower()),
                          msgstr=sub(entry.msgstr, address.lower()))


def check_language(name, path, entries, english, errors):
    """Appends every fault of one language file; returns its texts by key."""
    def error(line, message):
        errors.append("%s:%d: error: %s" % (path, line, message))

    texts, lines = {}, {}
    for e in entries:
        if e.key in lines:
            error(e.line, "duplicate key \"%s\" (first at line %d)" % (e.key, lines[e.key]))
            continue
        lines[e.key] = e.line
        texts[e.key] = e.msgstr
        if e.fuzzy:
            error(e.line, "fuzzy entry \"%s\": review the text and remove the fuzzy flag" % e.key)
        if not e.msgstr.strip():
            error(e.text_line, "empty text for key \"%s\"" % e.key)
            continue
        if any(ord(c) < 32 for c in e.msgstr):
            error(e.text_line, "line break or control character in the text of \"%s\"" % e.key)
        if english is None:
            continue
        if e.key not in english:
            error(e.line, "key \"%s\" is not in english.po" % e.key)
            continue
        source = english[e.key]
        if e.msgid != source.msgstr:
            error(e.msgid_line, "msgid of \"%s\" differs from the English text in english.po:%d"
                  % (e.key, source.line))
        if name == "":
            continue  # notes are free text
        if e.msgstr.count(NPC) != source.msgstr.count(NPC):
            error(e.text_line, "\"%s\" appears %d time(s) in the English text of \"%s\" but %d time(s) here"
                  % (NPC, source.msgstr.count(NPC), e.key, e.msgstr.count(NPC)))
        wanted, found = amounts(source.msgstr), amounts(e.msgstr)
        if wanted != found:
            error(e.text_line, "amounts of \"%s\" are %s in English but %s here"
                  % (e.key, " ".join("$%d" % a for a in wanted) or "none", " ".join("$%d" % a for a in found) or "none"))
    if english is not None:
        for key, source in english.items():
            if key not in lines:
                errors.append("%s: error: key \"%s\" of english.po:%d is missing" % (path, key, source.line))
    if name != "":
        for e in entries:
            base = texts.get(e.key[:-5], "") if e.key.endswith("-CAPS") else ""
            if base.strip() and e.msgstr.strip():
                if e.msgstr != base.upper():
                    error(e.text_line, "\"%s\" must be the capital form of \"%s\": \"%s\""
                          % (e.key, e.key[:-5], base.upper()))
    return texts


def cpp_string(text):
    out = ['"']
    for byte in text.encode("utf-8"):
        c = chr(byte)
        if c == "\\" or c == '"':
            out.append("\\" + c)
        elif 32 <= byte < 127:
            out.append(c)
        else:
            out.append("\\%03o" % byte)  # three octal digits never swallow the next character
    out.append('"')
    return "".join(out)


def render(keys, tables, address):
    ident = {"": "kNotes"}
    lines = [
        "// Generated by tools/i18n/gen_translations.py from game/i18n/po/*.po. Do not edit:",
        "// change the PO files and rebuild.",
        '#include "game/i18n/TranslationTable.h"',
        "",
        "#include <iterator>",
        "",
        "namespace TranslationTable {",
        "namespace {",
        "",
        "constexpr std::string_view kLanguageNames[] = {%s};" % ", ".join(cpp_string(n) for n, _ in LANGUAGES),
        "",
        "constexpr std::string_view kKeys[] = {",
    ]
    lines += ["    %s," % cpp_string(k) for k in keys]
    lines.append("};")
    arrays = []
    for name, _ in LANGUAGES:
        array = ident.get(name, "k" + name.capitalize())
        arrays.append(array)
        lines += ["", "constexpr std::string_view %s[] = {" % array]
        lines += ["    %s," % cpp_string(tables[name][k]) for k in keys]
        lines.append("};")
        lines.append("static_assert(std::size(%s) == std::size(kKeys));" % array)
    lines += [
        "",
        "constexpr std::span<const std::string_view> kTexts[] = {%s};" % ", ".join(arrays),
        "",
        "}  // namespace",
        "",
        "std::span<const std::string_view> LanguageNames() { return kLanguageNames; }",
        "",
        "std::span<const std::string_view> Keys() { return kKeys; }",
        "",
        "std::span<const std::string_view> Texts(std::size_t language) {",
        "    return language < std::size(kTexts) ? kTexts[language] : std::span<const std::string_view>();",
        "}",
        "",
        "std::string_view ContactAddress() { return %s; }" % cpp_string(address),
        "",
        "}  // namespace TranslationTable",
        "",
    ]
    return "\n".join(lines)


def write_atomically(path, content):
    folder = os.path.dirname(os.path.abspath(path))
    os.makedirs(folder, exist_ok=True)
    fd, temp = tempfile.mkstemp(dir=folder, prefix=".TranslationTable.")
    try:
        with os.fdopen(fd, "w", encoding="utf-8", newline="\n") as f:
            f.write(content)
        os.replace(temp, path)
    except BaseException:
        os.unlink(temp)
        raise


def main(argv):
    parser = argparse.ArgumentParser(description="Compile the translation table from its PO files.")
    parser.add_argument("--po-dir", required=True, help="folder holding the six PO files")
    parser.add_argument("--output", required=True, help="C++ source to write")
    parser.add_argument("--contact-email", default=DEFAULT_CONTACT,
                        help="feedback address behind the contact key (default %(default)s)")
    args = parser.parse_args(argv)

    address = args.contact_email.strip().lower()
    if not CONTACT_PATTERN.match(address):
        print("error: --contact-email %r is not a plain e-mail address" % args.contact_email, file=sys.stderr)
        return 1

    errors = []
    english = None
    keys = []
    tables = {}
    for name, filename in LANGUAGES:
        path = os.path.join(args.po_dir, filename)
        entries, faults = parse_po(path)
        errors += ["%s:%d: error: %s" % (path, line, message) for line, message in faults]
        entries = [substitute_contact(e, address) for e in entries]
        if name == "english":
            for e in entries:
                if e.msgid != e.msgstr:
                    errors.append("%s:%d: error: msgstr of \"%s\" must repeat its msgid in english.po"
                                  % (path, e.text_line, e.key))
        tables[name] = check_language(name, path, entries, english, errors)
        if name == "english":
            english = {}
            for e in entries:
                english.setdefault(e.key, e)
            keys = list(english)
            if not keys and not faults:
                errors.append("%s: error: no translation keys" % path)

    if errors:
        for message in errors:
            print(message, file=sys.stderr)
        print("%d error(s); the translation table was not written" % len(errors), file=sys.stderr)
        return 1
    write_atomically(args.output, render(keys, tables, address))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
