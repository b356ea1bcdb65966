#!/usr/bin/env bash
# Starts the Windows game under Wine on a virtual display, and the desktop game on the same kind
# of display, each until its menu shows, and leaves a screenshot of both side by side:
#
#   menu-under-wine.sh TALLOWMERE.EXE LINUX_TALLOWMERE SHOT_FOLDER
#
# A start counts as reaching the menu when the game made its settings file in the player's folder
# (under Wine: %APPDATA%\Tallowmere\Tallowmere, as on Windows) and its window fills most of the
# screen with a picture; the screenshot is taken once the opening has given way to the menu.
# Fails otherwise. The Windows game runs from a copy of its folder under a Cyrillic name, as a
# player's Downloads folder may be. Needs WINEPREFIX set to a prefix made by wineboot.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" != --on-display ]; then
  : "${WINEPREFIX:?set WINEPREFIX}"
  mkdir -p "$3"
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" --on-display "$(realpath "$1")" "$(realpath "$2")" "$(realpath "$3")"
fi
exe=$2 linux=$3 shots=$4
opening=15   # seconds from the first picture to the menu's buttons, with room to spare
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

run_on_display() {
  # shot NAME CONFIG_FILE LOG: waits (two minutes at most: a first start under Wine on a busy
  # machine is slow) for the settings file, then for a drawn window, and keeps the screen as
  # NAME.png; the game's output is shown when it never gets there.
  shot() {
    local name=$1 config=$2 output=$3 tries
    for ((tries = 0; tries < 240; tries++)); do [ -f "$config" ] && break; sleep 0.5; done
    if [ ! -f "$config" ]; then
      echo "$name: no settings file at $config; the game said:" >&2
      tail -20 "$output" >&2
      return 1
    fi
    for ((tries = 0; tries < 60; tries++)); do
      sleep 1
      xwd -root -silent >"$scratch/$name.xwd"
      read -r size share < <(python3 "$here/xwd_to_png.py" "$scratch/$name.xwd" "$shots/$name.png")
      if python3 -c "import sys; sys.exit(0 if float('$share') > 0.5 else 1)"; then
        sleep "$opening"
        xwd -root -silent >"$scratch/$name.xwd"
        read -r size share < <(python3 "$here/xwd_to_png.py" "$scratch/$name.xwd" "$shots/$name.png")
        echo "$name: menu shown ($size, $share of the screen drawn) -> $shots/$name.png"
        return 0
      fi
    done
    echo "$name: the window never showed a picture (last: $shots/$name.png)" >&2
    return 1
  }
  openbox --sm-disable >/dev/null 2>&1 &
  local wm=$! status=0
  sleep 1

  HOME=$scratch/home XDG_DATA_HOME= "$linux" >"$scratch/linux.log" 2>&1 &
  local game=$!
  shot menu_linux "$scratch/home/.local/share/Tallowmere/Tallowmere/config.cfg" "$scratch/linux.log" || status=1
  kill "$game" 2>/dev/null; wait "$game" 2>/dev/null || true

  local appdata
  appdata=$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')
  local folder
  folder=$(winepath -u "$appdata" 2>/dev/null)/Tallowmere/Tallowmere
  rm -rf "$folder"
  local unpacked="$scratch/Загрузки/Tallowmere"
  mkdir -p "$unpacked"
  cp -r "$(dirname "$exe")/." "$unpacked/"
  wine "$unpacked/$(basename "$exe")" >"$scratch/wine.log" 2>&1 &
  game=$!
  shot menu_wine "$folder/config.cfg" "$scratch/wine.log" || status=1
  kill "$game" 2>/dev/null; wait "$game" 2>/dev/null || true
  wineserver -k 2>/dev/null || true

  kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null || true
  return $status
}

mkdir -p "$scratch/home"
run_on_display
