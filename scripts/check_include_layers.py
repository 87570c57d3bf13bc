#!/usr/bin/env python3
"""Fails when a product folder includes a folder of a higher layer, or when folders include each
other in a cycle. Every `#include "..."` of the product packages is read; tests are not product.

usage: check_include_layers.py [--graph] <source root>
  --graph  also prints every folder edge, the two-way pairs and the cycles (for reviews).
"""
import os
import re
import sys

# Layers, lowest first. A folder may include folders of its own layer and of lower layers, never of
# a higher one, and folders never include each other in a cycle. A name ending in "/**" is a whole
# package, every folder inside it included, and counts as one folder (its inner layout is its own);
# any other name is exactly one folder. A folder listed nowhere fails the check, so a new or renamed
# folder is placed here on purpose.
LAYERS = [
    ("shared", [
        "shared/**"]),
    ("domain and core client", [
        "domain/**",
        "tessel_singbox_client/**"]),
    ("data, billing, chat, VPN", [
        "data/**",
        "feature_billing/**",
        "jivosdk_plugin/**",
        "universal_app_tervane/vpn/core",
        "universal_app_tervane/vpn/singbox",
        "universal_app_tervane/vpn/traffic"]),
    ("app foundations", [
        "universal_app_tervane/app",          # start-up sequence, error hooks, crash reports
        "universal_app_tervane/app/accessibility",  # what screen readers read of our own controls
        "universal_app_tervane/app/design",   # fonts and the design system's palette
        "universal_app_tervane/app/images",   # image loading and the network SVG cache
        "universal_app_tervane/app/network",  # the request handler every service reports through
        "universal_app_tervane/assets",
        "universal_app_tervane/paths",        # each area's route paths, named for the stores that navigate
        "universal_app_tervane/resources",
        "universal_app_tervane/router"]),     # the router the navigation service drives
    ("app logic", [
        "universal_app_tervane/app/debug",
        "universal_app_tervane/app/logic/auth",
        "universal_app_tervane/app/logic/billing",
        "universal_app_tervane/app/logic/connect_tab_format",
        "universal_app_tervane/app/logic/debug",
        "universal_app_tervane/app/logic/directory",
        "universal_app_tervane/app/logic/locale",
        "universal_app_tervane/app/logic/main",
        "universal_app_tervane/app/logic/orders",
        "universal_app_tervane/app/logic/proxy",
        "universal_app_tervane/app/logic/session",
        "universal_app_tervane/app/logic/session_end",
        "universal_app_tervane/app/logic/settings",
        "universal_app_tervane/app/logic/splash",
        "universal_app_tervane/app/logic/tickets",
        "universal_app_tervane/app/navigation"]),
    ("shells and QML glue", [
        "universal_app_tervane/app/shell",
        "universal_app_tervane/qml",
        "universal_app_tervane/qml/auth",
        "universal_app_tervane/qml/billing",
        "universal_app_tervane/qml/controls",
        "universal_app_tervane/qml/proxy",
        "universal_app_tervane/qml/settings",
        "universal_app_tervane/qml/shell",
        "universal_app_tervane/qml/shop",
        "universal_app_tervane/qml/splash",
        "universal_app_tervane/qml/support"]),
    ("areas", [
        "universal_app_tervane/areas"]),      # each area's routes, screens, stores and providers
    ("composition root", [
        "universal_app_tervane/di",
        "universal_app_tervane"]),            # main() and the program's start
]

PACKAGES = ["shared", "domain", "data", "tessel_singbox_client", "feature_billing",
            "jivosdk_plugin", "universal_app_tervane"]
# The app package's headers are also included by their path inside it ("app/...", "vpn/...").
INCLUDE_ROOTS = ["", "universal_app_tervane"]
NOT_PRODUCT = {"tests", "devtests"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def place_of(folder):
    """(layer rank, the unit the folder counts as), or None for a folder in no layer."""
    for rank, (_, names) in enumerate(LAYERS):
        for name in names:
            if name.endswith("/**"):
                package = name[:-3]
                if folder == package or folder.startswith(package + "/"):
                    return rank, package
            elif folder == name:
                return rank, folder
    return None


def layer_of(folder):
    place = place_of(folder)
    return None if place is None else place[0]


def unit_of(folder):
    place = place_of(folder)
    return folder if place is None else place[1]


def product_files(root):
    for package in PACKAGES:
        for folder, subfolders, files in os.walk(os.path.join(root, package)):
            subfolders[:] = sorted(s for s in subfolders if s not in NOT_PRODUCT)
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(folder, name), root)


def resolve(root, including_file, target):
    candidates = [os.path.join(os.path.dirname(including_file), target)]
    candidates += [os.path.join(prefix, target) for prefix in INCLUDE_ROOTS]
    for candidate in candidates:
        candidate = os.path.normpath(candidate)
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None  # generated (moc, build settings) or a library's header


def folder_edges(root):
    """{(from unit, to unit): [(file, included path), ...]} for includes across folders."""
    edges = {}
    for path in product_files(root):
        with open(os.path.join(root, path), encoding="utf-8") as source:
            text = source.read()
        for target in INCLUDE.findall(text):
            resolved = resolve(root, path, target)
            if resolved is None:
                continue
            here, there = unit_of(os.path.dirname(path)), unit_of(os.path.dirname(resolved))
            if here != there:
                edges.setdefault((here, there), []).append((path, target))
    return edges


def cycles(edges):
    """Strongly connected groups of two or more folders (Tarjan)."""
    graph = {}
    for a, b in edges:
        graph.setdefault(a, []).append(b)
        graph.setdefault(b, [])
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph[node]):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    sys.setrecursionlimit(10000)
    for node in sorted(graph):
        if node not in index:
            visit(node)
    return groups


def main(argv):
    show_graph = "--graph" in argv
    args = [a for a in argv if a != "--graph"]
    if len(args) != 1:
        print(__doc__)
        return 2
    root = args[0]
    edges = folder_edges(root)
    failures = []

    folders = sorted({f for edge in edges for f in edge} |
                     {os.path.dirname(p) for p in product_files(root)})
    for folder in folders:
        if layer_of(folder) is None:
            failures.append(f"folder {folder} is in no layer: add it to LAYERS in {__file__}")

    for (here, there), includes in sorted(edges.items()):
        low, high = layer_of(here), layer_of(there)
        if low is not None and high is not None and high > low:
            for path, target in includes:
                failures.append(f'{path}: #include "{target}" reaches up from layer '
                                f'"{LAYERS[low][0]}" to layer "{LAYERS[high][0]}"')

    groups = cycles(edges)
    for group in groups:
        members = set(group)
        inside = [(a, b) for (a, b) in sorted(edges) if a in members and b in members]
        lines = [f"  {a} -> {b}: {edges[(a, b)][0][0]} includes \"{edges[(a, b)][0][1]}\""
                 for a, b in inside]
        failures.append(f"include cycle between {len(group)} folders:\n" + "\n".join(lines))

    if show_graph:
        pairs = sorted((a, b) for (a, b) in edges if a < b and (b, a) in edges)
        sizes = ", ".join(str(len(g)) for g in groups)
        print(f"{len(edges)} folder edges, {len(pairs)} two-way pairs, {len(groups)} cycles"
              + (f" (of {sizes} folders)" if groups else ""))
        for a, b in pairs:
            print(f"  two-way: {a} <-> {b}")
        for group in groups:
            print("  cycle: " + ", ".join(group))

    for failure in failures:
        print(failure)
    if failures:
        print(f"{len(failures)} include layer problem(s)")
        return 1
    print(f"include layers: {len(edges)} folder edges, no include upwards and no cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
