#!/usr/bin/env bash
# Installs what the project needs, builds the game and plays it. With no display it runs headless
# (and says so). Flags are passed on to placer; see `placer --help`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release -DPLACER_TESTS=OFF -DPLACER_BENCH=OFF >/dev/null
cmake --build --preset release -j "$(nproc)" --target placer
exec ./build/release/app/placer "$@"
