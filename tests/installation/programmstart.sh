# Shared by the scripts that start the real program; sourced after "programm" (the program
# folder) is set.

fehler() { echo "FEHLER: $*" >&2; exit 1; }

# A work folder "kelvor-$1.XXXXXX" that everyone may reach, in "arbeit"; at the end every process
# in "pids" is killed and the folder removed.
arbeitsordner() {
  arbeit=$(mktemp -d "${TMPDIR:-/tmp}/kelvor-$1.XXXXXX")
  pids=()
  trap aufraeumen EXIT
  chmod 755 "$arbeit"
  arbeit=$(realpath "$arbeit")
}
aufraeumen() {
  local p
  for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null || true; done
  rm -rf "$arbeit"
}

# A portable copy of the program in the folder $1: the shipped files beside it, the data below it.
programmkopie() {
  local ziel=$1
  mkdir -p "$ziel/Daten"
  cp "$programm/kelvor" "$ziel/"
  cp "$programm/Daten/Artikeld.db" "$ziel/Daten/"
  cp "$programm/Kelvor.ico" "$ziel/" 2>/dev/null || true
  [ -d "$programm/DXF" ] && ln -s "$programm/DXF" "$ziel/DXF"
  return 0
}

# The processor time the process $1 and its ended children have used, in clock ticks.
prozessortakte() {
  sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | awk '{print $12 + $13 + $14 + $15}'
}

# Waits until the log $1 holds the text $3, the program $pid ends, or it holds more than 1 GiB,
# at most until the program has used $2 seconds of processor time (a busy machine does not
# shorten that) or, as a guard against a hang, 20 minutes have passed. Prints "text", "ende" or
# "zeit".
warte() {
  local log=$1 frist=$2 text=$3 rss takte takt beginn=$SECONDS
  takt=$(getconf CLK_TCK)
  while :; do
    if [ -n "$text" ] && grep -qF -- "$text" "$log"; then echo text; return; fi
    if ! kill -0 "$pid" 2>/dev/null; then echo ende; return; fi
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
    if [ "${rss:-0}" -gt 1048576 ]; then
      kill -KILL "$pid"
      cat "$log" >&2
      fehler "the program holds more than 1 GiB ($log)"
    fi
    takte=$(prozessortakte "$pid")
    if [ "${takte:-0}" -gt $((frist * takt)) ] || [ $((SECONDS - beginn)) -gt 1200 ]; then break; fi
    sleep 0.1
  done
  echo zeit
}

# Waits until the program $1 rests in its event loop, so that ending it then interrupts no write
# it began: its main thread waits in poll, none of its threads is runnable or in I/O, and its
# processor time has not grown, at three looks in a row 0.2 s apart. Returns when it has ended;
# fails after it used 120 seconds of processor time or, as a guard against a hang, 20 minutes.
ruht() {
  local p=$1 ruhig=0 vorher= jetzt zustaende aufruf beginn=$SECONDS takt
  takt=$(getconf CLK_TCK)
  while [ "$ruhig" -lt 3 ]; do
    kill -0 "$p" 2>/dev/null || return 0
    jetzt=$(prozessortakte "$p")
    if [ "${jetzt:-0}" -gt $((120 * takt)) ] || [ $((SECONDS - beginn)) -gt 1200 ]; then
      fehler "the program $p did not come to rest"
    fi
    zustaende=$(sed 's/.*) //' /proc/"$p"/task/*/stat 2>/dev/null | awk '{print $1}' | sort -u | tr -d '\n')
    # The main thread's system call: poll (7), ppoll (271), epoll_wait (232) or epoll_pwait (281).
    aufruf=$(cut -d' ' -f1 "/proc/$p/syscall" 2>/dev/null || echo unbekannt)
    if [ -n "$jetzt" ] && [ "$jetzt" = "$vorher" ] && [[ "$zustaende" != *[RD]* ]] \
      && [[ "$aufruf" =~ ^(7|271|232|281|unbekannt)$ ]]; then
      ruhig=$((ruhig + 1))
    else
      ruhig=0
    fi
    vorher=$jetzt
    sleep 0.2
  done
}
