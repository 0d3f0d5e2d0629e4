#!/usr/bin/env bash
# How soon the windowed game shows its first frame after it is started,
# side by side with a bare SDL window (the floor), under a virtual display
# at 1920x1080: each is started RUNS times, in turn, and says it itself
# ("first frame shown N ms after the process started").
#   tools/cpushare/firstframe.sh [RUNS]
# JURYBOX names the game binary (default build/release/jurybox), FLOOR the
# floor (default build/release/tools/cpushare_floor). Needs Xvfb.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-10}
game=${JURYBOX:-build/release/jurybox}
floor=${FLOOR:-build/release/tools/cpushare_floor}
display=:${DISPLAY_NUMBER:-96}
home=$(mktemp -d)
trap 'rm -rf "$home"; kill $(jobs -p) 2>/dev/null || true' EXIT

Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
sleep 1
export DISPLAY=$display XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data SDL_AUDIODRIVER=dummy

shown() { grep -o 'first frame shown [0-9]* ms' | grep -o '[0-9]*' || echo -; }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "-" }'; }
: >"$home/game" >"$home/floor"
for ((r = 1; r <= runs; r++)); do
  "$floor" 1920 1080 --first-frame 2>&1 | shown >>"$home/floor"
  "$game" --window 1920x1080 --seed 1 --verbose --max-seconds 0.2 2>&1 | shown >>"$home/game"
done
printf 'floor  %s ms (median of %s: %s)\n' "$(median <"$home/floor")" "$runs" "$(tr '\n' ' ' <"$home/floor")"
printf 'game   %s ms (median of %s: %s)\n' "$(median <"$home/game")" "$runs" "$(tr '\n' ' ' <"$home/game")"
