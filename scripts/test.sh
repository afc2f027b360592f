#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless (no display and no sound card needed).
# --sanitize builds and runs the same tests with AddressSanitizer and UndefinedBehaviorSanitizer.
# --tsan builds with ThreadSanitizer and runs the tests labelled "loading": those that load worlds on the
# loading thread.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(bash "$root/scripts/build.sh" "$@" | tail -n 1)
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
# Leaks fail the sanitized run; the system libraries' own are suppressed by library in tests/sanitize/lsan.supp.
# intercept_tls_get_addr=0: the leak check of GCC 12's runtime guesses the size of a thread's dynamic TLS blocks
# from a header layout that glibc no longer writes, and now and then reads a wild range and crashes instead of
# reporting. Without that tracking only pointers held in dlopen'd libraries' dynamic TLS go unseen, and those
# belong to the suppressed system libraries.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export LSAN_OPTIONS=suppressions=$root/tests/sanitize/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# A race fails its test at once; the uninstrumented system libraries' own are suppressed by library in
# tests/sanitize/tsan.supp.
export TSAN_OPTIONS=suppressions=$root/tests/sanitize/tsan.supp:halt_on_error=1:second_deadlock_stack=1:print_suppressions=0
selection=()
[ "${1:-}" = "--tsan" ] && selection=(-L loading)
# VORDANE_TEST_SKIP_LABEL=L leaves out the tests labelled L (e.g. "mission", the whole missions played to their
# end).
[ -n "${VORDANE_TEST_SKIP_LABEL:-}" ] && selection+=(-LE "$VORDANE_TEST_SKIP_LABEL")
# A limit for a hang: the longest test, the short soak, took 5.5 minutes under ThreadSanitizer on a machine loaded
# far beyond its cores, the whole missions under 4 there and seconds in the plain run.
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" --timeout 1500 "${selection[@]}"
