#!/usr/bin/env bash
# Start-up to "01_Menu" against the local test server with the state endpoint answering at once, and the
# peak resident memory of the headless client over that run. The start-up's own waits are the two seconds
# before the menu (the 5 s lookup wait ends early when the endpoint answers); the rest is the client's.
# Each run starts twice on one data folder: a first start (nothing stored) and the next start (the stored
# user and address).
# Usage: bench/startup.sh [runs]   (after a build; default 5 runs)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
[[ -x build/duneforge && -x build/duneforge-testserver ]] || { echo "build first (build/duneforge, build/duneforge-testserver)" >&2; exit 2; }

work=$(mktemp -d)
build/duneforge-testserver --game-details tests/fixtures/GameDetails.json --initial-data tests/fixtures/InitialData.json \
  >"$work/ports" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do grep -q "http port" "$work/ports" && break; sleep 0.1; done
http_port=$(sed -n 's/^http port \([0-9]*\)$/\1/p' "$work/ports")
game_port=$(sed -n 's/^game port \([0-9]*\)$/\1/p' "$work/ports")

menu_wait=2.0
printf "%-5s %-6s %12s %12s %14s\n" run start "to menu (s)" "own (ms)" "peak RSS (MB)"
for run in $(seq "$runs"); do
  rm -rf "$work/data"
  for kind in first next; do
    start=$(date +%s.%N)
    /usr/bin/time -f "%M" -o "$work/rss" \
      build/duneforge --headless --frames 180 --state-url "http://127.0.0.1:$http_port/state" \
        --server "127.0.0.1:$game_port" --data-dir "$work/data" 2>&1 |
      while IFS= read -r line; do
        if [[ "$line" == "Loading scene 01_Menu" ]]; then date +%s.%N >"$work/menu"; fi
      done
    [[ -s "$work/menu" ]] || { echo "run $run ($kind) did not reach 01_Menu" >&2; exit 1; }
    menu=$(cat "$work/menu"); rm -f "$work/menu"
    awk -v s="$start" -v m="$menu" -v w="$menu_wait" -v r="$run" -v k="$kind" -v kb="$(cat "$work/rss")" \
      'BEGIN { t = m - s; printf "%-5s %-6s %12.3f %12.0f %14.1f\n", r, k, t, (t - w) * 1000, kb / 1024 }'
  done
done
