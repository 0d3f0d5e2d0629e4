#!/usr/bin/env bash
# Balance report: built-in players sit every defendant over many seeds, and
# the report prints for each player the win rate per defendant and per
# round, the votes it counted against each requirement, the size of its jury
# and the cash curve (cash when each shop opens and what is left when its
# trial begins), then one summary table of both players side by side.
#
#   tools/balance/report.sh [SEEDS] [FIRST_SEED]     (default 100 seeds from 1)
#
# It runs build/release/jurybox (./run builds it), or the binary in $JURYBOX,
# headless: --autoplay PLAYER --scene Main --defendant K --seed N, and reads
# the trial, cash, text and sentencing events of each run's trace.
# PLAYERS lists the players (default "smart novice"; "pass" is the player
# that only does what the prompts ask); JOBS sets how many games run at once
# (default: one per core); CONTENT=DIR plays with a content folder over the
# built-in one (try other requirements in a copy of scenes/Main.toml, say);
# DOCKET=appeal (or appeal:N) plays the appeal docket N's requirements and
# powers instead of the regular ones; DEFENDANTS="1 3" sits only those
# defendant indices (default "0 1 2 3").
set -euo pipefail
cd "$(dirname "$0")/../.."

SEEDS=${1:-100}
FIRST=${2:-1}
JURYBOX=${JURYBOX:-build/release/jurybox}
read -r -a PLAYER_LIST <<<"${PLAYERS:-smart novice}"
CONTENT=${CONTENT:-}
DOCKET=${DOCKET:-}
read -r -a DEFENDANTS <<<"${DEFENDANTS:-0 1 2 3}"
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
# A defendant takes about three minutes of game time; a run past this is stuck.
LIMIT_SECONDS=900

case "$SEEDS$FIRST" in *[!0-9]*) echo "usage: $0 [SEEDS] [FIRST_SEED] (whole numbers)" >&2; exit 2 ;; esac
for k in "${DEFENDANTS[@]}"; do
  case "$k" in [0-9]|[0-9][0-9]) ;; *) echo "DEFENDANTS: $k is not a defendant index" >&2; exit 2 ;; esac
done
for player in "${PLAYER_LIST[@]}"; do
  case "$player" in pass|smart|novice) ;; *) echo "PLAYERS: $player is not pass, smart or novice" >&2; exit 2 ;; esac
done
case "$DOCKET" in ""|appeal|appeal:[1-9]|appeal:[1-9][0-9]) ;; *) echo "DOCKET: $DOCKET is not appeal or appeal:N" >&2; exit 2 ;; esac
if [ -n "$CONTENT" ] && [ ! -d "$CONTENT" ]; then echo "CONTENT=$CONTENT: no such folder" >&2; exit 2; fi
if [ ! -x "$JURYBOX" ]; then
  echo "$JURYBOX: no game binary; build it with ./run --help (or set JURYBOX)" >&2
  exit 2
fi

traces=$(mktemp -d)
trap 'rm -rf "$traces"' EXIT

# One run: player P, defendant K, seed N -> $traces/P_K_N.jsonl; a failed run leaves P_K_N.failed.
run_one() {
  local player=$1 k=$2 n=$3
  local overlay=()
  [ -n "$CONTENT" ] && overlay=(--content "$CONTENT")
  [ -n "$DOCKET" ] && overlay+=(--docket "$DOCKET")
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$JURYBOX" --headless --autoplay "$player" --scene Main \
    --defendant "$k" --seed "$n" --until sentencing --max-seconds "$LIMIT_SECONDS" "${overlay[@]}" \
    --trace "$traces/${player}_${k}_$n.jsonl" >/dev/null 2>&1 || touch "$traces/${player}_${k}_$n.failed"
}
export -f run_one
export JURYBOX CONTENT DOCKET traces LIMIT_SECONDS

for player in "${PLAYER_LIST[@]}"; do
  for k in "${DEFENDANTS[@]}"; do
    for ((n = FIRST; n < FIRST + SEEDS; ++n)); do echo "$player $k $n"; done
  done
done | xargs -P "$JOBS" -n 3 bash -c 'run_one "$0" "$1" "$2"'

# One player's rounds for one defendant; its summary figures go to $traces/P_K.summary.
report_defendant() {
  local player=$1 k=$2 failed
  failed=$(find "$traces" -name "${player}_${k}_*.failed" | wc -l)
  cat "$traces/${player}_${k}"_*.jsonl 2>/dev/null | awk -v defendant="$k" -v runs="$SEEDS" -v failed="$failed" \
    -v summary="$traces/${player}_${k}.summary" '
    function field(line, key,    m) {
      if (match(line, "\"" key "\":[^,}]*")) { m = substr(line, RSTART, RLENGTH); sub(/^[^:]*:/, "", m); return m }
      return ""
    }
    # A new trace starts at the scene event of frame 0.
    /"ev":"scene"/ && /"f":0,/ { cash = 3; shop = 0; shopping = 0 }
    /"ev":"cash"/ { cash = field($0, "cash") + 0 }
    # The shop sets its round text once it opens, after the round board has paid.
    /"ev":"text"/ && /"object":"TrialDetail"/ { atShop[shop] += cash; shops[shop]++; shopping = 1 }
    # The first vote of a trial: the cash the shop left (before any juror earns more).
    /"ev":"vote"/ && shopping { LeaveShop() }
    /"ev":"trial"/ {
      if (shopping) LeaveShop()
      r = field($0, "round") + 0
      trials[r]++; required[r] = field($0, "required")
      counted[r] += field($0, "counted")
      if (field($0, "success") == "true") won[r]++
      jurors[r] += gsub(/"juror":/, "&")
    }
    /"ev":"sentencing"/ { sentenced++; if (field($0, "succeeded") == "true") acquitted++ }
    function LeaveShop() { leftAfter[shop] += cash; shop++; shopping = 0 }
    function row(label, values, fmt,    out, r) {
      out = sprintf("  %-22s", label)
      for (r = 0; r < 5; ++r) out = out sprintf(fmt, values[r])
      print out
    }
    END {
      printf "\nDefendant %d: won %d of %d (%.1f%%)", defendant + 1, acquitted, runs, runs ? 100 * acquitted / runs : 0
      if (sentenced < runs) printf ", %d never reached the sentencing", runs - sentenced
      if (failed) printf ", %d runs failed", failed
      print ""
      for (r = 0; r < 5; ++r) {
        n = trials[r] ? trials[r] : 1
        req[r] = required[r]; rate[r] = 100 * won[r] / n; votes[r] = counted[r] / n; seats[r] = jurors[r] / n
        open[r] = shops[r] ? atShop[r] / shops[r] : 0
        left[r] = shops[r] ? leftAfter[r] / shops[r] : 0
      }
      head[0] = "1"; head[1] = "2"; head[2] = "3"; head[3] = "4"; head[4] = "5 (final)"
      row("round", head, "%11s")
      row("requirement", req, "%11s")
      row("trial won", rate, "%10.1f%%")
      row("votes counted (mean)", votes, "%11.2f")
      row("jurors voting (mean)", seats, "%11.2f")
      row("cash at shop (mean)", open, "%11.2f")
      row("cash left (mean)", left, "%11.2f")
      printf "%.1f%% %.1f%% %.2f\n", runs ? 100 * acquitted / runs : 0, rate[0], left[4] > summary
    }'
}

for player in "${PLAYER_LIST[@]}"; do
  echo "Balance report: the $player player, seeds $FIRST-$((FIRST + SEEDS - 1)) for each defendant${CONTENT:+, content $CONTENT}${DOCKET:+, docket $DOCKET}"
  for k in "${DEFENDANTS[@]}"; do report_defendant "$player" "$k"; done
  echo
done

echo "Summary: each player, defendant by defendant"
printf '  %-28s' "defendant"
for k in "${DEFENDANTS[@]}"; do printf '%10d' $((k + 1)); done
echo
for player in "${PLAYER_LIST[@]}"; do
  for column in 1 2 3; do
    case $column in 1) label="won" ;; 2) label="round 1 won" ;; 3) label="cash left at final shop" ;; esac
    printf '  %-28s' "$player $label"
    for k in "${DEFENDANTS[@]}"; do printf '%10s' "$(cut -d' ' -f$column "$traces/${player}_${k}.summary")"; done
    echo
  done
done
