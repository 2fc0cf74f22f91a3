#!/usr/bin/env bash
# designer_test.sh FORMVIEW BUILD-DIR TARGET DESCRIPTION PROGRAM SOURCE-ROOT: the designer as a
# person uses it, with a real pointer and keyboard: a control of the field-grid window dragged in
# formview --edit and nudged with an arrow key, the description it wrote, and the program built
# from that description with formc showing the control where it was dropped.
source "$(dirname "$0")/harness.sh"
formview="$1" build="$2" target="$3" description="$4" program="$5" root="$6"
desktop_begin designer
subject formview
session_start 96

cp "$root/gridwindow/fieldgrid.window" "$description"

# form_window PID: the window formview shows the description in, rather than its own panel:
# the process and the name both, as xdotool otherwise takes either.
form_window() {
    local w
    start_clock
    while within "$DESKTOP_START_PATIENCE"; do
        for w in $(xdotool search --all --onlyvisible --pid "$1" --name '^Form_40$' 2>/dev/null); do
            if xprop -id "$w" WM_STATE 2>/dev/null | grep -q "window state"; then
                echo "$w"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

# drag_client WIN X Y DX DY: a press at a point of the client, a move in steps, and a release.
drag_client() {
    local x y w h i
    read -r x y w h <<<"$(client_geometry "$1")"
    xdotool mousemove "$((x + $2))" "$((y + $3))" mousedown 1
    for i in 1 2 3 4 5 6 7 8; do
        xdotool mousemove "$((x + $2 + $4 * i / 8))" "$((y + $3 + $5 * i / 8))"
        sleep 0.05
    done
    xdotool mouseup 1
}

button1_line() { grep -o 'Button1: TButton { Left = [0-9]*; Top = [0-9]*;' "$description"; }

# Where the client shows Button1's caption, black on the button's face: at its place in the
# description, where it was dropped, or nowhere.
button_edges() {
    local seen=()
    shoot "$1"
    [ "$(marked dark 20 66 397 55 15)" = yes ] && seen+=("at 56,392")
    [ "$(marked dark 20 170 437 55 15)" = yes ] && seen+=("at 160,432")
    [ ${#seen[@]} -gt 0 ] && echo "button ${seen[*]}" || echo "no button"
}

launch "$formview" --edit "$description"
pid=$LAUNCHED
if ! w=$(form_window "$pid"); then
    expect_eq "formview shows the window" "a window" "none"
    desktop_end
fi
expect_soon "Button1 before the drag" "button at 56,392" button_edges "$w"

# From Button1's middle, 104 right and 40 down: it lands on the 8-pixel grid at 160,432.
drag_client "$w" 93 404 104 40
expect_soon "the description after the drop" "Button1: TButton { Left = 160; Top = 432;" button1_line
expect_eq "only that line changed" 1 \
    "$(diff "$root/gridwindow/fieldgrid.window" "$description" | grep -c '^>')"
expect_soon "the live control where it was dropped" "button at 160,432" button_edges "$w"
# The keyboard is the designer's too, not the window's first edit's.
xdotool key Right
expect_soon "Right moves it a pixel" "Button1: TButton { Left = 161; Top = 432;" button1_line
kill -TERM "$pid"
expect_exit "formview ended by SIGTERM" "$pid" 0

# The program, built from the edited description as the project builds its own.
if ! cmake --build "$build" --target "$target" >"$desktop_work/build.log" 2>&1; then
    tail -n 20 "$desktop_work/build.log"
    expect_eq "the program builds from the edited description" "built" "failed"
    desktop_end
fi
launch "$program"
pid=$LAUNCHED
expect_window w "$pid" || desktop_end
expect_soon "the program shows Button1 where it was dropped" "button at 160,432" button_edges "$w"
xsession_close "$w"
expect_exit "the program closed through the window manager" "$pid" 0
desktop_end
