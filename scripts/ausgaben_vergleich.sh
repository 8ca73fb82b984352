#!/usr/bin/env bash
# Compares every output of the tests' plants and projects (reports, tender, order, DXF and exchange
# files, as kelvor_ausgaben writes them) byte for byte between a revision and the working tree.
#
#   bash scripts/ausgaben_vergleich.sh [BASIS]
#
# BASIS: a git revision that has kelvor_ausgaben (default: the commit from which it writes the
# outputs it writes now). Both sides are built in Release with ccache (KELVOR_JOBS jobs, 2 unless
# set), the working tree in build-ausgaben/, BASIS in a temporary git worktree in
# build-basis/; both outputs stay in build-ausgaben/vergleich/. Lists each file that
# differs or is on one side only and exits 1 then; exits 0 with the number of files compared when
# all agree.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
quelle=$PWD
basis=${1:-54b0f9ea1ae0967ee49ba3181acb13acf63278fb}
jobs=${KELVOR_JOBS:-2}
vergleich=$quelle/build-ausgaben/vergleich
mkdir -p "$vergleich"
# One comparison at a time in a checkout: they share the revision's worktree and the folders.
exec 9>"$quelle/build-ausgaben/vergleich.lock"
flock -n 9 || { echo "another comparison runs in $quelle" >&2; exit 2; }

# A revision that does not name a commit ends here, before anything is built.
commit=$(git rev-parse --verify --quiet "$basis^{commit}") || { echo "no such revision: $basis" >&2; exit 2; }

baum=$quelle/build-basis
aufraeumen() { git -C "$quelle" worktree remove --force "$baum" 2>/dev/null || { rm -rf "$baum"; git -C "$quelle" worktree prune; }; }
aufraeumen
trap aufraeumen EXIT
git -C "$quelle" worktree add --quiet --detach "$baum" "$commit"

# bauen SOURCE: configures (once) and builds the program in SOURCE/build-ausgaben, at the depth of
# the usual build folders, so that ccache finds what their builds compiled.
bauen() {
  export CCACHE_BASEDIR=$1 CCACHE_NOHASHDIR=1
  cmake -S "$1" -B "$1/build-ausgaben" -DCMAKE_BUILD_TYPE=Release -DKELVOR_BENCH=OFF >/dev/null
  cmake --build "$1/build-ausgaben" --target kelvor_ausgaben -j"$jobs" >"$vergleich/$2-bau.log" 2>&1 ||
    { tail -40 "$vergleich/$2-bau.log" >&2; echo "build failed (log: $vergleich/$2-bau.log)" >&2; exit 2; }
}
# ausgeben SOURCE SIDE: runs the program into a fresh folder.
ausgeben() {
  rm -rf "${vergleich:?}/$2"
  QT_QPA_PLATFORM=offscreen TZ=UTC LC_ALL=C.UTF-8 "$1/build-ausgaben/tests/kelvor_ausgaben" --gtest_brief=1 \
    "$vergleich/$2" >"$vergleich/$2.log" 2>&1 ||
    { tail -40 "$vergleich/$2.log" >&2; echo "kelvor_ausgaben failed (log: $vergleich/$2.log)" >&2; exit 2; }
}

echo "building $basis ($commit) and the working tree ..."
bauen "$baum" basis
bauen "$quelle" arbeit
ausgeben "$baum" basis
ausgeben "$quelle" arbeit

cd "$vergleich"
comm -3 <(cd basis && find . -type f | sort) <(cd arbeit && find . -type f | sort) >vergleich.einseitig
abweichend=0
while IFS= read -r zeile; do
  if [[ $zeile == $'\t'* ]]; then
    echo "only in the working tree: ${zeile#$'\t'./}"
  else
    echo "only in $basis: ${zeile#./}"
  fi
  abweichend=$((abweichend + 1))
done <vergleich.einseitig
anzahl=0
while IFS= read -r datei; do
  anzahl=$((anzahl + 1))
  if ! cmp -s "basis/$datei" "arbeit/$datei"; then
    echo "differs: ${datei#./}"
    abweichend=$((abweichend + 1))
  fi
done < <(comm -12 <(cd basis && find . -type f | sort) <(cd arbeit && find . -type f | sort))
if ((abweichend > 0)); then
  echo "$abweichend of the outputs differ or are missing on one side ($anzahl compared; folders in $vergleich)"
  exit 1
fi
echo "$anzahl files compared: all identical to $basis"
