#!/usr/bin/env bash
# designer_test.sh FORMVIEW BUILD-DIR TARGET DESCRIPTION PROGRAM SOURCE-ROOT: the designer as a
# person uses it, with a real pointer and keyboard: a control of the field-grid window dragged in
# formview --edit and nudged with an arrow key, the description it wrote, and the program built
# from that description with formc showing the control where it was dropped; then an edit that
# cannot be written, which a close by the window manager asks about and SIGTERM keeps in a
# recovery file.
source "$(dirname "$0")/harness.sh"
formview="$1" build="$2" target="$3" description="$4" program="$5" root="$6"
desktop_begin designer
subject formview
session_start 96

cp "$root/gridwindow/fieldgrid.window" "$description"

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

# The question formview asks before an edit not written is let go: a window of its own, named
# after the program.
question_window() {
    local w
    for w in $(xdotool search --all --onlyvisible --pid "$1" --name '^formview$' 2>/dev/null); do
        echo "a question"
        return 0
    done
    echo "no question"
}

subject "formview, an edit not written"
locked="$(realpath "$desktop_work")/locked/fieldgrid.window"
mkdir -p "$desktop_work/locked"
cp "$root/gridwindow/fieldgrid.window" "$locked"
launch "$formview" --edit "$locked"
pid=$LAUNCHED
log=$LAUNCHED_LOG
if ! w=$(form_window "$pid"); then
    expect_eq "formview shows the window" "a window" "none"
    desktop_end
fi
# Locked as a person locks a file; formview keeps to the bits even as root.
chmod 444 "$locked"
# Edit1, near its top-left corner, and a pixel to the right.
click_client "$w" 61 13
xdotool key Right
expect_stays "the locked file stays as it was" same 1 \
    bash -c 'cmp -s "$1" "$2" && echo same || echo changed' _ "$root/gridwindow/fieldgrid.window" "$locked"
xsession_close "$w"
expect_soon "closing asks what becomes of the edit" "a question" question_window "$pid"
expect_eq "the window stays while it asks" "yes" "$(running "$pid" && echo yes || echo no)"

# SIGTERM while it asks: the edit goes to a recovery file beside the description, and formview
# ends with 1.
kill -TERM "$pid"
expect_exit "formview ended by SIGTERM with the edit kept" "$pid" 1
sed 's/Edit1: TEdit { Left = 56;/Edit1: TEdit { Left = 57;/' "$root/gridwindow/fieldgrid.window" >"$desktop_work/expected"
expect_eq "the recovery file holds the edit, byte for byte" same \
    "$(cmp -s "$desktop_work/expected" "$locked.recovered" && echo same || echo "differs or is not there")"
expect_eq "the recovery file is no more open than the description" 444 "$(stat -c %a "$locked.recovered" 2>/dev/null)"
expect_eq "formview says where it is" 1 \
    "$(grep -cF "the edits that could not be written are kept in $locked.recovered" "$log")"

# The next session of the file offers them back; a signal before the answer leaves them kept.
chmod 644 "$locked"
launch "$formview" --edit "$locked"
pid=$LAUNCHED
expect_soon "the next session offers the kept edits" "a question" question_window "$pid"
kill -TERM "$pid"
expect_exit "formview ended by SIGTERM with nothing unwritten" "$pid" 0
expect_eq "the recovery file stays for later" same \
    "$(cmp -s "$desktop_work/expected" "$locked.recovered" && echo same || echo "differs or is not there")"
desktop_end
