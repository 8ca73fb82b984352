#!/usr/bin/env bash
# Starts the real program as the user "daemon" without a runtime folder and with a shared sticky
# temporary folder (TMPDIR) in which the user "nobody" keeps a lock file and a listening socket
# under the names a start of daemon's once used: the program starts, and a second start finds
# the first and ends. The lock lies at the data, so every session finds the same one: a start
# with a runtime folder while one without it runs and the other way round, a home daemon cannot
# write, and two starts with different temporary folders on a home that shows group write
# (bindfs --perms=g+w). The first's socket lies beside the hold, in a folder only daemon can
# reach. Every start has a time limit, so a hang fails the test.
# Usage: einzelinstanz.sh PROGRAM_FOLDER PYTHON3 (one every user may run). Exit 77 (skipped)
# unless root with setpriv, bindfs, unshare and the users nobody and daemon.
set -euo pipefail
programm=$1
python=$2

. "$(dirname "$0")/programmstart.sh"

if [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null || ! command -v bindfs >/dev/null \
  || ! id nobody >/dev/null 2>&1 || ! id daemon >/dev/null 2>&1; then
  echo "SKIP: only as root with setpriv, bindfs and the users nobody and daemon"
  exit 77
fi
# What it mounts lives in a mount namespace of its own whose mounts reach no other, so that one
# another process makes meanwhile holds no copy of them.
if [ "$(readlink /proc/self/ns/mnt)" = "$(readlink /proc/$PPID/ns/mnt)" ]; then
  if ! unshare -m --propagation private true 2>/dev/null; then
    echo "SKIP: no mount namespace of its own (unshare -m)"
    exit 77
  fi
  exec unshare -m --propagation private -- bash "$0" "$@"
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

# The program copy $4 (else the one daemon may write) as daemon with the home $1, the log $2 and
# the temporary folder $3 (the shared one unless given); a runtime folder only as $laufzeit
# names it. Sets pid.
laufzeit=
starte() {
  local h=$1 log=$2 tmp=${3:-$geteilt} prog=${4:-$kopie}
  "${alsDaemon[@]}" env -i HOME="$h" TMPDIR="$tmp" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen \
    ${laufzeit:+XDG_RUNTIME_DIR="$laufzeit"} \
    QT_LOGGING_RULES="kelvor.datenbank.debug=true;kelvor.meldung.debug=true" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
    "$prog/kelvor" >"$log" 2>&1 &
  pid=$!
  pids+=("$pid")
}

# The start that was just made opens the program (log $1, what it is $2) without a message and
# stays; a start made after it (log $3) ends without a window or a message.
oeffnet() {
  local was
  was=$(warte "$1" 120 "geöffnet:")
  [ "$was" = text ] || { cat "$1" >&2; fehler "$2 did not open the program ($was)"; }
  ! grep -q "kelvor.meldung" "$1" || { cat "$1" >&2; fehler "$2 showed a message"; }
}
endet() {
  local was status=0
  was=$(warte "$1" 120 "")
  [ "$was" = ende ] || { cat "$1" >&2; fehler "$2 did not end ($was)"; }
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || { cat "$1" >&2; fehler "$2 ended with status $status"; }
  ! grep -qE "geöffnet|kelvor.meldung" "$1" || { cat "$1" >&2; fehler "$2 opened the program or showed a message"; }
}
# Ends the start $1 once it rests, as a user closes a program that has finished starting.
beende() {
  ruht "$1"
  kill -KILL "$1"
  wait "$1" 2>/dev/null || true
}

# --- The first start opens the program; the second finds it and ends without a window. The lock
# lies at the data; nothing of daemon's in the shared folder.
starte "$home" "$arbeit/erste.log"
erste=$pid
oeffnet "$arbeit/erste.log" "the first start"
starte "$home" "$arbeit/zweite.log"
endet "$arbeit/zweite.log" "the second start"
kill -0 "$erste" 2>/dev/null || fehler "the first start has ended"
# The hold and the first's socket lie in a folder of daemon's alone at the data.
halter=$kopie/Daten/Kelvor.instanz
[ "$(stat -c %U:%a "$halter")" = daemon:700 ] || fehler "no folder of daemon's alone for the hold at the data"
[ -S "$halter/socket" ] && [ "$(stat -c %U "$halter/socket")" = daemon ] || fehler "no socket of daemon's in the hold's folder"
[ -z "$(find "$geteilt" -user daemon -name 'kelvor-*')" ] || fehler "daemon's lock or socket lies in the shared folder"
beende "$erste"

# --- A session with a runtime folder (a desktop) and one without (su, ssh, cron) find each
# other, whichever runs first.
lauf=$arbeit/run-daemon
mkdir -m 700 "$lauf"
chown daemon "$lauf"
for zuerst in mit ohne; do
  laufzeit=$([ "$zuerst" = mit ] && echo "$lauf" || true)
  starte "$home" "$arbeit/sitzung-$zuerst.log"
  erste=$pid
  oeffnet "$arbeit/sitzung-$zuerst.log" "the first start ($zuerst runtime folder)"
  laufzeit=$([ "$zuerst" = ohne ] && echo "$lauf" || true)
  starte "$home" "$arbeit/sitzung-$zuerst-2.log"
  endet "$arbeit/sitzung-$zuerst-2.log" "the second start (first $zuerst runtime folder)"
  kill -0 "$erste" 2>/dev/null || fehler "the first start ($zuerst runtime folder) has ended"
  beende "$erste"
done
laufzeit=

# --- A home daemon cannot write, the temporary folder shared: a second start still finds the
# first, and daemon writes into no folder nobody made.
fremdhome=$arbeit/fremdhome
mkdir -m 755 "$fremdhome"
starte "$fremdhome" "$arbeit/fremd.log"
erste=$pid
oeffnet "$arbeit/fremd.log" "the start with a home it cannot write"
starte "$fremdhome" "$arbeit/fremd2.log"
endet "$arbeit/fremd2.log" "the second start with a home it cannot write"
kill -0 "$erste" 2>/dev/null || fehler "the first start with a home it cannot write has ended"
[ -z "$(find "$geteilt/runtime-daemon" "$geteilt/kelvor-$(hostname)" "$geteilt/kelvor-$uid.d" -mindepth 1 -user daemon)" ] \
  || fehler "daemon wrote into a folder nobody made"
beende "$erste"

# --- No place of daemon's own at all (neither home nor temporary folder can be written): the
# start tells what needs a work folder, but the lock at the data still serves, and a second
# start finds the first.
starte "$fremdhome" "$arbeit/ohne.log" "$fremdhome"
erste=$pid
was=$(warte "$arbeit/ohne.log" 120 "kelvor.meldung:")
[ "$was" = text ] || { cat "$arbeit/ohne.log" >&2; fehler "no message without a folder of the user's own ($was)"; }
! grep -qF "Ob das Programm bereits läuft" "$arbeit/ohne.log" \
  || { cat "$arbeit/ohne.log" >&2; fehler "the start without a folder of the user's own could not tell whether it runs"; }
starte "$fremdhome" "$arbeit/ohne2.log" "$fremdhome"
endet "$arbeit/ohne2.log" "the second start without a folder of the user's own"
beende "$erste"

# --- Two temporary folders on a home that shows group write (bindfs --perms=g+w), the data in
# that home (a program copy daemon cannot write): the second start finds the first.
unter=$arbeit/unter-home
gruppenhome=$arbeit/gruppenhome
mkdir -m 700 "$unter"
chown daemon "$unter"
mkdir "$gruppenhome"
bindfs --perms=g+w "$unter" "$gruppenhome" || fehler "bindfs --perms=g+w could not mount the home"
trap 'for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null || true; done; wait; umount "$gruppenhome"; aufraeumen' EXIT
feste=$arbeit/feste-kopie
programmkopie "$feste"
for t in t1 t2; do
  mkdir -m 700 "$arbeit/$t"
  chown daemon "$arbeit/$t"
done
starte "$gruppenhome" "$arbeit/gruppe.log" "$arbeit/t1" "$feste"
erste=$pid
oeffnet "$arbeit/gruppe.log" "the start on a home that shows group write"
[ "$(stat -c %U "$gruppenhome/.local/share/Kelvor/Daten/Kelvor.instanz")" = daemon ] \
  || fehler "no hold of daemon's at the data in the home that shows group write"
starte "$gruppenhome" "$arbeit/gruppe2.log" "$arbeit/t2" "$feste"
endet "$arbeit/gruppe2.log" "the start with another TMPDIR on a home that shows group write"
kill -0 "$erste" 2>/dev/null || fehler "the first start on a home that shows group write has ended"
beende "$erste"

# --- An older layout (0755 and 0644, before the first start of this version), the data open to
# nobody, who holds a read lock on the first byte of the data folder and a sole flock on the lock
# file an earlier version left: the start opens the program without a word and makes the data
# daemon's alone; a second start finds it and ends.
aelter=$arbeit/aelteres-home
mkdir -p "$aelter/.local/share/Kelvor/Daten"
touch "$aelter/.local/share/Kelvor/Daten/Kelvor.lock"
chmod 644 "$aelter/.local/share/Kelvor/Daten/Kelvor.lock"
chmod 755 "$aelter" "$aelter/.local" "$aelter/.local/share" "$aelter/.local/share/Kelvor" "$aelter/.local/share/Kelvor/Daten"
chown -R daemon "$aelter"
"${alsNobody[@]}" "$python" - "$aelter/.local/share/Kelvor/Daten" >"$arbeit/bereit" <<'PY' &
import fcntl, os, signal, sys
ordner = os.open(sys.argv[1], os.O_RDONLY | os.O_DIRECTORY)
fcntl.lockf(ordner, fcntl.LOCK_SH | fcntl.LOCK_NB, 1, 0)
sperre = os.open(os.path.join(sys.argv[1], "Kelvor.lock"), os.O_RDONLY)
fcntl.flock(sperre, fcntl.LOCK_EX | fcntl.LOCK_NB)
print("bereit", flush=True)
signal.pause()
PY
pids+=($!)
read -r zeile <"$arbeit/bereit"
[ "$zeile" = bereit ] || fehler "nobody's locks on the older layout were not taken"
starte "$aelter" "$arbeit/aelter.log" "$arbeit/t1" "$feste"
erste=$pid
oeffnet "$arbeit/aelter.log" "the start beside nobody's locks on an older layout"
[ "$(stat -c %a "$aelter/.local/share/Kelvor/Daten")" = 700 ] || fehler "the older layout's data folder is not daemon's alone"
starte "$aelter" "$arbeit/aelter2.log" "$arbeit/t1" "$feste"
endet "$arbeit/aelter2.log" "the second start beside nobody's locks on an older layout"
beende "$erste"

# --- A home that is not there: the data folder cannot be made, and the first message says so,
# not the lock beside it.
starte /nonexistent "$arbeit/ohneheim.log" "$arbeit/t1" "$feste"
was=$(warte "$arbeit/ohneheim.log" 120 "kelvor.meldung:")
[ "$was" = text ] || { cat "$arbeit/ohneheim.log" >&2; fehler "no message for a data folder that cannot be made ($was)"; }
erste=$(grep -m1 "kelvor.meldung:" "$arbeit/ohneheim.log")
grep -qF "Der Ordner für die Daten des Programms" <<<"$erste" \
  || { cat "$arbeit/ohneheim.log" >&2; fehler "the first message is not why the data folder cannot be made"; }
beende "$pid"

echo "single instance: started beside another user's lock and socket and beside nobody's locks on an older layout; found by the second start with and without a runtime folder, with a home it cannot write, without any folder of its own, with two temporary folders on a home that shows group write, and names a data folder it cannot make first"
