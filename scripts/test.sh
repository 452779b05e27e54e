#!/usr/bin/env bash
# Installs what the tests need, builds the project twice (debug, and with AddressSanitizer +
# UndefinedBehaviorSanitizer) and runs the whole test suite on both builds. Under CI=true a
# compiler warning fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/steps.sh
bash scripts/setup.sh test
jobs=$(nproc)
werror=OFF
if [ "${CI:-}" = true ]; then
  werror=ON
fi
for preset in debug asan; do
  log="$(steps_log "test-$preset-build")"
  step "test: configuring the $preset build" "$log" cmake --preset "$preset" -DPLACER_WERROR=$werror
  step "test: building the $preset build" "$log" cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done
