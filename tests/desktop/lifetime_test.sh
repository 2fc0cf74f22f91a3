#!/usr/bin/env bash
# lifetime_test.sh NAME PROGRAM: how a program ends: on each termination signal, as one of two
# instances running side by side, each closed through the window manager, and when its X
# server goes away.
source "$(dirname "$0")/harness.sh"
name="$1" program="$2"
desktop_begin "$name-lifetime"
expected_window "$name"
session_start 96

for signal in TERM INT HUP; do
    subject "$name, SIG$signal"
    launch "$program"
    pid=$LAUNCHED
    expect_window w "$pid" || continue
    kill "-$signal" "$pid"
    expect_exit "ends on SIG$signal" "$pid" 0
done

subject "$name, two instances"
launch "$program"
first=$LAUNCHED
launch "$program"
second=$LAUNCHED
expect_window w1 "$first" || desktop_end
expect_window w2 "$second" || desktop_end
expect_eq "each instance has its own window" "two windows" \
    "$([ "$w1" != "$w2" ] && echo "two windows" || echo "one window, $w1")"
# Both open at the same place; move the second aside through the window manager. Gravity 1
# (north-west) puts the frame's corner at the point, whatever gravity the window asks for.
wmctrl -i -r "$w2" -e "1,$((EXP_LEFT + 700)),$EXP_TOP,-1,-1"
expect_soon "second window moved beside the first" "$((EXP_LEFT + 700)),$EXP_TOP" \
    outer_position "$w2"
expect_eq "both shown" "shown shown" "$(show_state "$w1") $(show_state "$w2")"
xsession_close "$w1"
expect_exit "first closed through the window manager" "$first" 0
expect_eq "second still runs and shows its window" "running, shown" \
    "$(running "$second" && echo running || echo ended), $(show_state "$w2")"
xsession_close "$w2"
expect_exit "second closed through the window manager" "$second" 0

# A plain X session ends at log-off by its server going away: the program agrees as it does
# to the signals, silently.
subject "$name, the X server gone"
launch "$program"
pid=$LAUNCHED
log="$LAUNCHED_LOG"
if expect_window w "$pid"; then
    # Whether a write reaches the gone server before a read sees it gone is chance; a write's
    # SIGPIPE must not end the program either way.
    expect_eq "a write to the gone server raises no SIGPIPE" "ignored" \
        "$(sigpipe_disposition "$pid")"
    session_stop
    expect_exit "ends when the server goes" "$pid" 0
    expect_eq "prints nothing" "" "$(cat "$log")"
fi

desktop_end
