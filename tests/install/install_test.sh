#!/usr/bin/env bash
# Installs the build into a scratch prefix and plays from there: the installed program reads its
# own files, and with them gone it says so instead of falling back to the checkout's.
set -euo pipefail
build=$1
# Outside the build tree: a program inside it plays the checkout's files on purpose.
work=$(mktemp -d "${TMPDIR:-/tmp}/tressmoor-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
for f in bin/tressmoor share/tressmoor/res/Config/Item.json share/applications/tressmoor.desktop \
         share/icons/hicolor/256x256/apps/tressmoor.png share/metainfo/io.github.tressmoor.Tressmoor.metainfo.xml; do
  [ -e "$work/prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
printf 'wait 4\nexpect scene == 2\n' > "$work/home.txt"
"$work/prefix/bin/tressmoor" --headless --fast --data-dir "$work/data" --script "$work/home.txt"
mv "$work/prefix/share/tressmoor/res" "$work/res.away"
if out=$("$work/prefix/bin/tressmoor" --headless --fast --data-dir "$work/data" --script "$work/home.txt" 2>&1); then
  echo "the installed program played without its files: $out"
  exit 1
fi
case $out in
  *"cannot find the game's files"*"$work/prefix/share/tressmoor/res"*) ;;
  *) echo "unexpected answer without the installed files: $out"; exit 1 ;;
esac
