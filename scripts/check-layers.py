#!/usr/bin/env python3
"""Prints the include graph between the folders of src/ and resources/, one layer per
line from the bottom up, and fails (exit 1) on:
  - an include cycle between two or more folders;
  - a Qt include (<QWidget>, <QtCore/...>) in a folder that must build without Qt;
  - a folder that must build without Qt including from a folder that may use Qt.
A folder must build without Qt when its CMakeLists.txt declares a tw_library without QT,
or when it is a header-only folder named in HEADER_ONLY_QT_FREE.

Usage: scripts/check-layers.py [checkout]   (default: the checkout this script is in)
"""
import os
import re
import sys

SOURCE_ROOTS = ("src", "resources")
SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
# Folders of headers only, with no CMakeLists.txt of their own to say so.
HEADER_ONLY_QT_FREE = {"platform/base"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r"^Qt?[A-Z][A-Za-z0-9]*(/|$)|^Qt[A-Za-z]+/")
LIBRARY = re.compile(r"\btw_library\(\s*(\w+)([^)]*)\)", re.S)


def folder_of(relative_path):
    """The graph node of a file: its folder relative to src/ (resources/ keeps its name)."""
    folder = os.path.dirname(relative_path)
    return folder[len("src/"):] if folder.startswith("src/") else folder


def collect_sources(checkout):
    files = []
    for root in SOURCE_ROOTS:
        for directory, _, names in os.walk(os.path.join(checkout, root)):
            for name in names:
                if name.endswith(SUFFIXES):
                    files.append(os.path.relpath(os.path.join(directory, name), checkout))
    return sorted(files)


def qt_free_folders(checkout):
    folders = set(HEADER_ONLY_QT_FREE)
    for root in SOURCE_ROOTS:
        for directory, _, names in os.walk(os.path.join(checkout, root)):
            if "CMakeLists.txt" not in names:
                continue
            with open(os.path.join(directory, "CMakeLists.txt"), encoding="utf-8") as cmake:
                libraries = LIBRARY.findall(cmake.read())
            if libraries and all(not re.search(r"^\s*QT\b", rest) for _, rest in libraries):
                folders.add(folder_of(os.path.relpath(os.path.join(directory, "x"), checkout)))
    return folders


def resolve(include, including_file, known):
    """The checkout-relative file an include names, if it is one of ours."""
    for candidate in (
        os.path.normpath(os.path.join(os.path.dirname(including_file), include)),
        os.path.normpath(os.path.join("src", include)),
        os.path.normpath(include),
    ):
        if candidate in known:
            return candidate
    return None


def read_graph(checkout, files):
    known = set(files)
    edges = {folder_of(f): set() for f in files}
    qt_includes = []
    includes_by_edge = {}
    for path in files:
        source = folder_of(path)
        with open(os.path.join(checkout, path), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                bracket, include = match.groups()
                if bracket == "<" and QT_HEADER.match(include):
                    qt_includes.append((source, f"{path}:{number}: #include <{include}>"))
                    continue
                target = resolve(include, path, known)
                if target is None or folder_of(target) == source:
                    continue
                edges[source].add(folder_of(target))
                includes_by_edge.setdefault((source, folder_of(target)), f"{path}:{number}")
    return edges, qt_includes, includes_by_edge


def strongly_connected(edges):
    """Tarjan's components, each a sorted list of folders."""
    index, low, stack, on_stack, components = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for target in sorted(edges.get(node, ())):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            components.append(sorted(component))

    sys.setrecursionlimit(10000)
    for node in sorted(edges):
        if node not in index:
            visit(node)
    return components


def layers(edges, components):
    """Each component's layer: one above the highest layer it includes from."""
    component_of = {member: tuple(c) for c in components for member in c}
    level = {}

    def level_of(component):
        if component not in level:
            level[component] = 0  # a guard; components form no cycle among themselves
            below = {component_of[t] for m in component for t in edges[m]} - {component}
            level[component] = 1 + max((level_of(b) for b in below), default=-1)
        return level[component]

    for component in map(tuple, components):
        level_of(component)
    return level, component_of


def main():
    checkout = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    files = collect_sources(checkout)
    edges, qt_includes, includes_by_edge = read_graph(checkout, files)
    qt_free = qt_free_folders(checkout)
    components = strongly_connected(edges)
    level, component_of = layers(edges, components)

    print("Folder include graph, bottom layer first (* builds without Qt):")
    for depth in range(max(level.values(), default=-1) + 1):
        for component in sorted(c for c in level if level[c] == depth):
            name = " <-> ".join(f"{m}*" if m in qt_free else m for m in component)
            below = sorted({t for m in component for t in edges[m]} - set(component))
            print(f"  {depth:2}  {name}" + (f"  ->  {', '.join(below)}" if below else ""))

    problems = []
    for component in components:
        if len(component) > 1:
            inside = [f"{includes_by_edge[(a, b)]} ({a} -> {b})"
                      for a in component for b in sorted(edges[a]) if b in component]
            problems.append("folder cycle: " + " <-> ".join(component) + "\n      " + "\n      ".join(inside))
    for folder, where in qt_includes:
        if folder in qt_free:
            problems.append(f"Qt include in a folder that builds without Qt: {where}")
    for (source, target), where in sorted(includes_by_edge.items()):
        if source in qt_free and target not in qt_free:
            problems.append(f"{source} builds without Qt but includes from {target}: {where}")

    for problem in problems:
        print(problem)
    print(f"check-layers: {len(edges)} folders, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
