# Sourced by the cache tests (SOURCE_DIR COMPILER): their work folder, one cache of its own, baue
# and zweiter_klon.
set -euo pipefail
quellen=$1
compiler=$2
command -v ccache >/dev/null || { echo "SKIP: no ccache"; exit 77; }
command -v "$compiler" >/dev/null || { echo "SKIP: no $compiler"; exit 77; }
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
fehler() { echo "FEHLER: $*" >&2; exit 1; }
export CCACHE_DIR=$arbeit/cache
unset CCACHE_BASEDIR CCACHE_NOHASHDIR CCACHE_DISABLE CCACHE_RECACHE

# baue FOLDER: configures and builds the copy in FOLDER; prints hits and misses.
baue() {
  CXX=$compiler cmake -S "$1" -B "$1/bau" -DKELVOR_QUELLEN="$quellen" -DMIT_PCH=ON >/dev/null
  ccache -z >/dev/null
  cmake --build "$1/bau" >/dev/null || fehler "build in $1 failed"
  ccache --print-stats | awk -F'\t' '$1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { h += $2 }
    $1 == "cache_miss" { m += $2 } END { print h + 0, m + 0 }'
}

# zweiter_klon FOLDER: a clone built after the first with the same cache takes every compile from
# it but its own precompiled header's, and its program is right.
zweiter_klon() {
  local treffer fehl
  read -r treffer fehl < <(baue "$1")
  echo "second clone: $treffer hits, $fehl misses"
  [ "$treffer" -ge 1 ] && [ "$fehl" = 1 ] || fehler "second clone: $fehl misses, 1 expected"
  [ "$("$1/bau/klein")" = "15 30" ] || fehler "second clone: wrong output"
}
