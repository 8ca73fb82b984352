#!/usr/bin/env bash
# A header is saved while the compiler works (after it has read the header): that build's program
# holds the old value, as it would without the cache. The next build compiles anew and its program
# holds the new value: nothing the cache kept from the first build is taken for the new content.
# bearbeitet.sh SOURCE_DIR
. "$(dirname "$0")/gemeinsam.sh" "$1" clang++
command -v g++ >/dev/null || { echo "SKIP: no g++"; exit 77; }

# Each compiler behind a script of its name, so that ccache takes it for that compiler; after the
# first compile whose line holds the pattern, it saves the header with a new value (the compile
# has read the old one).
mkdir "$arbeit/bin"
for compiler in clang++ g++; do
  command -v $compiler > "$arbeit/bin/echt-$compiler"
  cat > "$arbeit/bin/$compiler" <<ENDE
#!/usr/bin/env bash
"\$(cat "$arbeit/bin/echt-$compiler")" "\$@" || exit
if [[ " \$* " == *"\$(cat "$arbeit/bin/muster")"* ]] && rm "$arbeit/bin/einmal" 2>/dev/null; then
  sed -i "\$(cat "$arbeit/bin/aenderung")" "\$(cat "$arbeit/bin/kopf")"
fi
ENDE
  chmod +x "$arbeit/bin/$compiler"
done

# Compiler, header, the compile it is saved after, the change, the outputs of the first ("-" for a
# failed build) and the next build: a header of the precompiled header, saved while that is made;
# a header only a batched file includes, saved while the batch is compiled. GCC takes a header
# that differs from the one in its precompiled header for another file and reads it once more:
# "redefinition", with or without the cache.
p=$arbeit/projekt
while IFS='|' read -r compiler kopf muster aenderung erste zweite; do
  rm -rf "$p" "$CCACHE_DIR"
  cp -r "$quellen/tests/zwischenspeicher/projekt" "$p"
  echo "$p/$kopf" > "$arbeit/bin/kopf"
  echo "$muster" > "$arbeit/bin/muster"
  echo "$aenderung" > "$arbeit/bin/aenderung"
  touch "$arbeit/bin/einmal"
  CXX=$arbeit/bin/$compiler cmake -S "$p" -B "$p/bau" -DKELVOR_QUELLEN="$quellen" -DMIT_PCH=ON \
    >/dev/null
  if cmake --build "$p/bau" >/dev/null 2>&1; then
    ausgabe=$("$p/bau/klein")
  else
    ausgabe=-
  fi
  [ ! -e "$arbeit/bin/einmal" ] || fehler "$compiler, $kopf: no compile held $muster"
  [ "$ausgabe" = "$erste" ] || fehler "$compiler, $kopf: first build: $ausgabe, $erste expected"
  cmake --build "$p/bau" >/dev/null 2>&1 || fehler "$compiler, $kopf: second build failed"
  ausgabe=$("$p/bau/klein")
  [ "$ausgabe" = "$zweite" ] || fehler "$compiler, $kopf: second build: $ausgabe, $zweite expected"
done <<'ENDE'
clang++|wert.h| -emit-pch |s/Wert = 15;/Wert = 16;/|15 30|16 32
clang++|faktor.h|stapel_0.cpp |s/Faktor = 2;/Faktor = 3;/|15 30|15 45
g++|wert.h| c++-header |s/Wert = 15;/Wert = 16;/|-|16 32
g++|faktor.h|stapel_0.cpp |s/Faktor = 2;/Faktor = 3;/|15 30|15 45
ENDE
echo "OK"
