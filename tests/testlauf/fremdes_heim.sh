#!/usr/bin/env bash
# The build and the tests on an account whose home would change what they do: its ~/.sqliterc
# makes every database read-only, a module of its own shadows the system's ezdxf, its Qt logs
# everything and its fontconfig settings are broken. As such an account ("nobody", whose home is a
# folder of the test's in a private copy of the password database, where sqlite3 looks), the
# article database is built and the icon drawn as the build does it, and the Python of the tests,
# with the environment every test gets (tests/CMakeLists.txt), imports the system's ezdxf; the
# home is left as it was.
# fremdes_heim.sh SOURCE_DIR SQLITE3 PYTHON3 KELVOR_SYMBOL. Exit 77 (skipped) unless root with
# unshare, setpriv and a user nobody.
set -euo pipefail
quellen=$1
sqlite=$2
python=$3
symbol=$4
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
mkdir -p "$heim/.local/lib/$version/site-packages/ezdxf" "$heim/.config/QtProject" "$heim/.config/fontconfig" \
  "$bau"
printf 'PRAGMA query_only=1;\n' >"$heim/.sqliterc"
printf '[Rules]\n*.debug=true\n' >"$heim/.config/QtProject/qtlogging.ini"
printf '<fontconfig><kaputt\n' >"$heim/.config/fontconfig/fonts.conf"
cp "$symbol" "$arbeit/kelvor_symbol"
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
# A build runs with the account's environment, without the folders ctest gives every test.
ohne_xdg=(env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME)
# Read, the settings show: Qt's debug lines ("qt.") and fontconfig's error.
gelesen() { grep -E '^qt\.|^Fontconfig error' <<<"$1" | cut -d' ' -f1 | sort -u | paste -sd ' '; }
probe=$(als "${ohne_xdg[@]}" QT_QPA_PLATFORM=offscreen "$arbeit/kelvor_symbol" "$bau/probe.ico" "$bau/probe" 2>&1)
[[ "$(gelesen "$probe")" == *Fontconfig*qt.* ]] || fehler "the home's Qt and fontconfig settings are not read"
rm -rf "$bau/probe.db" "$bau/probe.ico" "$bau/probe"
vorher=$(liste)

quellen_sql=$(find "$quellen/resources/artikel" -name '*.sql' | sort | paste -sd '|')
als cmake -DSQLITE3="$sqlite" -DZIEL="$bau/Daten/Artikeld.db" "-DQUELLEN=$quellen_sql" -DKENNWORT=probe \
  -P "$quellen/cmake/BaueArtikelDB.cmake" >/dev/null || fehler "the article database was not built"
[ "$("$sqlite" -init /dev/null "$bau/Daten/Artikeld.db" 'PRAGMA encoding; SELECT count(*) FROM KelvorZugang')" \
  = $'UTF-8\n1' ] || fehler "the article database was built otherwise"
ausgabe=$(als "${ohne_xdg[@]}" cmake -DPROGRAMM="$arbeit/kelvor_symbol" -DICO="$bau/Kelvor.ico" -DPNG="$bau/symbol" \
  -DHEIM="$bau/symbol-heim" -P "$quellen/cmake/ZeichneSymbol.cmake" 2>&1) || fehler "the icon was not drawn: $ausgabe"
[ -z "$(gelesen "$ausgabe")" ] || fehler "drawing the icon read the home's settings: $(gelesen "$ausgabe")"
[ -s "$bau/Kelvor.ico" ] || fehler "the icon was not drawn"
ort=$(als "$python" -c 'import ezdxf; print(ezdxf.__file__)') || fehler "the tests' Python took the home's ezdxf"
[[ "$ort" != "$heim"/* ]] || fehler "the tests' Python took the home's ezdxf: $ort"

[ "$(liste)" = "$vorher" ] || fehler "the home was changed: $(diff <(echo "$vorher") <(liste))"
echo OK
