#!/usr/bin/env bash
# widening_test.sh NAME PROGRAM: a window that widens itself when it first takes the keyboard
# focus: it does so once, keeps a size the user gives it afterwards across focus changes, and
# started minimised it waits for the restore.
source "$(dirname "$0")/harness.sh"
name="$1" program="$2"
desktop_begin "$name-widening"
expected_window "$name"
session_start 96
wide="$EXP_LEFT,$EXP_TOP ${EXP_FOCUSED_WIDTH}x$EXP_HEIGHT"

subject "$name, first focus"
launch "$program"
pid=$LAUNCHED
expect_window w "$pid" || desktop_end
expect_soon "has the focus" active activity "$w"
expect_soon "widened on first focus" "$wide" outer_geometry "$w"

subject "$name, resized by the user"
# A size neither the described nor the widened one, set through the window manager.
user_width=760 user_height=450
read -r l r t b < <(frame_extents "$w" | tr , ' ')
xdotool windowsize "$w" "$((user_width - l - r))" "$((user_height - t - b))"
resized="$EXP_LEFT,$EXP_TOP ${user_width}x$user_height"
expect_soon "takes the user's size" "$resized" outer_geometry "$w"
launch xmessage -geometry +900+700 "another window"
other=$LAUNCHED
expect_window ow "$other" xmessage || desktop_end
wmctrl -i -a "$ow"
focus_pair() { echo "$name $(activity "$w"), other $(activity "$ow")"; }
expect_soon "another window takes the focus" "$name inactive, other active" focus_pair
expect_eq "keeps the user's size while inactive" "$resized" "$(outer_geometry "$w")"
wmctrl -i -a "$w"
expect_soon "takes the focus back" active activity "$w"
expect_stays "keeps the user's size once focused again" "$resized" 2 outer_geometry "$w"
kill "$other"
xsession_close "$w"
expect_exit "closed through the window manager" "$pid" 0

subject "$name -iconic"
launch "$program" -iconic
pid=$LAUNCHED
expect_window w "$pid" || desktop_end
expect_soon "starts minimised" minimized show_state "$w"
expect_stays "keeps the described width while minimised" "$EXP_WIDTH" 2 outer_width "$w"
wmctrl -i -a "$w"
expect_soon "shown once restored" shown show_state "$w"
expect_soon "widened once restored" "$wide" outer_geometry "$w"
xsession_close "$w"
expect_exit "closed through the window manager" "$pid" 0

desktop_end
