#!/usr/bin/env bash
# The test command on a temporary folder (TMPDIR) that takes nothing new: missing, or a file. It
# names the folder once and runs no step; on one that takes a folder its first step runs.
# tmpdir.sh SOURCE_DIR
set -euo pipefail
quellen=$1
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
fehler() { echo "FEHLER: $*" >&2; cat "$arbeit/aus" >&2; exit 1; }

# The test command in a checkout of its own whose set-up only notes that it ran, then fails, so
# that nothing after it runs.
mkdir "$arbeit/scripts" "$arbeit/tmp"
cp "$quellen/scripts/test.sh" "$quellen/scripts/schritte.sh" "$arbeit/scripts/"
printf 'touch "%s/eingerichtet"\nexit 1\n' "$arbeit" >"$arbeit/scripts/setup.sh"
touch "$arbeit/datei"

for fall in "$arbeit/fehlt nein" "$arbeit/datei nein" "$arbeit/tmp ja"; do
  read -r tmp laeuft <<<"$fall"
  rm -f "$arbeit/eingerichtet"
  code=0
  TMPDIR=$tmp bash "$arbeit/scripts/test.sh" >"$arbeit/aus" 2>&1 || code=$?
  [ "$code" != 0 ] || fehler "TMPDIR=$tmp: exit 0 after a set-up that fails"
  genannt=$(grep -cF "$tmp (TMPDIR)" "$arbeit/aus" || true)
  if [ "$laeuft" = ja ]; then
    [ -f "$arbeit/eingerichtet" ] || fehler "TMPDIR=$tmp: the set-up did not run"
    [ "$genannt" = 0 ] || fehler "TMPDIR=$tmp named as not taking a folder"
  else
    [ ! -f "$arbeit/eingerichtet" ] || fehler "TMPDIR=$tmp: the set-up ran"
    [ "$genannt" = 1 ] || fehler "TMPDIR=$tmp: named $genannt times, not once"
  fi
done
