#!/bin/sh
# node_trace.sh NATIVE_GAME NODE_GAME SEED...
# The browser build plays the same game: for each seed, the smart player's
# trace of a whole defendant under node is the native build's, byte for byte.
set -eu
native=$1 node_game=$2
shift 2
for seed in "$@"; do
  "$native" --headless --seed "$seed" --autoplay smart --until sentencing --trace "native_$seed.jsonl"
  node "$node_game" --headless --seed "$seed" --autoplay smart --until sentencing --trace "node_$seed.jsonl"
  grep -q '"ev":"sentencing"' "native_$seed.jsonl" || { echo "seed $seed: no sentencing in the native trace"; exit 1; }
  if ! cmp -s "native_$seed.jsonl" "node_$seed.jsonl"; then
    echo "seed $seed: the node trace differs from the native one:"
    diff "native_$seed.jsonl" "node_$seed.jsonl" | head -20
    exit 1
  fi
  echo "seed $seed: $(wc -l < "node_$seed.jsonl") events, the same"
done
