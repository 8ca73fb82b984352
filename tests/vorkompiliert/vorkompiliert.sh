#!/usr/bin/env bash
# A header of a precompiled header is written anew as a system update writes it: other content,
# the package's time stamp, older than the precompiled header; or it comes back as an older file
# (a snapshot rolled back, a build folder shared with another system), whose change time is older
# too. The next build succeeds, nothing deleted by hand, and the program sees the new content:
# each with a header of another size (which clang refuses) and of the same size (which clang would
# take stale), with clang and with GCC (which takes a stale one without a word).
# vorkompiliert.sh SOURCE_DIR
set -euo pipefail
quellen=$1
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
fehler() { echo "FEHLER: $*" >&2; exit 1; }

# Both compilers before any case runs, so that a skip means that none ran.
for compiler in clang++ g++; do
  command -v "$compiler" >/dev/null || { echo "SKIP: no $compiler"; exit 77; }
done
for compiler in clang++ g++; do
  for art in neu aelter; do
    for neu in 16.25 16.0; do
      fall="$compiler, $art, ProPixel = $neu"
      rm -rf "$arbeit/eins" "$arbeit/zwei" "$arbeit/include" "$arbeit/bau"
      # The build sees its headers through the link include; the older file lies ready in zwei
      # before the first build, so that its change time is older than the precompiled header.
      for ordner in eins zwei; do
        mkdir -p "$arbeit/$ordner/base"
        cp "$quellen"/src/base/*.h "$arbeit/$ordner/base/"
      done
      grep -q "ProPixel = 15.0;" "$arbeit/eins/base/Twips.h" || fehler "Twips.h no longer holds ProPixel = 15.0"
      sed -i "s/ProPixel = 15.0;/ProPixel = $neu;/" "$arbeit/zwei/base/Twips.h"
      touch -r "$arbeit/eins/base/Twips.h" "$arbeit/zwei/base/Twips.h"
      ln -s eins "$arbeit/include"
      kopf=$arbeit/include/base/Twips.h
      CXX=$compiler cmake -S "$quellen/tests/vorkompiliert/projekt" -B "$arbeit/bau" -DKELVOR_QUELLEN="$quellen" \
        -DKOEPFE="$arbeit/include" >/dev/null
      cmake --build "$arbeit/bau" >/dev/null
      [ "$("$arbeit/bau/klein")" = 15 ] || fehler "$fall: first build: not 15"
      pch=$(find "$arbeit/bau" -name 'cmake_pch.hxx.[gp]ch')
      [ -n "$pch" ] || fehler "$fall: no precompiled header was made"
      if [ "$art" = neu ]; then
        # The update: new content, then the package's time stamp, a day before the precompiled header.
        sed -i "s/ProPixel = 15.0;/ProPixel = $neu;/" "$kopf"
        touch -d "@$(($(stat -c %Y "$pch") - 86400))" "$kopf"
      else
        ln -sfn zwei "$arbeit/include"
        [ "$(stat -L -c %Z "$kopf")" -le "$(stat -c %Y "$pch")" ] || fehler "$fall: the older file changed later"
      fi
      [ "$kopf" -ot "$pch" ] || fehler "$fall: the header is not older than the precompiled header"
      # The source changes too (as any later change of the tree would), so main.cpp is compiled again.
      find "$arbeit/bau" -name 'main.cpp.o' -exec touch -d "@0" {} +
      cmake --build "$arbeit/bau" || fehler "$fall: the build after the update failed"
      ergebnis=$("$arbeit/bau/klein")
      [ "$ergebnis" = "$(printf '%g' "$neu")" ] || fehler "$fall: the program says $ergebnis"
      echo "ok: $fall"
    done
  done
done
echo "OK"
