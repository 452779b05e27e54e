#!/usr/bin/env bash
# Installs the Debian packages one use of the project needs; each script asks for its own:
#   bash scripts/setup.sh [--dry-run] GROUP...     GROUP: play, test, fuzz, bench, web
# play is what building and running the game needs; the other groups add to it. Idempotent: when
# everything is present it only checks and returns. One line per step; apt's own output goes to a
# log file that the line names. --dry-run says what would be installed and installs nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/steps.sh

# The compiler and build tools, the libraries the game links, its font, and Mesa's software
# renderer for the screenshots of a run with no display.
PLAY=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libepoxy-dev libgles-dev libegl-dev libglm-dev libstb-dev
  fonts-dejavu-core libimgui-dev libbullet-dev libsqlite3-dev nlohmann-json3-dev
  libgl1-mesa-dri libegl-mesa0
  libtinygltf-dev
)
# The test frameworks, the benchmark library the debug build compiles, and the virtual display
# the windowed tests run on.
TEST=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth python3-distributed python3-matplotlib python3-pytest)
# libFuzzer and the sanitizer runtimes come with clang.
FUZZ=(clang libclang-rt-14-dev)
# The benchmarks run beside the peer engine.
BENCH=(libbenchmark-dev godot3-server)
# The web build: emscripten, the tools that unpack and prepare the libraries' sources, GoogleTest's
# sources, and the browser its tests drive (scripts/web.sh).
WEB=(emscripten dpkg-dev tcl googletest chromium)

dry_run=0
groups=()
for arg in "$@"; do
  case "$arg" in
    --dry-run) dry_run=1 ;;
    play | test | fuzz | bench | web) groups+=("$arg") ;;
    *)
      echo "setup: unknown group '$arg' (play, test, fuzz, bench, web)" >&2
      exit 2
      ;;
  esac
done
if [ ${#groups[@]} -eq 0 ]; then
  echo "usage: bash scripts/setup.sh [--dry-run] play|test|fuzz|bench|web..." >&2
  exit 2
fi

wanted=("${PLAY[@]}")
for g in "${groups[@]}"; do
  case "$g" in
    test) wanted+=("${TEST[@]}") ;;
    fuzz) wanted+=("${FUZZ[@]}") ;;
    bench) wanted+=("${BENCH[@]}") ;;
    web) wanted+=("${WEB[@]}") ;;
  esac
done

missing=()
for p in "${wanted[@]}"; do
  if [[ " ${missing[*]} " == *" $p "* ]]; then
    continue
  fi
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ $dry_run -eq 1 ]; then
  echo "setup: would install ${missing[*]}"
  exit 0
fi
log="$(steps_log setup)"

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  SUDO=(sudo)
  # Asked here, so that a password prompt is not hidden in the log.
  sudo -v
fi

echo "setup: installing ${#missing[@]} packages: ${missing[*]}"
step "setup: updating the package lists" "$log" \
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
step "setup: installing (this takes a few minutes)" "$log" \
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
