#!/usr/bin/env bash
# A header is saved while the compiler works (after it has read the header): that build's program
# holds the old value, as it would without the cache. The next build compiles anew and its program
# holds the new value: nothing the cache kept from the first build is taken for the new content.
# bearbeitet.sh SOURCE_DIR
. "$(dirname "$0")/gemeinsam.sh" "$1" clang++

# The compiler, named so that ccache takes it for clang; after the first compile whose line holds
# the pattern, it saves the header with a new value (the compile has read the old one).
mkdir "$arbeit/bin"
command -v clang++ > "$arbeit/bin/echt"
cat > "$arbeit/bin/clang++" <<ENDE
#!/usr/bin/env bash
"\$(cat "$arbeit/bin/echt")" "\$@" || exit
if [[ " \$* " == *"\$(cat "$arbeit/bin/muster")"* ]] && rm "$arbeit/bin/einmal" 2>/dev/null; then
  sed -i "\$(cat "$arbeit/bin/aenderung")" "\$(cat "$arbeit/bin/kopf")"
fi
ENDE
chmod +x "$arbeit/bin/clang++"

# Header, the compile it is saved after, the change, the outputs of the first and the next build:
# a header of the precompiled header, saved while that is made; a header only a batched file
# includes, saved while the batch is compiled.
p=$arbeit/projekt
while IFS='|' read -r kopf muster aenderung erste zweite; do
  rm -rf "$p" "$CCACHE_DIR"
  cp -r "$quellen/tests/zwischenspeicher/projekt" "$p"
  echo "$p/$kopf" > "$arbeit/bin/kopf"
  echo "$muster" > "$arbeit/bin/muster"
  echo "$aenderung" > "$arbeit/bin/aenderung"
  touch "$arbeit/bin/einmal"
  CXX=$arbeit/bin/clang++ cmake -S "$p" -B "$p/bau" -DKELVOR_QUELLEN="$quellen" -DMIT_PCH=ON \
    >/dev/null
  cmake --build "$p/bau" >/dev/null 2>&1 || fehler "$kopf: first build failed"
  [ ! -e "$arbeit/bin/einmal" ] || fehler "$kopf: no compile held $muster"
  ausgabe=$("$p/bau/klein")
  [ "$ausgabe" = "$erste" ] || fehler "$kopf: first build: $ausgabe, $erste expected"
  cmake --build "$p/bau" >/dev/null 2>&1 || fehler "$kopf: second build failed"
  ausgabe=$("$p/bau/klein")
  [ "$ausgabe" = "$zweite" ] || fehler "$kopf: second build: $ausgabe, $zweite expected"
done <<'ENDE'
wert.h| -emit-pch |s/Wert = 15;/Wert = 16;/|15 30|16 32
faktor.h|stapel_0.cpp |s/Faktor = 2;/Faktor = 3;/|15 30|15 45
ENDE
echo "OK"
