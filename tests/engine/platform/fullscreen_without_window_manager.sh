#!/bin/sh
# fullscreen_without_window_manager.sh GAME: on a bare X server (no window
# manager), F takes the window over the whole display and F again puts it
# back at its size and place; the size saved stays the window's, never the
# display's. Run under xvfb-run (its display has no window manager).
set -eu
game=$1
work=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work" SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
display=$(xdpyinfo | awk '/dimensions:/ {print $2; exit}')
printf '2 key f down\n2.05 key f up\n6 key f down\n6.05 key f up\n' > "$work/keys.txt"
"$game" --scene Title --window 1300x740 --input "$work/keys.txt" --max-seconds 9 &
pid=$!
window=
tries=0
until [ -n "$window" ]; do
  kill -0 "$pid" 2>/dev/null || { pid=; echo "the game ended before its window showed" >&2; exit 1; }
  tries=$((tries + 1))
  [ $tries -le 600 ] || { echo "no window" >&2; exit 1; }
  sleep 0.05
  window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1) || true
done
geometry() { xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                                          /Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h "+" x "+" y}'; }
# Waits (a few seconds at most, as the game plays its script) for the window to be as given.
await() {
  tries=0
  until [ "$(geometry)" = "$1" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 300 ]; then echo "$2: the window is $(geometry), not $1" >&2; exit 1; fi
    sleep 0.05
  done
}
windowed=$(geometry)
case "$windowed" in 1300x740+*) ;; *) echo "the window opened at $windowed, not 1300x740" >&2; exit 1 ;; esac
await "$display+0+0" "full screen"
await "$windowed" "back from full screen"
wait "$pid"
pid=
if grep -q "window_width = ${display%x*}" "$work/jurybox/settings.toml" 2>/dev/null; then
  echo "the display's size was saved as the window's:" >&2; cat "$work/jurybox/settings.toml" >&2; exit 1
fi
grep -q "fullscreen = false" "$work/jurybox/settings.toml"
