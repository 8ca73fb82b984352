#!/usr/bin/env bash
# Starts the real program as the host program does (TYVO_File=... TYVO_Mode=0, offscreen) with
# exchange files at the edges: a FIFO and a link to /dev/zero (read without blocking and without
# end: a load error, the file untouched), a file with a NUL byte and one larger than the bound of
# an exchange file (refused, unchanged), a file the
# user may write in a folder the user may not (answered in place), and a host start while the
# user has the program open (it runs beside it and answers), a FIFO as either database's journal
# (named, at a host start and a window start). Every start has a time limit, so a
# hang fails the test.
# Usage: hoststart.sh PROGRAM_FOLDER SOURCE_FOLDER [ordner]. With "ordner" only the read-only
# folder, which as root needs another account: ends with 77 (skipped) where it cannot run the
# program as one; without, all the other starts.
set -euo pipefail
programm=$1
quellen=$2
teil=${3:-}

. "$(dirname "$0")/programmstart.sh"
arbeitsordner hoststart

# A portable copy of the program with a home of its own.
kopie() {
  programmkopie "$1"
  mkdir -p "$1/home/tmp" "$1/home/run"
  chmod 700 "$1/home/run"
}

# The program of folder $1 as the user given by the rest (empty: this user), in a fresh
# environment of its own home, started in the background with the log $2; the rest are its
# arguments. Sets pid.
starte() {
  local ordner=$1 log=$2
  shift 2
  "${als[@]}" env -i HOME="$ordner/home" TMPDIR="$ordner/home/tmp" XDG_RUNTIME_DIR="$ordner/home/run" \
    PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen \
    QT_LOGGING_RULES="kelvor.datenbank.debug=true;kelvor.meldung.debug=true;kelvor.austausch.debug=true" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
    "$ordner/kelvor" "$@" >"$log" 2>&1 &
  pid=$!
  pids+=("$pid")
}

beende() {
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# A host file the heating pages design to the end without a question.
auslegbar=$arbeit/auslegbar.xml
sed -e 's|<Pst>2500</Pst>|<Pst>1500</Pst>|' \
  -e 's|<Entschlammung_Anlage>1</Entschlammung_Anlage>|<Entschlammung_Anlage>0</Entschlammung_Anlage>|' \
  "$quellen/tests/exchange/daten/gueltig.xml" >"$auslegbar"

# Answered with success: the program ended by itself with status 0 and the file holds the result.
erwarteAntwort() {
  local datei=$1 log=$2 frist=$3 was
  was=$(warte "$log" "$frist" "")
  [ "$was" = ende ] || { beende; cat "$log" >&2; fehler "$datei: the host start did not end by itself"; }
  local status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || { cat "$log" >&2; fehler "$datei: the host start ended with status $status"; }
  grep -qF "<Programm>Kelvor</Programm>" "$datei" && grep -qF "<Ergebnis>1</Ergebnis>" "$datei" \
    || { cat "$log" >&2; cat "$datei" >&2; fehler "$datei was not answered"; }
}

# --- A file the user may write in a folder the user may not: answered in place. Root may write
# anywhere, so as root the program runs as "nobody".
als=()
if [ "$teil" = ordner ]; then
  if [ "$(id -u)" -eq 0 ]; then
    if ! command -v setpriv >/dev/null || ! id nobody >/dev/null 2>&1; then
      echo "SKIP: no setpriv or no user nobody, so the read-only folder was not tried (scripts/setup.sh installs setpriv)"
      exit 77
    fi
    als=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups --)
  fi
  fremd=$arbeit/als-nutzer
  kopie "$fremd"
  [ "$(id -u)" -eq 0 ] && chown -R nobody:"$(id -gn nobody)" "$fremd"
  geteilt=$arbeit/geteilt
  mkdir -p "$geteilt"
  cp "$auslegbar" "$geteilt/host.xml"
  chmod 666 "$geteilt/host.xml"
  chmod 555 "$geteilt"
  starte "$fremd" "$arbeit/geteilt.log" "TYVO_File=$geteilt/host.xml" "TYVO_Mode=0"
  erwarteAntwort "$geteilt/host.xml" "$arbeit/geteilt.log" 300
  [ "$(ls -A "$geteilt")" = host.xml ] || fehler "something besides host.xml was left in the shared folder"
  chmod 755 "$geteilt"
  echo "host start: answered in a read-only folder"
  exit 0
fi

haupt=$arbeit/programm
kopie "$haupt"

# --- Files that are no regular file, a NUL byte, an answer too large to read back: a load error
# is shown, the file stays. Each case must fail for its own reason, not for any.
mkfifo "$arbeit/fifo.xml"
ln -s /dev/zero "$arbeit/null.xml"
printf '<?xml version="1.0"?>\n' >"$arbeit/nul.xml"
sed 1d "$auslegbar" >>"$arbeit/nul.xml"
printf '\0<Nachsatz>bleibt</Nachsatz>\n' >>"$arbeit/nul.xml"
vorher=$(sha256sum "$arbeit/nul.xml")
# A file larger than the bound of one exchange file (1 MiB): 11 MiB of double quotes in
# single-quoted attributes of 1 MiB each, with a comment between the tags.
{ printf "<?xml version=\"1.0\"?>\n<TYVO_Austauschdaten>\n"
  for i in $(seq 11); do
    printf "<P a='"; head -c $((1 << 20)) /dev/zero | tr '\0' '"'; printf "'/>\n<!--"
    head -c 33000 /dev/zero | tr '\0' c; printf -- "-->\n"
  done
  sed '1,2d' "$auslegbar"; } >"$arbeit/antwort.xml"
antwortVorher=$(sha256sum "$arbeit/antwort.xml")
keineDatei="Ladefehler: Die Datei kann nicht gelesen werden (Die Datei ist keine gewöhnliche Datei (eine Pipe, ein Gerät oder ein Ordner).):"
declare -A ladefehler=([fifo]="$keineDatei $arbeit/fifo.xml"
                       [null]="$keineDatei $arbeit/null.xml"
                       [nul]="Ladefehler: In Zeile $(wc -l <"$arbeit/nul.xml") ist die Datei kein wohlgeformtes XML: Die Datei enthält das Zeichen U+0000, das in XML nicht vorkommen darf. Das Programm hat die Datei nicht gelesen und nichts in sie geschrieben. Lassen Sie das aufrufende Programm die Datei neu schreiben: $arbeit/nul.xml Parse Error Line: $(wc -l <"$arbeit/nul.xml")"
                       [antwort]="Ladefehler: Die Datei kann nicht gelesen werden (Die Datei ist größer als 1 MiB.)")
for fall in fifo null nul antwort; do
  datei=$arbeit/$fall.xml
  log=$arbeit/$fall.log
  starte "$haupt" "$log" "TYVO_File=$datei" "TYVO_Mode=0"
  was=$(warte "$log" 120 "kelvor.meldung:")
  beende
  [ "$was" = text ] || { cat "$log" >&2; fehler "$fall: no load error was shown ($was)"; }
  grep -qF -- "${ladefehler[$fall]}" "$log" \
    || { cat "$log" >&2; fehler "$fall: not the load error '${ladefehler[$fall]}'"; }
done
[ -p "$arbeit/fifo.xml" ] || fehler "the FIFO was replaced"
[ "$(readlink "$arbeit/null.xml")" = /dev/zero ] || fehler "the link to /dev/zero was replaced"
[ "$(sha256sum "$arbeit/nul.xml")" = "$vorher" ] || fehler "the file with a NUL byte was changed"
[ "$(sha256sum "$arbeit/antwort.xml")" = "$antwortVorher" ] || fehler "the file larger than the bound was changed"

# --- A FIFO as either database's journal: no start waits on it, each names it.
pipe=$arbeit/pipe
kopie "$pipe"
starte "$pipe" "$arbeit/pipe-erst.log"
[ "$(warte "$arbeit/pipe-erst.log" 120 "geöffnet: ")" = text ] \
  || { beende; cat "$arbeit/pipe-erst.log" >&2; fehler "the program did not make its project database"; }
ruht "$pid"
beende
for db in Projektverwaltung.db Artikeld.db; do
  rm -f "$pipe/Daten/$db-journal"
  mkfifo "$pipe/Daten/$db-journal"
  for art in host fenster; do
    log=$arbeit/pipe-$db-$art.log
    if [ $art = host ]; then
      cp "$auslegbar" "$arbeit/pipe.xml"
      starte "$pipe" "$log" "TYVO_File=$arbeit/pipe.xml" "TYVO_Mode=0"
    else
      starte "$pipe" "$log"
    fi
    was=$(warte "$log" 120 "kelvor.meldung:")
    beende
    [ "$was" = text ] || { cat "$log" >&2; fehler "$db-journal as a FIFO, $art start: no message ($was)"; }
    grep -qF -- "$pipe/Daten/$db-journal" "$log" && grep -qF -- "liegt eine Pipe (FIFO) statt einer gewöhnlichen Datei" "$log" \
      || { cat "$log" >&2; fehler "$db-journal as a FIFO, $art start: the FIFO is not named"; }
  done
  [ -p "$pipe/Daten/$db-journal" ] || fehler "$db-journal: the FIFO was replaced"
  rm "$pipe/Daten/$db-journal"
done

# --- A host start while the user has the program open: it runs beside it and answers.
starte "$haupt" "$arbeit/offen.log"
offen=$pid
[ "$(warte "$arbeit/offen.log" 120 "geöffnet: ")" = text ] \
  || { cat "$arbeit/offen.log" >&2; fehler "the program the user opens did not start"; }
cp "$auslegbar" "$arbeit/neben.xml"
starte "$haupt" "$arbeit/neben.log" "TYVO_File=$arbeit/neben.xml" "TYVO_Mode=0"
erwarteAntwort "$arbeit/neben.xml" "$arbeit/neben.log" 300
kill -0 "$offen" 2>/dev/null || fehler "the program the user had open has ended"
pid=$offen
ruht "$pid"
beende

echo "host starts: FIFO, /dev/zero, NUL and a file beyond the bound refused untouched; a FIFO as either database's journal named; answered beside an open program"
