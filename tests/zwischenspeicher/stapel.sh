#!/usr/bin/env bash
# Batches and the targets beside them: every program holds each of its files once, whether the
# file is batched (in batches of two, more than one), compiled alone for options of its own, made
# by the build, or shared with a target batched as well or with one not batched at all; the build
# folder is a link. scripts/einzeln_pruefen.py finds every batched file.
# stapel.sh SOURCE_DIR
. "$(dirname "$0")/gemeinsam.sh" "$1" g++

p=$arbeit/projekt
cp -r "$quellen/tests/zwischenspeicher/projekt" "$p"
# Each file prints its name when the program starts.
for name in a b c d e f g; do
  printf '#include <cstdio>\nstatic int angemeldet_%s = (std::puts("%s" ENDE), 0);\n' $name $name \
    > "$p/$name.cpp"
done
echo 'int main() {}' | tee "$p/leer.cpp" > "$p/haupt.cpp"
cat >> "$p/CMakeLists.txt" <<'EOF'
add_compile_definitions(ENDE="")
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/gen.cpp
  COMMAND ${CMAKE_COMMAND} -E echo "static int angemeldet_gen = (__builtin_puts(\"gen\"), 0);"
          > ${CMAKE_BINARY_DIR}/gen.cpp VERBATIM)
set_source_files_properties(c.cpp PROPERTIES COMPILE_DEFINITIONS "EIGEN=1")
add_executable(viele leer.cpp a.cpp b.cpp c.cpp d.cpp e.cpp f.cpp g.cpp ${CMAKE_BINARY_DIR}/gen.cpp)
set_target_properties(viele PROPERTIES UNITY_BUILD_BATCH_SIZE 2)
add_executable(auch leer.cpp b.cpp d.cpp)
add_executable(ohne haupt.cpp a.cpp e.cpp)
set_target_properties(ohne PROPERTIES UNITY_BUILD OFF)
EOF

# The build folder a link to a folder elsewhere.
mkdir "$arbeit/anderswo"
ln -s "$arbeit/anderswo" "$p/bau"
CXX=g++ cmake -S "$p" -B "$p/bau" -DKELVOR_QUELLEN="$quellen" -DMIT_PCH=OFF \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cmake --build "$p/bau" >/dev/null 2>&1 || fehler "build failed"
[ -e "$p/bau/Stapel/viele/stapel_1.cpp" ] || fehler "viele: fewer than two batches"
while read -r ziel erwartet; do
  ausgabe=$("$p/bau/$ziel" | sort | tr '\n' ' ')
  [ "$ausgabe" = "$erwartet " ] || fehler "$ziel: '$ausgabe', expected '$erwartet'"
done <<'EOF'
viele a b c d e f g gen
auch b d
ohne a e
EOF
# Each batched file is found to be compiled alone: klein's two, viele's five, auch's three.
python3 "$quellen/scripts/einzeln_pruefen.py" "$p/bau" | tail -1 |
  grep -qx "10 files compiled alone, 0 with errors or warnings" ||
  fehler "einzeln_pruefen.py: $(python3 "$quellen/scripts/einzeln_pruefen.py" "$p/bau" 2>&1)"
echo "OK"
