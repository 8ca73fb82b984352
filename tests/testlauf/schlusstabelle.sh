#!/usr/bin/env bash
# The closing table of scripts/test.sh (scripts/schritte.sh) on steps of the test's own: a step
# that ends, one that fails and one ended with the command by a signal each show the processor
# time they took (the signal's step with what ran below it or was orphaned from it, and nothing of
# it is left); the tests a ctest run skipped are counted and named, also those its finished tests
# skipped when a signal ended it.
# schlusstabelle.sh SOURCE_DIR
set -euo pipefail
quellen=$1
arbeit=$(mktemp -d)
reste=()
trap 'kill -KILL "${reste[@]}" 2>/dev/null || true; rm -rf "$arbeit"' EXIT
fehler() { echo "FEHLER: $*" >&2; [ ! -f "$arbeit/aus" ] || cat "$arbeit/aus" >&2; exit 1; }

# A script of steps as scripts/test.sh runs them; a clock tick shown as a minute, so that a
# fraction of a second of work shows in the table.
lauf() {
  cat >"$arbeit/lauf.sh" <<SKRIPT
set -euo pipefail
source "$quellen/scripts/schritte.sh"
takt=1
trap bericht EXIT
trap 'exit 143' TERM
arbeiten() { local i; for ((i = 0; i < 300000; i++)); do :; done; }
$1
SKRIPT
}
# The total of a step's line (its name as the table shows it).
gesamt() { grep -F "  $1 " "$arbeit/aus" | awk '{print $NF}'; }

# A step that ends, then one that fails after its work.
lauf 'schritt eins arbeiten
schritt zwei bash -c "$(declare -f arbeiten); arbeiten; exit 3"'
code=0
bash "$arbeit/lauf.sh" >"$arbeit/aus" 2>&1 || code=$?
[ "$code" = 3 ] || fehler "the failed step: exit $code, not 3"
awk -v g="$(gesamt eins)" 'BEGIN { exit !(g > 0) }' || fehler "the step that ended shows no time"
awk -v g="$(gesamt "zwei (failed)")" 'BEGIN { exit !(g > 0) }' || fehler "the failed step shows no time"
grep -q "(failed in: zwei)" "$arbeit/aus" || fehler "the failed step is not named"

# abbrechen NAME TICKS COMMAND: the step NAME runs COMMAND, whose worker writes its id to
# $arbeit/pid, until the worker has used TICKS clock ticks and the script is ended by a signal:
# the step's line shows that work, and the worker is ended with the script.
abbrechen() {
  local name=$1 takte=$2 skript arbeiter eltern code zustand
  lauf "schritt $name $3"
  rm -f "$arbeit/pid"
  bash "$arbeit/lauf.sh" >"$arbeit/aus" 2>&1 &
  skript=$!
  until [ -s "$arbeit/pid" ]; do sleep 0.05; done
  arbeiter=$(cat "$arbeit/pid")
  # What the step runs is ended in the end, also when the test fails: the worker, and its parent
  # when that is the step's (an orphan's is whoever took it in).
  eltern=$(sed 's/.*) //' "/proc/$arbeiter/stat" | awk '{print $2}')
  reste=("$arbeiter")
  ! tr '\0' ' ' <"/proc/$eltern/cmdline" 2>/dev/null | grep -qF "$arbeit/pid" || reste+=("$eltern")
  until [ "$(sed 's/.*) //' "/proc/$arbeiter/stat" | awk '{print $12 + $13}')" -ge "$takte" ]; do sleep 0.05; done
  kill -TERM "$skript"
  code=0
  wait "$skript" || code=$?
  [ "$code" = 143 ] || fehler "$name, ended by a signal: exit $code, not 143"
  # The table rounds to a tenth.
  awk -v g="$(gesamt "$name (failed)")" -v t="$takte" 'BEGIN { exit !(g >= t / 60 - 0.05) }' \
    || fehler "the step $name ended by a signal shows $(gesamt "$name (failed)"), not its work"
  # Gone, or ended and not yet waited for by its new parent.
  zustand=$(sed 's/.*) //' "/proc/$arbeiter/stat" 2>/dev/null | cut -c1 || true)
  [ -z "$zustand" ] || [ "$zustand" = Z ] || fehler "the worker of the step $name outlived the command"
}

# The work in a child of the step's command.
abbrechen drei 20 "bash -c 'bash -c \"echo \\\$\\\$ >$arbeit/pid; while :; do :; done\" & wait'"
# The work in a process orphaned before the signal: its parent has ended, so it hangs below no
# process of the step.
abbrechen vier 150 "bash -c '(bash -c \"echo \\\$\\\$ >$arbeit/pid; while :; do :; done\" &); while :; do sleep 1; done'"

# A ctest run (ctest of the test's own on PATH) that skipped one test whole and two cases of one
# test program, one of them listed twice as GoogleTest lists it.
mkdir -p "$arbeit/bin" "$arbeit/bau"
cat >"$arbeit/bin/ctest" <<'SKRIPT'
#!/usr/bin/env bash
mkdir -p Testing/Temporary
cat >Testing/Temporary/LastTest.log <<'LOG'
1/2 Testing: test_base
[ RUN      ] Datenpfade.AlsRoot
[  SKIPPED ] Datenpfade.AlsRoot (0 ms)
[  SKIPPED ] Datenpfade.Geteilt/Bindfs (1 ms)
[  PASSED  ] 3 tests.
[  SKIPPED ] 2 tests, listed below:
[  SKIPPED ] Datenpfade.AlsRoot
[  SKIPPED ] Datenpfade.Geteilt/Bindfs
Test Passed.
2/2 Testing: paket
Test Passed.
LOG
printf '1/2 Test #1: test_base ........................   Passed    0.02 sec\n'
printf '2/2 Test #2: paket ............................***Skipped   0.00 sec\n'
printf '100%% tests passed\n\nThe following tests did not run:\n\t  2 - paket (Skipped)\n\nTotal Test time (real) =   0.05 sec\n'
SKRIPT
chmod +x "$arbeit/bin/ctest"
lauf "ctest_schritt tests $arbeit/bau -j2"
PATH="$arbeit/bin:$PATH" bash "$arbeit/lauf.sh" >"$arbeit/aus" 2>&1 || fehler "the ctest step failed"
erwartet="Skipped in tests: 3
  paket
  test_base: Datenpfade.AlsRoot
  test_base: Datenpfade.Geteilt/Bindfs"
[ "$(sed -n '/^Skipped in/,$p' "$arbeit/aus")" = "$erwartet" ] || fehler "the skipped tests are not listed as expected"

# The real ctest on tests of the test's own: a name with blanks keeps it whole, a disabled test is
# named; a run that finds no test fails its step.
mkdir -p "$arbeit/echt"
cat >"$arbeit/echt/CTestTestfile.cmake" <<'CTEST'
add_test("mit Leerzeichen" "/bin/sh" "-c" "echo '[  SKIPPED ] Zellen.Konto (0 ms)'")
add_test("aus" "/bin/true")
set_tests_properties("aus" PROPERTIES DISABLED TRUE)
CTEST
lauf "ctest_schritt echt $arbeit/echt -j2"
bash "$arbeit/lauf.sh" >"$arbeit/aus" 2>&1 || fehler "the real ctest step failed"
erwartet="Skipped in echt: 2
  aus (disabled)
  mit Leerzeichen: Zellen.Konto"
[ "$(sed -n '/^Skipped in/,$p' "$arbeit/aus")" = "$erwartet" ] || fehler "the real ctest's skipped tests are not listed as expected"

# A ctest run ended by a signal names what its finished tests skipped, whole and by case; the test
# still running is ended with it.
mkdir -p "$arbeit/signal"
cat >"$arbeit/signal/CTestTestfile.cmake" <<CTEST
add_test("ganz" "/bin/sh" "-c" "exit 77")
set_tests_properties("ganz" PROPERTIES SKIP_RETURN_CODE 77)
add_test("faelle" "/bin/sh" "-c" "echo '[  SKIPPED ] Zellen.Root (0 ms)'")
add_test("lang" "/bin/sh" "-c" "echo \\\$\\\$ >$arbeit/pid; while :; do sleep 1; done")
CTEST
lauf "ctest_schritt signal $arbeit/signal -j3"
rm -f "$arbeit/pid"
bash "$arbeit/lauf.sh" >"$arbeit/aus" 2>&1 &
skript=$!
until [ -s "$arbeit/pid" ] && [ "$(grep -c 'Test *#[12]:' "$arbeit/signal/Testing/ctest-ausgabe.txt" 2>/dev/null)" = 2 ]; do
  sleep 0.05
done
reste=("$(cat "$arbeit/pid")")
kill -TERM "$skript"
code=0
wait "$skript" || code=$?
[ "$code" = 143 ] || fehler "the ctest run ended by a signal: exit $code, not 143"
erwartet="Skipped in signal: 2
  ganz
  faelle: Zellen.Root"
[ "$(sed -n '/^Skipped in/,$p' "$arbeit/aus")" = "$erwartet" ] || fehler "the skips of a run ended by a signal are not listed as expected"

lauf "ctest_schritt leer $arbeit/echt -R gibtesnicht"
code=0
bash "$arbeit/lauf.sh" >"$arbeit/aus" 2>&1 || code=$?
[ "$code" != 0 ] || fehler "a ctest run that found no test passed"
grep -q "(failed in: leer)" "$arbeit/aus" || fehler "the ctest run that found no test is not named as failed"

# The compiler cache's hits and misses are the run's own, as ccache counts them in its folder: a
# compile before the run is not counted; in the run one file compiled twice, a miss and a hit.
mkdir -p "$arbeit/cache"
printf 'int eins(void) { return 1; }\n' >"$arbeit/eins.c"
printf 'int zwei(void) { return 2; }\n' >"$arbeit/zwei.c"
uebersetzen() { ccache cc -c "$arbeit/$1.c" -o "$arbeit/$1.o"; }
lauf "export arbeit=$arbeit CCACHE_DIR=$arbeit/cache
$(declare -f uebersetzen)
uebersetzen eins
zwischenspeicher_merken
schritt bauen bash -c '$(declare -f uebersetzen); uebersetzen zwei && uebersetzen zwei'"
bash "$arbeit/lauf.sh" >"$arbeit/aus" 2>&1 || fehler "the step that compiles failed"
if command -v ccache >/dev/null; then
  grep -qxF "Compiler cache ($arbeit/cache): 1 hits, 1 misses" "$arbeit/aus" \
    || fehler "the compiler cache's counts of the run are not shown as ccache counted them"
fi
echo OK
