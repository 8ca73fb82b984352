#!/usr/bin/env bash
# The compiler cache serves a second clone: the same small program, built the tree's way (batches,
# a precompiled header), in two folders of other paths with one cache. The second build
# takes every compile from the cache but the precompiled header's own; later changes there are
# compiled with its own precompiled header, and nothing stale is taken from the cache.
# klon.sh SOURCE_DIR COMPILER
. "$(dirname "$0")/gemeinsam.sh"

cp -r "$quellen/tests/zwischenspeicher/projekt" "$arbeit/erster"
cp -r "$quellen/tests/zwischenspeicher/projekt" "$arbeit/zweiter-klon-anderswo"
read -r treffer fehl < <(baue "$arbeit/erster")
[ "$treffer" = 0 ] || fehler "first build: $treffer hits in an empty cache"
[ "$("$arbeit/erster/bau/klein")" = "15 30" ] || fehler "first build: wrong output"
# The batch and the precompiled header must exist, or this shows nothing.
find "$arbeit/erster/bau" -name 'stapel_0.cpp' | grep -q . || fehler "no batch was made"
find "$arbeit/erster/bau" -name 'cmake_pch.hxx.[gp]ch' | grep -q . || fehler "no precompiled header was made"

zweiter_klon "$arbeit/zweiter-klon-anderswo"

# The first clone gone, a changed file compiles with the second clone's own precompiled header
# (one taken from the first would name the first's files).
rm -rf "$arbeit/erster"
sed -i 's/%d %d/%d-%d/' "$arbeit/zweiter-klon-anderswo/main.cpp"
cmake --build "$arbeit/zweiter-klon-anderswo/bau" >/dev/null || fehler "second clone: build after a change failed"
[ "$("$arbeit/zweiter-klon-anderswo/bau/klein")" = "15-30" ] || fehler "after the change of main.cpp: wrong output"
# A new value in a header of the precompiled header: compiled anew, never the old objects.
sed -i 's/Wert = 15;/Wert = 16;/' "$arbeit/zweiter-klon-anderswo/wert.h"
cmake --build "$arbeit/zweiter-klon-anderswo/bau" >/dev/null
ausgabe=$("$arbeit/zweiter-klon-anderswo/bau/klein")
[ "$ausgabe" = "16-32" ] || fehler "after the change of wert.h: $ausgabe"
# The precompiled header made anew by a build without the cache (the build folder configured while
# ccache was not installed), its checksum left as it was; with the cache back, a file that uses it
# is compiled anew, never taken from the cache for the header's old content.
klon=$arbeit/zweiter-klon-anderswo
cmake -S "$klon" -B "$klon/bau" -DCCACHE_PROGRAM= >/dev/null
sed -i 's/Wert = 16;/Wert = 17;/' "$klon/wert.h"
cmake --build "$klon/bau" >/dev/null || fehler "second clone: build without the cache failed"
cmake -S "$klon" -B "$klon/bau" -DCCACHE_PROGRAM="$(command -v ccache)" >/dev/null
touch "$klon/main.cpp"
cmake --build "$klon/bau" >/dev/null || fehler "second clone: build with the cache back failed"
ausgabe=$("$klon/bau/klein")
[ "$ausgabe" = "17-34" ] || fehler "after a build without the cache: $ausgabe"
echo "OK"
