#!/usr/bin/env bash
# Builds the libFuzzer targets of tools/fuzz with clang (into build-fuzz, FUZZ_BUILD_DIR to change it) and runs
# each for SECONDS_PER_TARGET (default 60) from its seed corpus tools/fuzz/corpus/<reader>/: every reader
# with a <Reader>Fuzz.cpp there, or the named ones. FUZZ_JOBS (default 1) fuzzers run at once. Fails on any
# crash, sanitizer report, timeout or allocation over the limit; the failing input is left in
# <build>/fuzz-run/<reader>/, with the fuzzer's output in <reader>.log beside it. FUZZ_RUNS=N ends each fuzzer
# after N inputs instead, if that comes before its time is up.
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [READER...]     e.g. scripts/fuzz.sh 20 dds mapdata
#   FUZZ_RUNS=1000000 FUZZ_JOBS=4 scripts/fuzz.sh 3600
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
build_dir=${FUZZ_BUILD_DIR:-$root/build-fuzz}
jobs=${FUZZ_JOBS:-1}
runs=${FUZZ_RUNS:+-runs=$FUZZ_RUNS}

readers=("$@")
if [ ${#readers[@]} -eq 0 ]; then
  for source in "$root"/tools/fuzz/*Fuzz.cpp; do
    name=$(basename "$source" Fuzz.cpp)
    readers+=("${name,,}")
  done
fi

bash "$root/scripts/install-deps.sh" >&2
CC=clang CXX=clang++ cmake -S "$root" -B "$build_dir" -G Ninja -DVORDANE_FUZZ=ON -DVORDANE_BENCHMARKS=OFF \
  -DVORDANE_WERROR="${VORDANE_WERROR:-OFF}" >&2
cmake --build "$build_dir" --parallel "${FUZZ_BUILD_JOBS:-$(nproc)}" --target "${readers[@]/#/vordane-fuzz-}" >&2

export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export LSAN_OPTIONS=suppressions=$root/tests/sanitize/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Leaks are checked once, when a fuzzer ends, not after every input: the readers' caches and the log's
# once-only keys grow with what they read, which would make libFuzzer scan the heap after nearly every input.
# One reader's run. The fuzzer adds what it finds to its first corpus directory: a scratch copy, so the
# committed seeds stay as they are.
run_one() {
  local reader=$1 work="$build_dir/fuzz-run/$1"
  rm -rf "$work"
  mkdir -p "$work/corpus"
  cp "$root/tools/fuzz/corpus/$reader"/* "$work/corpus/"
  if "$build_dir/tools/fuzz/vordane-fuzz-$reader" -max_total_time="$seconds" $runs -max_len=16384 -malloc_limit_mb=256 \
    -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 -detect_leaks=0 -artifact_prefix="$work/" "$work/corpus" \
    >"$work.log" 2>&1; then
    echo "fuzz $reader: clean, $(sed -n 's/^stat::number_of_executed_units: *//p' "$work.log") executions"
  else
    echo "fuzz $reader: FAILED (see $work.log)"
    tail -n 40 "$work.log"
    return 1
  fi
}

failed=0
running=0
for reader in "${readers[@]}"; do
  run_one "$reader" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
