#!/usr/bin/env bash
# quiz-import built as the Debian package builds it: with no --map it
# imports into the installed game's own folder for the player, made first as
# a copy of the bundled categories, and says that the game now plays it.
set -euo pipefail
import=$1 bundled=$2 workbook=$3
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cp "$workbook" "$home/toets.xlsx"
cd "$home"
out=$(env -u XDG_DATA_HOME HOME="$home" "$import" biologie toets.xlsx)
echo "$out"
own="$home/.local/share/kennisquiz/bestanden"
grep -q "menu" <<<"$out"
for file in vragenpsy.txt antwoordenpsy.txt antwoordsleutelpsy.txt \
            vragenpro.txt antwoordenpro.txt antwoordsleutelpro.txt; do
  cmp "$bundled/bestanden/$file" "$own/$file"
done
! cmp -s "$bundled/bestanden/vragen.txt" "$own/vragen.txt"
[ ! -e "$home/bestanden" ]
echo "imported into $own"
