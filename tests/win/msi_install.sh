#!/usr/bin/env bash
# Kennisquiz.msi as school IT deploys it, in a Wine prefix of its own:
# installed silently, started through its Start menu shortcut on the bundled
# categories; a teacher's import with the installed tool goes into the
# teacher's own folder, not Program Files, the shortcut then plays it, and
# removing the program keeps it; a KENNISQUIZMAP that is no whole path is
# refused; installed with KENNISQUIZMAP naming a school's folder,
# where the shortcut then starts it; upgraded in place to a newer version,
# which keeps that folder; removed, leaving the prefix's files and the
# machine's registry as they were. Needs an X display (scripts/with-desktop).
#   msi_install.sh KENNISQUIZ.MSI NEWER.MSI WINE-RUN WINDOW-PROBE.EXE BUNDLED-VRAGEN.TXT
set -euo pipefail
msi=$1 newer=$2 wine_run=$3 probe=$4 bundled=$5
scratch=$(mktemp -d)
export WINEPREFIX=$scratch/prefix
# No menu entries on the host for what is installed in the prefix.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
trap '"$wine_run" wineserver -k; rm -rf "$scratch"' EXIT
"$(dirname "$wine_run")/wine-copy-prefix" "${BUILD_PREFIX:?names the build\'s Wine prefix}" \
  "$WINEPREFIX"
programs="$WINEPREFIX/drive_c/Program Files/Kennisquiz"

fail() {
  echo "$*" >&2
  exit 1
}
# Polls a condition for up to 20 seconds: wait_for WHAT CONDITION.
wait_for() {
  for _ in $(seq 200); do
    if eval "$2"; then return 0; fi
    sleep 0.1
  done
  fail "timed out waiting for $1"
}
windows_path() { echo "Z:${1//\//\\}"; }
msiexec() { "$wine_run" msiexec "$@" /qn || fail "msiexec $* failed with $?"; }
# What is on the machine: every file of drive C, and the registry's
# machine-wide software keys.
state() {
  (cd "$WINEPREFIX/drive_c" && find . | sort)
  "$wine_run" reg query 'HKLM\Software' /s 2>/dev/null | tr -d '\r' |
    grep -v -i -e '^$' -e 'LastWriteTime' -e '\\Installer\\' || true
}
shortcut() {
  find "$WINEPREFIX/drive_c" -name Kennisquiz.lnk -path '*Start Menu/Programs*' | head -n 1
}
products() {
  "$wine_run" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s |
    tr -d '\r' | grep -c 'DisplayName.*Kennisquiz' || true
}
# Starts the game through the shortcut, presses Biologie, and prints its
# first question; the game is closed again.
first_question() {
  local link question
  link=$(shortcut)
  [ -n "$link" ] || fail "no Start menu shortcut Kennisquiz"
  "$wine_run" start /unix "$link"
  wait_for "the game's window" '"$wine_run" "$probe" text Label6 >/dev/null 2>&1'
  "$wine_run" "$probe" press Panel1
  wait_for "the first question" \
    'question=$("$wine_run" "$probe" text Label1 | tr -d "\r") && [ -n "$question" ]'
  "$wine_run" "$probe" close
  wait_for "the game to end" '! "$wine_run" "$probe" text Label6 >/dev/null 2>&1'
  echo "$question"
}

"$wine_run" wineboot --init
"$wine_run" wineserver -w
before=$(state)
bundled_question=$(head -n 1 "$bundled" | tr -d '\r' | iconv -f CP1252 -t UTF-8)

# Installed silently without a folder: the bundled categories.
msiexec /i "$(windows_path "$msi")"
for file in Quiz.exe quiz-check.exe quiz-import.exe quiz-export.exe LEESMIJ.txt \
            vragen-sjabloon.xlsx LICENTIES/LICENTIES.txt LICENTIES/kennisquiz.txt \
            bestanden/vragen.txt bestanden/antwoordsleutelpro.txt kennisquiz.html \
            kennisquiz-maken.html; do
  [ -f "$programs/$file" ] || fail "not installed: $file"
done
find "$WINEPREFIX/drive_c" -name 'Kennisquiz - quiz maken.lnk' -path '*Start Menu/Programs*' |
  grep -q . || fail "no Start menu shortcut \"Kennisquiz - quiz maken\""
# The shortcut leads to the maker page (a link names its target in UTF-16).
tr -d '\0' < "$(find "$WINEPREFIX/drive_c" -name 'Kennisquiz - quiz maken.lnk' | head -n 1)" |
  grep -q -a 'kennisquiz-maken\.html' ||
  fail "the shortcut \"Kennisquiz - quiz maken\" does not lead to kennisquiz-maken.html"
question=$(first_question)
[ "$question" = "$bundled_question" ] || fail "the bundled categories did not play: \"$question\""
echo "installed: the shortcut plays the bundled categories"

# A teacher imports with the installed tool: into the own folder.
printf 'vraag;a;b;c;sleutel\r\nEigen vraag?;x;y;z;a\r\n' >"$scratch/toets.csv"
"$wine_run" "$programs/quiz-import.exe" biologie "$(windows_path "$scratch/toets.csv")" ||
  fail "the installed quiz-import failed"
own=$(find "$WINEPREFIX/drive_c/users" -path '*/Kennisquiz/bestanden' -type d | head -n 1)
[ -n "$own" ] || fail "the import made no own folder below the user's profile"
case "$own" in */AppData/Local/Kennisquiz/bestanden) ;; *) fail "own folder at $own" ;; esac
[ "$(head -n 1 "$own/vragen.txt" | tr -d '\r')" = "Eigen vraag?" ] || fail "not imported into $own"
cmp "$bundled" "$programs/bestanden/vragen.txt" || fail "the import changed Program Files"
cmp "$programs/bestanden/vragenpsy.txt" "$own/vragenpsy.txt" ||
  fail "the own folder lacks the bundled categories"
question=$(first_question)
[ "$question" = "Eigen vraag?" ] || fail "the shortcut did not play the own folder: \"$question\""
echo "installed: the tools import into $own, which the shortcut plays"
msiexec /x "$(windows_path "$msi")"
[ ! -e "$programs" ] || fail "the program's folder stayed after removal"
[ "$(head -n 1 "$own/vragen.txt" | tr -d '\r')" = "Eigen vraag?" ] ||
  fail "the removal touched the teacher's own folder"
echo "removed: the teacher's own folder stays"
rm -rf "$(dirname "$own")"

# A school's folder that is no whole path is refused, and nothing installed:
# by the launch condition, and by the check the Start menu entry shares.
long='D:\'$(printf 'a%.0s' $(seq 300))
for map in '..' 'quiz' 'D:\quiz\..\..' '\\' '\\.\C:\x' '\\server' "$long" \
  'D:\quiz\CON' 'D:\a|b'; do
  if "$wine_run" msiexec /i "$(windows_path "$msi")" "KENNISQUIZMAP=$map" /qn; then
    fail "KENNISQUIZMAP=$map was accepted"
  fi
  [ ! -e "$programs" ] || fail "KENNISQUIZMAP=$map installed the program"
done
echo "refused: KENNISQUIZMAP that is no whole path"

# With a school's folder, and upgraded without naming it again.
school="$scratch/school"
mkdir -p "$school/bestanden"
printf 'Vraag van de school?\r\n' >"$school/bestanden/vragen.txt"
printf '%-30s%-30s%s\r\n' Ja Nee Misschien >"$school/bestanden/antwoorden.txt"
printf 'a\r\n' >"$school/bestanden/antwoordsleutel.txt"
msiexec /i "$(windows_path "$msi")" "KENNISQUIZMAP=$(windows_path "$school")"
question=$(first_question)
[ "$question" = "Vraag van de school?" ] || fail "the school's folder did not play: \"$question\""
echo "installed with KENNISQUIZMAP: the shortcut plays the school's folder"
msiexec /i "$(windows_path "$newer")"
[ "$(products)" = 1 ] || fail "$(products) Kennisquiz installations after the upgrade"
"$wine_run" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s | tr -d '\r' |
  grep -q 'DisplayVersion.*1\.0\.1' || fail "the upgrade did not install version 1.0.1"
question=$(first_question)
[ "$question" = "Vraag van de school?" ] || fail "the upgrade lost the school's folder: \"$question\""
echo "upgraded in place: one installation, still on the school's folder"

msiexec /x "$(windows_path "$newer")"
# A network share is kept as given, for the Start menu entry to play.
msiexec /i "$(windows_path "$msi")" 'KENNISQUIZMAP=\\server\quiz'
"$wine_run" reg query 'HKLM\Software\Kennisquiz' /v Map | tr -d '\r' |
  grep -q -x -F '    Map    REG_SZ    \\server\quiz' ||
  fail "KENNISQUIZMAP=\\server\quiz was kept as $("$wine_run" reg query 'HKLM\Software\Kennisquiz' /v Map)"
msiexec /x "$(windows_path "$msi")"
echo "a network share is kept as given"
"$wine_run" wineserver -w
after=$(state)
# Wine makes the installer's cache folder and its registry key on first
# use; Windows has both from the start.
if ! diff <(echo "$before") <(echo "$after" | grep -v -x -F -e './windows/Installer' \
                                -e 'HKEY_LOCAL_MACHINE\Software\Classes\Installer'); then
  fail "the removal left the machine otherwise than it was before the installation"
fi
[ -d "$school/bestanden" ] || fail "the removal touched the school's folder"
echo "removed: nothing of the program is left"
