#!/bin/sh
# A run continued from a save plays as the unbroken run: same seed, same
# built-in player, and from the save point on the same events. The continued
# scene sets its texts anew and starts its music afresh (the unbroken run's
# was mid-fade), so text and music events are left out of the comparison.
# usage: continued_run_parity.sh JURYBOX SEED K [OPTIONS]   (resume at the K-th save)
# OPTIONS (say "--defendant 1 --docket appeal:1") go to the unbroken and the
# stopped run only: the continued run must take all it needs from the save.
set -eu
game=$1 seed=$2 k=$3 options=${4:-}
dir=parity_${seed}_$k${4:+_$(echo "$options" | tr -c 'a-z0-9' '_')}
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir"
# shellcheck disable=SC2086 # the options are words
"$game" --headless --seed "$seed" --scene Main $options --autoplay smart --save-dir unbroken --trace unbroken.jsonl \
  --max-seconds 420 >/dev/null
mark=$(grep '"run saved: ' unbroken.jsonl | sed -n "${k}p")
test -n "$mark" || { echo "the unbroken run saved fewer than $k times"; exit 1; }
stop=$(echo "$mark" | sed 's/^{"t":\([0-9.]*\),.*/\1/')
stop=$(awk "BEGIN { print $stop + 0.5 }")
# shellcheck disable=SC2086
"$game" --headless --seed "$seed" --scene Main $options --autoplay smart --save-dir stopped --max-seconds "$stop" >/dev/null
"$game" --headless --seed 999 --autoplay smart --save-dir stopped --continue --trace continued.jsonl \
  --max-seconds 250 >/dev/null
point=$(echo "$mark" | sed 's/.*"text":"\(run saved: [^"]*\)".*/\1/')
test "$(grep -m1 -o '"run saved: [^"]*' continued.jsonl)" = "\"$point" ||
  { echo "the continued run does not start at: $point"; exit 1; }
# Events without t and f, text or music, from the n-th save on.
from_save() {
  sed 's/^{"t":[^,]*,"f":[^,]*,/{/' "$1" | grep -v -e '"ev":"text"' -e '"loop":true' -e '"ev":"soundstop"' |
    awk -v n="$2" '/"run saved: /{ saves++ } saves >= n'
}
from_save unbroken.jsonl "$k" > a.txt
from_save continued.jsonl 1 > b.txt
lines=$(wc -l < a.txt); other=$(wc -l < b.txt); test "$other" -lt "$lines" && lines=$other
test "$lines" -ge 200 || { echo "too short a comparison: $lines events"; exit 1; }
head -n "$lines" a.txt > a_cut.txt; head -n "$lines" b.txt > b_cut.txt
grep -q '"ev":"vote"' a_cut.txt && grep -q '"ev":"bench"' a_cut.txt
if ! cmp -s a_cut.txt b_cut.txt; then echo "the continued run differs from the unbroken one:"; diff a_cut.txt b_cut.txt | head -20; exit 1; fi
echo "$point: $lines events identical"
