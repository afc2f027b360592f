#!/usr/bin/env bash
# CheckScenarioOutput.sh SCRIPT OUTPUT: checks a scenario run's OUTPUT (its standard output and error, one
# file) against the "# expect: REGEX" and "# reject: REGEX" lines of SCRIPT (POSIX extended regular
# expressions). Each expectation must match one line of the output, in the order the expectations are
# written: the search for the next one starts at the line the one before it matched, so that several
# expectations may speak of one dump but never of the dumps in another order. A rejection must match no line.
# Prints every failed line and exits 1 when there is one, 0 otherwise.
set -uo pipefail
# Bytes, whatever the locale: a "." is one byte of the output, as the scripts' patterns count them (a no-break
# space in a mission text is "..").
export LC_ALL=C
script=$1
output=$2
mapfile -t lines <"$output"
failed=0
next=0
number=0
while IFS= read -r line; do
    number=$((number + 1))
    case $line in
        "# expect: "*)
            pattern=${line#"# expect: "}
            at=$next
            while [ "$at" -lt "${#lines[@]}" ] && ! [[ ${lines[$at]} =~ $pattern ]]; do at=$((at + 1)); done
            if [ "$at" -lt "${#lines[@]}" ]; then
                next=$at
            else
                echo "script line $number: no output line from line $((next + 1)) on matches: $pattern"
                failed=1
            fi
            ;;
        "# reject: "*)
            pattern=${line#"# reject: "}
            for at in "${!lines[@]}"; do
                if [[ ${lines[$at]} =~ $pattern ]]; then
                    echo "script line $number: output line $((at + 1)) matches what it must not: $pattern"
                    failed=1
                    break
                fi
            done
            ;;
    esac
done <"$script"
exit $failed
