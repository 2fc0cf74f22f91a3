#!/usr/bin/env bash
# late_maximize_test.sh NAME PROGRAM MANAGER: -maximized when the window manager acts on the
# request to maximise only after the program has taken its first activation, as a busy machine
# may have it. The program stops itself once mapped, before it asks; the test lets the manager
# frame, map and focus the window, stops the manager, and lets the program run on: it asks to be
# maximised, hears the manager's word of the window's normal state, takes the focus and runs its
# activation, all before the manager can act. Then the manager goes on, maximises, and the
# restored window must be where and as large as stored, the activation's width not in it.
source "$(dirname "$0")/harness.sh"
name="$1" program="$2" manager="$3"
desktop_begin "$name-late-maximize-$manager"
expected_window "$name"
session_start 96 "$manager"

# "stopped" while a process is held by a stop signal, else "running" or "gone".
process_state() {
    local state
    state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)
    case "$state" in
        T | t) echo stopped ;;
        "" | Z) echo gone ;;
        *) echo running ;;
    esac
}

subject "$name -maximized, maximised by $manager after the first activation"
WINDOWS_STOP_BEFORE_MAXIMIZING=1 launch "$program" -maximized
pid=$LAUNCHED
wm=$(xsession_manager_process)
expect_soon "stops once mapped, before asking to be maximised" stopped process_state "$pid"
if expect_window w "$pid"; then
    expect_soon "given the focus by the manager" active activity "$w"
    kill -STOP "$wm"
    expect_eq "the manager is stopped" stopped "$(process_state "$wm")"
    kill -CONT "$pid"
    # The first focus and the activation handler are raised together; the focused edit shows
    # its selection only from a later pass of the program's loop, once the handler has run.
    expect_soon "Edit1 holds the first focus" "Edit1 selected" selected_edits "$w"
    expect_eq "not maximised while the manager is stopped" "not maximized" "$(maximized "$w")"
    kill -CONT "$wm"
    expect_soon "maximised (_NET_WM_STATE)" maximized maximized "$w"
    # Only the state: IceWM's frame of a maximised window reaches past the screen's edges.
    expect_stays "stays maximised" maximized 2 maximized "$w"
    unmaximize "$w"
    expect_soon "outer frame once restored (left,top width x height)" \
        "$EXP_LEFT,$EXP_TOP ${EXP_WIDTH}x$EXP_HEIGHT" outer_geometry "$w"
    expect_eq "not maximised once restored" "not maximized" "$(maximized "$w")"
    xsession_close "$w"
    expect_exit "closed through the window manager" "$pid" 0
fi

desktop_end
