#!/usr/bin/env bash
# dialog_test.sh PROGRAM [PICTURE]: the example dialog under a real window manager, driven with
# the keyboard as a person would. Each key's effect is read from the pixels of the control it
# must change, compared with the same rectangle before the key: the labels' mnemonics reach the
# edit boxes beside them, Alt+Down opens the combo box and the choice shows in the label beside
# it, the arrows move the list's selection, Space on the check box enables the volume's group,
# the track bar's arrows move the progress bar, the zoom bar's its label, and Enter presses OK,
# which ends the program with exit code 0. PICTURE, if given, keeps the dialog as the keys left
# it.
source "$(dirname "$0")/harness.sh"
program="$1"
picture="${2:-}"
desktop_begin example-dialog
session_start 96

# Client rectangles (x y w h) of what the keys change, at 96 dpi, from dialog.window.
NAME_EDIT="148 34 200 20"
PASSWORD_EDIT="148 62 200 20"
CHOICE_LABEL="280 90 150 20"
RECENT_LIST="8 140 140 84"
SOUND_CHECK="292 124 140 17"
SOUND_GROUP="292 144 140 80"
VOLUME_BAR="304 184 114 14"
ZOOM_VALUE="292 236 60 20"

# keep NAME RECT: that rectangle of a new shot, as NAME.png in the test's folder.
keep() {
    local x y w h
    read -r x y w h <<<"$2"
    shoot "$win"
    convert "$SHOT" -crop "${w}x${h}+$x+$y" +repage "$desktop_work/$1.png"
}
# since NAME RECT: "changed" once the rectangle differs from the one kept as NAME, else "same".
since() {
    keep "$1-now" "$2"
    local n
    n=$(compare -metric AE "$desktop_work/$1.png" "$desktop_work/$1-now.png" null: 2>&1 | cut -d' ' -f1)
    [ "${n%%.*}" -gt 0 ] 2>/dev/null && echo changed || echo same
}
# reach REACH KEYS NAME RECT: sends the keys that bring the focus to a control, keeps the
# rectangle once the focus has drawn there, then sends the keys whose effect is looked for.
reach() {
    # shellcheck disable=SC2086
    [ -n "$1" ] && xdotool key --delay 60 $1
    sleep 0.3
    keep "$3" "$4"
    # shellcheck disable=SC2086
    xdotool key --delay 60 $2
}
# typed RECT: "text" where an edit box shows characters, "empty" where it shows at most its
# caret; its frame left out.
typed() {
    local x y w h
    read -r x y w h <<<"$1"
    shoot "$win"
    # A caret is a dozen pixels of ink; six masked characters are some forty.
    [ "$(marked ink 30 $((x + 4)) $((y + 4)) $((w - 8)) $((h - 8)))" = yes ] && echo text || echo empty
}

subject "dialog"
launch "$program"
pid=$LAUNCHED
expect_window win "$pid" || desktop_end
expect_soon "has the focus" active activity "$win"
expect_eq "caption" "New account" "$(caption "$win")"

expect_eq "the edit boxes start empty" "empty empty" "$(typed "$NAME_EDIT") $(typed "$PASSWORD_EDIT")"
xdotool key --delay 60 alt+p s e c r e t w o r d
expect_soon "Alt+P reaches the password field, which shows what is typed" text typed "$PASSWORD_EDIT"
expect_eq "the name edit box took none of it" empty "$(typed "$NAME_EDIT")"
xdotool key --delay 60 alt+n A n n
expect_soon "Alt+N reaches the name edit box" text typed "$NAME_EDIT"
keep password-after "$PASSWORD_EDIT"

reach alt+c alt+Down choice "$CHOICE_LABEL"
sleep 0.5
xdotool key --delay 60 Down Return
expect_soon "Alt+Down in the combo box and a choice: the label beside it says it" changed \
    since choice "$CHOICE_LABEL"

reach alt+r "Down Down" recent "$RECENT_LIST"
expect_soon "the arrows in the list move its selection" changed since recent "$RECENT_LIST"

# From the list, the radio group and then the check box, by the form's tab order.
keep group "$SOUND_GROUP"
reach "Tab Tab" space sound "$SOUND_CHECK"
expect_soon "Space on the check box checks it" changed since sound "$SOUND_CHECK"
expect_soon "and enables the volume's group" changed since group "$SOUND_GROUP"

reach Tab "Right Right" volume "$VOLUME_BAR"
expect_soon "the track bar's arrows move the progress bar" changed since volume "$VOLUME_BAR"

reach alt+z Right zoom "$ZOOM_VALUE"
expect_soon "the zoom bar's arrows change the label beside it" changed since zoom "$ZOOM_VALUE"
expect_eq "no key after Alt+N reached the password field" same \
    "$(since password-after "$PASSWORD_EDIT")"

# The picture of the dialog after the keys, for the guide.
[ -n "$picture" ] && { shoot "$win"; cp "$SHOT" "$picture"; }

xdotool key Return
expect_exit "Enter presses OK, which closes the dialog" "$pid" 0

desktop_end
