#!/usr/bin/env python3
"""Makes a program's --help, its usage and its --version text from its manual pages, so that
each is written once: a C++ header with the texts of every language given.

    help_text.py OUTPUT.h LANGUAGE=PAGE [LANGUAGE=PAGE ...]

The help is the page's synopsis ("Usage: ..."), the line of its NAME section, and its sections
OPTIONS, ENVIRONMENT, FILES and EXIT STATUS (or their German names); the version is the program
with the page's source field ("datrano (Vantiko) 3.99") and the NAME line. The pages keep to a
small part of the man macros; anything else in those sections stops the build, rather than being
dropped from the help.
For LANGUAGE the header holds k<LANGUAGE>Help, k<LANGUAGE>Usage and k<LANGUAGE>Version, and
kProgram, the program's name.
"""
import re
import sys
import textwrap

WIDTH = 79
# The sections the help shows, in its order, by their names in either language, with the
# help's own heading.
SECTIONS = {
    "OPTIONS": "Options:", "OPTIONEN": "Optionen:",
    "ENVIRONMENT": "Environment:", "UMGEBUNGSVARIABLEN": "Umgebungsvariablen:",
    "FILES": "Files:", "DATEIEN": "Dateien:",
    "EXIT STATUS": "Exit status:", "EXIT-STATUS": "Exit-Status:",
}
SYNOPSIS = {"SYNOPSIS": "Usage: ", "ÜBERSICHT": "Aufruf: "}
NAME = ("NAME", "BEZEICHNUNG")
# Escapes the pages use, as plain text.
ESCAPES = [(r"\(aq", "'"), (r"\(em", "\u2014"), (r"\(en", "\u2013"), (r"\-", "-"), (r"\&", ""),
           (r"\e", "\\"), (r"\ ", " ")]
FONT = re.compile(r"\\f(\[[A-Z]*\]|\(..|.)")


class PageError(Exception):
    pass


def plain(text, where):
    text = FONT.sub("", text)
    for escape, value in ESCAPES:
        text = text.replace(escape, value)
    if "\\" in text:
        raise PageError("%s: an escape the help cannot show: %s" % (where, text))
    return text


def arguments(line):
    """The arguments of a macro line, with double quotes as roff reads them."""
    args, current, quoted, had = [], "", False, False
    for c in line:
        if c == '"':
            quoted, had = not quoted, True
        elif c == " " and not quoted:
            if current or had:
                args.append(current)
            current, had = "", False
        else:
            current += c
    if current or had:
        args.append(current)
    return args


class Page:
    def __init__(self, path):
        self.path = path
        self.sections = {}  # name -> list of (line number, line)
        self.source = None
        order = None
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                line = line.rstrip("\n")
                if line.startswith('.\\"'):
                    continue
                if line.startswith(".TH "):
                    th = arguments(line[4:])
                    if len(th) < 4:
                        raise PageError("%s:%d: .TH without its source field" % (path, number))
                    self.source = th[3]
                elif line.startswith(".SH "):
                    order = " ".join(arguments(line[4:]))
                    self.sections[order] = []
                elif order is not None:
                    self.sections[order].append((number, line))
        if self.source is None:
            raise PageError("%s: no .TH line" % path)

    def section(self, names):
        for name in names:
            if name in self.sections:
                return name, self.sections[name]
        raise PageError("%s: no section %s" % (self.path, " or ".join(names)))

    def text_lines(self, name, lines):
        """The section as blocks: ("p", text) for a paragraph, ("tp", tag, text) for a tagged one,
        ("br",) where a line is broken."""
        blocks = []
        pending_tag = False
        for number, line in lines:
            where = "%s:%d" % (self.path, number)
            if line.startswith("."):
                macro, _, rest = line[1:].partition(" ")
                if macro in ("PP", "P", "LP"):
                    blocks.append(["p", ""])
                    continue
                if macro == "TP":
                    blocks.append(["tp", None, ""])
                    pending_tag = True
                    continue
                if macro == "br":
                    blocks.append(["br"])
                    continue
                if macro in ("B", "I", "R"):
                    text = plain(" ".join(arguments(rest)), where)
                elif re.fullmatch(r"[BIR]{2}", macro):
                    text = plain("".join(arguments(rest)), where)
                else:
                    raise PageError("%s: the macro .%s is not shown in the help (section %s)" % (where, macro, name))
            else:
                text = plain(line, where)
            if pending_tag:
                blocks[-1][1] = text
                pending_tag = False
                continue
            if not blocks or blocks[-1][0] == "br":
                blocks.append(["p", ""])
            block = blocks[-1]
            block[-1] = (block[-1] + " " + text).strip()
        return [b for b in blocks if b[0] == "br" or b[-1] or (b[0] == "tp" and b[1])]


def fill(text, indent, first=None):
    return textwrap.fill(text, WIDTH, initial_indent=first if first is not None else indent,
                         subsequent_indent=indent, break_long_words=False, break_on_hyphens=False)


def render_section(page, name, lines):
    out = []
    previous = None
    for block in page.text_lines(name, lines):
        # A paragraph stands apart from the tagged ones beside it.
        if previous is not None and "p" in (previous, block[0]) and previous != block[0]:
            out.append("")
        previous = block[0]
        if block[0] == "p":
            out.append(fill(block[1], "  "))
        elif block[0] == "tp":
            tag, text = block[1], block[2]
            if len(tag) <= 4:
                out.append(fill(text, " " * 8, ("  " + tag).ljust(8)))
            else:
                out.append("  " + tag)
                out.append(fill(text, " " * 8))
    return "\n".join(out)


def texts(page):
    """The help, the usage and the version of one page."""
    name_key, name_lines = page.section(NAME)
    name_text = " ".join(b[-1] for b in page.text_lines(name_key, name_lines) if b[0] == "p")
    program, dash, summary = name_text.partition(" - ")
    if not dash:
        raise PageError("%s: the NAME line has no \"name - summary\"" % page.path)
    synopsis_key, synopsis_lines = page.section(SYNOPSIS)
    forms = [b[-1] for b in page.text_lines(synopsis_key, synopsis_lines) if b[0] == "p"]
    prefix = SYNOPSIS[synopsis_key]
    usage = "\n".join((prefix if i == 0 else " " * len(prefix)) + form for i, form in enumerate(forms))
    parts = [usage, summary[0].upper() + summary[1:] + "."]
    for key, heading in SECTIONS.items():
        if key in page.sections:
            parts.append(heading + "\n" + render_section(page, key, page.sections[key]))
    for wanted in (("OPTIONS", "OPTIONEN"), ("EXIT STATUS", "EXIT-STATUS")):
        page.section(wanted)
    package, _, number = page.source.rpartition(" ")
    version = "%s (%s) %s\n%s" % (program.strip(), package, number, summary[0].upper() + summary[1:] + ".")
    return program.strip(), "\n\n".join(parts) + "\n", usage + "\n", version + "\n"


def literal(name, text):
    if ")help\"" in text:
        raise PageError("the text of %s holds the literal's end" % name)
    return 'inline constexpr char %s[] = R"help(%s)help";\n' % (name, text)


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    output = argv[1]
    body = []
    program = None
    try:
        for spec in argv[2:]:
            language, _, path = spec.partition("=")
            name, help_text, usage, version = texts(Page(path))
            if program not in (None, name):
                raise PageError("%s: the pages name two programs, %s and %s" % (path, program, name))
            program = name
            body += [literal("k%sHelp" % language, help_text), literal("k%sUsage" % language, usage),
                     literal("k%sVersion" % language, version)]
    except (PageError, OSError) as e:
        sys.stderr.write("help_text.py: %s\n" % e)
        return 1
    header = ("// Made by packaging/man/help_text.py from the manual pages; edit the pages.\n#pragma once\n\n"
              "namespace help_text {\n\n" + literal("kProgram", program) + "".join(body) + "\n} // namespace help_text\n")
    with open(output, "w", encoding="utf-8") as f:
        f.write(header)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
