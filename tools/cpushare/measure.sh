#!/usr/bin/env bash
# CPU share of one core of the windowed game, side by side with a bare SDL
# window (the floor), under a virtual display at 1920x1080.
#   tools/cpushare/measure.sh [SECONDS] [ROUNDS]
# JURYBOX names the game binary (default build/release/jurybox), FLOOR the
# floor (default build/release/tools/cpushare_floor). Needs Xvfb; the
# minimised case also needs xdotool and a window manager (openbox).
set -euo pipefail
cd "$(dirname "$0")/../.."
secs=${1:-30}
rounds=${2:-1}
game=${JURYBOX:-build/release/jurybox}
floor=${FLOOR:-build/release/tools/cpushare_floor}
settle=${SETTLE:-12}
display=:${DISPLAY_NUMBER:-97}
home=$(mktemp -d)
trap 'rm -rf "$home"; kill $(jobs -p) 2>/dev/null || true' EXIT

Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
sleep 1
export DISPLAY=$display XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data SDL_AUDIODRIVER=dummy
if command -v openbox >/dev/null; then openbox >/dev/null 2>&1 & sleep 1; fi

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# share PID: percent of one core used over $secs seconds, after $settle seconds.
share() {
  sleep "$settle"
  local a b hz
  hz=$(getconf CLK_TCK)
  a=$(ticks "$1"); sleep "$secs"; b=$(ticks "$1")
  awk -v a="$a" -v b="$b" -v s="$secs" -v hz="$hz" 'BEGIN { printf "%.1f", (b - a) / hz / s * 100 }'
}
run() { # run NAME COMMAND...: prints NAME and the share
  local name=$1; shift
  "$@" >/dev/null 2>&1 &
  local pid=$!
  if [ "$name" = minimised ]; then
    sleep 3
    xdotool search --sync --pid "$pid" 2>/dev/null | head -1 | xargs -r xdotool windowminimize || true
  fi
  printf '%-10s %s %%\n' "$name" "$(share "$pid")"
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
}
menu=$home/menu.input
printf '6 key Escape down\n6.1 key Escape up\n' > "$menu"
for ((r = 1; r <= rounds; r++)); do
  echo "round $r"
  run floor "$floor" 1920 1080
  run title "$game" --window 1920x1080 --seed 1 --scene Title
  run shop "$game" --window 1920x1080 --seed 1 --scene Main
  run menu "$game" --window 1920x1080 --seed 1 --scene Main --input "$menu"
  if command -v openbox >/dev/null && command -v xdotool >/dev/null; then
    run minimised "$game" --window 1920x1080 --seed 1 --scene Main
  fi
done
