#!/usr/bin/env bash
# The game's frame rate in the browser against the native window on the same software renderer:
# Mesa's llvmpipe on a virtual display (Xvfb), at phone size (390x844), in play (bench/web/play.txt,
# replayed in real time by both). The page runs in headless chromium with ANGLE over the display's
# OpenGL, which is llvmpipe, and for reference over SwiftShader (the browser tests' renderer); the
# native game is the release build in a window. Prints a Markdown table (docs/web.md keeps the
# figures). A benchmark, not a test: it asserts nothing.
#   bash bench/web/fps.sh [--from S] [--to S]    the measured stretch of the run (default 4 to 14 s)
set -euo pipefail
cd "$(dirname "$0")/../.."
from=4 to=14
while [ $# -gt 0 ]; do
  case "$1" in
    --from) from=$2; shift ;;
    --to) to=$2; shift ;;
    *) echo "fps: unknown argument '$1' (--from S, --to S)" >&2; exit 2 ;;
  esac
  shift
done
source scripts/steps.sh
bash scripts/setup.sh web test
bash scripts/web.sh --build
log="$(steps_log web-fps)"
step "fps: configuring the release build" "$log" cmake --preset release -DPLACER_TESTS=OFF
step "fps: building the native game" "$log" cmake --build --preset release -j 4 --target placer
step "fps: installing the browser tests' packages" "$log" npm ci --prefix web --no-audit --no-fund

work=$(mktemp -d)
xvfb=
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
# A display of its own: Xvfb picks a free number and writes it to the file.
Xvfb -displayfd 3 -screen 0 1024x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "fps: Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")

# The native window: each frame's length from the run's recording ("T frame LENGTH" lines).
seconds=$(awk -v t="$to" 'BEGIN { print t + 1 }')
LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe build/release/app/placer --window 390x844 --seconds "$seconds" \
  --input bench/web/play.txt --record "$work/native.txt" --data-dir "$work/native" >"$work/native.log" 2>&1 ||
  { echo "fps: the native run failed:" >&2; tail -n 20 "$work/native.log" >&2; exit 1; }
frames() { awk -v from="$from" -v to="$to" '$2 == "frame" && $1 >= from && $1 <= to { print $3 * 1000 }' "$1"; }
count=$(frames "$work/native.txt" | wc -l)
[ "$count" -gt 1 ] || { echo "fps: the native run recorded no frames from $from to $to s" >&2; exit 1; }
native_fps=$(frames "$work/native.txt" | awk '{ sum += $1 } END { printf "%.1f", NR * 1000 / sum }')
native_median=$(frames "$work/native.txt" | sort -g | sed -n "$((count / 2 + 1))p" | xargs printf "%.1f")
native_p95=$(frames "$work/native.txt" | sort -g | sed -n "$((count * 95 / 100 + 1))p" | xargs printf "%.1f")
# Its cost without the display's pace: a headless run that draws every frame into a hidden window
# (for the screenshot at its end) as fast as it can, on simulated clocks.
start=$(date +%s.%N)
env -u DISPLAY LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe build/release/app/placer --headless --window 390x844 \
  --seconds "$seconds" --input bench/web/play.txt --data-dir "$work/hidden" --screenshot "$work/hidden.png" \
  --at "$to" >"$work/hidden.log" 2>&1 ||
  { echo "fps: the hidden-window run failed:" >&2; tail -n 20 "$work/hidden.log" >&2; exit 1; }
hidden_fps=$(awk -v s="$start" -v e="$(date +%s.%N)" -v n="$seconds" 'BEGIN { printf "%.0f", n * 60 / (e - s) }')
renderer=$(grep -o -m 1 'llvmpipe[^"]*\|OpenGL[^"]*renderer[^"]*' "$work/native/log.txt" || true)

echo
echo "| run (390x844, in play, ${from}-${to} s) | renderer | frames per second | frame length: median, p95 (ms) | main thread's work: median, p95 (ms) |"
echo "|---|---|---|---|---|"
echo "| native window (release) | ${renderer:-Mesa llvmpipe (LIBGL_ALWAYS_SOFTWARE)} | $native_fps | $native_median, $native_p95 | (the frame) |"
echo "| native, hidden window, unpaced | the same | $hidden_fps | | |"
for backend in gl swiftshader; do
  node bench/web/fps.mjs build/web/app "$backend" "$from" "$to" >"$work/web.json"
  node -e '
    const r = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
    if (!r.inPlay) throw new Error("the page never left the menu");
    console.log(`| ${r.side} | ${r.renderer} | ${r.fps} | ${r.frameMedianMs}, ${r.frameP95Ms} | ${r.workMedianMs}, ${r.workP95Ms} |`);
  ' "$work/web.json"
done
