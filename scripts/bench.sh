#!/usr/bin/env bash
# Builds the release preset and runs the scaling benchmark beside the peer engine; prints Markdown
# tables. Flags go to the benchmark (e.g. --quick, --no-peer, --sizes 1000,10000).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/steps.sh
bash scripts/setup.sh bench
log="$(steps_log bench-build)"
step "bench: configuring the release build" "$log" cmake --preset release -DPLACER_TESTS=OFF -DPLACER_BENCH=ON
step "bench: building the benchmark" "$log" \
  cmake --build --preset release -j "$(( $(nproc) < 6 ? $(nproc) : 6 ))" --target placer_scale
exec build/release/bench/placer_scale "$@"
