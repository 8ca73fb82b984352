# The steps of scripts/test.sh and its closing table (sourced): each step's processor time (user +
# system), a failed step's and one ended by a signal included, the compiler cache's hits and
# misses in the run, and the tests each ctest run skipped, by name.

# Processor time of this shell's finished children, in clock ticks: user and system.
kinderzeit() { sed 's/.*) //' /proc/$$/stat | awk '{print $14, $15}'; }
takt=$(getconf CLK_TCK)
schritte=()
schritt=""
schrittpid=""
u0=0 s0=0
ctestlaeufe=()
zwischenspeicher=""

# The compiler cache's counts as ccache keeps them in CCACHE_DIR: its hits (found directly or
# through the preprocessor) and its misses (compiled), as "hits misses".
zwischenspeicher_zaehlen() {
  ccache --print-stats 2>/dev/null | awk '$1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { h += $2 }
    $1 == "cache_miss" { m += $2 } END { print h + 0, m + 0 }'
}
# Notes the counts at the start of the builds, so that the table shows the run's own.
zwischenspeicher_merken() {
  command -v ccache >/dev/null || return 0
  zwischenspeicher=$(zwischenspeicher_zaehlen)
}

# baumzeit PID: the processor time so far of the process and all below it, each with its reaped
# children's, as "user system", and their ids on a line of their own. Below it counts also what
# was orphaned from it: a process of this shell's group started since PID whose parent is not of
# the group.
baumzeit() {
  local d zeile pid i u=0 s=0 gruppe beginn
  local -A eltern=() zeit=() gruppen=() beginne=()
  local -a f kinder=("$1") alle=()
  for d in /proc/[0-9]*; do
    read -r zeile 2>/dev/null <"$d/stat" || continue
    pid=${d#/proc/}
    # After the name, which may hold blanks: state, parent, group, ..., utime, stime, cutime,
    # cstime, ..., start time.
    read -r -a f <<<"${zeile##*) }"
    eltern[$pid]=${f[1]}
    gruppen[$pid]=${f[2]}
    beginne[$pid]=${f[19]}
    zeit[$pid]="$((f[11] + f[13])) $((f[12] + f[14]))"
  done
  gruppe=${gruppen[$$]:-}
  beginn=${beginne[$1]:-}
  if [ -n "$gruppe" ] && [ -n "$beginn" ]; then
    for pid in "${!gruppen[@]}"; do
      [ "$pid" != "$1" ] && [ "$pid" != $$ ] && [ "${gruppen[$pid]}" = "$gruppe" ] \
        && [ "${gruppen[${eltern[$pid]}]:-}" != "$gruppe" ] && [ "${beginne[$pid]}" -ge "$beginn" ] \
        && kinder+=("$pid")
    done
  fi
  while [ ${#kinder[@]} -gt 0 ]; do
    pid=${kinder[0]}
    kinder=("${kinder[@]:1}")
    [ -n "${zeit[$pid]:-}" ] || continue
    alle+=("$pid")
    read -r f[0] f[1] <<<"${zeit[$pid]}"
    u=$((u + f[0])) s=$((s + f[1]))
    for i in "${!eltern[@]}"; do
      [ "${eltern[$i]}" = "$pid" ] && kinder+=("$i")
    done
  done
  echo "$u $s"
  echo "${alle[*]}"
}

# schritt NAME COMMAND...: runs the command as one step and notes its processor time.
schritt() {
  schritt=$1
  shift
  read -r u0 s0 < <(kinderzeit)
  # Waited for in the background, so that a signal to this shell reaches bericht while the step
  # still runs; with the default actions for INT and QUIT, which a background command ignores.
  (trap - INT QUIT; "$@") &
  schrittpid=$!
  wait "$schrittpid"
  schrittpid=""
  read -r u1 s1 < <(kinderzeit)
  schritte+=("$((u1 - u0)) $((s1 - s0)) $schritt")
  schritt=""
}

# ctest_schritt NAME BUILD_FOLDER ARGS...: ctest in the build folder as a step, failed when it
# finds no test to run; bericht names the tests it skipped.
ctest_schritt() {
  local name=$1 ordner=$2
  shift 2
  # The last run's logs go first, so that a signal in between never names their skips.
  rm -f "$ordner/Testing/Temporary/LastTest.log" "$ordner/Testing/Temporary/LastTest.log.tmp" \
    "$ordner/Testing/ctest-ausgabe.txt"
  ctestlaeufe+=("$ordner"$'\t'"$name")
  mkdir -p "$ordner/Testing"
  schritt "$name" bash -c 'cd "$1" && ctest --no-tests=error "${@:2}" | tee Testing/ctest-ausgabe.txt; exit "${PIPESTATUS[0]}"' - \
    "$ordner" "$@"
}

# The tests a ctest run skipped: whole ones (as ctest reports each when it ends; a disabled one
# so marked) and the cases of a test program (as GoogleTest lists them in its output, which ctest
# keeps in its log as each test ends: LastTest.log.tmp until the run ends, LastTest.log after),
# each "test: case". A run ended by a signal so names what its finished tests skipped.
uebersprungen() {
  local ordner=$1 log
  [ -f "$ordner/Testing/ctest-ausgabe.txt" ] &&
    sed -n -e 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \(.*\) \.*\*\*\*Skipped .*$/\1/p' \
      -e 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \(.*\) \.*\*\*\*Not Run (Disabled) .*$/\1 (disabled)/p' \
      "$ordner/Testing/ctest-ausgabe.txt" | sort
  for log in "$ordner/Testing/Temporary/LastTest.log" "$ordner/Testing/Temporary/LastTest.log.tmp"; do
    [ -f "$log" ] || continue
    awk '/^[0-9]+\/[0-9]+ Testing: / { test = $0; sub(/^[0-9]+\/[0-9]+ Testing: /, "", test) }
         /^\[  SKIPPED \] [^ ]+( \([0-9]+ ms\))?$/ { print test ": " $4 }' "$log" | sort -u
    break
  done
  true
}

# ende_abwarten PID...: until each process has ended (a zombie has); after 10 s it is killed.
ende_abwarten() {
  local pid zustand i
  for pid in "$@"; do
    for ((i = 0; i < 100; i++)); do
      zustand=""
      read -r zustand 2>/dev/null <"/proc/$pid/stat" || break
      zustand=${zustand##*) }
      [ "${zustand:0:1}" != Z ] || break
      sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
  done
}

bericht() {
  local zeile u s name gu=0 gs=0 u1 s1 bu bs pids lauf ordner liste anzahl h0 m0 h1 m1
  # A failed step counts too: its commands have ended, so their time is this shell's. One still
  # running (this shell was ended by a signal) is ended, and counted with what ran below it,
  # also what its children had not waited for yet.
  if [ -n "$schritt" ]; then
    bu=0 bs=0
    if [ -n "$schrittpid" ] && kill -0 "$schrittpid" 2>/dev/null; then
      { read -r bu bs; read -r pids; } < <(baumzeit "$schrittpid")
      # shellcheck disable=SC2086
      kill -TERM $pids 2>/dev/null || true
      wait "$schrittpid" 2>/dev/null || true
      ende_abwarten $pids
    fi
    read -r u1 s1 < <(kinderzeit)
    u=$((u1 - u0)) s=$((s1 - s0))
    schritte+=("$((u > bu ? u : bu)) $((s > bs ? s : bs)) $schritt (failed)")
  fi
  echo
  echo "Processor time per step (minutes):      user  system   total"
  for zeile in "${schritte[@]}"; do
    read -r u s name <<<"$zeile"
    gu=$((gu + u)) gs=$((gs + s))
    awk -v n="$name" -v u="$u" -v s="$s" -v t="$takt" \
      'BEGIN { printf "  %-36s %6.1f %7.1f %7.1f\n", n, u / t / 60, s / t / 60, (u + s) / t / 60 }'
  done
  awk -v u="$gu" -v s="$gs" -v t="$takt" \
    'BEGIN { printf "  %-36s %6.1f %7.1f %7.1f\n", "all", u / t / 60, s / t / 60, (u + s) / t / 60 }'
  [ -z "$schritt" ] || echo "  (failed in: $schritt)"
  if [ -n "$zwischenspeicher" ]; then
    read -r h0 m0 <<<"$zwischenspeicher"
    read -r h1 m1 < <(zwischenspeicher_zaehlen)
    echo "Compiler cache (${CCACHE_DIR:-the default folder}): $((h1 - h0)) hits, $((m1 - m0)) misses"
  fi
  for lauf in "${ctestlaeufe[@]}"; do
    IFS=$'\t' read -r ordner name <<<"$lauf"
    liste=$(uebersprungen "$ordner")
    anzahl=$(grep -c . <<<"$liste" || true)
    echo "Skipped in $name: $anzahl"
    [ -z "$liste" ] || sed 's/^/  /' <<<"$liste"
  done
}
