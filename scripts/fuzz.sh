#!/usr/bin/env bash
# Builds the libFuzzer targets under fuzz/ (clang, AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs each for a bounded time from its committed seed corpus; fails on any crash, leak or hang.
#   bash scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]    (default 45 s; every target)
# New inputs go to build/fuzz/corpus/<target> (kept between runs), crashes to build/fuzz/crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-45}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(scene_file remote_config save_file input_script model_file)
fi
source scripts/steps.sh
bash scripts/setup.sh fuzz
werror=OFF
if [ "${CI:-}" = true ]; then
  werror=ON
fi
log="$(steps_log fuzz-build)"
step "fuzz: configuring the fuzz build" "$log" cmake --preset fuzz -DPLACER_WERROR=$werror
step "fuzz: building the fuzz targets" "$log" cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-$(nproc)}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for t in "${targets[@]}"; do
  corpus="build/fuzz/corpus/$t"
  log="build/fuzz/$t.log"
  mkdir -p "$corpus"
  echo "== fuzz $t (${seconds} s)"
  if build/fuzz/fuzz/fuzz_"$t" "$corpus" "fuzz/corpus/$t" -dict="fuzz/$t.dict" \
      -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="build/fuzz/crash-$t-" -print_final_stats=1 >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz: $t: $runs inputs, no crash"
  else
    tail -n 60 "$log"
    echo "fuzz: $t FAILED; the input is kept as build/fuzz/crash-$t-*"
    status=1
  fi
done
exit $status
