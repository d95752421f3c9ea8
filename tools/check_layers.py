#!/usr/bin/env python3
"""Refuses an include that points up a layer or across to a sibling command.

Each folder of the program is one layer (ARCHITECTURE.md); a file may include headers of its
own folder and of the folders listed for it below, nothing else. Tests, fuzz targets,
benchmarks and tools may include anything. Usage: check_layers.py SOURCE_DIR
"""
import os
import re
import sys

BELOW = {
    "platform": [],
    "nutrients": ["platform"],
    "tui": ["platform"],
    "products": ["nutrients"],
    "ration": ["products"],
    "norms": ["nutrients"],
    "reference": ["nutrients"],
    "completion": ["ration", "norms"],
    "state": ["ration", "norms", "tui"],
    "report": ["norms", "products", "tui"],
    "dialogs": ["report", "state"],
    "commands/analysis": ["dialogs"],
    "commands/completion": ["dialogs", "completion"],
    "commands/database": ["dialogs"],
    "commands/help": ["dialogs", "reference"],
    "commands/parameters": ["dialogs"],
    "commands/ration": ["dialogs"],
    "app": ["commands/analysis", "commands/completion", "commands/database", "commands/help",
            "commands/parameters", "commands/ration"],
}
UNCHECKED = ("tests", "bench", "tools", "data", "doc", "build")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def allowed(layer):
    """The layer itself and everything below it."""
    seen = {layer}
    todo = [layer]
    while todo:
        for lower in BELOW[todo.pop()]:
            if lower not in seen:
                seen.add(lower)
                todo.append(lower)
    return seen


def layer_of(path):
    """The layer a path (relative to the source directory) belongs to, or None."""
    parts = path.split("/")
    if len(parts) >= 3 and "/".join(parts[:2]) in BELOW:
        return "/".join(parts[:2])
    return parts[0] if parts[0] in BELOW else None


def main():
    top = sys.argv[1] if len(sys.argv) > 1 else "."
    problems = []
    for root, dirs, files in os.walk(top):
        rel_root = os.path.relpath(root, top)
        dirs[:] = [d for d in dirs if not d.startswith((".",) + UNCHECKED) or rel_root != "."]
        for name in files:
            if not name.endswith((".h", ".cpp")) or name.endswith(("_test.cpp", "_fuzz.cpp")):
                continue
            path = os.path.normpath(os.path.join(rel_root, name))
            layer = layer_of(path)
            if layer is None:
                continue
            with open(os.path.join(top, path), encoding="utf-8", errors="replace") as source:
                text = source.read()
            permitted = allowed(layer)
            for target in INCLUDE.findall(text):
                target_layer = layer_of(target)
                if target_layer is None and target.split("/")[0] in UNCHECKED:
                    problems.append(f"{path}: includes {target} (not a layer of the program)")
                elif target_layer is not None and target_layer not in permitted:
                    problems.append(f"{path}: {layer} may not include {target}")
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
