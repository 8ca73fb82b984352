#!/usr/bin/env bash
# Zwischenspeicher.sh CHECKOUT COMPILER ARGS...: one compile through the compiler cache (ccache),
# whose entries do not depend on where the checkout lies.
#
# - Paths below the checkout are hashed relative to the build folder (CCACHE_BASEDIR). ccache
#   leaves alone the paths behind -Xclang: those are made relative here.
# - The cache reads the included files from the compiler's dependency file instead of running the
#   preprocessor once more on a miss (CCACHE_DEPEND).
# - A precompiled header holds its checkout's absolute paths and cannot serve another clone: it is
#   cached under those paths. Beside it, <header>.sum is a checksum of what it was made from, the
#   checkout's path left out; the cache hashes that in its place for the files that use it
#   (CCACHE_PCH_EXTSUM), so that their entries serve every clone.
set -euo pipefail
checkout=$1
shift
export CCACHE_BASEDIR=$checkout CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1

# relativ PATH: the path from the working folder, when it lies in the checkout.
relativ() {
  local ziel=$1 basis=$PWD vorn=""
  if [[ "$ziel" != "$checkout"/* ]]; then
    printf '%s' "$ziel"
    return
  fi
  while [[ "$ziel" != "$basis"/* ]]; do
    basis=${basis%/*}
    vorn+="../"
  done
  printf '%s' "$vorn${ziel#"$basis"/}"
}

args=()
aus="" abh="" pch="" vor="" vorvor=""
for a in "$@"; do
  case $vor in
    -o) aus=$a ;;
    -MF) abh=$a ;;
    -Xclang)
      [ "$vorvor" = -include-pch ] && pch=$a
      a=$(relativ "$a") ;;
  esac
  args+=("$a")
  [ "$a" = -Xclang ] || vorvor=$a
  vor=$a
done

if [[ "$aus" != *.pch ]]; then
  # A checksum older than its header was not written for it (a build without the cache made the
  # header anew): the cache then hashes the header itself.
  if [ -n "$pch" ] && [ -e "$pch.sum" ] && ! [ "$pch.sum" -nt "$pch" ]; then
    rm -f "$pch.sum"
  fi
  exec ccache "${args[@]}"
fi

rm -f "$aus.sum"
env -u CCACHE_BASEDIR ccache "$@"
# The dependency file names the header's sources after "target:", a backslash ending a line and
# "\ " standing for a space in a name.
dateien=()
while IFS= read -r -d $'\1' datei; do
  [ -n "$datei" ] && dateien+=("${datei//$'\2'/ }")
done < <(sed -e 's/\\$//' -e '1s/^[^:]*://' -e 's/\\ /\x02/g' "$abh" | tr -s ' \t\n' '\1\1\1'; printf '\1')
inhalt=$(printf '%s\n' "$@"; sha256sum -- "${dateien[@]}")
printf '%s' "${inhalt//"$checkout"/.}" | sha256sum > "$aus.sum.neu"
mv -f "$aus.sum.neu" "$aus.sum"
