#!/usr/bin/env bash
# Set-up; one clang build with AddressSanitizer and UndefinedBehaviorSanitizer runs all tests and
# the fuzz targets, each for a fixed number of inputs from a copy of its corpus; then the Release
# build (GCC), as the package ships it, runs what needs it: the cases with inputs of the size a
# user reaches, which take minutes under the sanitizers, and the tests of the built program and its
# package. Ends with the processor time (user + system) of each step, the compiler cache's hits and
# misses in the run and the tests each ctest run skipped, by name.
set -euo pipefail
cd "$(dirname "$0")/.."

# A temporary folder that takes nothing new from this account fails every test at its fixture:
# said once, before anything runs.
if ! probe=$(mktemp -d 2>/dev/null) || ! rmdir "$probe"; then
  echo "The temporary folder ${TMPDIR:-/tmp} (TMPDIR) takes no new folder from this account: no test could run." >&2
  exit 1
fi

source scripts/schritte.sh
trap bericht EXIT
# Ended by a signal: the running step is ended too and counted (bericht).
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

schritt setup bash scripts/setup.sh
# The compiler cache of these builds lies in the checkout unless CCACHE_DIR names one: ccache's
# own place, and its settings, lie in the account's home.
export CCACHE_DIR=${CCACHE_DIR:-$PWD/build-ccache}
# The closing table gives the hits and misses of this run's compiles: a cold run shows no hits.
zwischenspeicher_merken
export QT_QPA_PLATFORM=offscreen
# A freed block stays in AddressSanitizer's quarantine until 16 MB more have been freed (256 MB by
# default): a use soon after the free is still caught, and the many short test processes fault in
# a quarter less fresh memory.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:quarantine_size_mb=16
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
jobs=$(nproc)

# The sanitizer build: clang, whose libFuzzer the fuzz targets need; line tables are enough for
# the sanitizers' reports; lld links the large test programs with less work than ld. Optimised
# at -O1, the instrumented tests take some 40 % less processor time and the build a third more
# (the tests' own code is compiled unoptimised in every build: tests/CMakeLists.txt).
# The benchmarks are only compiled, here, where it costs least.
sanitizer_bauen() {
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DKELVOR_SANITIZE=ON \
    "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only" -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld >/dev/null
  cmake --build build-sanitize -j"$jobs"
}
schritt "sanitizer build (clang)" sanitizer_bauen
# Each sanitizer test counts as two processors (tests/CMakeLists.txt), so that on many cores half as
# many run at once; on two cores that would be one at a time, the other core idle while it runs:
# there two run at once.
ctest_schritt "sanitizer tests" build-sanitize --output-on-failure -j"$(( jobs < 4 ? 4 : jobs ))" "$@"

# A target whose memory passes 1 GB fails: the sanitizers' own growth stays far below that over
# these runs (bench/README.md).
fuzzen() {
  local ziel
  # The step runs in a process of its own (schritt), which removes the copy when it ends.
  korpus=$(mktemp -d)
  trap 'rm -rf "$korpus"' EXIT
  # The targets start Qt and the symbolizer, which read the home's settings: a home of their own.
  mkdir "$korpus/heim"
  export HOME=$korpus/heim XDG_CONFIG_HOME=$korpus/heim/.config XDG_DATA_HOME=$korpus/heim/.local/share \
    XDG_CACHE_HOME=$korpus/heim/.cache PYTHONNOUSERSITE=1
  for ziel in austausch einlesen; do
    mkdir "$korpus/$ziel"
    cp tests/fuzz/korpus/$ziel/* "$korpus/$ziel/"
    build-sanitize/tests/fuzz/fuzz_$ziel -runs=2000 -seed=1 -rss_limit_mb=1024 "$korpus/$ziel"
  done
}
schritt "fuzz targets (2000 runs each)" fuzzen

# The Release build with GCC, as Debian builds the package: with clang, glibc fortifies too few
# functions in C++ for lintian. Of the test programs only the cases that run in the optimised
# build alone: every other case ran above, and compiling and running the test programs once more
# with GCC cost about a third of a cold run's processor time (bench/README.md).
release_bauen() {
  cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DKELVOR_BENCH=OFF -DKELVOR_NUR_GROSSE_EINGABEN=ON >/dev/null
  cmake --build build-release -j"$jobs"
}
schritt "release build (GCC)" release_bauen
ctest_schritt "release tests" build-release --output-on-failure -j"$jobs" "$@"
