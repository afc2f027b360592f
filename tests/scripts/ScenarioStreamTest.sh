#!/usr/bin/env bash
# The scenario runner fed through a pipe ("-") runs each line as it arrives: the dump of the first commands
# comes back while the pipe is still open, before the next command is written, and the run ends with exit code 0
# when the pipe closes.
#   ScenarioStreamTest.sh VORDANE_SCENARIO (run in the build directory, which holds data/)
set -euo pipefail
runner=$(realpath "$1")

coproc RUNNER { exec "$runner" - 2>/dev/null; }
runner_pid=$RUNNER_PID

# read_dump NAME PATTERN: the next dump line, within a minute, must match PATTERN.
read_dump() {
    local line
    if ! IFS= read -r -t 60 line <&"${RUNNER[0]}"; then
        echo "$1: no dump line within a minute (does the runner wait for the end of its input?)"
        kill "$runner_pid" 2>/dev/null || true
        exit 1
    fi
    if ! grep -qE -- "$2" <<<"$line"; then
        echo "$1: the dump does not match $2:"
        echo "$line"
        exit 1
    fi
}

printf 'scene counter\nanswer no\nframes 3\ndump\n' >&"${RUNNER[1]}"
read_dump first '"frame":3,"scene":"CounterScene",.*"testScene":\{"updates":3,'
# Written only after the first dump came back.
printf 'frames 2\ndump\n' >&"${RUNNER[1]}"
read_dump second '"frame":5,.*"testScene":\{"updates":5,'
exec {RUNNER[1]}>&-
status=0
wait "$runner_pid" || status=$?
if [ "$status" != 0 ]; then
    echo "the pipe closed: exit code $status, expected 0"
    exit 1
fi
