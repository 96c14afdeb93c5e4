#!/usr/bin/env bash
# The Debian package's launcher and desktop actions, wired to quiz-import
# built as the package builds it: they find the player's own folder by the
# tools' one rule (XDG_DATA_HOME only when absolute), "Eigen vragen" makes
# and opens it, "Vragen importeren" asks for a workbook and its category and
# imports it there, "Meegeleverde vragen terugzetten" keeps it under a dated
# name and "Eigen vragen terugzetten" brings it back, "Quiz maken" opens the
# maker page, and whatever goes wrong is said in a window (a stand-in zenity
# here, which answers as the test tells it).
#   desktop_actions.sh QUIZ-IMPORT-AS-INSTALLED BUNDLED-DATA DEBIAN-DIR
set -euo pipefail
import=$1 bundled=$2 debian=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
lib=$scratch/lib bin=$scratch/bin said=$scratch/said
mkdir -p "$lib" "$bin"
for script in launcher eigen-vragen meegeleverde-vragen eigen-vragen-terug melding quiz-maken \
  vragen-importeren; do
  sed -e "s|/usr/bin/kennisquiz-import|$import|g" -e "s|/usr/lib/games/kennisquiz/|$lib/|g" \
    -e "s|/usr/share/games/kennisquiz|$bundled|g" "$debian/$script" >"$lib/$script"
  chmod +x "$lib/$script"
done
# The game, a file manager and a dialog that say where they were asked.
printf '#!/bin/sh\npwd >"%s/played"\n' "$scratch" >"$lib/Quiz"
printf '#!/bin/sh\necho "$1" >"%s/opened"\n' "$scratch" >"$bin/xdg-open"
# The dialog: a file chosen from $scratch/file and a category from
# $scratch/category (cancelled when there is none); what it was asked to
# choose from in $scratch/asked; what it said in $said.
cat >"$bin/zenity" <<STANDIN
#!/bin/sh
case "\$1" in
  --file-selection) [ -f "$scratch/file" ] && cat "$scratch/file" ;;
  --list) echo "\$*" >"$scratch/asked"; [ -f "$scratch/category" ] && cat "$scratch/category" ;;
  *) echo "\$*" >"$said" ;;
esac
STANDIN
chmod +x "$lib/Quiz" "$bin/xdg-open" "$bin/zenity"
export PATH="$bin:$PATH"

fail() {
  echo "$*" >&2
  exit 1
}
# Runs an action with HOME=$scratch/home and the rest of its environment
# given: run ACTION [VAR=VALUE...]; what a window said is in $said.
run() {
  local action=$1
  shift
  rm -f "$said" "$scratch/opened" "$scratch/played" "$scratch/asked"
  env -u XDG_DATA_HOME HOME="$scratch/home" env "$@" "$lib/$action" 2>/dev/null
}
# expect_said error|info TEXT: a window of that kind said TEXT, first.
expect_said() {
  [ -f "$said" ] || fail "no window said \"$2\""
  grep -q -F -- "--$1 --title=Kennisquiz --no-markup --text=$2" "$said" ||
    fail "the window said \"$(cat "$said")\", not \"$2\""
}

home=$scratch/home
own=$home/.local/share/kennisquiz/bestanden
mkdir -p "$home"

# "Quiz maken" opens the maker page in the browser, and says so when it
# cannot.
run quiz-maken
[ "$(cat "$scratch/opened")" = "$bundled/kennisquiz-maken.html" ] ||
  fail "\"Quiz maken\" opened $(cat "$scratch/opened")"
printf '#!/bin/sh\nexit 3\n' >"$bin/xdg-open"
run quiz-maken && fail "\"Quiz maken\" without a browser succeeded"
expect_said error "De pagina $bundled/kennisquiz-maken.html kan niet geopend worden in een browser."
printf '#!/bin/sh\necho "$1" >"%s/opened"\n' "$scratch" >"$bin/xdg-open"
echo "\"Quiz maken\" opens the maker page"

# Before the first import: the launcher plays the bundled categories.
run launcher
[ "$(cat "$scratch/played")" = "$bundled" ] || fail "played in $(cat "$scratch/played")"
# "Eigen vragen" makes the own folder from the bundled categories, opens it,
# and the launcher plays it from then on.
run eigen-vragen
[ "$(cat "$scratch/opened")" = "$own" ] || fail "opened $(cat "$scratch/opened")"
cmp "$bundled/bestanden/vragenpsy.txt" "$own/vragenpsy.txt"
run launcher
[ "$(cat "$scratch/played")" = "$(dirname "$own")" ] || fail "played in $(cat "$scratch/played")"
# A relative XDG_DATA_HOME is ignored by the tools and the launcher alike.
(cd "$scratch" && run launcher XDG_DATA_HOME=relatief)
[ "$(cat "$scratch/played")" = "$(dirname "$own")" ] || fail "relative XDG_DATA_HOME was taken"
[ ! -e "$scratch/relatief" ] || fail "a relative XDG_DATA_HOME was made"
echo "the launcher and \"Eigen vragen\" agree on $own"

# "Vragen importeren": the workbook and its category chosen in windows, the
# one the file is named after offered first; what the import says is shown.
sheets=$scratch/sheets
mkdir -p "$sheets"
printf 'vraag;a;b;c;sleutel\nEigen vraag?;x;y;z;a\n' >"$sheets/programmeren.csv"
echo "$sheets/programmeren.csv" >"$scratch/file"
echo Programmeren >"$scratch/category"
run vragen-importeren
grep -q -F -- "--column=Categorie FALSE Biologie FALSE Psychopathologie TRUE Programmeren" \
  "$scratch/asked" || fail "the categories were offered as $(cat "$scratch/asked")"
expect_said info "Programmeren: 1 vraag geschreven in $own; Kennisquiz in het menu speelt ze nu"
[ "$(cat "$own/vragenpro.txt")" = "$(printf 'Eigen vraag?\r')" ] || fail "not imported"
# Its mistakes are said, naming the file alone, and nothing is written.
printf 'vraag;a;b;c;sleutel\nFout?;x;y;z;d\n' >"$sheets/-toets.csv"
echo "$sheets/-toets.csv" >"$scratch/file"
run vragen-importeren && fail "a sheet with a mistake was imported"
expect_said error "-toets.csv:2: kolom E (sleutel): sleutel \"d\" is geen a, b of c"
[ "$(cat "$own/vragenpro.txt")" = "$(printf 'Eigen vraag?\r')" ] || fail "a refused sheet wrote"
# Cancelled at either question: nothing said, nothing done.
rm "$scratch/category"
run vragen-importeren
[ ! -f "$said" ] || fail "a cancelled import said $(cat "$said")"
rm "$scratch/file"
run vragen-importeren
[ ! -f "$said" ] || fail "a cancelled choice said $(cat "$said")"
echo "\"Vragen importeren\" asks in windows and imports into $own"

# Putting the bundled ones back keeps the own folder under a dated name,
# and "Eigen vragen terugzetten" brings it back.
run meegeleverde-vragen
[ ! -e "$own" ] || fail "the own folder is still in place"
kept=$(find "$home/.local/share/kennisquiz" -maxdepth 1 -name 'eigen vragen tot *')
[ -f "$kept/vragen.txt" ] || fail "the own folder was not kept"
run meegeleverde-vragen
expect_said info "Er zijn geen eigen vragen: de game speelt de meegeleverde al."
echo "\"Meegeleverde vragen terugzetten\" keeps $kept"
run eigen-vragen-terug
expect_said info "De $(basename "$kept") staan weer in de eigen map."
[ "$(cat "$own/vragenpro.txt")" = "$(printf 'Eigen vraag?\r')" ] || fail "not brought back"
[ ! -e "$kept" ] || fail "$kept is still there"
run launcher
[ "$(cat "$scratch/played")" = "$(dirname "$own")" ] || fail "played in $(cat "$scratch/played")"
run meegeleverde-vragen
run eigen-vragen-terug
[ -d "$own" ] || fail "the own folder did not come back a second time"
echo "\"Eigen vragen terugzetten\" brings them back"

# What goes wrong is said in a window: no home folder; a file where the own
# folder's parent should be.
run eigen-vragen -u HOME && fail "\"Eigen vragen\" without a home folder succeeded"
expect_said error "De eigen vragen kunnen niet geopend worden: de eigen map van de speler is niet te bepalen"
run meegeleverde-vragen -u HOME && fail "\"Meegeleverde vragen\" without a home folder succeeded"
expect_said error "De meegeleverde vragen kunnen niet teruggezet worden: de eigen map van de speler is niet te bepalen"
run eigen-vragen-terug -u HOME && fail "\"Eigen vragen terugzetten\" without a home folder succeeded"
expect_said error "De eigen vragen kunnen niet teruggezet worden: de eigen map van de speler is niet te bepalen"
rm -rf "$home/.local/share/kennisquiz"
run eigen-vragen-terug
expect_said info "Er zijn geen eigen vragen opzijgezet: er is niets om terug te zetten."
echo "geen map" >"$home/.local/share/kennisquiz"
run eigen-vragen && fail "\"Eigen vragen\" over a file succeeded"
expect_said error "De eigen vragen kunnen niet geopend worden: de eigen map $own kan niet gemaakt worden"
[ "$(cat "$home/.local/share/kennisquiz")" = "geen map" ] || fail "the file in the way was changed"
echo "failures are said in a window"
