# Sourced: a private X server with a window manager, and what it takes to drive a real program
# on it with real X clients.

# The window managers a session can run: openbox (the default), mutter (GNOME on X11), kwin
# (KDE, with its Breeze decoration), xfwm4 (Xfce), icewm (a stacking manager with a taskbar of
# its own), fluxbox (a stacking manager with a toolbar, that maximises in two steps), twm (no
# EWMH at all) and none; and
# mutter-wayland, a GNOME Wayland session whose X clients run through XWayland, and
# wayland-only, the same session with no XWayland, where nothing but Wayland clients run.
XSESSION_MANAGERS="openbox mutter kwin xfwm4 icewm fluxbox twm none mutter-wayland wayland-only"

# Starts Xvfb on a free display with a window manager; sets DISPLAY, XSESSION_PIDS and
# XSESSION_MANAGER. Optional: dpi, manager.
xsession_start() {
    local dpi="${1:-96}" manager="${2:-openbox}" dir n="" i xvfb
    grep -qw -- "$manager" <<<"$XSESSION_MANAGERS" || { echo "no window manager '$manager'" >&2; return 1; }
    XSESSION_PIDS=""
    XSESSION_MANAGER="$manager"
    XSESSION_MANAGER_PID=""
    XSESSION_DIR=""
    if [ "$manager" = mutter-wayland ] || [ "$manager" = wayland-only ]; then
        xsession_start_wayland "$dpi" "$manager"
        return
    fi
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
    XSESSION_PIDS="$xvfb"
    xsession_start_manager "$manager" || return 1
    return 0
}

# A GNOME Wayland session as a desktop launcher sees it: the compositor with no display
# hardware, its XWayland, and the environment a program started from the session gets
# (WAYLAND_DISPLAY, DISPLAY, XAUTHORITY, XDG_SESSION_TYPE, no platform chosen for Qt).
xsession_start_wayland() {
    local dpi="$1" kind="$2" runtime log pid i x="" wl="" no_x11=()
    [ "$kind" = wayland-only ] && no_x11=(--no-x11)
    runtime="$(mktemp -d)"
    log="$runtime/compositor.log"
    XDG_RUNTIME_DIR="$runtime" setsid dbus-run-session -- \
        mutter --wayland "${no_x11[@]}" --headless --virtual-monitor 1600x1200 >"$log" 2>&1 &
    pid=$!
    XSESSION_PIDS="-$pid"
    for i in $(seq 200); do
        x=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$log" | head -1)
        wl=$(sed -n "s/.*Using Wayland display name '\([^']*\)'.*/\1/p" "$log" | head -1)
        if [ -n "$wl" ] && [ -S "$runtime/$wl" ]; then
            [ "$kind" = wayland-only ] && break
            [ -n "$x" ] && compgen -G "$runtime/.mutter-Xwaylandauth.*" >/dev/null && break
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$wl" ] || { [ -z "$x" ] && [ "$kind" != wayland-only ]; }; then
        echo "the Wayland compositor did not start" >&2
        return 1
    fi
    export XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$wl" XDG_SESSION_TYPE=wayland
    unset QT_QPA_PLATFORM
    if [ "$kind" = wayland-only ]; then
        unset DISPLAY XAUTHORITY
        return 0
    fi
    export DISPLAY="$x"
    XAUTHORITY="$(compgen -G "$runtime/.mutter-Xwaylandauth.*" | head -1)"
    export XAUTHORITY
    # XWayland starts with its first client.
    echo "Xft.dpi: $dpi" | xrdb -merge
    for i in $(seq 150); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
        sleep 0.1
    done
    echo "XWayland did not come up" >&2
    return 1
}

# Starts a window manager on DISPLAY and waits until it manages the screen; its pid joins
# XSESSION_PIDS. Each is run as its desktop runs it, less what a headless server cannot do.
xsession_start_manager() {
    local manager="$1" here pid i
    here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
    # Each in a process group of its own, so that stopping the session ends its session bus too.
    case "$manager" in
        openbox) setsid openbox >/dev/null 2>&1 & ;;
        # These want a session bus, as on their desktops; xfwm4 reads its settings through it.
        mutter) setsid dbus-run-session -- mutter --x11 --replace >/dev/null 2>&1 & ;;
        xfwm4) setsid dbus-run-session -- xfwm4 --compositor=off >/dev/null 2>&1 & ;;
        # Compositing on a software renderer only costs time here.
        kwin) KWIN_COMPOSE=N setsid dbus-run-session -- kwin_x11 --replace >/dev/null 2>&1 & ;;
        icewm) setsid icewm >/dev/null 2>&1 & ;;
        # fluxbox reads and writes its settings in ~/.fluxbox, and makes them there on its
        # first start: a home of the session's own, so that it reads nothing of the user's.
        fluxbox)
            XSESSION_DIR="$(mktemp -d "${TMPDIR:-/tmp}/xsession-fluxbox.XXXXXX")"
            HOME="$XSESSION_DIR" setsid fluxbox >/dev/null 2>&1 & ;;
        twm) setsid twm -f "$here/twmrc" >/dev/null 2>&1 & ;;
        none) return 0 ;;
    esac
    pid=$!
    XSESSION_PIDS="-$pid $XSESSION_PIDS"
    XSESSION_MANAGER_PID="$pid"
    # Until a manager redirects the root's children, windows are mapped unframed; an EWMH
    # manager has also said so on the root once it is ready.
    for i in $(seq 150); do
        if xwininfo -root -events 2>/dev/null | grep -qw SubstructureRedirect &&
           { [ "$manager" = twm ] || xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }; then
            # The desktops' managers say so before they have finished starting, and take a
            # window mapped meanwhile as one that was there before them: framed, not focused.
            # How long they take depends on how busy the machine is; a window of their own
            # that they give the focus to says they are done.
            case "$manager" in mutter|kwin|xfwm4) xsession_await_focus_on_map ;; esac
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "the window manager $manager did not start" >&2
    return 1
}

# Maps a window of its own and waits (bounded) until the manager makes it the active window, as
# it does a new window once it has finished starting; then takes the window away again.
xsession_await_focus_on_map() {
    local probe i w active
    xmessage -name xsession-probe -xrm '*input: true' -geometry +0+0 ready >/dev/null 2>&1 &
    probe=$!
    for i in $(seq 150); do
        w=$(xdotool search --classname xsession-probe 2>/dev/null | head -1)
        active=$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*# *\(0x[0-9a-f]*\).*/\1/p')
        if [ -n "$w" ] && [ -n "$active" ] && [ $((active)) -eq "$w" ]; then
            break
        fi
        sleep 0.1
    done
    kill "$probe" 2>/dev/null
    wait "$probe" 2>/dev/null
    # Until the manager has seen the window go, the next one's focus could still be its.
    for i in $(seq 50); do
        active=$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*# *\(0x[0-9a-f]*\).*/\1/p')
        [ -z "$w" ] || [ -z "$active" ] || [ $((active)) -ne "$w" ] && break
        sleep 0.1
    done
    return 0
}

# The window manager's own process, which a test may stop and let go on: the one the session
# started, or the one its session bus runs.
xsession_manager_process() {
    local pid="${XSESSION_MANAGER_PID:-}"
    [ -n "$pid" ] || return 0
    case "$XSESSION_MANAGER" in
        mutter) pgrep -P "$pid" -x mutter ;;
        kwin) pgrep -P "$pid" -x kwin_x11 ;;
        xfwm4) pgrep -P "$pid" -x xfwm4 ;;
        *) echo "$pid" ;;
    esac
}

# Whether the session's manager speaks EWMH: activation, closing and states through the root.
xsession_ewmh() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

xsession_stop() {
    local p
    # Process groups (negative) first: the manager goes before its server. Under `set -e` in
    # the caller a killed server's status would end the caller here.
    for p in $XSESSION_PIDS; do
        kill -- "$p" 2>/dev/null || true
        # A process stopped by a test would never see the signal to end.
        kill -CONT -- "$p" 2>/dev/null || true
    done
    for p in $XSESSION_PIDS; do
        wait "${p#-}" 2>/dev/null || true
    done
    if [ -n "${XSESSION_DIR:-}" ]; then
        rm -rf "$XSESSION_DIR"
        XSESSION_DIR=""
    fi
}

# Prints the id of the first top-level window of process PID once it is framed and visible.
xsession_wait_window() {
    local pid="$1" i w
    for i in $(seq 100); do
        w=$(xdotool search --all --onlyvisible --pid "$pid" 2>/dev/null | head -1)
        if [ -n "$w" ] && [ -n "$(xsession_frame_extents "$w")" ]; then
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

# The frame round a client as "left,right,top,bottom": what the manager tells in
# _NET_FRAME_EXTENTS, or else what its frame window measures, border included. Nothing while
# the window is not framed.
xsession_frame_extents() {
    local w="$1" told frame cx cy cw ch fx fy fw fh fb
    told=$(xprop -id "$w" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
    if [ -n "$told" ]; then
        echo "$told"
        return
    fi
    frame=$(xsession_frame_of "$w")
    [ -n "$frame" ] && [ "$frame" != "$w" ] || return 0
    # xwininfo gives a window's corner outside its border, and its size inside.
    read -r cx cy cw ch _ < <(xsession_geometry "$w")
    read -r fx fy fw fh fb < <(xsession_geometry "$frame")
    [ -n "$cx" ] && [ -n "$fx" ] || return 0
    echo "$((cx - fx)),$((fx + fw + 2 * fb - cx - cw)),$((cy - fy)),$((fy + fh + 2 * fb - cy - ch))"
}

# A window's "x y width height border" as xwininfo reports them.
xsession_geometry() {
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
        /^  Width:/ {w = $2} /^  Height:/ {h = $2} /Border width:/ {b = $3}
        END {if (x != "") print x, y, w, h, b}'
}

# Saves a picture of a window with its frame.
xsession_screenshot() {
    local w="$1" out="$2"
    import -silent -window "$(xsession_frame_of "$w")" "$out"
}

# Saves one picture of several windows with their frames, as the screen shows them side by side:
# the smallest rectangle of the screen that holds them all.
xsession_screenshot_all() {
    local out="$1" w x y width height left="" top="" right="" bottom=""
    shift
    for w in "$@"; do
        read -r x y width height _ < <(xsession_geometry "$(xsession_frame_of "$w")")
        [ -n "$x" ] || continue
        if [ -z "$left" ] || [ "$x" -lt "$left" ]; then left=$x; fi
        if [ -z "$top" ] || [ "$y" -lt "$top" ]; then top=$y; fi
        if [ -z "$right" ] || [ $((x + width)) -gt "$right" ]; then right=$((x + width)); fi
        if [ -z "$bottom" ] || [ $((y + height)) -gt "$bottom" ]; then bottom=$((y + height)); fi
    done
    [ -n "$left" ] || return 1
    import -silent -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$out"
}

# Every window of a process that the window manager shows, as xsession_wait_window finds one.
xsession_windows_of() {
    local w
    for w in $(xdotool search --all --onlyvisible --pid "$1" 2>/dev/null); do
        [ -n "$(xsession_frame_extents "$w")" ] && echo "$w"
    done
}

# Closes a window the way its close box does: the window manager asks the program to close.
# twm has no close box and no EWMH; its own binding (twmrc) deletes the window under the pointer.
xsession_close() {
    if xsession_ewmh; then
        wmctrl -i -c "$1"
    else
        xsession_point_at "$1"
        xdotool key F4
    fi
}

# Moves the pointer to the middle of a window, which is how a manager without click to focus
# (twm) gives it the keyboard.
xsession_point_at() {
    local x y w h
    read -r x y w h _ < <(xsession_geometry "$1")
    [ -n "$x" ] && xdotool mousemove "$((x + w / 2))" "$((y + h / 2))"
}
