#!/usr/bin/env python3
"""Fails when a source file includes a header of a folder its CMake library does not depend on.

Each folder's CMakeLists.txt declares its library with parvex_library(NAME DEPS...) and may link
more with target_link_libraries(TARGET ... LIBS...). A file may include headers of its own folder
and of the folders whose libraries its folder's targets link, directly or through them; test files
(*_test.cc, *_for_test.h) may also use what the folder's test program links.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SKIP = {"build", ".git"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
LIBRARY = re.compile(r"parvex_library\(\s*([\w-]+)([^)]*)\)")
LINK = re.compile(r"target_link_libraries\(\s*([\w-]+)([^)]*)\)")
KEYWORDS = {"PRIVATE", "PUBLIC", "INTERFACE"}


def cmake_folders():
    for dirpath, dirnames, filenames in os.walk(ROOT):
        dirnames[:] = [d for d in dirnames if d not in SKIP and not d.startswith("build")]
        if "CMakeLists.txt" in filenames and dirpath != ROOT:
            yield os.path.relpath(dirpath, ROOT)


def words(text):
    return [w for w in re.sub(r"\$\{[^}]*\}", "", text).split() if w not in KEYWORDS]


def read_graph():
    library_folder = {}  # library name -> folder
    deps = {}  # folder -> libraries its targets link
    test_deps = {}  # folder -> libraries its test program links besides
    for folder in cmake_folders():
        text = open(os.path.join(ROOT, folder, "CMakeLists.txt")).read()
        text = re.sub(r"#.*", "", text)
        deps.setdefault(folder, set())
        test_deps.setdefault(folder, set())
        for name, rest in LIBRARY.findall(text):
            library_folder[name] = folder
            deps[folder].update(words(rest))
        for target, rest in LINK.findall(text):
            target_deps = set(words(rest))
            if target.endswith("_tests"):
                test_deps[folder].update(target_deps)
            else:
                deps[folder].update(target_deps)
    return library_folder, deps, test_deps


def closure(start, library_folder, deps):
    seen, todo = set(), list(start)
    while todo:
        lib = todo.pop()
        if lib in seen or lib not in library_folder:
            continue
        seen.add(lib)
        todo.extend(deps.get(library_folder[lib], ()))
    return {library_folder[lib] for lib in seen}


def owning_folder(path, folders):
    best = None
    for folder in folders:
        if path == folder or path.startswith(folder + os.sep):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def main():
    library_folder, deps, test_deps = read_graph()
    folders = sorted(deps)
    faults = []
    for folder in folders:
        allowed = closure(deps[folder], library_folder, deps) | {folder}
        allowed_tests = allowed | closure(test_deps[folder], library_folder, deps)
        for name in sorted(os.listdir(os.path.join(ROOT, folder))):
            if not name.endswith((".cc", ".h")):
                continue
            is_test = name.endswith(("_test.cc", "_for_test.h"))
            text = open(os.path.join(ROOT, folder, name), errors="replace").read()
            for header in INCLUDE.findall(text):
                target = owning_folder(os.path.dirname(header), folders)
                if target is None:
                    continue  # a system or generated header
                if target not in (allowed_tests if is_test else allowed):
                    faults.append(f"{folder}/{name}: includes {header}, but {folder} does not "
                                  f"depend on {target}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) outside the declared dependencies")
        return 1
    print("includes follow the declared library dependencies")
    return 0


if __name__ == "__main__":
    sys.exit(main())
