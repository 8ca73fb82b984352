#!/usr/bin/env bash
# The compiler cache across checkouts of awkward paths: one whose path holds a blank, "$" and
# brackets, and a second reached through a link, whose real path begins with the first one's. The
# first builds; the second takes every compile from the cache but its precompiled header's own; a
# build with nothing changed compiles nothing; a header changed in one clone is compiled anew there.
# pfade.sh SOURCE_DIR COMPILER
. "$(dirname "$0")/gemeinsam.sh"

erster="$arbeit/k lon\$x[1]"
mkdir "${erster}b"
ln -s "${erster}b" "$arbeit/verweis"
zweiter=$arbeit/verweis/zwei
cp -r "$quellen/tests/zwischenspeicher/projekt" "$erster"
cp -r "$quellen/tests/zwischenspeicher/projekt" "$zweiter"

read -r treffer fehl < <(baue "$erster")
[ "$treffer" = 0 ] || fehler "first build: $treffer hits in an empty cache"
[ "$("$erster/bau/klein")" = "15 30" ] || fehler "first build: wrong output"
find "$erster/bau" -name 'cmake_pch.hxx.[gp]ch' | grep -q . || fehler "no precompiled header was made"

zweiter_klon "$zweiter"

for klon in "$erster" "$zweiter"; do
  if cmake --build "$klon/bau" | grep 'Building'; then
    fehler "$klon: a build with nothing changed compiled the above"
  fi
done
# Headers changed in the second clone, the first one's left as it is: the second depends on its
# own files, not on the first one's. faktor.h is no header of the precompiled header, wert.h is.
# aendere CLONE HEADER OLD NEW OUTPUT: the header changed, the build's program prints OUTPUT.
aendere() {
  sed -i "s/$3/$4/" "$1/$2"
  cmake --build "$1/bau" >/dev/null || fehler "$1: build after a change of $2 failed"
  ausgabe=$("$1/bau/klein")
  [ "$ausgabe" = "$5" ] || fehler "$1: after the change of $2: $ausgabe, $5 expected"
}
for klon in "$zweiter" "$erster"; do
  aendere "$klon" faktor.h "Faktor = 2;" "Faktor = 3;" "15 45"
  aendere "$klon" wert.h "Wert = 15;" "Wert = 16;" "16 48"
done
echo "OK"
