#!/usr/bin/env bash
# scripts/setup.sh against a dpkg and an apt of the test's own (on PATH): which packages it takes
# as present in each state dpkg reports, what it asks apt for, and how it meets apt's locks.
# pakete.sh SOURCE_DIR
set -euo pipefail
quellen=$1
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
fehler() { echo "FEHLER: $*" >&2; exit 1; }
mkdir "$arbeit/bin"

# dpkg-query -W -f=FORMAT NAMES: each name's flag and status from $arbeit/status, else "ok
# installed", in the format's fields.
cat >"$arbeit/bin/dpkg-query" <<'SKRIPT'
#!/usr/bin/env bash
format=${2#-f=}
shift 2
for p in "$@"; do
  read -r _ flag status < <(grep -P "^\Q$p\E\t" "$ARBEIT/status" | tr '\t' ' ' || true)
  : "${flag:=ok}" "${status:=installed}"
  if [ "$flag" = unbekannt ]; then
    echo "dpkg-query: no packages found matching $p" >&2
    rc=1
    continue
  fi
  zeile=${format//'${Package}'/$p}
  zeile=${zeile//'${Status}'/install $flag $status}
  zeile=${zeile//'${db:Status-Eflag}'/$flag}
  zeile=${zeile//'${db:Status-Status}'/$status}
  printf "$zeile"
  flag="" status=""
done
exit ${rc:-0}
SKRIPT
# apt-get ARGS: noted in $arbeit/apt; while $arbeit/gesperrt holds a number above 0, counts it
# down and fails as apt does on a held lock; $arbeit/kaputt makes it fail otherwise.
cat >"$arbeit/bin/apt-get" <<'SKRIPT'
#!/usr/bin/env bash
echo "$*" >>"$ARBEIT/apt"
n=$(cat "$ARBEIT/gesperrt" 2>/dev/null || echo 0)
if [ "$n" -gt 0 ]; then
  echo $((n - 1)) >"$ARBEIT/gesperrt"
  echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4711 (apt-get)" >&2
  echo "E: Unable to lock directory /var/lib/apt/lists/" >&2
  exit 100
fi
if [ -e "$ARBEIT/kaputt" ]; then
  echo "E: The repository does not have a Release file." >&2
  exit 100
fi
SKRIPT
cat >"$arbeit/bin/sleep" <<'SKRIPT'
#!/usr/bin/env bash
echo "$*" >>"$ARBEIT/pausen"
SKRIPT
printf '#!/usr/bin/env bash\nexec "$@"\n' >"$arbeit/bin/sudo"
chmod +x "$arbeit"/bin/*

# name|lines of the status file (name flag status)|locked tries|apt broken|bound|exit|apt calls|pauses
# The apt calls are the first word after "-o DPkg::Lock::Timeout=10" and the packages installed.
faelle=(
  "every state with the files in place|man-db ok triggers-pending;lintian ok triggers-awaited;file ok half-configured;make ok unpacked;bindfs ok installed|0||900|0||0"
  "missing ones only are asked for|man-db ok config-files;lintian ok half-installed;file ok not-installed;make reinstreq installed;bindfs unbekannt x|0||900|0|update;install make file lintian man-db bindfs|0"
  "a lock held a while is waited for|man-db ok config-files|2||900|0|update;update;update;install man-db|2"
  "a lock held past the bound is named|man-db ok config-files|5||0|1|update|0"
  "another failure is not waited for|man-db ok config-files|0|ja|900|1|update|0"
)
for fall in "${faelle[@]}"; do
  IFS='|' read -r name status gesperrt kaputt frist code aufrufe pausen <<<"$fall"
  rm -f "$arbeit/apt" "$arbeit/pausen" "$arbeit/kaputt"
  tr ';' '\n' <<<"$status" | tr ' ' '\t' >"$arbeit/status"
  echo "$gesperrt" >"$arbeit/gesperrt"
  [ -z "$kaputt" ] || touch "$arbeit/kaputt"
  set +e
  ARBEIT=$arbeit KELVOR_APT_FRIST=$frist PATH="$arbeit/bin:$PATH" bash "$quellen/scripts/setup.sh" \
    >"$arbeit/aus" 2>&1
  ergebnis=$?
  set -e
  [ "$ergebnis" = "$code" ] || { cat "$arbeit/aus"; fehler "$name: exit $ergebnis, not $code"; }
  gerufen=$(sed -E 's/^-o DPkg::Lock::Timeout=10 //; s/ -y -qq//; s/ -qq//' "$arbeit/apt" 2>/dev/null | paste -sd';' || true)
  [ "$gerufen" = "$aufrufe" ] || fehler "$name: apt called as '$gerufen', not '$aufrufe'"
  [ "$(cat "$arbeit/pausen" 2>/dev/null | wc -l)" = "$pausen" ] || fehler "$name: not $pausen pauses"
  if [ "$code" != 0 ] && [ "$gesperrt" -gt 0 ]; then
    grep -q "held by process 4711 (apt-get)" "$arbeit/aus" || { cat "$arbeit/aus"; fehler "$name: the holder is not named"; }
  fi
  echo "ok: $name"
done
