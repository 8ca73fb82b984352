#!/usr/bin/env bash
# scripts/einzeln_pruefen.py on a file whose header lacks an include that the precompiled header
# brings: the build compiles, the guard names the file; with the include in place it passes. The
# file in a batch and compiled outside the batches, each with clang's and GCC's form of the
# precompiled header.
# einzeln.sh SOURCE_DIR PYTHON
set -euo pipefail
quellen=$1
python=$2
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
fehler() { echo "FEHLER: $*" >&2; [ ! -f "$arbeit/aus" ] || cat "$arbeit/aus" >&2; exit 1; }

mkdir -p "$arbeit/src" "$arbeit/pch" "$arbeit/bau/Stapel/a"
printf '#include <memory>\n#include <vector>\n' >"$arbeit/pch/cmake_pch.hxx"
printf '#include "a.h"\n\nbool leer(const A& a)\n{\n    return !a.werte || a.werte->empty();\n}\n' >"$arbeit/src/a.cpp"
printf '#include "../../../src/a.cpp"\n' >"$arbeit/bau/Stapel/a/stapel_0.cpp"
stapel=$arbeit/bau/Stapel/a/stapel_0.cpp

# Both compilers before any case runs, so that a skip means that none ran.
for compiler in clang++ g++; do
  command -v "$compiler" >/dev/null || { echo "SKIP: no $compiler"; exit 77; }
done
for compiler in clang++ g++; do
  rm -f "$arbeit"/pch/cmake_pch.hxx.*
  if [ "$compiler" = clang++ ]; then
    "$compiler" -std=c++20 -x c++-header "$arbeit/pch/cmake_pch.hxx" -o "$arbeit/pch/cmake_pch.hxx.pch"
    vorkompiliert="-Winvalid-pch -Xclang -include-pch -Xclang $arbeit/pch/cmake_pch.hxx.pch -Xclang -include -Xclang $arbeit/pch/cmake_pch.hxx"
  else
    "$compiler" -std=c++20 -x c++-header "$arbeit/pch/cmake_pch.hxx" -o "$arbeit/pch/cmake_pch.hxx.gch"
    vorkompiliert="-Winvalid-pch -include $arbeit/pch/cmake_pch.hxx"
  fi
  for datei in "$stapel" "$arbeit/src/a.cpp"; do
    befehl="$compiler -std=c++20 -Wall -Wextra -I$arbeit/src $vorkompiliert -o a.o -c $datei"
    printf '[{"directory": "%s", "command": "%s", "file": "%s"}]\n' "$arbeit/bau" "$befehl" "$datei" \
      >"$arbeit/bau/compile_commands.json"
    # name|the header's includes|exit of the guard
    for fall in "complete|#include <memory>\n#include <vector>|0" "lacks <vector>|#include <memory>|1"; do
      IFS='|' read -r name koepfe code <<<"$fall"
      name="$name, $(basename "$datei")"
      printf "#pragma once\n$koepfe\n\nstruct A {\n    std::unique_ptr<std::vector<int>> werte;\n};\n" >"$arbeit/src/a.h"
      # The build compiles: the precompiled header brings what the header lacks.
      (cd "$arbeit/bau" && $befehl) || fehler "$compiler, $name: the build does not compile"
      ergebnis=0
      "$python" "$quellen/scripts/einzeln_pruefen.py" "$arbeit/bau" >"$arbeit/aus" 2>&1 || ergebnis=$?
      [ "$ergebnis" = "$code" ] || fehler "$compiler, $name: the guard exits with $ergebnis, not $code"
      if [ "$code" = 1 ]; then
        grep -q "$arbeit/src/a.cpp: does not compile alone" "$arbeit/aus" || fehler "$compiler, $name: a.cpp not named"
      fi
      echo "ok: $compiler, $name"
    done
  done
done
