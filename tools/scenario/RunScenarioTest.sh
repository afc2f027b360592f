#!/usr/bin/env bash
# RunScenarioTest.sh RUNNER SCRIPT: runs one scenario script and checks that it exits 0 (with
# "# expect-exit: N", N) and that its output (standard output and error as they came) holds its expectations
# (CheckScenarioOutput.sh). A script with "# render: none" runs on Mesa's no-op driver (GALLIUM_NOOP=1): every
# GL call is made and checked, but nothing is drawn, so its shots come out blank.
set -uo pipefail
runner=$1
script=$2
here=$(cd "$(dirname "$0")" && pwd)
output=$(mktemp)
trap 'rm -f "$output"' EXIT
wanted_exit=$(sed -n 's/^# expect-exit: //p' "$script" | head -n 1)
if grep -qx "# render: none" "$script"; then
    export GALLIUM_NOOP=1
fi
"$runner" "$script" >"$output" 2>&1
result=$?
cat "$output"
if [ "$result" != "${wanted_exit:-0}" ]; then
    echo "exit code $result, expected ${wanted_exit:-0}"
    exit 1
fi
bash "$here/CheckScenarioOutput.sh" "$script" "$output"
