#!/usr/bin/env bash
# Runs window_smoke.exe under Wine on $DISPLAY, waits for its "ready", takes a screenshot of
# the screen, lets the program quit and checks its exit code and that the picture is not
# blank. Exit 77 (skipped) without a display.
#
# Usage: window_smoke.sh WINDOW_SMOKE_EXE SCREENSHOT_DIR WINE_RUN
set -u

exe=$1
shots=$2
wine_run=$3
say() { printf 'window_smoke: %s\n' "$*"; }

if [ -z "${DISPLAY:-}" ]; then
  say "DISPLAY is not set: skipped"
  exit 77
fi
for tool in import convert; do
  command -v "$tool" >/dev/null || { say "$tool (ImageMagick) is missing"; exit 1; }
done

mkdir -p "$shots"
png="$shots/window_smoke.png"
rm -f "$png"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
quit="$work/quit"
# The program is a Windows one: Wine shows the POSIX file system as drive Z:.
quit_windows="Z:${quit//\//\\}"

"$wine_run" "$exe" --seconds 90 --quit-file "$quit_windows" >"$work/out" 2>"$work/err" </dev/null &
pid=$!

# Wait for "ready" (the window and its controls painted), at most 60 seconds.
for _ in $(seq 1 600); do
  grep -q '^ready' "$work/out" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q '^ready' "$work/out"; then
  say "the program did not report ready"
  kill "$pid" 2>/dev/null
  cat "$work/out" "$work/err" >&2
  exit 1
fi

import -window root "$png" 2>"$work/import.err"
shot=$?
touch "$quit"
wait "$pid"
code=$?

status=0
if [ "$code" != 0 ]; then
  say "exit code $code (expected 0)"
  status=1
fi
if [ "$shot" != 0 ] || [ ! -s "$png" ]; then
  say "no screenshot at $png"
  cat "$work/import.err" >&2
  exit 1
fi
deviation=$(convert "$png" -format '%[fx:standard_deviation]' info:)
if ! awk -v d="$deviation" 'BEGIN { exit !(d > 0) }'; then
  say "the screenshot is blank (standard deviation $deviation)"
  status=1
fi
[ "$status" = 0 ] && say "window shown; screenshot $png (standard deviation $deviation)"
exit "$status"
