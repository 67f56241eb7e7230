#!/usr/bin/env python3
"""Checks which folders each of Pelmora's folders includes.

    scripts/check-includes.py [SOURCE_ROOT]

Exits 1 and lists every include that breaks the rules below, 0 when none
does. The rules keep the core testable without a window and the components
usable without it, and allow only the edges the tree has: `calc/` includes
nothing of Qt and nothing of another folder; `pane/`, `print/`, `export/`
and `chart/` include `calc/` and nothing of `app/` or of each other, but for
`pane/`, which prints through `print/`; `app/` includes them all. `chart/`
reads schedules as figures, never through the window's fields, so nothing it
includes may bring in `calc/fields.h`, directly or through another header.
"""
import os
import re
import sys

# The one table of the rules: for each folder, the other folders it may
# include, whether it may include Qt, and the files it may not reach even
# through another header.
RULES = {
    "calc": {"folders": set(), "qt": False, "never": set()},
    "pane": {"folders": {"calc", "print"}, "qt": True, "never": set()},
    "print": {"folders": {"calc"}, "qt": True, "never": set()},
    "export": {"folders": {"calc"}, "qt": True, "never": set()},
    "chart": {"folders": {"calc"}, "qt": True, "never": {"calc/fields.h"}},
    "app": {"folders": {"calc", "pane", "print", "export", "chart"}, "qt": True, "never": set()},
}

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# Qt's headers: <QString>, <QtCore/QString> and the lower-case <qglobal.h>
# kind. GCC's <quadmath.h> is the one other "q…" header a C++ build may meet.
QT_HEADER = re.compile(r"^(Qt\w*/|Q[A-Z]\w*$|q\w+\.h$)")
NOT_QT = {"quadmath.h"}


def includes_of(root, path):
    """(line number, delimiter, name) of each #include in a file."""
    found = []
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if match:
                found.append((number, match.group(1), match.group(2)))
    return found


def resolve(root, including, delimiter, name):
    """The tree's own file an include names (relative to the tree), or None."""
    candidates = []
    if delimiter == '"':
        candidates.append(os.path.join(os.path.dirname(including), name))
    candidates.append(name)
    for candidate in candidates:
        candidate = os.path.normpath(candidate)
        if not candidate.startswith("..") and os.path.isfile(os.path.join(root, candidate)):
            return candidate.replace(os.sep, "/")
    return None


def folder_of(path):
    return path.split("/", 1)[0]


def sources(root):
    for folder in sorted(RULES):
        directory = os.path.join(root, folder)
        for base, _, names in os.walk(directory):
            for name in sorted(names):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(base, name), root).replace(os.sep, "/")


def reached_from(root, start, graph):
    """Every tree file `start` includes, directly or not, each with the chain that reaches it."""
    chains = {start: [start]}
    waiting = [start]
    while waiting:
        current = waiting.pop()
        for _, delimiter, name in graph(current):
            target = resolve(root, current, delimiter, name)
            if target and target not in chains:
                chains[target] = chains[current] + [target]
                waiting.append(target)
    return chains


def violations(root):
    cache = {}

    def graph(path):
        if path not in cache:
            cache[path] = includes_of(root, path)
        return cache[path]

    found = []
    for path in sources(root):
        rule = RULES[folder_of(path)]
        for number, delimiter, name in graph(path):
            target = resolve(root, path, delimiter, name)
            closing = ">" if delimiter == "<" else '"'
            where = f"{path}:{number}: #include {delimiter}{name}{closing}"
            if target:
                other = folder_of(target)
                if other != folder_of(path) and other in RULES and other not in rule["folders"]:
                    found.append(f"{where}: {folder_of(path)}/ may not include {other}/")
            elif delimiter == "<" and not rule["qt"] and QT_HEADER.match(name) and name not in NOT_QT:
                found.append(f"{where}: {folder_of(path)}/ may not include Qt")
        if rule["never"]:
            chains = reached_from(root, path, graph)
            for forbidden in sorted(rule["never"] & chains.keys()):
                found.append(f"{path}: reaches {forbidden} through {' -> '.join(chains[forbidden])}")
    return found


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    found = violations(root)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) break the folders' rules (scripts/check-includes.py)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
