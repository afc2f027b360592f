#!/usr/bin/env bash
# Builds the .x reader's libFuzzer target with clang (into build-fuzz) and runs it for a bounded time, default
# 60 seconds, from the seed corpus in tools/xfuzz/corpus. Fails on any crash, sanitizer report, timeout or
# allocation over the limit; the failing input is left in the build directory.
#   scripts/fuzz-xfile.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build_dir=${FUZZ_BUILD_DIR:-$root/build-fuzz}
bash "$root/scripts/install-deps.sh" >&2
CC=clang CXX=clang++ cmake -S "$root" -B "$build_dir" -G Ninja -DVORDANE_FUZZ=ON -DVORDANE_BENCHMARKS=OFF \
  -DVORDANE_WERROR="${VORDANE_WERROR:-OFF}" >&2
cmake --build "$build_dir" --target vordane-xfuzz >&2
# The fuzzer adds what it finds to its first corpus directory: a scratch copy, so the committed seeds stay as
# they are.
work="$build_dir/xfuzz-run"
rm -rf "$work"
mkdir -p "$work/corpus"
cp "$root"/tools/xfuzz/corpus/* "$work/corpus/"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$build_dir/tools/xfuzz/vordane-xfuzz" -max_total_time="$seconds" -max_len=16384 -malloc_limit_mb=64 \
  -rss_limit_mb=1024 -timeout=10 -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus"
