#!/usr/bin/env bash
# A header of a precompiled header is written anew as a system update writes it: other content,
# the package's time stamp, older than the precompiled header. The next build succeeds, nothing
# deleted by hand, and the program sees the new content: once with a header of another size
# (which clang refuses), once of the same size (which clang would take stale).
# vorkompiliert.sh SOURCE_DIR
set -euo pipefail
quellen=$1
command -v clang++ >/dev/null || { echo "SKIP: no clang++"; exit 77; }
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
fehler() { echo "FEHLER: $*" >&2; exit 1; }

for neu in 16.25 16.0; do
  rm -rf "$arbeit/include" "$arbeit/bau"
  mkdir -p "$arbeit/include/base"
  cp "$quellen"/src/base/*.h "$arbeit/include/base/"
  kopf=$arbeit/include/base/Twips.h
  grep -q "ProPixel = 15.0;" "$kopf" || fehler "Twips.h no longer holds ProPixel = 15.0"
  CXX=clang++ cmake -S "$quellen/tests/vorkompiliert/projekt" -B "$arbeit/bau" -DKELVOR_QUELLEN="$quellen" \
    -DKOEPFE="$arbeit/include" >/dev/null
  cmake --build "$arbeit/bau" >/dev/null
  [ "$("$arbeit/bau/klein")" = 15 ] || fehler "first build: not 15"
  pch=$(find "$arbeit/bau" -name '*.pch')
  [ -n "$pch" ] || fehler "no precompiled header was made"
  # The update: new content, then the package's time stamp, a day before the precompiled header.
  sed -i "s/ProPixel = 15.0;/ProPixel = $neu;/" "$kopf"
  touch -d "@$(($(stat -c %Y "$pch") - 86400))" "$kopf"
  [ "$kopf" -ot "$pch" ] || fehler "the header is not older than the precompiled header"
  # The source changes too (as any later change of the tree would), so main.cpp is compiled again.
  find "$arbeit/bau" -name 'main.cpp.o' -exec touch -d "@0" {} +
  cmake --build "$arbeit/bau" || fehler "ProPixel = $neu: the build after the update failed"
  ergebnis=$("$arbeit/bau/klein")
  [ "$ergebnis" = "$(printf '%g' "$neu")" ] || fehler "ProPixel = $neu: the program says $ergebnis"
done
echo "OK"
