#!/usr/bin/env bash
# show_states_test.sh NAME PROGRAM [MANAGER]: the start-up show states a launcher may ask for:
# -maximized opens the window maximised; -iconic starts it minimised, and activating it shows it
# where and as large as a normal start would. Under openbox unless another manager is named.
source "$(dirname "$0")/harness.sh"
name="$1" program="$2" manager="${3:-openbox}"
desktop_begin "$name-show-states-$manager"
expected_window "$name"
session_start 96 "$manager"

subject "$name -maximized"
launch "$program" -maximized
pid=$LAUNCHED
if expect_window w "$pid"; then
    expect_soon "maximised (_NET_WM_STATE)" maximized maximized "$w"
    expect_eq "shown" shown "$(show_state "$w")"
    expect_soon "has the focus" active activity "$w"
    # Nothing else on this screen takes room, so a maximised frame spans the screen's width;
    # and a window that widens on first focus must not undo the maximised state by that.
    maximized_width() { echo "$(maximized "$w"), outer width $(outer_width "$w")"; }
    expect_stays "stays maximised once focused" "maximized, outer width 1600" 2 maximized_width
    xsession_close "$w"
    expect_exit "closed through the window manager" "$pid" 0
fi

subject "$name -iconic"
launch "$program" -iconic
pid=$LAUNCHED
if expect_window w "$pid"; then
    expect_soon "starts minimised" minimized show_state "$w"
    wmctrl -i -a "$w"
    expect_soon "shown once activated" shown show_state "$w"
    expect_soon "active once activated" active activity "$w"
    expect_soon "outer frame once shown (left,top width x height)" \
        "$EXP_LEFT,$EXP_TOP ${EXP_FOCUSED_WIDTH}x$EXP_HEIGHT" outer_geometry "$w"
    expect_eq "not maximised" "not maximized" "$(maximized "$w")"
    xsession_close "$w"
    expect_exit "closed through the window manager" "$pid" 0
fi

desktop_end
