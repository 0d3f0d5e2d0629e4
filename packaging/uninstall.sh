#!/bin/sh
# uninstall.sh PREFIX: removes what `cmake --install` (./run install) put
# under PREFIX, by the list that install left in PREFIX/share/jurybox/.
# Only the files on that list, only under PREFIX, and then the folders they
# were in once empty, except those a prefix is made of (bin/, share/, ...).
set -eu
[ $# -eq 1 ] || { echo "usage: uninstall.sh PREFIX" >&2; exit 2; }
prefix=$(cd "$1" 2>/dev/null && pwd) || { echo "uninstall: no folder $1" >&2; exit 1; }
prefix=${prefix%/}
own="$prefix/share/jurybox"
list="$own/installed-files.txt"
if [ ! -f "$list" ]; then
  echo "uninstall: nothing installed by ./run install under $prefix (no $list)" >&2
  exit 1
fi

# Read before the list itself goes.
folders=$(sed 's|/[^/]*$||' "$list" | sort -ru)
removed=0
while IFS= read -r file; do
  [ -n "$file" ] || continue
  case "$file" in
    "$prefix"/*) ;;
    *) echo "uninstall: left alone, not under $prefix: $file" >&2; continue ;;
  esac
  case "$file" in
    */../*|*/./*) echo "uninstall: left alone, not a plain path: $file" >&2; continue ;;
  esac
  if [ -f "$file" ] || [ -L "$file" ]; then
    rm -f "$file"
    removed=$((removed + 1))
  fi
done < "$list"

# Empty folders left behind, deepest first, up to a folder of the prefix's own.
kept() {
  case "${1#"$prefix"}" in
    ""|/bin|/games|/share|/share/applications|/share/doc|/share/icons|/share/icons/hicolor|/share/man|/share/man/man6|/share/metainfo) return 0 ;;
  esac
  return 1
}
printf '%s\n' "$folders" | while IFS= read -r folder; do
  while [ "${folder#"$prefix"/}" != "$folder" ] && ! kept "$folder" && rmdir "$folder" 2>/dev/null; do
    folder=${folder%/*}
  done
done
echo "uninstall: removed $removed files from $prefix"
