#!/usr/bin/env bash
# Compares every output of the tests' plants and projects (reports, tender, order, DXF and exchange
# files, as kelvor_ausgaben writes them) byte for byte between a revision and the working tree.
#
#   bash scripts/ausgaben_vergleich.sh [BASIS]
#
# BASIS: a git revision that has kelvor_ausgaben (default: the commit from which it writes the
# outputs it writes now). Both sides are built in Release with ccache, BASIS in a temporary git
# worktree; build folders and the last outputs stay in build-ausgaben/. Lists each file that
# differs or is on one side only and exits 1 then; exits 0 with the number of files compared when
# all agree.
set -euo pipefail
cd "$(dirname "$0")/.."
quelle=$PWD
basis=${1:-c4da06bc754ca1ea5c636f20a7112f827fe5769b}
ordner=$quelle/build-ausgaben
jobs=${KELVOR_JOBS:-2}
mkdir -p "$ordner"

# A revision that does not name a commit ends here, before anything is built.
commit=$(git rev-parse --verify --quiet "$basis^{commit}") || { echo "no such revision: $basis" >&2; exit 2; }

baum=$ordner/basis-quelle
aufraeumen() { git -C "$quelle" worktree remove --force "$baum" 2>/dev/null || rm -rf "$baum"; git -C "$quelle" worktree prune; }
aufraeumen
trap aufraeumen EXIT
git -C "$quelle" worktree add --quiet --detach "$baum" "$commit"

# bauen SOURCE BUILD: configures once and builds the program.
bauen() {
  CCACHE_BASEDIR=$1 CCACHE_NOHASHDIR=1 cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DKELVOR_BENCH=OFF >/dev/null
  CCACHE_BASEDIR=$1 CCACHE_NOHASHDIR=1 cmake --build "$2" --target kelvor_ausgaben -j"$jobs" >"$2.log" 2>&1 ||
    { tail -40 "$2.log" >&2; echo "build failed: $2 (log: $2.log)" >&2; exit 2; }
}
# ausgeben BUILD FOLDER: runs the program into a fresh folder.
ausgeben() {
  rm -rf "$2"
  QT_QPA_PLATFORM=offscreen TZ=UTC LC_ALL=C.UTF-8 "$1/tests/kelvor_ausgaben" --gtest_brief=1 "$2" >"$2.log" 2>&1 ||
    { tail -40 "$2.log" >&2; echo "kelvor_ausgaben failed (log: $2.log)" >&2; exit 2; }
}

echo "building $basis ($commit) and the working tree ..."
bauen "$baum" "$ordner/basis"
bauen "$quelle" "$ordner/arbeit"
ausgeben "$ordner/basis" "$ordner/ausgaben-basis"
ausgeben "$ordner/arbeit" "$ordner/ausgaben-arbeit"

cd "$ordner"
comm -3 <(cd ausgaben-basis && find . -type f | sort) <(cd ausgaben-arbeit && find . -type f | sort) >vergleich.einseitig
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
  if ! cmp -s "ausgaben-basis/$datei" "ausgaben-arbeit/$datei"; then
    echo "differs: ${datei#./}"
    abweichend=$((abweichend + 1))
  fi
done < <(comm -12 <(cd ausgaben-basis && find . -type f | sort) <(cd ausgaben-arbeit && find . -type f | sort))
if ((abweichend > 0)); then
  echo "$abweichend of the outputs differ or are missing on one side ($anzahl compared; folders in $ordner)"
  exit 1
fi
echo "$anzahl files compared: all identical to $basis"
