# Sourced: a private X server with a window manager, and what it takes to drive a real program
# on it with real X clients.

# Starts Xvfb on a free display with openbox; sets DISPLAY and XSESSION_PIDS. Optional: dpi.
xsession_start() {
    local dpi="${1:-96}" dir n="" i xvfb
    dir="$(mktemp -d)"
    # The server picks a free display itself and writes it out once it accepts clients: with
    # sessions starting in parallel, a display seen free here could be taken before we start.
    # Without -noreset the server wipes the root's resources (Xft.dpi) as soon as the first
    # client hangs up, long before a program reads them.
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -dpi "$dpi" -nolisten tcp -noreset \
        3>"$dir/display" >/dev/null 2>&1 &
    xvfb=$!
    for i in $(seq 100); do
        # The file appears once the background shell has opened it.
        n="$(tr -dc 0-9 2>/dev/null <"$dir/display")"
        [ -n "$n" ] && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    rm -rf "$dir"
    if [ -z "$n" ] || ! kill -0 "$xvfb" 2>/dev/null; then
        kill "$xvfb" 2>/dev/null
        echo "no free X display" >&2
        return 1
    fi
    export DISPLAY=":$n"
    # Qt wants a private runtime folder and warns on every start without one.
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
        XDG_RUNTIME_DIR="$(mktemp -d)"
        export XDG_RUNTIME_DIR
    fi
    # Qt reads the desktop's text dpi from here, as it does on a real session.
    echo "Xft.dpi: $dpi" | xrdb -merge
    openbox >/dev/null 2>&1 &
    XSESSION_PIDS="$xvfb $!"
    # Wait until the window manager owns the screen, or windows are mapped unframed.
    for i in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.1
    done
    return 0
}

xsession_stop() {
    # shellcheck disable=SC2086
    # Under `set -e` in the caller a killed server's status would end the caller here.
    kill $XSESSION_PIDS 2>/dev/null || true
    wait $XSESSION_PIDS 2>/dev/null || true
}

# Prints the id of the first top-level window of process PID once it is framed and visible.
xsession_wait_window() {
    local pid="$1" i w
    for i in $(seq 100); do
        w=$(xdotool search --all --onlyvisible --pid "$pid" 2>/dev/null | head -1)
        if [ -n "$w" ] && xprop -id "$w" _NET_FRAME_EXTENTS 2>/dev/null | grep -q "="; then
            # Give the program a moment to settle its outer size against the frame.
            sleep 0.3
            echo "$w"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# The window manager's frame around a client window (the client's ancestor below the root).
xsession_frame_of() {
    local w="$1" parent root
    root=$(xwininfo -root | awk '/Window id:/ {print $4}')
    while :; do
        parent=$(xwininfo -children -id "$w" | awk '/Parent window id:/ {print $4}')
        [ -z "$parent" ] || [ "$parent" = "$root" ] && break
        w="$parent"
    done
    echo "$w"
}

# Saves a picture of a window with its frame.
xsession_screenshot() {
    local w="$1" out="$2"
    import -silent -window "$(xsession_frame_of "$w")" "$out"
}

# Closes a window the way its close box does: the window manager asks the program to close.
xsession_close() {
    wmctrl -i -c "$1"
}
