#!/usr/bin/env bash
# The game in a real window, checked from outside as a player meets it: under a virtual X display with a
# window manager, the full-screen question is shot and answered with a click on its windowed answer (No), the
# title must come up and its shot must not be blank, the pointer moved to an absolute point over START (as a
# remote desktop or a tablet moves it) must light START, a click there must open the stage select (whose first
# button must light under the pointer moved there the same way), the window is closed through the window
# manager (its Alt+F4), the quit question is answered with a click on OK, and the game must end with exit code 0.
#   check-window.sh [GAME COMMAND...]     (default: the README's game command, bash scripts/play.sh)
# The shots go to SHOT_DIR (default: build/window-check). A missing tool fails the check: it never skips.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
shot_dir=${SHOT_DIR:-$root/build/window-check}
if [ $# -eq 0 ]; then
    set -- bash "$root/scripts/play.sh"
fi
# How long each step may take at most; the game on a software rasteriser loads its title in a few seconds.
step_seconds=${STEP_SECONDS:-120}

fail() {
    echo "window check: $*" >&2
    exit 1
}

for tool in Xvfb openbox xdotool xprop xwd xwdtopnm pnmcut pnmdepth ppmhist pnmtopng; do
    command -v "$tool" >/dev/null || fail "$tool is missing (bash scripts/install-deps.sh installs it)"
done
mkdir -p "$shot_dir"
rm -f "$shot_dir"/*.png "$shot_dir"/*.log "$shot_dir/display"

pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

# until_true SECONDS WHAT COMMAND...: runs the command every 0.2 s until it succeeds, or fails the check.
until_true() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "$what did not happen within $seconds s"
        sleep 0.2
    done
}

# A display of its own: Xvfb picks a free number and writes it to the descriptor it is given.
display_file=$shot_dir/display
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$display_file" 2>"$shot_dir/xvfb.log" &
pids+=($!)
until_true 30 "the virtual display's start" test -s "$display_file"
export DISPLAY=:$(cat "$display_file")
openbox >"$shot_dir/openbox.log" 2>&1 &
pids+=($!)
until_true 30 "the window manager's start" bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'

# visible_vordane_windows: the ids of the shown windows titled VORDANE (the game's and its boxes').
visible_vordane_windows() { xdotool search --onlyvisible --name '^VORDANE$' 2>/dev/null || true; }

# window_size ID: sets width and height from the window's geometry.
window_size() {
    local geometry
    geometry=$(xdotool getwindowgeometry --shell "$1") || return 1
    width=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
    height=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
}

# find_window -lt|-ge: sets `found` to a shown VORDANE window narrower than 800 pixels (-lt: a message box) or
# not (-ge: the game's own window, which fills the screen).
found=""
find_window() {
    local id
    for id in $(visible_vordane_windows); do
        window_size "$id" || continue
        if [ "$width" "$1" 800 ]; then
            found=$id
            return 0
        fi
    done
    return 1
}

# shoot NAME: the whole screen as NAME.png.
shoot() {
    xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$shot_dir/$1.png"
}
# The screen's picture in three numbers: the share of it that its commonest colour covers (percent), the
# number of its colours, and its mean brightness (0 to 255).
screen_colours() {
    xwd -root -silent | xwdtopnm 2>/dev/null | pnmdepth 255 | ppmhist -noheader -sort=frequency | awk '
        NR == 1 { top = $5 } { total += $5; colours++; brightness += $4 * $5 }
        END { if (!total) total = 1; printf "%d %d %d\n", top * 100 / total, colours, brightness / total }'
}
# The title is up when no colour covers most of the screen (the loading screen is black but for its caption
# and its icon), the picture has the colours of a lit 3D scene, and it has come out of its fade from black.
title_is_up() {
    local share colours brightness
    read -r share colours brightness < <(screen_colours)
    [ "$share" -lt 50 ] && [ "$colours" -ge 256 ] && [ "$brightness" -ge 20 ]
}

# click_button ID FROM_RIGHT: a left click on the box's button whose centre is FROM_RIGHT pixels from its right
# edge and 25 from its bottom (the boxes' buttons are 96 wide, 10 apart, 24 from the right edge, in a 50 high
# bar): 72 for the right-hand button (No, Cancel), 178 for the left-hand one (Yes, OK).
click_button() {
    window_size "$1"
    xdotool mousemove --window "$1" $((width - $2)) $((height - 25)) click 1
}

# The game draws a 1280x720 picture stretched over its client area; menu rectangles are in the picture's pixels.
# to_screen X Y: sets screen_x and screen_y to the desktop point that shows the picture's point (X, Y).
to_screen() {
    local geometry origin_x origin_y
    geometry=$(xdotool getwindowgeometry --shell "$game_window")
    origin_x=$(sed -n 's/^X=//p' <<<"$geometry")
    origin_y=$(sed -n 's/^Y=//p' <<<"$geometry")
    window_size "$game_window"
    screen_x=$((origin_x + $1 * width / 1280))
    screen_y=$((origin_y + $2 * height / 720))
}
# point_at X Y: the pointer moved straight to the desktop point of the picture's point (X, Y), an absolute move
# with no relative motion, as a remote desktop, a tablet or a shared pointer makes it.
point_at() {
    to_screen "$1" "$2"
    xdotool mousemove "$screen_x" "$screen_y"
}
# lit X Y WIDTH HEIGHT: whether the menu button in that rectangle of the picture is lit (a hovered button is
# drawn tinted red: at least a tenth of its pixels strong red with little green and blue).
lit() {
    local left top right bottom
    to_screen "$1" "$2"
    left=$screen_x top=$screen_y
    to_screen $(($1 + $3)) $(($2 + $4))
    right=$screen_x bottom=$screen_y
    xwd -root -silent | xwdtopnm 2>/dev/null | pnmcut -left "$left" -top "$top" -width $((right - left)) \
        -height $((bottom - top)) | pnmdepth 255 | ppmhist -noheader | awk '
        { total += $5 } $1 >= 150 && $2 <= 80 && $3 <= 80 { red += $5 }
        END { exit !(total && red * 10 >= total) }'
}
not_lit() { ! lit "$@"; }
# A click as a player makes it: the button held for a moment, longer than a frame of the software rasteriser,
# since the game reads the button's state once a frame.
click_here() {
    xdotool mousedown 1
    sleep 0.5
    xdotool mouseup 1
}
# The title's START and the stage select's first button (their rectangles in the picture).
start_button=(200 450 400 80)
stage1_button=(200 300 300 60)

ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null} "$@" >"$shot_dir/game.log" 2>&1 &
game=$!
pids+=("$game")
game_ended() { ! kill -0 "$game" 2>/dev/null; }
# Something drawn on the screen beside the black of the empty display.
screen_shows_something() { [ "$(screen_colours | awk '{print $2}')" -ge 3 ]; }

until_true "$step_seconds" "the full-screen question" find_window -lt
until_true "$step_seconds" "the question's drawing" screen_shows_something
shoot question
click_button "$found" 72
until_true "$step_seconds" "the title" title_is_up
shoot title
find_window -ge || fail "the game window is not shown"
game_window=$found
read -r share colours brightness < <(screen_colours)
echo "window check: the title is up ($colours colours, mean brightness $brightness, commonest colour $share %)"

point_at 900 150  # over the sky, away from every button
until_true "$step_seconds" "START unlit with the pointer away from it" not_lit "${start_button[@]}"
point_at 400 490
until_true "$step_seconds" "START lit under the pointer moved there" lit "${start_button[@]}"
shoot start_lit
click_here
point_at 350 330
until_true "$step_seconds" "the stage select after a click on START (its first button lit)" lit "${stage1_button[@]}"
shoot stage_select
echo "window check: START lit under an absolute pointer move, and a click there opened the stage select"

xdotool windowactivate --sync "$game_window" key alt+F4
until_true "$step_seconds" "the quit question" find_window -lt
sleep 0.5  # the box draws itself over the title once it is shown
shoot quit_question
click_button "$found" 178
until_true "$step_seconds" "the game's end after OK" game_ended
status=0
wait "$game" || status=$?
[ "$status" = 0 ] || fail "the game ended with exit code $status (its output: $shot_dir/game.log)"
echo "window check: question answered, title shown, START lit and clicked, stage select shown, closed through" \
    "the window manager, exit code 0" \
    "(shots in $shot_dir)"
