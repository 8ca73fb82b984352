#!/usr/bin/env bash
# The build and the tests on an account whose home would change what they do: its ~/.sqliterc
# makes every database read-only, and a module of its own shadows the system's ezdxf. As such an
# account ("nobody", whose home is a folder of the test's in a private copy of the password
# database, where sqlite3 looks), the article database is built as the build builds it, and the
# Python of the tests, with the environment every test gets (tests/CMakeLists.txt), imports the
# system's ezdxf; the home is left as it was.
# fremdes_heim.sh SOURCE_DIR SQLITE3 PYTHON3. Exit 77 (skipped) unless root with unshare, setpriv
# and a user nobody.
set -euo pipefail
quellen=$1
sqlite=$2
python=$3
if [ "$(id -u)" -ne 0 ] || ! command -v unshare >/dev/null || ! command -v setpriv >/dev/null \
  || ! id nobody >/dev/null 2>&1; then
  echo "SKIP: only as root with unshare, setpriv and a user nobody"
  exit 77
fi
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
fehler() { echo "FEHLER: $*" >&2; exit 1; }
chmod 755 "$arbeit"
heim=$arbeit/heim
bau=$arbeit/bau
version=$("$python" -c 'import sys; print(f"python{sys.version_info[0]}.{sys.version_info[1]}")')
mkdir -p "$heim/.local/lib/$version/site-packages/ezdxf" "$bau"
printf 'PRAGMA query_only=1;\n' >"$heim/.sqliterc"
printf 'raise ImportError("the account'"'"'s own ezdxf")\n' >"$heim/.local/lib/$version/site-packages/ezdxf/__init__.py"
chown -R nobody "$heim" "$bau"
awk -F: -v OFS=: -v h="$heim" '$1 == "nobody" { $6 = h } { print }' /etc/passwd >"$arbeit/passwd"

# als COMMAND...: the command as nobody with that home, in the environment of this test.
als() {
  unshare -m -- sh -c 'mount --bind "$0" /etc/passwd && exec "$@"' "$arbeit/passwd" \
    setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups -- env HOME="$heim" "$@"
}
liste() { find "$heim" -printf '%p %T@ %s %m\n' | sort; }

# The home does what it should: the account's own sqlite3 and Python meet it.
als "$sqlite" "$bau/probe.db" 'CREATE TABLE t (x)' >/dev/null 2>&1 && fehler "~/.sqliterc is not read"
als env -u PYTHONNOUSERSITE PYTHONDONTWRITEBYTECODE=1 "$python" -c 'import ezdxf' 2>/dev/null \
  && fehler "the home's ezdxf is not found"
rm -f "$bau/probe.db"
vorher=$(liste)

quellen_sql=$(find "$quellen/resources/artikel" -name '*.sql' | sort | paste -sd '|')
als cmake -DSQLITE3="$sqlite" -DZIEL="$bau/Daten/Artikeld.db" "-DQUELLEN=$quellen_sql" -DKENNWORT=probe \
  -P "$quellen/cmake/BaueArtikelDB.cmake" >/dev/null || fehler "the article database was not built"
[ "$("$sqlite" -init /dev/null "$bau/Daten/Artikeld.db" 'PRAGMA encoding; SELECT count(*) FROM KelvorZugang')" \
  = $'UTF-8\n1' ] || fehler "the article database was built otherwise"
ort=$(als "$python" -c 'import ezdxf; print(ezdxf.__file__)') || fehler "the tests' Python took the home's ezdxf"
[[ "$ort" != "$heim"/* ]] || fehler "the tests' Python took the home's ezdxf: $ort"

[ "$(liste)" = "$vorher" ] || fehler "the home was changed: $(diff <(echo "$vorher") <(liste))"
echo OK
