# Sourced by the start-up and install tests: runs a program the way a user starts it and checks its exit code
# and what it says on stderr. Needs $scratch, a folder for the runs' output.

# run NAME EXPECTED_EXIT COMMAND...: runs the command (in the current folder) under a guard against hanging,
# keeping its stderr in $errors.
run() {
    local name=$1 expected=$2
    shift 2
    local status=0
    timeout 60 "$@" >"$scratch/$name.out" 2>"$scratch/$name.err" </dev/null || status=$?
    errors=$(cat "$scratch/$name.err")
    if [ "$status" = 124 ]; then
        echo "$name: still running after a minute (waiting on something nobody can see?)"
        exit 1
    fi
    if [ "$status" != "$expected" ]; then
        echo "$name: exit code $status, expected $expected; stderr:"
        echo "$errors"
        exit 1
    fi
}

expect_in_errors() {
    if ! grep -qF -- "$2" <<<"$errors"; then
        echo "$1: stderr does not say \"$2\":"
        echo "$errors"
        exit 1
    fi
}

expect_not_in_errors() {
    if grep -qF -- "$2" <<<"$errors"; then
        echo "$1: stderr says \"$2\":"
        echo "$errors"
        exit 1
    fi
}
