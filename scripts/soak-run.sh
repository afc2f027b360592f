#!/usr/bin/env bash
# One soak run of the game through the scenario runner, and its verdict. Run from a build directory (it holds
# data/ and vordane-scenario):
#   soak-run.sh RUNNER FRAMES [OUT]
# The run loops title -> stage select -> stage 1, 2, 3 in turn -> back to the title, with seeded random input
# everywhere but the one click that picks the loop's stage: the random input wanders the title until it clicks
# its button (or, with SOAK_WANDER=0, the script clicks it), plays the loading toy, the mission intro and SOAK_PLAY frames (default 6000) of the game from
# there (driving, firing, pausing and resuming, dying on the Down key's hit-point loss, clicking the end screen
# or the pause's way back to the title and on into another stage), goes on until the game pauses, and there
# the script clicks the way back to the title. Each loop starts its random input from its own seed, so that
# how long the title takes does not depend on the loops before. Loops are
# added until FRAMES frames are planned (two at least); `stats` is sampled every 1000 frames and the whole
# state is dumped at each return to the title. OUT (default soak.out) keeps the runner's output.
#
# It fails when the runner fails (a crash, a sanitizer report, a scene never reached), or when after the first
# loop, which fills the caches, any of these grows:
#   - the heap in use at the title, loop after loop, by more than SOAK_HEAP_BOUND_MB (default 8): each return
#     to the title has released the stage it came from, so the title's heap is the same picture each time; the
#     bound leaves room for allocator and driver noise (a few MB were seen) but not for a leak of even a few
#     hundred bytes a frame;
#   - the heap's highest sample in a loop by more than SOAK_PEAK_BOUND_MB (default 32) over the highest in the
#     first three loops (there are four at least), which have played every stage: a stage that keeps more each
#     time it is played shows here. The heap, not the resident memory: under AddressSanitizer the resident
#     memory also holds the sanitizer's quarantine of freed blocks and the rasteriser's compiled code, and at
#     the same title with the same heap it was seen 135 MB apart from one loop to the next;
#   - the GL objects or the OpenAL buffers at the title, loop after loop (no growth at all);
#   - the OpenAL sources at the title by more than SOAK_SOURCE_SLACK (default 4) over the most seen there in
#     the first three loops (in loop 1 alone when there are fewer than four): the sound device keeps the
#     sources it made in a pool, which grows only when more sounds than ever before play at once, so it is
#     warm only once each stage has been played (stage 2's fights took it from 7 to 13), and a rarely reached
#     higher peak after that may add one or two; a source lost on every play would add hundreds.
set -euo pipefail
runner=$1
frames=$2
out=${3:-soak.out}
heap_bound_mb=${SOAK_HEAP_BOUND_MB:-8}
peak_bound_mb=${SOAK_PEAK_BOUND_MB:-32}
source_slack=${SOAK_SOURCE_SLACK:-4}
play=${SOAK_PLAY:-6000}
# The frames one loop takes, about: the title's wandering, the load, the intro, the play and the way back.
loop_estimate=$((play + 2000))
script=$(mktemp --suffix=.scn)
trap 'rm -f "$script"' EXIT

# How each loop leaves the title and reaches the pause: by random input until it happens to click the title's
# button and to press Escape in play, or, with SOAK_WANDER=0 (the short soak of the tests), by a click on the
# button's centre and an Escape once play has begun.
if [ "${SOAK_WANDER:-1}" = 0 ]; then
    title_way=$'frames 2\nmouse 400 490\nframes 2\nkey 1 down\nframes 1\nkey 1 up\nuntil StageSelect max 200'
    pause_way=$'key 27 down\nframes 1\nkey 27 up\nuntil Pause max 10'
else
    title_way='random until StageSelect max 30000'
    pause_way='random until Pause max 30000'
fi
# Every click comes two frames after the cursor reaches its button. A screen reads the left button's press
# only while the cursor is over a button, so a press that the random input left in the key table as held reads
# as released in the first frame over the button, and a press in the very next frame would read as held.
# The stage-select buttons' centres, stage 1 to 3 (each 300 x 60 at x 200, from y 300, 80 apart).
stage_y=(330 410 490)
{
    echo "answer no"
    echo "seed 1"
    echo "sample 1000 stats"
    echo "until Title max 3000"
    loops=$(((frames + loop_estimate - 1) / loop_estimate))
    [ "$loops" -ge 2 ] || loops=2
    for ((loop = 0; loop < loops; ++loop)); do
        y=${stage_y[$((loop % 3))]}
        cat <<EOF
seed $((loop + 1))
$title_way
frames 40
mouse 350 $y
frames 2
key 1 down
frames 1
key 1 up
until GameParent max 300
random until Play max 20000
random $play
$pause_way
mouse 640 500
frames 2
key 1 down
frames 1
key 1 up
frames 14
mouse 475 470
frames 2
key 1 down
frames 1
key 1 up
until Title max 3000
dump
EOF
    done
} >"$script"

status=0
"$runner" "$script" >"$out" 2>"$out.err" || status=$?
if [ "$status" != 0 ]; then
    tail -n 30 "$out.err"
    echo "soak: the runner failed (exit code $status)"
    exit 1
fi
if grep -q "ERROR: AddressSanitizer\|runtime error:" "$out.err"; then
    grep -m 5 "ERROR: AddressSanitizer\|runtime error:" "$out.err"
    echo "soak: a sanitizer reported a fault"
    exit 1
fi

# Periodic samples carry only `stats`; the whole dump at each return to the title marks a loop's end.
awk -v heapBound="$heap_bound_mb" -v peakBound="$peak_bound_mb" -v sourceSlack="$source_slack" '
function number(key,    at) {
    at = index($0, "\"" key "\":")
    return at == 0 ? -1 : substr($0, at + length(key) + 3) + 0
}
function mostIn(values, last,    i, most) {
    for (i = 1; i <= last; ++i) if (values[i] > most) most = values[i]
    return most
}
/"stats":\{/ {
    frame = number("frame")
    heap = number("heapBytes") / 1048576
    peak = number("peakResidentBytes") / 1048576
    samples++
    if (heap > maxHeap) maxHeap = heap
    if (peak > maxPeak) maxPeak = peak
    if (heap > loopHeap) loopHeap = heap
    if (index($0, "\"graphics\":") == 0) next
    n++
    titleHeap[n] = heap; loopHeapPeak[n] = loopHeap; loopHeap = 0; titleGl[n] = number("total")
    titleSources[n] = number("alSources"); titleBuffers[n] = number("alBuffers")
    printf "loop %d back at the title at frame %d: heap %.1f MB (its peak in the loop %.1f MB), resident %.1f MB, resident peak %.1f MB, GL objects %d, AL sources %d, AL buffers %d, cache entries %d\n", n, frame, heap, loopHeapPeak[n], number("residentBytes") / 1048576, peak, titleGl[n], titleSources[n], titleBuffers[n], number("resourceEntries")
}
END {
    printf "%d samples over %d frames, %d loops; heap peak %.1f MB, resident peak %.1f MB\n", samples, frame, n, maxHeap, maxPeak
    if (n < 2) { print "soak: fewer than two loops back to the title"; exit 1 }
    failed = 0
    for (i = 2; i <= n; ++i) {
        if (titleHeap[i] - titleHeap[1] > heapBound) {
            printf "soak: the heap at the title grew by %.1f MB from loop 1 to loop %d (bound %d MB)\n", titleHeap[i] - titleHeap[1], i, heapBound; failed = 1
        }
        if (titleGl[i] > titleGl[1]) { printf "soak: GL objects at the title grew from %d to %d by loop %d\n", titleGl[1], titleGl[i], i; failed = 1 }
        if (titleBuffers[i] > titleBuffers[1]) { printf "soak: AL buffers at the title grew from %d to %d by loop %d\n", titleBuffers[1], titleBuffers[i], i; failed = 1 }
    }
    warmLoops = n >= 4 ? 3 : 1
    warmSources = mostIn(titleSources, warmLoops)
    for (i = warmLoops + 1; i <= n; ++i) {
        if (titleSources[i] > warmSources + sourceSlack) {
            printf "soak: AL sources at the title grew from %d (the most in loops 1 to %d) to %d by loop %d\n", warmSources, warmLoops, titleSources[i], i; failed = 1
        }
    }
    if (n >= 4) {
        warmPeak = mostIn(loopHeapPeak, 3)
        for (i = 4; i <= n; ++i) {
            if (loopHeapPeak[i] - warmPeak > peakBound) {
                printf "soak: the heap peak grew from %.1f MB (the most in loops 1 to 3) to %.1f MB in loop %d (bound %d MB)\n", warmPeak, loopHeapPeak[i], i, peakBound; failed = 1
            }
        }
    }
    exit failed
}' "$out"
