#!/usr/bin/env bash
# The check of a scenario run's output against its script's expectations: it passes on the dumps as the script
# orders them (two expectations may speak of one dump), and fails on the same dumps reversed, on a pattern that
# holds only across two dumps, on a line that a rejection matches and on an expectation that no line meets. A
# "." is one byte in any locale (a mission text's no-break space is "..").
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
check=$root/tools/scenario/CheckScenarioOutput.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cat >"$scratch/ordered.scn" <<'SCRIPT'
# expect: "frame":1,.*"child":"Title"
# expect: "frame":2,.*"child":"StageSelect"
# expect: "frame":2,.*"loading":0
# expect: "frame":3,.*"child":"GameReady"
# reject: "quit":1
frames 3
SCRIPT
cat >"$scratch/bytes.scn" <<'SCRIPT'
# expect: "typedText":"Burn..the"
SCRIPT
cat >"$scratch/split.scn" <<'SCRIPT'
# expect: "child":"Title".*"child":"StageSelect"
SCRIPT
cat >"$scratch/missing.scn" <<'SCRIPT'
# expect: "frame":1,
# expect: "child":"Play"
SCRIPT
cat >"$scratch/rejected.scn" <<'SCRIPT'
# expect: "frame":3,
# reject: "child":"StageSelect"
SCRIPT
dumps=('{"frame":1,"scene":{"child":"Title","loading":0},"quit":0}'
    '{"frame":2,"scene":{"child":"StageSelect","loading":0},"quit":0}'
    'vordane [info] scene: a line of the log between the dumps'
    '{"frame":3,"scene":{"child":"GameReady","loading":1},"quit":0}'
    $'{"frame":4,"missionStart":{"typedText":"Burn\xc2\xa0the"}}')
printf '%s\n' "${dumps[@]}" >"$scratch/output"
printf '%s\n' "${dumps[@]}" | tac >"$scratch/reversed"

# SCRIPT OUTPUT VERDICT (0 passes, 1 fails)
cases=("ordered.scn output 0"
    "ordered.scn reversed 1"
    "bytes.scn output 0"
    "split.scn output 1"
    "missing.scn output 1"
    "rejected.scn output 1")
failures=0
for entry in "${cases[@]}"; do
    read -r script output verdict <<<"$entry"
    set +e
    report=$(LC_ALL=C.UTF-8 bash "$check" "$scratch/$script" "$scratch/$output")
    result=$?
    set -e
    if [ "$result" != "$verdict" ]; then
        echo "$script against $output: exit $result, expected $verdict ($report)"
        failures=1
    fi
done
[ "$failures" = 0 ] && echo "scenario check: the ordered dumps and a pattern counted in bytes pass, the reversed and split ones and the faults fail"
exit "$failures"
