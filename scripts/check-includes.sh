#!/usr/bin/env bash
# Fails on an #include that points up or sideways in the layer order: the layers of the top-level CMakeLists.txt
# (platform -> engine -> combat -> map -> scene -> app) and, inside engine/, the folder order of
# engine/CMakeLists.txt. A file may include its own folder and any folder before it. combat/'s rooms
# (combat/CMakeLists.txt) have no order among them, but every combat/ source must sit in one of them. SDL, OpenGL
# and OpenAL headers are allowed in platform/ only. tools/ and tests/ sit above every layer and are not checked.
# Usage: check-includes.sh [FILE...] (default: every tracked source file of the layers), with paths relative to
# the source root (VORDANE_SOURCE_ROOT, default the folder above this script).
set -euo pipefail
root=${VORDANE_SOURCE_ROOT:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

read_order() {  # read_order FILE VARIABLE: the words of `set(VARIABLE ...)` in FILE
    sed -n "s/^set($2 \(.*\))$/\1/p" "$1"
}
layers=($(read_order CMakeLists.txt VORDANE_LAYER_ORDER))
engine_folders=($(read_order engine/CMakeLists.txt VORDANE_ENGINE_ORDER))
combat_rooms=($(read_order combat/CMakeLists.txt VORDANE_COMBAT_ROOMS))
[ ${#layers[@]} -gt 0 ] && [ ${#engine_folders[@]} -gt 0 ] && [ ${#combat_rooms[@]} -gt 0 ] ||
    { echo "check-includes: no layer order or combat rooms found" >&2; exit 2; }

# rank PATH: the position of the path's folder in the combined order (engine's folders in place of engine).
order=()
for layer in "${layers[@]}"; do
    if [ "$layer" = engine ]; then
        for folder in "${engine_folders[@]}"; do order+=("engine/$folder"); done
    else
        order+=("$layer")
    fi
done
rank() {
    local path=$1 i
    for i in "${!order[@]}"; do
        case "$path" in "${order[$i]}"/*) echo "$i"; return ;; esac
    done
    echo -1
}

if [ $# -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(git ls-files -- "${layers[@]/%//*.h}" "${layers[@]/%//*.cpp}")
fi

in_combat_room() {
    local room
    for room in "${combat_rooms[@]}"; do
        case "$1" in combat/"$room"/*) return 0 ;; esac
    done
    return 1
}

failures=0
for file in "${files[@]}"; do
    own=$(rank "$file")
    [ "$own" -ge 0 ] || continue
    case "$file" in combat/*)
        if ! in_combat_room "$file"; then
            echo "$file: outside combat/'s rooms (${combat_rooms[*]})"
            failures=$((failures + 1))
        fi ;;
    esac
    while IFS=: read -r line target; do
        if [[ "$target" =~ ^\<(SDL|epoxy/|GL/|AL/) ]]; then
            case "$file" in platform/*) ;; *)
                echo "$file:$line: $target belongs to platform/ only"; failures=$((failures + 1)) ;;
            esac
            continue
        fi
        [[ "$target" =~ ^\"(.*)\"$ ]] || continue
        included=${BASH_REMATCH[1]}
        theirs=$(rank "$included")
        if [ "$theirs" -gt "$own" ]; then
            echo "$file:$line: includes $included, which comes after ${order[$own]} in the layer order"
            failures=$((failures + 1))
        fi
    done < <(awk '/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]/ { sub(/^[[:space:]]*#[[:space:]]*include[[:space:]]*/, ""); sub(/[>"].*$/, "&"); match($0, /^[<"][^>"]*[>"]/); print FNR ":" substr($0, RSTART, RLENGTH) }' "$file")
done
if [ "$failures" -gt 0 ]; then
    echo "check-includes: $failures include(s) against the layer order ${order[*]}" >&2
    exit 1
fi
echo "check-includes: every include follows the layer order"
