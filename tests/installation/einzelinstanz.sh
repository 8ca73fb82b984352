#!/usr/bin/env bash
# Starts the real program as the user "daemon" without a runtime folder and with a shared sticky
# temporary folder (TMPDIR) in which the user "nobody" keeps a lock file and a listening socket
# under the names a start of daemon's once used: the program starts, and a second start finds
# the first and ends. With a home it cannot write, lock and socket lie in a folder of the user's
# alone in the temporary folder; without any folder of the user's own, the start says so, naming
# the folder, and goes on. Every start has a time limit, so a hang fails the test.
# Usage: einzelinstanz.sh PROGRAM_FOLDER PYTHON3 (one every user may run). Exit 77 (skipped)
# unless root with setpriv and the users nobody and daemon.
set -euo pipefail
programm=$1
python=$2

. "$(dirname "$0")/programmstart.sh"

if [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null || ! id nobody >/dev/null 2>&1 \
  || ! id daemon >/dev/null 2>&1; then
  echo "SKIP: only as root with setpriv and the users nobody and daemon"
  exit 77
fi
# A command as that user (setpriv execs it, so that $! is the command itself).
als() { echo setpriv --reuid="$(id -u "$1")" --regid="$(id -g "$1")" --clear-groups --; }
alsNobody=($(als nobody))
alsDaemon=($(als daemon))

arbeitsordner einzelinstanz
kopie=$arbeit/programm
programmkopie "$kopie"
chown -R daemon "$kopie"

geteilt=$arbeit/tmp
mkdir -m 1777 "$geteilt"
home=$arbeit/home
mkdir -m 700 "$home"
chown daemon "$home"

# nobody's lock file, its process running under the name it gives, and its socket, which takes
# every connection and never answers; beside them folders under names a fallback might take.
uid=$(id -u daemon)
mkfifo "$arbeit/bereit"
"${alsNobody[@]}" "$python" - "$geteilt" "$uid" >"$arbeit/bereit" <<'PY' &
import os, socket, sys
ordner, uid = sys.argv[1], sys.argv[2]
for name in (f"runtime-daemon", f"kelvor-{socket.gethostname()}", f"kelvor-{uid}.d"):
    os.mkdir(os.path.join(ordner, name), 0o777)
s = socket.socket(socket.AF_UNIX)
s.bind(os.path.join(ordner, f"kelvor-{uid}"))
os.chmod(os.path.join(ordner, f"kelvor-{uid}"), 0o777)
s.listen(64)
programm = os.path.basename(os.readlink("/proc/self/exe"))
with open(os.path.join(ordner, f"kelvor-{uid}.lock"), "w") as f:
    f.write(f"{os.getpid()}\n{programm}\n{socket.gethostname()}\n")
print("bereit", flush=True)
offen = []
while True:
    offen.append(s.accept()[0])
PY
pids+=($!)
read -r zeile <"$arbeit/bereit"
[ "$zeile" = bereit ] || fehler "nobody's lock and socket were not put in place"

# The program as daemon with the home $1, the log $2 and the temporary folder $3 (the shared one
# unless given), no runtime folder. Sets pid.
starte() {
  local h=$1 log=$2 tmp=${3:-$geteilt}
  "${alsDaemon[@]}" env -i HOME="$h" TMPDIR="$tmp" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen \
    QT_LOGGING_RULES="kelvor.datenbank.debug=true;kelvor.meldung.debug=true" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
    "$kopie/kelvor" >"$log" 2>&1 &
  pid=$!
  pids+=("$pid")
}

# --- The first start opens the program; the second finds it and ends without a window.
starte "$home" "$arbeit/erste.log"
erste=$pid
was=$(warte "$arbeit/erste.log" 120 "geöffnet:")
[ "$was" = text ] || { cat "$arbeit/erste.log" >&2; fehler "the first start did not open the program ($was)"; }
starte "$home" "$arbeit/zweite.log"
was=$(warte "$arbeit/zweite.log" 120 "")
[ "$was" = ende ] || { cat "$arbeit/zweite.log" >&2; fehler "the second start did not end ($was)"; }
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { cat "$arbeit/zweite.log" >&2; fehler "the second start ended with status $status"; }
! grep -qE "geöffnet|kelvor.meldung" "$arbeit/zweite.log" \
  || { cat "$arbeit/zweite.log" >&2; fehler "the second start opened the program or showed a message"; }
kill -0 "$erste" 2>/dev/null || fehler "the first start has ended"
[ -z "$(find "$geteilt" -user daemon -name 'kelvor-*')" ] || fehler "daemon's lock or socket lies in the shared folder"
pid=$erste
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true

# --- A home daemon cannot write: lock and socket go to a folder of daemon's alone in the
# temporary folder, not to the names nobody took there; a second start still finds the first.
fremdhome=$arbeit/fremdhome
mkdir -m 755 "$fremdhome"
starte "$fremdhome" "$arbeit/fremd.log"
erste=$pid
was=$(warte "$arbeit/fremd.log" 120 "geöffnet:")
[ "$was" = text ] || { cat "$arbeit/fremd.log" >&2; fehler "the start with a home it cannot write did not open the program ($was)"; }
! grep -q "kelvor.meldung" "$arbeit/fremd.log" || { cat "$arbeit/fremd.log" >&2; fehler "the start with a home it cannot write showed a message"; }
eigener=$(find "$geteilt" -mindepth 1 -maxdepth 1 -user daemon -type d -perm 700 -name "kelvor-$uid-*")
[ -n "$eigener" ] || fehler "no folder of daemon's alone in the temporary folder"
[ -z "$(find "$geteilt/runtime-daemon" "$geteilt/kelvor-$(hostname)" "$geteilt/kelvor-$uid.d" -mindepth 1 -user daemon)" ] \
  || fehler "daemon wrote into a folder nobody made"
starte "$fremdhome" "$arbeit/fremd2.log"
was=$(warte "$arbeit/fremd2.log" 120 "")
[ "$was" = ende ] || { cat "$arbeit/fremd2.log" >&2; fehler "the second start with a home it cannot write did not end ($was)"; }
kill -0 "$erste" 2>/dev/null || fehler "the first start with a home it cannot write has ended"
kill -KILL "$erste"
wait "$erste" 2>/dev/null || true

# --- No place of daemon's own at all (neither home nor temporary folder can be written): the
# start says so, naming the folder, and goes on.
starte "$fremdhome" "$arbeit/ohne.log" "$fremdhome"
was=$(warte "$arbeit/ohne.log" 120 "kelvor.meldung:")
[ "$was" = text ] || { cat "$arbeit/ohne.log" >&2; fehler "no message without a folder of the user's own ($was)"; }
grep -qF "Ob das Programm bereits läuft, ließ sich im Ordner" "$arbeit/ohne.log" \
  && grep -qF "$fremdhome/.cache/kelvor-" "$arbeit/ohne.log" \
  || { cat "$arbeit/ohne.log" >&2; fehler "the message does not name the folder"; }
kill -0 "$pid" 2>/dev/null || fehler "the start without a folder of the user's own has ended"

echo "single instance: started beside another user's lock and socket, found by the second start; a folder of its own in the temporary folder when the home cannot be written; told without any"
