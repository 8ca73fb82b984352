#!/usr/bin/env python3
"""Checks that every file of a batched (unity) build also compiles alone.

A batch includes its files one after the other, so a file may use a header or a name that only an
earlier file of its batch brought in, and then fails to compile with -DCMAKE_UNITY_BUILD=OFF. This
takes the batches' commands from the build folder's compile_commands.json and runs each batched
file through the compiler alone with the same options, parsing and checking only
(-fsyntax-only). A file compiled outside the batches with a precompiled header is checked too.

    einzeln_pruefen.py BUILD_FOLDER [JOBS] [--seit REVISION]

All of them take minutes; with --seit only the files changed since the common ancestor of the
revision and the checkout (committed or not; on the revision itself, since its last commit's
first parent), and those that include a changed header, directly or
through other headers. A revision no local branch names is taken from origin (a fresh clone of
another branch has main as origin/main). Without git or that revision, all files.

Each file is compiled without the precompiled header its batch uses: that header brings its
headers into every file, so a file (or a header it includes) that lacks an include of its own
would compile only with it.

Prints each file that does not compile alone or draws a diagnostic, with the compiler's words;
exits with 1 then.
"""
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

BATCH = re.compile(r"/Stapel/[^/]+/stapel_\d+\.cpp$")
INCLUDE = re.compile(r'^#include "(.+)"$', re.MULTILINE)


def without_pch(args):
    """The options without those that bring in a precompiled header: clang's "-Xclang -include-pch
    -Xclang FILE" and "-Xclang -include -Xclang HEADER", GCC's "-include HEADER" of the
    precompiled header (its .gch is found beside it)."""
    kept = []
    i = 0
    while i < len(args):
        if args[i] == "-Xclang" and i + 3 < len(args) and args[i + 1] in ("-include-pch", "-include"):
            i += 4
        elif args[i] in ("-include-pch", "-include") and i + 1 < len(args) \
                and (args[i] == "-include-pch" or os.path.basename(args[i + 1]) == "cmake_pch.hxx"):
            i += 2
        elif args[i] == "-Winvalid-pch":
            i += 1
        else:
            kept.append(args[i])
            i += 1
    return kept


def alone(entry, build):
    """The commands that compile each file of a batch alone, or a source file outside the batches
    without its precompiled header (not what the build folder generates), checking only."""
    args = shlex.split(entry["command"])
    out = args.index("-o")
    del args[out:out + 2]
    kept = without_pch(args)
    batch = kept.index(entry["file"])
    if BATCH.search(entry["file"]):
        with open(entry["file"], encoding="utf-8") as f:
            # A batch names its files relative to its real place (cmake/Stapel.cmake).
            files = [os.path.realpath(os.path.join(os.path.dirname(entry["file"]), source))
                     for source in INCLUDE.findall(f.read())]
    elif kept != args and not os.path.realpath(entry["file"]).startswith(os.path.realpath(build) + os.sep):
        files = [os.path.realpath(entry["file"])]
    else:
        files = []
    for source in files:
        command = list(kept)
        command[batch] = source
        command = [a for a in command if a != "-c"] + ["-fsyntax-only"]
        yield source, entry["directory"], command


def changed_since(revision, root):
    """The files changed since the common ancestor with the revision, relative to the root; None
    when git does not know it."""
    def git(*args):
        r = subprocess.run(["git", "-C", root, *args], capture_output=True, text=True)
        return r.stdout.split() if r.returncode == 0 else None
    # In a clone the revision may be known only as the remote's branch (origin/main).
    base = git("merge-base", revision, "HEAD") or git("merge-base", "origin/" + revision, "HEAD")
    if not base:
        return None
    if base == git("rev-parse", "HEAD"):
        # The checkout is the revision itself: what its last commit (a merge, say) brought in.
        base = git("rev-parse", "HEAD^")
        if not base:
            return None
    return set(git("diff", "--name-only", base[0], "--") or [])


def affected(changed, root):
    """The changed files and every file that includes a changed header, directly or not."""
    includes = {}
    for folder in ("src", "tests", "bench"):
        for top, _, names in os.walk(os.path.join(root, folder)):
            for name in names:
                if name.endswith((".h", ".cpp")):
                    path = os.path.join(top, name)
                    with open(path, encoding="utf-8") as f:
                        includes[os.path.relpath(path, root)] = set(INCLUDE.findall(f.read()))
    hit = set(changed)
    while True:
        headers = {h for h in hit if h.endswith(".h")}
        more = {path for path, used in includes.items() if path not in hit
                and any(h.endswith("/" + u) or h == u for h in headers for u in used)}
        if not more:
            return hit
        hit |= more


def check(job):
    source, folder, command = job
    result = subprocess.run(command, cwd=folder, capture_output=True, text=True)
    return source, result.returncode, result.stderr


def main():
    args = sys.argv[1:]
    revision = None
    if "--seit" in args:
        i = args.index("--seit")
        revision = args[i + 1]
        del args[i:i + 2]
    if len(args) not in (1, 2):
        sys.exit(__doc__)
    build = args[0]
    jobs = int(args[1]) if len(args) == 2 else 1
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    work = [job for e in entries for job in alone(e, build)]
    if not work:
        sys.exit(f"{build}: no batched files and no precompiled header (such a build needs no check)")
    root = os.path.dirname(os.path.dirname(os.path.realpath(__file__)))
    changed = changed_since(revision, root) if revision else None
    if changed is not None:
        hit = affected(changed, root)
        work = [job for job in work if os.path.relpath(job[0], root) in hit]
        print(f"{len(work)} files changed since {revision} or include a changed header")
    failed = 0
    with ThreadPoolExecutor(jobs) as pool:
        for source, code, diagnostics in pool.map(check, work):
            if code or diagnostics.strip():
                failed += 1
                print(f"{source}: does not compile alone\n{diagnostics}", flush=True)
    print(f"{len(work)} files compiled alone, {failed} with errors or warnings")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
