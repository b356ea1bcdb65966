#!/usr/bin/env bash
# Runs a program on the X display given with a window manager of its own, as a desktop has one
# (full screen is the window manager's to grant); the program's status is the script's.
set -u
if command -v openbox >/dev/null; then
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
fi
"$@"
status=$?
if [ -n "${wm:-}" ]; then
  kill "$wm" 2>/dev/null
  wait "$wm" 2>/dev/null
fi
exit "$status"
