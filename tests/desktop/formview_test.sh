#!/usr/bin/env bash
# formview_test.sh FORMVIEW SOURCE-ROOT: the live preview as a person uses it, on copies of the
# field-grid window's description: the window as the program shows it, a caption edited and
# saved the way editors save, a syntax fault that keeps the window and names its place, the fix
# that brings the window back, closing it, and a flood of faults.
source "$(dirname "$0")/harness.sh"
formview="$1" root="$2"
desktop_begin formview
subject formview
session_start 96

in_copies "$root/gridwindow/fieldgrid.window"

# replace_in_place FROM TO: an editor that writes the file over (same inode); sed -i renames.
replace_in_place() {
    local text
    text=$(sed "s/$1/$2/" fieldgrid.window)
    printf '%s\n' "$text" >fieldgrid.window
}

# window_after PID OLD: the program's managed window once it is another than OLD and OLD is gone.
window_after() {
    local w
    start_clock
    while within "$DESKTOP_START_PATIENCE"; do
        if ! xprop -id "$2" WM_STATE >/dev/null 2>&1; then
            w=$(window_of "$1") && [ "$w" != "$2" ] && { echo "$w"; return 0; }
        fi
        sleep 0.05
    done
    return 1
}

# expect_rebuilt WHAT CAPTION: the program's window is replaced by one with that caption after a
# save made at $start; w becomes the new window.
expect_rebuilt() {
    local new
    if new=$(window_after "$pid" "$w"); then
        expect_soon "caption $1" "$2" caption "$new"
        echo "  (the new window was up $(($(now_ms) - start)) ms after the save)"
        w=$new
    else
        expect_eq "a new window $1" "one" "none"
    fi
}

fault_pixels() {
    shoot "$1"
    marked fault 500 0 430 763 56
}

launch "$formview" fieldgrid.window
pid=$LAUNCHED
expect_window w "$pid" || desktop_end
expect_soon "outer frame (left,top width x height)" "200,107 763x513" outer_geometry "$w"
expect_eq "caption" "Form_40" "$(caption "$w")"
expect_eq "WM_CLASS" '"formview", "formview"' "$(wm_class "$w")"
expect_soon "Edit1 holds the focus at start" "Edit1 selected" selected_edits "$w"

# Moved by its user; the rebuilt window comes up where this one is.
# (xdotool moves the client, which the manager then frames: the place is whatever it makes it.)
moved() { [ "$(outer_position "$1")" != "200,107" ] && echo yes || echo no; }
xdotool windowmove "$w" 260 140
expect_soon "moved by its user" yes moved "$w"
place=$(outer_position "$w")

start=$(now_ms)
sed -i 's/"Form_40"/"Form_41"/' fieldgrid.window
expect_rebuilt "after a save by renaming" Form_41
expect_soon "the rebuilt window keeps its place" "$place 763x513" outer_geometry "$w"

# A fault keeps the window and says where it is, on standard error and on the window.
replace_in_place 'Left = 56; Top = 88;' 'Left = 56 Top = 88;'
fault="fieldgrid.window:22:28: error: expected ';' after the value of 'Left', found 'Top'"
expect_soon "the fault on standard error" "$fault" tail -n 1 "$LAUNCHED_LOG"
expect_eq "the window stays" "Form_41" "$(caption "$w")"
expect_soon "the fault shown on the window" yes fault_pixels "$w"

start=$(now_ms)
text=$(sed 's/Left = 56 Top = 88;/Left = 56; Top = 88;/; s/"Form_41"/"Form_42"/' fieldgrid.window)
printf '%s\n' "$text" >fieldgrid.window
expect_rebuilt "once the fault is fixed" Form_42
expect_soon "no fault shown any more" no fault_pixels "$w"
expect_soon "still in its place" "$place 763x513" outer_geometry "$w"

xsession_close "$w"
expect_exit "closed through the window manager" "$pid" 0

# A great many faults: the first hundred and how many more, in a window of its own size that
# stays on the screen, title bar and all.
{ echo 'Form1: TForm1 {'; seq -f 'Left = %g;' 0 1000; echo '}'; } >flood.window
on_screen() {
    local x y w h sw sh
    IFS=', x' read -r x y w h <<<"$(outer_geometry "$1")"
    read -r sw sh <<<"$(xwininfo -root | awk '/^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print w, h}')"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$sw" ] && [ $((y + h)) -le "$sh" ] && echo yes ||
        echo "no: $(outer_geometry "$1") on ${sw}x$sh"
}
client_size() { local g; g=$(client_geometry "$1"); echo "${g#* * }"; }
launch "$formview" flood.window
pid=$LAUNCHED
expect_window w "$pid" || desktop_end
expect_soon "how many more faults, on standard error" "... and 900 more faults" tail -n 1 "$LAUNCHED_LOG"
expect_eq "the first hundred faults" 100 "$(grep -c ': error: ' "$LAUNCHED_LOG")"
expect_soon "the fault window's size" "640 160" client_size "$w"
expect_soon "the fault window on the screen" yes on_screen "$w"
kill -TERM "$pid"
expect_exit "the fault window ended by SIGTERM" "$pid" 0

# A session ends it as it ends the programs.
launch "$formview" fieldgrid.window
pid=$LAUNCHED
expect_window w "$pid" || desktop_end
kill -TERM "$pid"
expect_exit "ended by SIGTERM" "$pid" 0
desktop_end
