#!/usr/bin/env bash
# A header of the precompiled header is saved while the compiler makes the precompiled header
# (after reading it): that build's program holds the old value, as it would without the cache. The
# next build makes the precompiled header anew and its program holds the new value: nothing the
# cache kept from the first build is taken for the new content.
# bearbeitet.sh SOURCE_DIR
set -euo pipefail
quellen=$1
command -v ccache >/dev/null || { echo "SKIP: no ccache"; exit 77; }
command -v clang++ >/dev/null || { echo "SKIP: no clang++"; exit 77; }
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
fehler() { echo "FEHLER: $*" >&2; exit 1; }
export CCACHE_DIR=$arbeit/cache
unset CCACHE_BASEDIR CCACHE_NOHASHDIR CCACHE_DISABLE CCACHE_RECACHE

p=$arbeit/projekt
cp -r "$quellen/tests/zwischenspeicher/projekt" "$p"
# The compiler, named so that ccache takes it for clang; the first precompiled header it makes, it
# saves wert.h with a new value once it is done reading.
mkdir "$arbeit/bin"
echo "$(command -v clang++)" > "$arbeit/bin/echt"
touch "$arbeit/bin/einmal"
cat > "$arbeit/bin/clang++" <<EOF
#!/usr/bin/env bash
"\$(cat "$arbeit/bin/echt")" "\$@" || exit
if [[ " \$* " == *" -emit-pch "* ]] && rm "$arbeit/bin/einmal" 2>/dev/null; then
  sed -i 's/Wert = 15;/Wert = 16;/' "$p/wert.h"
fi
EOF
chmod +x "$arbeit/bin/clang++"

CXX=$arbeit/bin/clang++ cmake -S "$p" -B "$p/bau" -DKELVOR_QUELLEN="$quellen" -DMIT_PCH=ON >/dev/null
cmake --build "$p/bau" >/dev/null 2>&1 || fehler "first build failed"
[ ! -e "$arbeit/bin/einmal" ] || fehler "no precompiled header was made"
[ "$("$p/bau/klein")" = "15 30" ] || fehler "first build: wrong output"
grep -q "Wert = 16;" "$p/wert.h" || fehler "wert.h was not saved anew"
cmake --build "$p/bau" >/dev/null 2>&1 || fehler "second build failed"
ausgabe=$("$p/bau/klein")
[ "$ausgabe" = "16 32" ] || fehler "second build: $ausgabe, 16 32 expected"
echo "OK"
