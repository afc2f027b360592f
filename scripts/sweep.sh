#!/usr/bin/env bash
# The corrupt-data sweep: the game runs from start-up through the title and the stage select into a stage's
# loading and a few frames after (tests/sweep/stageNN.scn), on a copy of the built data/ in which one file is
# damaged in one way: truncated to half its size, emptied, replaced by garbage of its size, or deleted.
# A run fails when it ends by a signal (a crash), runs longer than SWEEP_TIMEOUT seconds (default 300: a
# hang), trips a sanitizer, or, for a file the stage reads, says nothing that names the file (neither the
# documented fallback's warning nor any other message).
#
#   scripts/sweep.sh                  every file under data/ with every fault
#   scripts/sweep.sh CASE...          only these, each FAULT:STAGE:PATH (e.g. delete:02:data/map/ground.x)
#
# Which files a stage reads comes from one undamaged run of each stage under strace. Without cases, each file
# is damaged in a stage that reads it (its own stage when its name says, else the reading stages in turn); a
# file no stage reads is listed as unread and not run. Small files go first, so that the text tables, whose
# faults the game most often meets, are done early. BUILD_DIR (default build) holds vordane-scenario and data/
# (a sanitized build checks for sanitizer reports); SWEEP_JOBS (default 4) runs go at once; the runs and their
# logs stay in SWEEP_DIR (default BUILD_DIR/sweep-run), the verdicts in its summary.txt.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(cd "${BUILD_DIR:-$root/build}" && pwd)
runner=$build_dir/vordane-scenario
jobs=${SWEEP_JOBS:-4}
limit=${SWEEP_TIMEOUT:-300}
work=${SWEEP_DIR:-$build_dir/sweep-run}
faults=(truncate empty garbage delete)
stages=(01 02 03)

[ -x "$runner" ] && [ -d "$build_dir/data" ] || { echo "sweep: no vordane-scenario and data/ in $build_dir" >&2; exit 2; }
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
# The software renderer on one thread per run: the runs themselves go side by side.
export LP_NUM_THREADS=${LP_NUM_THREADS:-1}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/sanitize/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

rm -rf "$work"
mkdir -p "$work/logs"

# A folder holding data/ as hard links to the build's files: a fault replaces a link, never the file itself.
link_copy() {
    mkdir -p "$1"
    cp -al "$build_dir/data" "$1/data"
}

# damage FAULT FILE: the fault applied to FILE (a hard link, replaced by a file of its own).
damage() {
    local fault=$1 file=$2 size
    size=$(stat -c %s "$file")
    case $fault in
        truncate) head -c $((size / 2)) "$file" >"$file.new" ;;
        empty) : >"$file.new" ;;
        garbage) head -c "$size" "$work/garbage" >"$file.new" ;;
        delete) rm -f "$file"; return ;;
    esac
    rm -f "$file"
    mv "$file.new" "$file"
}

# The data/ files one undamaged run of each stage given opens, as "STAGE PATH" lines in $work/reads.
record_reads() {
    local stage
    for stage in "$@"; do
        (
            link_copy "$work/baseline-$stage"
            cd "$work/baseline-$stage"
            timeout "$limit" strace -f -qq -e trace=open,openat -e status=successful -o strace.txt \
                "$runner" "$root/tests/sweep/stage$stage.scn" >run.log 2>&1 || true
            sed -n 's/.*open[a-z]*([^"]*"\(\(\.\/\)\?data\/[^"]*\)".*/\1/p' strace.txt | sed 's#^\./##' | sort -u |
                while read -r path; do [ -f "$path" ] && echo "$stage $path"; done >reads.txt
        ) &
    done
    wait
    cat "$work"/baseline-*/reads.txt >"$work/reads"
}

# The stages that read PATH, in order.
stages_reading() { awk -v p="$1" '$2 == p { print $1 }' "$work/reads"; }

# One line per case, FAULT:STAGE:PATH, for every file and fault (see the top of this file).
all_cases() {
    local index=0 path fault reading own choice i
    while read -r path; do
        mapfile -t reading < <(stages_reading "$path")
        if [ ${#reading[@]} -eq 0 ]; then
            echo "unread - - $path" >>"$work/summary.txt"
            continue
        fi
        own=""
        for i in "${reading[@]}"; do [[ $path == *"stage$i"* ]] && own=$i; done
        for i in "${!faults[@]}"; do
            fault=${faults[$i]}
            choice=${own:-${reading[$(((index + i) % ${#reading[@]}))]}}
            echo "$fault:$choice:$path"
        done
        index=$((index + 1))
    done < <(cd "$build_dir" && find data -type f ! -name '.*' -printf '%s %p\n' | sort -n | cut -d' ' -f2-)
}

# run_case FAULT:STAGE:PATH: one damaged run and its verdict line in the summary.
run_case() {
    local fault stage path
    IFS=: read -r fault stage path <<<"$1"
    local name="${fault}-${stage}-${path//\//_}"
    local dir="$work/runs/$name" log="$work/logs/$name.log" status=0 verdict=ok reason=""
    link_copy "$dir"
    damage "$fault" "$dir/$path"
    (cd "$dir" && timeout -k 10 "$limit" "$runner" "$root/tests/sweep/stage$stage.scn") >"$log" 2>&1 || status=$?
    # Messages may write the path with the separators and letter case of the data file that named it.
    local named=no relative=${path#data/}
    tr '\\' '/' <"$log" | grep -qiF -- "$relative" && named=yes
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
        verdict=FAIL reason="hangs (still running after ${limit}s)"
    elif [ "$status" -gt 128 ]; then
        verdict=FAIL reason="crashes (signal $((status - 128)))"
    elif grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|WARNING: ThreadSanitizer' "$log"; then
        verdict=FAIL reason="sanitizer report"
    elif [ "$named" = no ] && grep -qx "$stage $path" "$work/reads"; then
        verdict=FAIL reason="no message names the file"
    fi
    echo "$verdict $fault $stage $path exit=$status${reason:+ ($reason)}" >>"$work/summary.txt"
    rm -rf "$dir"
    [ "$verdict" = ok ] && rm -f "$log"
    [ "$verdict" = ok ]
}

# Garbage for every file: pseudo-random bytes from a fixed seed, as long as the largest file.
largest=$(find "$build_dir/data" -type f -printf '%s\n' | sort -n | tail -n 1)
perl -e 'srand(16); my $n = shift; while ($n > 0) { my $k = $n < 65536 ? $n : 65536; print pack("C*", map { int rand 256 } 1 .. $k); $n -= $k }' \
    "$largest" >"$work/garbage"

if [ $# -gt 0 ]; then
    printf '%s\n' "$@" >"$work/cases"
    mapfile -t used < <(cut -d: -f2 "$work/cases" | sort -u)
    record_reads "${used[@]}"
else
    record_reads "${stages[@]}"
    all_cases >"$work/cases"
fi
echo "sweep: $(wc -l <"$work/cases") runs, $jobs at once" >&2

export -f run_case link_copy damage
export root build_dir runner limit work
failed=0
xargs -P "$jobs" -I{} bash -c 'run_case "$1"' _ {} <"$work/cases" || failed=1
sort -o "$work/summary.txt" "$work/summary.txt"
grep -v '^ok \|^unread ' "$work/summary.txt" || true
echo "sweep: $(grep -c '^ok ' "$work/summary.txt") ok, $(grep -c '^FAIL ' "$work/summary.txt") failed, \
$(grep -c '^unread ' "$work/summary.txt") files unread; details in $work/summary.txt" >&2
exit "$failed"
