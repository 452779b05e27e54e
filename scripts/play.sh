#!/usr/bin/env bash
# Installs what the game needs, builds the game and plays it in a window. With no display it runs
# headless (and says so) and, when no flags are given, writes a few screenshots of the run to a
# folder it names. Flags are passed on to placer; see `placer --help`.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/steps.sh
bash scripts/setup.sh play
log="$(steps_log play-build)"
step "play: configuring the release build" "$log" cmake --preset release -DPLACER_TESTS=OFF -DPLACER_BENCH=OFF
step "play: building the game" "$log" cmake --build --preset release -j "$(nproc)" --target placer
placer=./build/release/app/placer
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  shots="$(pwd)/build/screenshots"
  mkdir -p "$shots"
  rm -f "$shots"/frame-*.png
  echo "play: no display; the run's screenshots go to $shots"
  exec "$placer" --screenshot "$shots/frame-%d.png" --at 1 --at 4 --at 8
fi
exec "$placer" "$@"
