#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing.
# With every package present it runs no apt command. When it must install, it waits for the
# package manager's locks (another installation, the system's automatic updates) up to
# KELVOR_APT_FRIST seconds (default 900), then names what holds them.
set -euo pipefail
pakete=(g++ cmake make ccache pkg-config sqlite3 libsqlite3-dev
        qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-translations-l10n libgl-dev
        libpugixml-dev libexpat1-dev libgtest-dev googletest libxml2-utils
        fonts-liberation2   # Liberation Sans: metric-compatible with Arial, the schematic's font
        python3-ezdxf       # an independent reader for the written DXF drawings (tests)
        poppler-utils       # pdftotext: the printed drawing's labels read back from its PDF (tests)
        desktop-file-utils appstream   # checks of the desktop entry and the AppStream metadata (tests)
        dpkg-dev file lintian man-db   # the Debian package: built by cpack, checked, its manual page read
        util-linux          # setpriv: the host start as another user (tests)
        bindfs              # a share that shows group write on every folder (tests)
        clang libclang-rt-14-dev lld)  # the sanitizer build and the fuzz targets: clang with libFuzzer
frist=${KELVOR_APT_FRIST:-900}
pause=10

# A package's files are in place once it is unpacked, whatever is still to run: its configuration
# (half-configured, also while another installation runs its triggers) or a trigger (pending or
# awaited). Half-installed, config-files and not-installed are missing, as is a package dpkg marks
# for reinstallation.
vorhanden=" unpacked half-configured triggers-awaited triggers-pending installed "
declare -A da=()
while IFS=$'\t' read -r name fehler status; do
  if [ "$fehler" = ok ] && [[ $vorhanden == *" $status "* ]]; then
    da[$name]=1
  fi
done < <(dpkg-query -W -f='${Package}\t${db:Status-Eflag}\t${db:Status-Status}\n' "${pakete[@]}" 2>/dev/null || true)
fehlend=()
for p in "${pakete[@]}"; do
  [ -n "${da[$p]:-}" ] || fehlend+=("$p")
done
[ ${#fehlend[@]} -eq 0 ] && exit 0

SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
# apt_warten ARGS...: apt-get with the arguments; while another process holds one of the package
# manager's locks (apt-get update takes the lists' lock without waiting; dpkg's lock is waited for
# DPkg::Lock::Timeout seconds, then refused in other words), tries again until the bound, then
# names the holder. apt speaks English here, whatever the locale: its words are what is matched.
fehler=$(mktemp)
trap 'rm -f "$fehler"' EXIT
gesperrt='Could not get lock|Unable to lock directory|is another process using it\?'
# The processes that hold a lock of the package manager, as "PID (COMMAND) PATH" lines.
halter() {
  lslocks -n -r -o PID,COMMAND,PATH 2>/dev/null \
    | awk '$3 ~ "^/var/lib/(dpkg|apt)/|^/var/cache/apt/" { print "process " $1 " (" $2 ") holds " $3 }' || true
}
apt_warten() {
  local ende=$((SECONDS + frist))
  while :; do
    if $SUDO env LC_ALL=C LANGUAGE= DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$pause" "$@" 2>"$fehler"; then
      cat "$fehler" >&2
      return 0
    fi
    if ! grep -Eq "$gesperrt" "$fehler"; then
      cat "$fehler" >&2
      return 1
    fi
    if [ "$SECONDS" -ge "$ende" ]; then
      echo "setup: the package manager is still busy after ${frist} s (KELVOR_APT_FRIST):" >&2
      grep -E "$gesperrt" "$fehler" | sed 's/^E: /  /' >&2
      halter | sed 's/^/  /' >&2
      return 1
    fi
    echo "setup: waiting for the package manager: $(grep -Em1 "$gesperrt" "$fehler" | sed 's/^E: //')" >&2
    sleep "$pause"
  done
}
echo "Installing: ${fehlend[*]}"
apt_warten update -qq
apt_warten install -y -qq "${fehlend[@]}"
