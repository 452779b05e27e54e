#!/usr/bin/env bash
# Builds the release preset and runs the scaling benchmark beside the peer engine, then the game's
# own workload (bench/game); prints Markdown tables. Flags go to the scaling benchmark (e.g. --quick,
# --no-peer, --sizes 1000,10000), except these, which go to the game's:
#   --idle-hours H     also stand still for H simulated hours on the main menu and in location 0
#   --game-seconds S   the gold-chain run's length (default 600)
#   --no-game          skip the game's workload
set -euo pipefail
cd "$(dirname "$0")/.."
scale_args=()
game_args=()
game=1
while [ $# -gt 0 ]; do
  case "$1" in
    --idle-hours) game_args+=(--idle-hours "$2"); shift 2 ;;
    --game-seconds) game_args+=(--seconds "$2"); shift 2 ;;
    --no-game) game=0; shift ;;
    *) scale_args+=("$1"); shift ;;
  esac
done
source scripts/steps.sh
bash scripts/setup.sh bench
log="$(steps_log bench-build)"
step "bench: configuring the release build" "$log" cmake --preset release -DPLACER_TESTS=OFF -DPLACER_BENCH=ON
step "bench: building the benchmarks" "$log" \
  cmake --build --preset release -j "$(( $(nproc) < 6 ? $(nproc) : 6 ))" --target placer_scale placer_game_bench
build/release/bench/placer_scale "${scale_args[@]+"${scale_args[@]}"}"
if [ "$game" = 1 ]; then
  build/release/bench/placer_game_bench "${game_args[@]+"${game_args[@]}"}"
fi
