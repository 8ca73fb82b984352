#!/usr/bin/env bash
# Zwischenspeicher.sh CHECKOUT COMPILER ARGS...: one compile through the compiler cache (ccache),
# whose entries do not depend on where the checkout lies.
#
# - Paths below the checkout are hashed relative to the build folder (CCACHE_BASEDIR). ccache
#   leaves alone the paths behind -Xclang: those are made relative here.
# - The cache reads the included files from the compiler's dependency file instead of running the
#   preprocessor once more on a miss (CCACHE_DEPEND).
# - A precompiled header (clang's .pch, GCC's .gch) holds its checkout's absolute paths and cannot
#   serve another clone: it is cached under those paths. Beside it, <header>.sum is a checksum of
#   what it was made from, the checkout's path left out; the cache hashes that in its place for the
#   files that use it (CCACHE_PCH_EXTSUM), so that their entries serve every clone. clang is given
#   the .pch itself (-Xclang -include-pch); GCC takes the .gch beside the header it is told to
#   include (-include).
set -euo pipefail

# maskiert PATH: the path as a dependency file writes it.
maskiert() {
  local pfad=${1//'$'/'$$'}
  pfad=${pfad//'#'/'\#'}
  printf '%s' "${pfad//' '/'\ '}"
}

# Called by ccache in the compiler's place (CCACHE_PREFIX, see below): compiles, then writes the
# checkout's paths in the dependency file relative, before ccache keeps the file.
if [ -n "${KELVOR_ZS_ALT-}" ]; then
  alt=$KELVOR_ZS_ALT neu=$KELVOR_ZS_NEU vorher=(${KELVOR_ZS_VORHER-})
  export PATH=$KELVOR_ZS_PATH
  unset KELVOR_ZS_ALT KELVOR_ZS_NEU KELVOR_ZS_PATH KELVOR_ZS_VORHER
  abh="" vor=""
  for a in "$@"; do
    [ "$vor" = -MF ] && abh=$a
    vor=$a
  done
  "${vorher[@]}" "$@"
  if [ -n "$abh" ] && [ -e "$abh" ]; then
    inhalt=$(<"$abh")
    printf '%s\n' "${inhalt//"$alt"/"$neu"}" > "$abh"
  fi
  exit 0
fi

checkout=$1
shift
# ccache reads "$NAME" in its settings as a variable: a "$" of the path is given as one.
export KELVOR_DOLLAR='$'
export CCACHE_BASEDIR=${checkout//'$'/'${KELVOR_DOLLAR}'} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 \
       CCACHE_PCH_EXTSUM=1
# Relative paths lead from the real working folder to the real file: the checkout's path, and the
# working folder's, may pass through a link.
echt=$(cd "$checkout" && pwd -P)
hier=$(pwd -P)

# relativ PATH: the path from the working folder, when it lies in the checkout.
relativ() {
  local ziel=$1 basis=$hier vorn=""
  if [[ "$ziel" != "$checkout"/* ]]; then
    printf '%s' "$ziel"
    return
  fi
  ziel=$echt/${ziel#"$checkout"/}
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
    -include) [ -e "$a.gch" ] && pch=$a.gch ;;
  esac
  args+=("$a")
  [ "$a" = -Xclang ] || vorvor=$a
  vor=$a
done

if [[ "$aus" != *.pch && "$aus" != *.gch ]]; then
  # A checksum older than its header was not written for it (a build without the cache made the
  # header anew): the cache then hashes the header itself.
  if [ -n "$pch" ] && [ -e "$pch.sum" ] && ! [ "$pch.sum" -nt "$pch" ]; then
    rm -f "$pch.sum"
  fi
  # ccache writes the paths below the checkout relative in the dependency file it keeps, but finds
  # none where the file escapes a character of the checkout's path ("\ ", "$$"): a later clone would
  # be given this one's files to depend on. The compile then runs through this script once more.
  alt=$(maskiert "$checkout/")
  if [ "$alt" != "$checkout/" ]; then
    export KELVOR_ZS_ALT=$alt KELVOR_ZS_NEU=$(maskiert "$(relativ "$checkout/.")/") \
           KELVOR_ZS_PATH=$PATH KELVOR_ZS_VORHER=${CCACHE_PREFIX-} CCACHE_PREFIX=${0##*/}
    export PATH=${0%/*}:$PATH
  fi
  exec ccache "${args[@]}"
fi

rm -f "$aus.sum"
# A header saved while the compiler reads it: the checksum must not describe its new content.
beginn=$(mktemp "$aus.beginn.XXXXXX")
trap 'rm -f "$beginn"' EXIT
env -u CCACHE_BASEDIR ccache "$@"
# The dependency file names the header's sources after "target:", a backslash ending a line, "\ "
# standing for a space in a name and "$$" for a "$".
dateien=()
while IFS= read -r -d $'\1' datei; do
  [ -n "$datei" ] && dateien+=("${datei//$'\2'/ }")
done < <(sed -e 's/\\$//' -e '1s/^[^:]*://' -e 's/\\ /\x02/g' -e 's/\$\$/$/g' "$abh" |
         tr -s ' \t\n' '\1\1\1'; printf '\1')
if [ -n "$(find "${dateien[@]}" -maxdepth 0 -cnewer "$beginn" -print -quit)" ]; then
  exit 0
fi
inhalt=$(printf '%s\n' "$@"; sha256sum -- "${dateien[@]}")
printf '%s' "${inhalt//"$checkout"/.}" | sha256sum > "$aus.sum.neu"
mv -f "$aus.sum.neu" "$aus.sum"
