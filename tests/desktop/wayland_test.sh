#!/usr/bin/env bash
# wayland_test.sh BINDIR TEST...: a GNOME Wayland session with no XWayland: each window test
# given runs there on Qt's Wayland platform, and every program starts there as a launcher
# starts it, stays up and ends with exit code 0, silently, when the session ends it; also where
# the session still names an X display that has gone, and when the compositor itself goes.
source "$(dirname "$0")/harness.sh"
bindir="$1"
shift
desktop_begin "wayland-only"
session_start 96 wayland-only

for test in "$@"; do
    subject "$(basename "$test")"
    launch "$test"
    expect_exit "its checks pass on the Wayland platform" "$LAUNCHED" 0
    [ "$EXIT_CODE" = 0 ] || cat "$LAUNCHED_LOG" >&2
done

for name in pointboard fieldgrid plaingrid toolgrid notegrid; do
    subject "$name on Wayland"
    launch "$bindir/$name"
    pid=$LAUNCHED
    log="$LAUNCHED_LOG"
    sleep 2
    expect_eq "still running once started" running "$(running "$pid" && echo running || echo ended)"
    kill -TERM "$pid"
    expect_exit "ends on SIGTERM" "$pid" 0
    expect_eq "prints nothing" "" "$(cat "$log")"
done

# XWayland gone, its display still named: the program runs on the Wayland display.
subject "toolgrid on Wayland, its X display gone"
launch env DISPLAY=:999 "$bindir/toolgrid"
pid=$LAUNCHED
log="$LAUNCHED_LOG"
sleep 2
expect_eq "still running once started" running "$(running "$pid" && echo running || echo ended)"
expect_eq "prints nothing" "" "$(cat "$log")"

# The compositor going away is the session's end.
subject "toolgrid on Wayland, the compositor gone"
session_stop
expect_exit "ends when the compositor goes" "$pid" 0
expect_eq "prints nothing" "" "$(cat "$log")"

desktop_end
