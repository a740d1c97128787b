#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Folder-level include graph of the product code.

Prints one line per edge ("editor -> shell/services  (12)") and fails when
the folders include each other in a circle, when a folder or library that
must stay free of Qt includes a Qt header, or when a window of the link, the
editor or the dialogs is included outside its own folder by any but the
folders that bring those windows together.
Usage: scripts/include-graph.py [TREE]   (default: the tree holding this script)
"""
import os
import re
import sys

PRODUCT = ["image", "shell", "link", "editor", "dialogs", "launcher", "programs", "tools"]
# Folders whose every file is plain C++.
QT_FREE_FOLDERS = ["image", "shell/core", "link", "tools/simulator"]
# Folders holding plain C++ rules beside windows: the sources of these
# libraries (as their CMakeLists.txt lists them) and their headers stay Qt-free.
QT_FREE_LIBRARIES = {"editor": "radio_editor_core", "dialogs": "radio_dialogs_core"}

# The windows of link/, editor/ and dialogs/; only these folders (and each
# window's own) may include them.
WINDOW_HEADERS = re.compile(r"^(editor/ChannelView\.h|editor/MSFlexGrid\.h|dialogs/[^/]*Dlg\.h|link/ui/.*)$")
WINDOW_USERS = ["shell/frame", "programs"]

INCLUDE = re.compile(r'^\s*#\s*include\s+([<"])([^>"]+)[>"]', re.M)


def sources(tree):
    for top in PRODUCT:
        for folder, _, names in os.walk(os.path.join(tree, top)):
            for name in sorted(names):
                if name.endswith((".cpp", ".h")):
                    path = os.path.join(folder, name)
                    yield os.path.relpath(path, tree).replace(os.sep, "/")


def library_sources(tree, folder, library):
    text = open(os.path.join(tree, folder, "CMakeLists.txt"), encoding="utf-8").read()
    match = re.search(r"add_library\(\s*%s\s+STATIC([^)]*)\)" % library, text)
    if not match:
        sys.exit("include-graph: %s/CMakeLists.txt has no library %s" % (folder, library))
    names = [n for n in match.group(1).split() if n.endswith(".cpp")]
    return {folder + "/" + n for n in names} | {folder + "/" + n[:-4] + ".h" for n in names}


def find_cycle(edges):
    """One cycle as a list of folders, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for succ in sorted(edges.get(node, ())):
            if state.get(succ) == "open":
                return stack[stack.index(succ):] + [succ]
            if succ not in state:
                found = visit(succ)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main():
    tree = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    qt_free = set()
    for folder, library in QT_FREE_LIBRARIES.items():
        qt_free |= library_sources(tree, folder, library)

    edges = {}
    problems = []
    for path in sources(tree):
        folder = os.path.dirname(path)
        text = open(os.path.join(tree, path), encoding="utf-8").read()
        plain = path in qt_free or any(folder == f for f in QT_FREE_FOLDERS)
        for kind, target in INCLUDE.findall(text):
            if kind == "<" and plain and re.match(r"Q[A-Za-z]*(/|$)", target):
                problems.append("%s includes the Qt header <%s>" % (path, target))
            if kind != '"' or "/" not in target:
                continue
            if (WINDOW_HEADERS.match(target) and folder not in WINDOW_USERS
                    and os.path.dirname(target) != folder):
                problems.append("%s includes the window header %s" % (path, target))
            if not os.path.exists(os.path.join(tree, target)):
                continue
            to = os.path.dirname(target)
            if to != folder:
                edges.setdefault(folder, {}).setdefault(to, 0)
                edges[folder][to] += 1

    for folder in sorted(edges):
        for to, count in sorted(edges[folder].items()):
            print("%-18s -> %-18s (%d)" % (folder, to, count))

    cycle = find_cycle(edges)
    if cycle:
        problems.append("folders include each other: " + " -> ".join(cycle))
    for problem in problems:
        print("include-graph: " + problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
