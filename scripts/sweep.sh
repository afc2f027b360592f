#!/usr/bin/env bash
# The corrupt-data sweep: the game runs from start-up through the title and the stage select into a stage's
# loading and a few frames after (tests/sweep/stageNN.scn), on a copy of the built data/ in which one file is
# damaged in one way: truncated to half its size, emptied, replaced by garbage of its size, deleted, replaced by a
# named pipe that nothing writes to, or made 1 GiB long (its own bytes, then a hole).
# A run fails when it ends by a signal (a crash), runs longer than SWEEP_TIMEOUT seconds (default 300: a
# hang), trips a sanitizer, or, for a file the stage reads, says nothing that names the file (neither the
# documented fallback's warning nor any other message), but where the damaged file is still good data (half of
# a mission text, or garbage in its place, is another mission text).
#
#   scripts/sweep.sh                  every file under data/ with every fault
#   scripts/sweep.sh CASE...          only these, each FAULT:STAGE:PATH[,PATH...] (e.g. delete:02:data/map/Sky.x)
#
# Which files a stage reads comes from one undamaged run of each stage under strace. Without cases, each file
# is damaged in a stage that reads it (its own stage when its name says, else the reading stages in turn); a
# file no stage reads is listed as unread and not run. Images, sounds and meshes go SWEEP_BATCH (default 6)
# of a kind to a run, since each is read on its own. Small files go first, so that the text tables, whose
# faults the game most often meets, are done early. BUILD_DIR (default build) holds vordane-scenario and data/
# (a sanitized build checks for sanitizer reports); SWEEP_JOBS (default 4) runs go at once; the runs and their
# logs stay in SWEEP_DIR (default BUILD_DIR/sweep-run), the verdicts in its summary.txt; SWEEP_READS names
# the reads file of an earlier sweep over the same data, to skip the undamaged runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(cd "${BUILD_DIR:-$root/build}" && pwd)
runner=$build_dir/vordane-scenario
jobs=${SWEEP_JOBS:-4}
limit=${SWEEP_TIMEOUT:-300}
work=${SWEEP_DIR:-$build_dir/sweep-run}
faults=(truncate empty garbage delete pipe huge)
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
        pipe) rm -f "$file"; mkfifo "$file"; return ;;
        huge) cp "$file" "$file.new"; truncate -s 1G "$file.new" ;;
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
            # LeakSanitizer cannot work under strace (it ends the run with an error); this run looks for no faults.
            ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 timeout "$limit" \
                strace -f -qq -e trace=open,openat -e status=successful -o strace.txt \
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

# Files whose damage can only show in themselves: images, sounds and meshes are each read on their own, so
# several of one kind are damaged together in one run (a mesh's own textures are of another kind).
is_leaf() { case ${1,,} in *.png | *.jpg | *.dds | *.wav | *.x) return 0 ;; esac; return 1; }
batch=${SWEEP_BATCH:-6}

# One line per case, FAULT:STAGE:PATH[,PATH...], for every file and fault (see the top of this file): text
# files one per run, leaf files in batches of one kind.
all_cases() {
    local index=0 path fault reading own choice i
    declare -A batches=()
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
            if is_leaf "$path"; then
                local key="$fault:$choice:${path##*.}"
                batches[$key]+="${batches[$key]:+,}$path"
                if [ "$(tr -cd , <<<"${batches[$key]}" | wc -c)" -ge $((batch - 1)) ]; then
                    echo "$fault:$choice:${batches[$key]}"
                    unset "batches[$key]"
                fi
            else
                echo "$fault:$choice:$path"
            fi
        done
        index=$((index + 1))
    done < <(cd "$build_dir" && find data -type f ! -name '.*' -printf '%s %p\n' | sort -n | cut -d' ' -f2-)
    for key in "${!batches[@]}"; do echo "${key%:*}:${batches[$key]}"; done
}

# A mission text is its file's last entry, of any bytes (double-byte text included), so the first half of one
# or garbage in its place is another mission text, no fault to warn of; only an empty or a missing file is.
is_still_data() {
    [[ $1 == truncate || $1 == garbage ]] && [[ $2 == data/txt/mission/* ]] && return 0
    [[ $1 == truncate && $2 == data/txt/* ]] && is_cut_at_line_end "$build_dir/$2" && return 0
    [[ $1 == delete ]] && has_case_twin "$build_dir/$2"
}

# Whether another file beside FILE has its name but for letter case (data/map/Sky.x and sky.x): the game finds a
# path's file ignoring case, so with FILE deleted it reads the other.
has_case_twin() {
    find "${1%/*}" -maxdepth 1 -type f -iname "${1##*/}" ! -name "${1##*/}" | grep -q .
}

# Whether the first half of FILE ends where one of its lines ends, or inside a "//" comment: that half keeps
# whole entries only, a shorter table of the same form (a music list without its boss track, a map without its
# collision mesh), whose missing entries the game may never ask for in the run.
is_cut_at_line_end() {
    local half=$(($(stat -c %s "$1") / 2))
    [ "$half" -gt 0 ] || return 1
    [[ $(tail -c +"$half" "$1" | head -c 2 | od -An -c | tr -d ' ') == *'\n'* ]] ||
        [[ $(head -c "$half" "$1" | tail -n 1) == //* ]]
}

# run_case FAULT:STAGE:PATH[,PATH...]: one run with those files damaged, and a verdict line per file in the
# summary. A batch that crashes, hangs or trips a sanitizer is run again file by file, to find the file.
run_case() {
    local fault stage list path
    IFS=: read -r fault stage list <<<"$1"
    local -a paths
    IFS=, read -r -a paths <<<"$list"
    local name="${fault}-${stage}-${paths[0]//\//_}${paths[1]:+-and-$((${#paths[@]} - 1))}"
    local dir="$work/runs/$name" log="$work/logs/$name.log" status=0 reason="" failed=0
    link_copy "$dir"
    for path in "${paths[@]}"; do damage "$fault" "$dir/$path"; done
    (cd "$dir" && timeout -k 10 "$limit" "$runner" "$root/tests/sweep/stage$stage.scn") >"$log" 2>&1 || status=$?
    rm -rf "$dir"
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
        reason="hangs (still running after ${limit}s)"
    elif [ "$status" -gt 128 ]; then
        reason="crashes (signal $((status - 128)))"
    elif grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|WARNING: ThreadSanitizer' "$log"; then
        reason="sanitizer report"
    fi
    if [ -n "$reason" ] && [ ${#paths[@]} -gt 1 ]; then
        for path in "${paths[@]}"; do run_case "$fault:$stage:$path" || failed=1; done
        return "$failed"
    fi
    for path in "${paths[@]}"; do
        local verdict=ok why=$reason
        # Messages may write the path with the separators and letter case of the data file that named it.
        if [ -z "$why" ] && grep -qx "$stage $path" "$work/reads" && ! is_still_data "$fault" "$path" &&
            ! tr '\\' '/' <"$log" | grep -qiF -- "${path#data/}"; then
            why="no message names the file"
        fi
        [ -n "$why" ] && verdict=FAIL failed=1
        echo "$verdict $fault $stage $path exit=$status${why:+ ($why)}" >>"$work/summary.txt"
    done
    [ "$failed" -eq 0 ] && rm -f "$log"
    return "$failed"
}

# Garbage for every file: pseudo-random bytes from a fixed seed, as long as the largest file.
largest=$(find "$build_dir/data" -type f -printf '%s\n' | sort -n | tail -n 1)
perl -e 'srand(16); my $n = shift; while ($n > 0) { my $k = $n < 65536 ? $n : 65536; print pack("C*", map { int rand 256 } 1 .. $k); $n -= $k }' \
    "$largest" >"$work/garbage"

[ $# -gt 0 ] && printf '%s\n' "$@" >"$work/cases"
if [ -n "${SWEEP_READS:-}" ]; then
    cp "$SWEEP_READS" "$work/reads"  # the reads of an earlier sweep over the same data
elif [ $# -gt 0 ]; then
    mapfile -t used < <(cut -d: -f2 "$work/cases" | sort -u)
    record_reads "${used[@]}"
else
    record_reads "${stages[@]}"
fi
[ $# -gt 0 ] || all_cases >"$work/cases"
echo "sweep: $(wc -l <"$work/cases") runs, $jobs at once" >&2

export -f run_case link_copy damage is_leaf is_still_data is_cut_at_line_end has_case_twin
export root build_dir runner limit work
failed=0
xargs -P "$jobs" -I{} bash -c 'run_case "$1"' _ {} <"$work/cases" || failed=1
sort -o "$work/summary.txt" "$work/summary.txt"
grep -v '^ok \|^unread ' "$work/summary.txt" || true
echo "sweep: $(grep -c '^ok ' "$work/summary.txt") ok, $(grep -c '^FAIL ' "$work/summary.txt") failed, \
$(grep -c '^unread ' "$work/summary.txt") files unread; details in $work/summary.txt" >&2
exit "$failed"
