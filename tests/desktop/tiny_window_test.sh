#!/usr/bin/env bash
# tiny_window_test.sh MANAGER FORMVIEW WINDOW TEST: windows stored smaller than a frame, each
# shown by formview under one window manager, all in one session: mapped, with a client of at
# least a pixel each way, and a note on standard error exactly where the frame the manager drew
# leaves the stored size no client. WINDOW is the description the sizes are made from. Under
# openbox also formview started with an empty name and with a hidden one, which gets a class and
# an icon name all the same. With no XWayland there is no X client to observe with: TEST, the
# window test of the same sizes, runs on Qt's Wayland platform instead.
source "$(dirname "$0")/harness.sh"
manager="$1" formview="$2" fixture="$3" test="$4"
desktop_begin "tiny-window-$manager"
session_start 96 "$manager"

if [ "$manager" = wayland-only ]; then
    subject "windows smaller than their frame on Wayland"
    launch "$test"
    expect_exit "its checks pass on the Wayland platform" "$LAUNCHED" 0
    [ "$EXIT_CODE" = 0 ] || cat "$LAUNCHED_LOG" >&2
    desktop_end
fi

# name, stored width and height ("-" for none stated), and how formview starts it
sizes='
none        -   -
0x0         0   0
1x1         1   1
200x10      200 10
200x24      200 24
200x30      200 30
1x1-max     1   1   -maximized
200x10-max  200 10  -maximized
'

in_copies "$fixture"
base=$(basename "$fixture")

# tiny_copy NAME WIDTH HEIGHT: the description at that size, captioned with its name.
tiny_copy() {
    local file="tiny-$1.window"
    if [ "$2" = - ]; then
        sed "/Width = \|Height = /d" "$base" >"$file"
    else
        sed "s/Width = [0-9]*;/Width = $2;/; s/Height = [0-9]*;/Height = $3;/" "$base" >"$file"
    fi
    sed -i "s/Caption = \"Tiny\"/Caption = \"Tiny $1\"/" "$file"
}

# mapped WIN: "mapped" once the window is viewable with a client of at least a pixel each way.
mapped() {
    local w h map
    map=$(map_state "$1")
    read -r _ _ w h <<<"$(client_geometry "$1")"
    if [ "$map" = IsViewable ] && [ "${w:-0}" -ge 1 ] && [ "${h:-0}" -ge 1 ]; then
        echo mapped
    else
        echo "map state $map, client ${w:-?} x ${h:-?}"
    fi
}

# restored WIN WIDTH: "its own" while the client is no wider than the window stored (a pixel
# when it is less) and low: the least height a manager gives a client (kwin's is 37) is far from
# a screen's.
restored() {
    local w h
    read -r _ _ w h <<<"$(client_geometry "$1")"
    if [ "${w:-0}" -le $(($2 > 1 ? $2 : 1)) ] && [ "${h:-0}" -le 64 ]; then
        echo "its own"
    else
        echo "client ${w:-?} x ${h:-?}"
    fi
}

# notes LOG FILE: how many lines of LOG note that FILE's window is smaller than its frame.
notes() { grep -c -F "$2: note: the window " "$1"; }

# Every size at once: each a formview of its own, started together.
declare -A pids logs
while read -r name w h start; do
    [ -n "$name" ] || continue
    tiny_copy "$name" "$w" "$h"
    # shellcheck disable=SC2086
    launch "$formview" "tiny-$name.window" $start
    pids[$name]=$LAUNCHED
    logs[$name]=$LAUNCHED_LOG
done <<<"$sizes"

while read -r name w h start; do
    [ -n "$name" ] || continue
    subject "a window of $name under $manager"
    file="tiny-$name.window"
    expect_window win "${pids[$name]}" || continue
    expect_eq "caption" "Tiny $name" "$(caption "$win")"
    if [ -n "$start" ] && xsession_ewmh; then
        # Restored to the client it was given, from the manager's own geometry.
        expect_soon "maximised (_NET_WM_STATE)" maximized maximized "$win"
        unmaximize "$win"
        expect_soon "not maximised once restored" "not maximized" maximized "$win"
        expect_soon "restored to a client of its own, not of the screen" "its own" restored "$win" "$w"
    fi
    expect_soon "mapped, with a client of a pixel or more each way" mapped mapped "$win"
    IFS=, read -r l r t b <<<"$(frame_extents "$win")"
    [ "$w" = - ] && w=0 h=0
    if [ "$w" -le $((l + r)) ] || [ "$h" -le $((t + b)) ]; then
        expect_soon "noted once as smaller than its frame" 1 notes "${logs[$name]}" "$file"
        expect_eq "the note's sizes" \
            "$file: note: the window ($w × $h) is smaller than its frame ($((l + r)) × $((t + b)))" \
            "$(grep -F "$file: note:" "${logs[$name]}" | sed 's/;.*//')"
    else
        expect_stays "no note: the frame leaves it a client" 0 1 notes "${logs[$name]}" "$file"
    fi
done <<<"$sizes"

if [ "$manager" = openbox ]; then
    # Named as a launcher may name a program: nothing, or a file name the title rule takes
    # nothing from. The class and the icon name are then the file's name.
    for started in "" ".hidden.prog"; do
        subject "formview started as '$started'"
        launch bash -c 'exec -a "$0" "$@"' "$started" "$formview" tiny-200x30.window
        pid=$LAUNCHED
        title=${started:-formview}
        if expect_window win "$pid"; then
            expect_eq "WM_CLASS" "\"$title\", \"$title\"" "$(wm_class "$win")"
            expect_eq "icon name (WM_ICON_NAME)" "$title" "$(icon_name "$win")"
            expect_eq "icon name (_NET_WM_ICON_NAME)" "$title" "$(net_icon_name "$win")"
        fi
    done
fi

desktop_end
