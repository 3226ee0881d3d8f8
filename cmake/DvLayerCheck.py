#!/usr/bin/env python3
"""Checks every quoted include of the libraries against their layers.

Usage: DvLayerCheck.py <checkout> <layers file> <groups file>

The layers file has one line per library: target|folder|libraries it uses|libraries
its tests use besides. The groups file lists the top-level folders in build order.
A file belongs to the library whose folder holds it most closely. An include must
name an existing file by its path from the checkout's root; that file must belong to
the same library or to one the including library reaches through its dependencies
(tests: through their test dependencies too); and a header inside an "internal"
folder may be included only from the group that holds it. Exits 1 with one line per
offending include.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def main():
    root, layers_file, groups_file = sys.argv[1:4]
    libs = {}
    for line in open(layers_file, encoding="utf-8"):
        line = line.strip()
        if not line:
            continue
        target, folder, deps, test_deps = (line.split("|") + ["", "", ""])[:4]
        libs[target] = (folder, [d for d in deps.split(",") if d], [d for d in test_deps.split(",") if d])
    groups = [g.strip() for g in open(groups_file, encoding="utf-8") if g.strip()]

    def reach(starts):
        seen = set()
        todo = list(starts)
        while todo:
            t = todo.pop()
            if t in seen or t not in libs:
                continue
            seen.add(t)
            todo.extend(libs[t][1])
        return seen

    folders = sorted(((f, t) for t, (f, _, _) in libs.items()), key=lambda x: -len(x[0]))

    def owner(path):
        for folder, target in folders:
            if path == folder or path.startswith(folder + "/"):
                return target
        return None

    def group(path):
        best = None
        for g in groups:
            if path.startswith(g + "/") and (best is None or len(g) > len(best)):
                best = g
        return best

    errors = []
    for g in groups:
        base = os.path.join(root, g)
        if not os.path.isdir(base):
            continue
        for dirpath, _, names in os.walk(base):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp", ".inc", ".c")):
                    continue
                rel = os.path.relpath(os.path.join(dirpath, name), root)
                own = owner(rel)
                if own is None:
                    errors.append(f"{rel}: belongs to no library (add it to a library's folder)")
                    continue
                is_test = name.endswith("_test.cpp") or "TestSupport" in name
                allowed = reach([own] + (libs[own][2] if is_test else []))
                text = open(os.path.join(root, rel), encoding="utf-8", errors="replace").read()
                for m in INCLUDE.finditer(text):
                    inc = m.group(1)
                    line_no = text.count("\n", 0, m.start()) + 1
                    if not os.path.isfile(os.path.join(root, inc)):
                        errors.append(f"{rel}:{line_no}: \"{inc}\" is not a path from the checkout's root")
                        continue
                    target = owner(inc)
                    if target is None:
                        errors.append(f"{rel}:{line_no}: \"{inc}\" belongs to no library")
                    elif target not in allowed:
                        errors.append(f"{rel}:{line_no}: \"{inc}\" is in {target}, which {own} does not use "
                                      f"(an include may only point down the layers)")
                    elif "/internal/" in "/" + inc and group(inc) != group(rel):
                        errors.append(f"{rel}:{line_no}: \"{inc}\" is internal to {group(inc)}")
    if errors:
        sys.stderr.write("layer check failed:\n" + "\n".join("  " + e for e in errors) + "\n")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
