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
# down and fails as apt does on a held lock: the lists' lock (update) or dpkg's, which apt has
# waited for DPkg::Lock::Timeout seconds before (other words, no holder). Its messages follow the
# locale as gettext picks it: the first set of LC_ALL, LC_MESSAGES, LANG; under C no other, else
# LANGUAGE before it. $arbeit/kaputt makes it fail
# otherwise.
cat >"$arbeit/bin/apt-get" <<'SKRIPT'
#!/usr/bin/env bash
echo "$*" >>"$ARBEIT/apt"
read -r n sperre <"$ARBEIT/gesperrt" || n=0
if [ "$n" -gt 0 ]; then
  echo "$((n - 1)) $sperre" >"$ARBEIT/gesperrt"
  sprache=${LC_ALL:-${LC_MESSAGES:-${LANG:-C}}}
  case $sprache in C | C.* | POSIX) ;; *) sprache=${LANGUAGE:-$sprache} ;; esac
  if [ "${sprache:0:2}" = de ]; then
    echo "E: Sperre /var/lib/apt/lists/lock konnte nicht erlangt werden. Sie wird von Prozess 4711 (apt-get) gehalten." >&2
  elif [ "$sperre" = dpkg ]; then
    echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" >&2
  else
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4711 (apt-get)" >&2
    echo "E: Unable to lock directory /var/lib/apt/lists/" >&2
  fi
  exit 100
fi
if [ -e "$ARBEIT/kaputt" ]; then
  echo "E: The repository does not have a Release file." >&2
  exit 100
fi
SKRIPT
# lslocks: the holder of dpkg's lock.
cat >"$arbeit/bin/lslocks" <<'SKRIPT'
#!/usr/bin/env bash
echo "4711 apt-get /var/lib/dpkg/lock-frontend"
echo "815 cron /run/crond.pid"
SKRIPT
cat >"$arbeit/bin/sleep" <<'SKRIPT'
#!/usr/bin/env bash
echo "$*" >>"$ARBEIT/pausen"
SKRIPT
printf '#!/usr/bin/env bash\nexec "$@"\n' >"$arbeit/bin/sudo"
chmod +x "$arbeit"/bin/*

# name|lines of the status file (name flag status)|locked tries and lock|apt broken|bound|exit|apt calls|pauses|locale
# The apt calls are the first word after "-o DPkg::Lock::Timeout=10" and the packages installed.
faelle=(
  "every state with the files in place|man-db ok triggers-pending;lintian ok triggers-awaited;file ok half-configured;make ok unpacked;bindfs ok installed|0||900|0||0"
  "missing ones only are asked for|man-db ok config-files;lintian ok half-installed;file ok not-installed;make reinstreq installed;bindfs unbekannt x|0||900|0|update;install make file lintian man-db bindfs|0"
  "a lock held a while is waited for|man-db ok config-files|2 listen||900|0|update;update;update;install man-db|2"
  "a lock held past the bound is named|man-db ok config-files|5 listen||0|1|update|0"
  "dpkg's lock held a while is waited for|man-db ok config-files|2 dpkg||900|0|update;update;update;install man-db|2"
  "dpkg's lock held past the bound is named|man-db ok config-files|5 dpkg||0|1|update|0"
  "a lock is waited for in a German locale|man-db ok config-files|2 listen||900|0|update;update;update;install man-db|2|de_DE.UTF-8"
  "another failure is not waited for|man-db ok config-files|0|ja|900|1|update|0"
)
for fall in "${faelle[@]}"; do
  IFS='|' read -r name status gesperrt kaputt frist code aufrufe pausen sprache <<<"$fall"
  rm -f "$arbeit/apt" "$arbeit/pausen" "$arbeit/kaputt"
  tr ';' '\n' <<<"$status" | tr ' ' '\t' >"$arbeit/status"
  echo "$gesperrt" >"$arbeit/gesperrt"
  [ -z "$kaputt" ] || touch "$arbeit/kaputt"
  set +e
  if [ -n "$sprache" ]; then
    umgebung=(LANG="$sprache" LANGUAGE=de LC_ALL=)
  else
    umgebung=(LANG=C.UTF-8)
  fi
  env "${umgebung[@]}" ARBEIT="$arbeit" KELVOR_APT_FRIST="$frist" PATH="$arbeit/bin:$PATH" \
    bash "$quellen/scripts/setup.sh" >"$arbeit/aus" 2>&1
  ergebnis=$?
  set -e
  [ "$ergebnis" = "$code" ] || { cat "$arbeit/aus"; fehler "$name: exit $ergebnis, not $code"; }
  gerufen=$(sed -E 's/^-o DPkg::Lock::Timeout=10 //; s/ -y -qq//; s/ -qq//' "$arbeit/apt" 2>/dev/null | paste -sd';' || true)
  [ "$gerufen" = "$aufrufe" ] || fehler "$name: apt called as '$gerufen', not '$aufrufe'"
  [ "$(cat "$arbeit/pausen" 2>/dev/null | wc -l)" = "$pausen" ] || fehler "$name: not $pausen pauses"
  if [ "$code" != 0 ] && [ "${gesperrt% *}" -gt 0 ]; then
    grep -q "4711 (apt-get)" "$arbeit/aus" || { cat "$arbeit/aus"; fehler "$name: the holder is not named"; }
  fi
  echo "ok: $name"
done
