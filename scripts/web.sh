#!/usr/bin/env bash
# The game in a browser: builds the WebAssembly page (build/web/app: placer.html, placer.js,
# placer.wasm, placer.data) and serves it on 127.0.0.1.
#   bash scripts/web.sh [--port N]   build, then serve until Ctrl-C (port 8080 by default; 0 = any free)
#   bash scripts/web.sh --build      build only
#   bash scripts/web.sh --test       build, then run the browser tests (web/tests: Playwright driving
#                                    the chromium on PATH, on a phone-sized touch screen)
#   bash scripts/web.sh --unit       build the unit tests too and run them under Node (ctest)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/steps.sh
mode=serve port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --build) mode=build ;;
    --test) mode=test ;;
    --unit) mode=unit ;;
    --port) port=$2; shift ;;
    *) echo "web: unknown argument '$1' (--build, --test, --unit, --port N)" >&2; exit 2 ;;
  esac
  shift
done

bash scripts/setup.sh web
export NODE_PATH=/usr/share/nodejs
PLACER_WEB_DEPS=$(bash scripts/web-deps.sh | tail -n 1)
export PLACER_WEB_DEPS
jobs=${PLACER_WEB_JOBS:-4}
werror=OFF
if [ "${CI:-}" = true ]; then
  werror=ON
  jobs=${PLACER_WEB_JOBS:-$(nproc)}
fi
log="$(steps_log web-build)"
step "web: configuring the web build" "$log" cmake --preset web -DPLACER_WERROR=$werror
if [ $mode = unit ]; then
  step "web: building the page and the unit tests" "$log" cmake --build --preset web -j "$jobs"
else
  step "web: building the page" "$log" cmake --build --preset web -j "$jobs" --target placer
fi
page=build/web/app
bytes=0
for f in placer.wasm placer.data placer.js; do bytes=$((bytes + $(gzip -9c "$page/$f" | wc -c))); done
echo "web: the download (placer.wasm + .data + .js) is $((bytes / 1024)) KiB gzip-compressed"

case $mode in
  build) ;;
  serve)
    echo "web: put the files of $page on any static web host; Ctrl-C stops this server"
    exec node web/serve.mjs "$page" "$port"
    ;;
  unit)
    echo "== web unit tests (Node)"
    ctest --preset web -j "$(nproc)"
    ;;
  test)
    echo "== web browser tests (Playwright, chromium)"
    step "web: installing the browser tests' packages" "$log" npm ci --prefix web --no-audit --no-fund
    PLACER_WEB_PAGE=$page node --test web/tests/
    ;;
esac
