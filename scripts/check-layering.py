#!/usr/bin/env python3
"""Checks the layering of the sources; exits non-zero and names every offence.

1. No file outside a ui/ folder includes a QtWidgets header (src/, app/, data/), in angle brackets
   or in quotes.
2. The units of src/ (x.h with its x.cpp) include each other without a circle, and a class that a
   unit's header declares is implemented in that unit's own source, not in another unit's (which
   would tie the two units to each other without an include showing it).
3. A library includes and links only its own layer and those below it:
     platform <- core_base <- core <- formulas <- configurator <- administration <- printout
   transfer sits on core_base/core and platform (and formulas) and uses no widgets; each *_ui
   library sits beside its layer and may use the *_ui libraries of the layers below; Datrano
   (app/datrano) links no widget library and no QtWidgets, also not through another library.
4. Outside ui/ folders a library names the program's connection (DBK, programConnection) only
   in a forwarder: a routine whose whole body passes it on to the routine of the same name.
5. Only the platform layer (src/platform) includes SQLite's header.
A quoted include is looked up beside the including file first, then under src/ (and the tool's
own folder), as the compiler does. Folders that do not exist yet are skipped. The tree to check
is the project's own, or the folder given as the one argument.
"""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Layer ranks: a library may use those of lower or equal rank (equal only for itself).
RANK = {
    "platform": 0,
    "core_base": 1,
    "core": 2,
    "formulas": 3,
    "transfer": 3.5,
    "configurator": 4,
    "administration": 5,
    "printout": 6,
}
# Libraries no one below the programs may use.
ABOVE_ALL = {"vantiko", "datrano"}
# What transfer may use besides itself.
TRANSFER_USES = {"platform", "core_base", "core", "formulas"}
# Other targets of the project with what they may use.
TOOLS = {"datafolder": {"platform"}, "vantiko-mkdata": {"datafolder", "platform"}}
# Programs that may use a tool's library besides the layers: Vantiko makes its sample data with
# the data tool's builder.
PROGRAM_TOOLS = {"vantiko": {"datafolder"}}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def library_of(path):
    """The library a file of src/, app/ or data/tool belongs to, by its folder."""
    rel = os.path.relpath(path, ROOT).replace(os.sep, "/")
    parts = rel.split("/")
    if parts[0] == "app" and len(parts) > 2:
        return parts[1]
    if rel.startswith("data/tool/"):
        return "datafolder"
    if parts[0] != "src" or len(parts) < 3:
        return None
    folder = parts[1:-1]
    ui = "ui" in folder
    if folder[0] == "core" and len(folder) > 1 and folder[1] == "base":
        name = "core_base"
    else:
        name = folder[0]
    return name + "_ui" if ui else name


def layer(lib):
    return lib[:-3] if lib.endswith("_ui") else lib


def may_use(user, used):
    """Whether library `user` may include or link library `used`."""
    if user == used:
        return True
    if user in TOOLS:
        return used in TOOLS[user]
    if used in PROGRAM_TOOLS.get(user, ()):
        return True
    if used in ABOVE_ALL or used in TOOLS:
        return False
    if user in ABOVE_ALL:
        return not (user == "datrano" and used.endswith("_ui"))
    if user == "transfer":
        return used in TRANSFER_USES
    if used == "transfer":
        return False
    ul, dl = layer(user), layer(used)
    if ul not in RANK or dl not in RANK:
        return False
    if used.endswith("_ui") and not user.endswith("_ui"):
        return False
    return RANK[dl] <= RANK[ul]


def source_files(*tops):
    for top in tops:
        base = os.path.join(ROOT, top)
        if not os.path.isdir(base):
            continue
        for dirpath, _, names in os.walk(base):
            for n in sorted(names):
                if n.endswith((".h", ".hpp", ".cpp")):
                    yield os.path.join(dirpath, n)


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return INCLUDE.findall(f.read())


def resolve(path, inc):
    """The project file a quoted include of `path` names, or None (a header from outside)."""
    roots = [os.path.dirname(path), os.path.join(ROOT, "src")]
    if library_of(path) == "datafolder":
        roots.append(os.path.join(ROOT, "data", "tool"))
    for root in roots:
        target = os.path.normpath(os.path.join(root, inc))
        if os.path.isfile(target):
            return target
    return None


def outside_includes(path):
    """The includes of `path` that name no project file: those in angle brackets and the quoted
    ones that are not found in the project."""
    return [inc for kind, inc in includes(path) if kind == "<" or resolve(path, inc) is None]


def widget_headers():
    """Names of the QtWidgets headers of the installed Qt (without those QtGui or QtCore has too)."""
    for qt in ("/usr/include/x86_64-linux-gnu/qt6", "/usr/include/aarch64-linux-gnu/qt6", "/usr/include/qt6"):
        if os.path.isdir(os.path.join(qt, "QtWidgets")):
            others = set()
            for m in ("QtGui", "QtCore"):
                if os.path.isdir(os.path.join(qt, m)):
                    others.update(os.listdir(os.path.join(qt, m)))
            return set(os.listdir(os.path.join(qt, "QtWidgets"))) - others
    sys.exit("check-layering: the QtWidgets headers of Qt 6 were not found")


def check_widgets(errors):
    names = widget_headers()
    for path in source_files("src", "app", "data"):
        rel = os.path.relpath(path, ROOT)
        if "/ui/" in "/" + rel.replace(os.sep, "/"):
            continue
        for inc in outside_includes(path):
            if inc == "QtWidgets" or inc.startswith("QtWidgets/") or inc in names:
                errors.append(f"{rel}: includes the widget header <{inc}> outside a ui/ folder")


def check_sqlite(errors):
    platform = os.path.join(ROOT, "src", "platform") + os.sep
    for path in source_files("src", "app", "data"):
        if path.startswith(platform):
            continue
        for inc in outside_includes(path):
            if os.path.basename(inc) in ("sqlite3.h", "sqlite3ext.h"):
                errors.append(f"{os.path.relpath(path, ROOT)}: includes <{inc}>; only src/platform uses SQLite itself")


def unit_of(path):
    rel = os.path.relpath(path, os.path.join(ROOT, "src")).replace(os.sep, "/")
    return os.path.splitext(rel)[0]


CLASS_DECL = re.compile(r"^\s*(?:class|struct)\s+(?:\[\[\w+\]\]\s+)?(\w+)\b[^;{()]*\{", re.M)
MEMBER_DEF = re.compile(r"^(?!\s)(?![^\n]*;\s*$)[^\n(=]*?\b(\w+)::~?\w+\s*\(", re.M)


def check_class_homes(graph, where, errors):
    """A class declared in the header of a unit that has a source of its own has its members
    defined there, or in sources without a header of their own (parts of a large class): a
    member defined in another unit's source makes that unit part of the class (an edge for the
    circle check) and is an error of its own."""
    src = os.path.join(ROOT, "src")
    homes = {}
    for path in source_files("src"):
        if path.endswith(".h") and os.path.isfile(os.path.splitext(path)[0] + ".cpp"):
            with open(path, encoding="utf-8", errors="replace") as f:
                text = COMMENT_OR_STRING.sub(blank_out, f.read())
            for name in CLASS_DECL.findall(text):
                homes.setdefault(name, set()).add(unit_of(path))
    for path in source_files("src"):
        # A source without a header of its own is a part of the class it implements.
        if not path.endswith(".cpp") or not os.path.isfile(os.path.splitext(path)[0] + ".h"):
            continue
        u = unit_of(path)
        with open(path, encoding="utf-8", errors="replace") as f:
            text = COMMENT_OR_STRING.sub(blank_out, f.read())
        for m in MEMBER_DEF.finditer(text):
            home = homes.get(m.group(1))
            if not home or len(home) != 1 or u in home:
                continue
            (h,) = home
            line = text.count("\n", 0, m.start()) + 1
            errors.append(f"{os.path.relpath(path, ROOT)}:{line}: implements a member of {m.group(1)}, "
                          f"which {h}.h declares; a class is implemented in its own unit")
            graph.setdefault(h, set()).add(u)
            where.setdefault((h, u), f"{h}.h (class {m.group(1)})")


def check_units(errors):
    src = os.path.join(ROOT, "src")
    graph = {}
    where = {}
    for path in source_files("src"):
        u = unit_of(path)
        graph.setdefault(u, set())
        for kind, inc in includes(path):
            target = resolve(path, inc) if kind == '"' else None
            if target is None or not target.startswith(src + os.sep):
                continue
            v = unit_of(target)
            if v != u:
                graph[u].add(v)
                where.setdefault((u, v), os.path.relpath(path, ROOT))
            user, used = library_of(path), library_of(target)
            if user and used and not may_use(user, used):
                errors.append(f"{os.path.relpath(path, ROOT)}: {user} includes {inc} of {used}, a layer above it")
    check_class_homes(graph, where, errors)
    # Tarjan's strongly connected components: every component of more than one unit is a circle.
    index, low, stack, on, comps = {}, {}, [], set(), []
    counter = [0]

    def visit(u):
        index[u] = low[u] = counter[0]
        counter[0] += 1
        stack.append(u)
        on.add(u)
        for v in sorted(graph.get(u, ())):
            if v not in index:
                visit(v)
                low[u] = min(low[u], low[v])
            elif v in on:
                low[u] = min(low[u], index[v])
        if low[u] == index[u]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == u:
                    break
            if len(comp) > 1:
                comps.append(sorted(comp))

    sys.setrecursionlimit(10000)
    for u in sorted(graph):
        if u not in index:
            visit(u)
    for comp in comps:
        edges = [f"{where[(a, b)]} -> {b}.h" for a in comp for b in sorted(graph[a]) if b in comp]
        errors.append("include circle between units " + ", ".join(comp) + ":\n    " + "\n    ".join(edges))


LINK = re.compile(r"target_link_libraries\s*\(\s*([A-Za-z0-9_:\-]+)([^)]*)\)", re.S)
ADD = re.compile(r"add_(?:library|executable)\s*\(\s*([A-Za-z0-9_\-]+)")


def check_links(errors):
    links = {}
    for top in ("src", "app", "data"):
        for dirpath, _, names in os.walk(os.path.join(ROOT, top)):
            if "CMakeLists.txt" not in names:
                continue
            path = os.path.join(dirpath, "CMakeLists.txt")
            with open(path, encoding="utf-8") as f:
                text = re.sub(r"#[^\n]*", "", f.read())
            for name in ADD.findall(text):
                links.setdefault(name, set())
            for target, rest in LINK.findall(text):
                words = [w for w in rest.split() if w not in ("PUBLIC", "PRIVATE", "INTERFACE")]
                links.setdefault(target, set()).update(words)
                for w in words:
                    if w.startswith("Qt6::") or "::" in w:
                        if w == "Qt6::Widgets" and not (target.endswith("_ui") or target == "vantiko"):
                            errors.append(f"{os.path.relpath(path, ROOT)}: {target} links Qt6::Widgets")
                        continue
                    if not may_use(target, w):
                        errors.append(f"{os.path.relpath(path, ROOT)}: {target} links {w}, a layer above it")
    # Datrano and transfer may not reach a widget library through another one.
    for program in ("datrano", "transfer"):
        if program not in links:
            continue
        seen, todo = set(), [program]
        while todo:
            t = todo.pop()
            for w in links.get(t, ()):
                if w in seen:
                    continue
                seen.add(w)
                if w == "Qt6::Widgets" or w.endswith("_ui"):
                    errors.append(f"{program} reaches the widget library {w} (through {t})")
                todo.append(w)


# ---------------------------------------------------------------------------------------------
# Rule 4: the program's connection only in forwarders and ui/ folders.

# Where the program's connection is defined and opened.
CONNECTION_HOME = {"src/core/base/database.h", "src/core/base/database.cpp"}
CONNECTION_NAME = re.compile(r"\b(?:DBK|programConnection)\b")
# A routine whose one statement calls the routine of its own name with the program's connection.
FORWARDER = re.compile(
    r"\b(\w+)\s*\([^;{}]*\)\s*(?:const\s*)?\{\s*(?:return\s+)?(?:::)?\1\s*\(\s*"
    r"(?:core::)?programConnection\s*\(\s*\)\s*(?:,[^;{}]*)?\)\s*;\s*\}"
)
COMMENT_OR_STRING = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def blank_out(match):
    """The match as blanks, its line breaks kept, so that line numbers stay right."""
    return re.sub(r"[^\n]", " ", match.group(0))


def check_program_connection(errors):
    for path in source_files("src"):
        rel = os.path.relpath(path, ROOT).replace(os.sep, "/")
        if "/ui/" in "/" + rel or rel in CONNECTION_HOME:
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            text = COMMENT_OR_STRING.sub(blank_out, f.read())
        text = FORWARDER.sub(blank_out, text)
        for m in CONNECTION_NAME.finditer(text):
            line = text.count("\n", 0, m.start()) + 1
            errors.append(f"{rel}:{line}: uses the program's connection {m.group(0)} outside a forwarder;"
                          " pass the connection the code holds")


def main():
    errors = []
    check_widgets(errors)
    check_sqlite(errors)
    check_units(errors)
    check_links(errors)
    check_program_connection(errors)
    for e in errors:
        print("check-layering: " + e, file=sys.stderr)
    if errors:
        return 1
    print("check-layering: no widgets outside ui/, SQLite only in the platform layer, no include circle, "
          "every layer uses only those below it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
