# Sourced by every desktop test: a private X session, the programs started on it, and checks
# that observe them only through real X clients. A test reads as a list of expect_* lines; this
# file holds the plumbing.
#
# Environment: DESKTOP_FAILURES, the folder that keeps what a failed check saw.

set -u
desktop_here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../../tools/scripts/xsession.sh
source "$desktop_here/../../tools/scripts/xsession.sh"

DESKTOP_FAILURES="${DESKTOP_FAILURES:-${TMPDIR:-/tmp}/desktop-failures}"
# How long a bounded wait may last before it counts as a failure, in seconds: for a window to
# settle, and for a program to start or to end (longer: others build on this machine).
DESKTOP_PATIENCE="${DESKTOP_PATIENCE:-5}"
DESKTOP_START_PATIENCE="${DESKTOP_START_PATIENCE:-20}"

# now_ms: a clock for deadlines.
now_ms() { local t="${EPOCHREALTIME/[.,]/}"; echo "${t:0:-3}"; }

# within SECONDS: true until that much time has passed since the last start_clock.
start_clock() { desktop_clock=$(now_ms); }
within() { [ $(($(now_ms) - desktop_clock)) -lt $(($1 * 1000)) ]; }

desktop_test=""
desktop_subject=""
desktop_work=""
desktop_failed=0
desktop_checks=0
desktop_pids=()
desktop_session_up=0

# desktop_begin TEST-NAME: a work folder and a clean-up that leaves nothing running.
desktop_begin() {
    desktop_test="$1"
    desktop_work="$(mktemp -d "${TMPDIR:-/tmp}/desktop-$desktop_test.XXXXXX")"
    mkdir -m 700 "$desktop_work/runtime"
    export XDG_RUNTIME_DIR="$desktop_work/runtime"
    # The programs must talk X to our server, whatever the caller's session is; a Wayland
    # session started by the test sets its own.
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY XDG_SESSION_TYPE XAUTHORITY
    trap desktop_cleanup EXIT
    trap 'exit 130' INT TERM HUP
}

desktop_cleanup() {
    local pid
    for pid in "${desktop_pids[@]}"; do
        kill -KILL "$pid" 2>/dev/null
    done
    session_stop
    [ -n "$desktop_work" ] && rm -rf "$desktop_work"
}

# session_start [DPI] [MANAGER]: a fresh Xvfb with a window manager (openbox unless named);
# every program started after runs on it.
session_start() {
    session_stop
    xsession_start "${1:-96}" "${2:-openbox}" ||
        { echo "FAIL $desktop_test: could not start an X session" >&2; exit 1; }
    desktop_session_up=1
}

session_stop() {
    # Whatever got started, even by a session start that did not finish.
    if [ "$desktop_session_up" = 1 ] || [ -n "${XSESSION_PIDS:-}" ]; then
        xsession_stop
        XSESSION_PIDS=""
        desktop_session_up=0
    fi
}

# in_copies FILE...: a folder of the test's own holding copies of the FILEs, made the current
# one, so that the originals stay as they are whatever a program writes.
in_copies() {
    local folder="$desktop_work/edits"
    mkdir "$folder" && cp "$@" "$folder/" && cd "$folder" || exit 1
}

# subject NAME: the program the following checks are about, named in every failure.
subject() { desktop_subject="$1"; }

# desktop_end: the test's verdict, with what the programs printed when it is a failure.
desktop_end() {
    local log
    if [ "$desktop_failed" -gt 0 ]; then
        for log in "$desktop_work"/*.log; do
            [ -s "$log" ] || continue
            echo "---- last lines $(basename "$log" .log) printed:"
            tail -n 5 "$log"
        done
        echo "$desktop_test: $desktop_failed of $desktop_checks checks failed" \
             "(pictures in $DESKTOP_FAILURES)"
        exit 1
    fi
    echo "$desktop_test: all $desktop_checks checks passed"
    exit 0
}

# ---- programs --------------------------------------------------------------------------------

# launch PROGRAM [ARGS...]: starts a program on the session; its pid is in LAUNCHED, the file
# that keeps what it prints in LAUNCHED_LOG.
launch() {
    local log
    log="$desktop_work/$(basename "$1")-${#desktop_pids[@]}.log"
    "$@" >"$log" 2>&1 &
    LAUNCHED=$!
    LAUNCHED_LOG="$log"
    desktop_pids+=("$LAUNCHED")
}

# A child that has ended but is not yet reaped still answers kill -0; /proc tells them apart.
running() {
    local state
    state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 1
    [ -n "$state" ] && [ "$state" != Z ]
}

# sigpipe_disposition PID: "ignored" when the process ignores SIGPIPE (signal 13, bit 12 of
# SigIgn), "default or caught" otherwise.
sigpipe_disposition() {
    local mask
    mask=$(awk '/^SigIgn:/ {print $2}' "/proc/$1/status" 2>/dev/null)
    [ -n "$mask" ] && (( (16#$mask >> 12) & 1 )) && echo ignored || echo "default or caught"
}

# await_exit PID: waits (bounded) for a program to end; its exit code, or "still running",
# is in EXIT_CODE.
await_exit() {
    local pid="$1"
    start_clock
    while within "$DESKTOP_START_PATIENCE"; do
        running "$pid" || break
        sleep 0.1
    done
    if running "$pid"; then
        EXIT_CODE="still running"
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        return 0
    fi
    EXIT_CODE=0
    wait "$pid" || EXIT_CODE=$?
}

# window_of PID [CLASS]: the program's top-level window once the window manager has taken it
# in, shown or iconic (managed windows carry WM_STATE and the frame's extents). Clients that do
# not publish their pid are found by their class instead.
window_of() {
    local pid="$1" class="${2:-}" w found
    start_clock
    while within "$DESKTOP_START_PATIENCE"; do
        if [ -n "$class" ]; then
            found=$(xdotool search --classname "$class" 2>/dev/null)
        else
            found=$(xdotool search --pid "$pid" 2>/dev/null)
        fi
        for w in $found; do
            if xprop -id "$w" WM_STATE 2>/dev/null | grep -q "window state" &&
               [ -n "$(frame_extents "$w")" ]; then
                echo "$w"
                return 0
            fi
        done
        running "$pid" || return 1
        sleep 0.1
    done
    return 1
}

# form_window PID: the window formview shows a description in, rather than its own panel: the
# process and the name both, as xdotool otherwise takes either.
form_window() {
    local w
    start_clock
    while within "$DESKTOP_START_PATIENCE"; do
        for w in $(xdotool search --all --onlyvisible --pid "$1" --name '^Form_40$' 2>/dev/null); do
            if xprop -id "$w" WM_STATE 2>/dev/null | grep -q "window state"; then
                echo "$w"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

# expect_window VAR PID [CLASS]: the program's window id into VAR, or a failure when none
# turns up.
expect_window() {
    local _ew_var="$1" _ew_pid="$2" _ew_win
    desktop_checks=$((desktop_checks + 1))
    if _ew_win=$(window_of "$_ew_pid" "${3:-}"); then
        printf -v "$_ew_var" '%s' "$_ew_win"
        return 0
    fi
    printf -v "$_ew_var" '%s' ""
    desktop_fail "shows a window (pid $_ew_pid)" "a managed top-level window" \
        "$(running "$_ew_pid" && echo "none yet" || echo "the program ended")"
    return 1
}

# ---- what X says about a window --------------------------------------------------------------

# "left,right,top,bottom", as the manager tells it or its frame window measures.
frame_extents() { xsession_frame_extents "$1"; }

# The client's absolute position and size: "x y w h".
client_geometry() {
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
        /^  Width:/ {w = $2} /^  Height:/ {h = $2}
        END {print x, y, w, h}'
}

# The outer frame as "left,top widthxheight": the client grown by the frame's extents.
outer_geometry() {
    local x y w h l r t b
    read -r x y w h <<<"$(client_geometry "$1")"
    IFS=, read -r l r t b <<<"$(frame_extents "$1")"
    [ -n "$x" ] && [ -n "$l" ] || { echo "unknown"; return; }
    echo "$((x - l)),$((y - t)) $((w + l + r))x$((h + t + b))"
}

outer_position() {
    local g
    g=$(outer_geometry "$1")
    echo "${g% *}"
}

outer_width() {
    local g
    g=$(outer_geometry "$1")
    g=${g#* }
    echo "${g%x*}"
}

# A text property's value, without its quotes: window_text WIN PROPERTY.
window_text() {
    xprop -id "$1" "$2" 2>/dev/null | sed -n 's/^[^=]*= //p'
}

caption() { window_text "$1" _NET_WM_NAME | sed 's/^"\(.*\)"$/\1/'; }
wm_name() { window_text "$1" WM_NAME | sed 's/^"\(.*\)"$/\1/'; }
icon_name() { window_text "$1" WM_ICON_NAME | sed 's/^"\(.*\)"$/\1/'; }
net_icon_name() { window_text "$1" _NET_WM_ICON_NAME | sed 's/^"\(.*\)"$/\1/'; }
wm_class() { window_text "$1" WM_CLASS; }

# Normal, Iconic or Withdrawn, as ICCCM's WM_STATE has it.
wm_state() {
    xprop -id "$1" WM_STATE 2>/dev/null | awk '/window state:/ {print $3}'
}

map_state() {
    xwininfo -id "$1" 2>/dev/null | awk '/Map State:/ {print $3}'
}

# Whether _NET_WM_STATE holds every given atom: "yes" or "no".
has_net_state() {
    local w="$1" s a
    shift
    s=$(xprop -id "$w" _NET_WM_STATE 2>/dev/null)
    for a in "$@"; do
        grep -qw -- "$a" <<<"$s" || { echo no; return; }
    done
    echo yes
}

# "maximized" when both maximised states are set, otherwise "not maximized".
maximized() {
    [ "$(has_net_state "$1" _NET_WM_STATE_MAXIMIZED_VERT _NET_WM_STATE_MAXIMIZED_HORZ)" = yes ] &&
        echo maximized || echo "not maximized"
}

# "minimized" when the window manager holds the window as an icon, "shown" when it is on the
# screen, otherwise what it is. A compositing manager (mutter) keeps an icon's window mapped,
# so ICCCM's WM_STATE is the word that counts.
show_state() {
    local w="$1" ws hidden map
    ws=$(wm_state "$w")
    # Only an EWMH manager keeps _NET_WM_STATE; elsewhere it holds what the client last wrote.
    hidden=no
    xsession_ewmh && hidden=$(has_net_state "$w" _NET_WM_STATE_HIDDEN)
    map=$(map_state "$w")
    if [ "$ws" = Iconic ]; then
        [ "$hidden" = yes ] || ! xsession_ewmh && echo minimized || echo "iconic yet not hidden"
    elif [ "$ws" = Normal ] && [ "$map" = IsViewable ] && [ "$hidden" = no ]; then
        echo shown
    else
        echo "WM_STATE=$ws map=$map hidden=$hidden"
    fi
}

# "active" when the window manager has given the window the focus, otherwise "inactive".
# Managers without EWMH say it only through the input focus itself.
activity() {
    local active
    if xsession_ewmh; then
        active=$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*# *//p' | cut -d, -f1)
    else
        active=$(xdotool getwindowfocus 2>/dev/null)
    fi
    [ -n "$active" ] && [ $((active)) = $(($1)) ] && echo active || echo inactive
}

# restore WIN: brings a minimised window back as its user would: through the task bar
# (_NET_ACTIVE_WINDOW) where the manager has one, else by asking to map it, which ICCCM
# managers take as a restore.
restore() {
    if xsession_ewmh; then
        wmctrl -i -a "$1"
    else
        xdotool windowmap "$1"
    fi
}

# unmaximize WIN: the maximise box pressed again.
unmaximize() { wmctrl -i -r "$1" -b remove,maximized_vert,maximized_horz; }

# give_focus WIN: what a user does to type into a window: point at it where the focus follows
# the pointer, click on its caption elsewhere (through the task bar, for the tests).
give_focus() {
    if xsession_ewmh; then
        wmctrl -i -a "$1"
    else
        xsession_point_at "$1"
    fi
}

# ---- what a window shows ---------------------------------------------------------------------

# shoot WIN: a picture of the window's client area, kept as the one a failing check shows.
# Sets SHOT, SHOT_DX and SHOT_DY (where the client's origin lies in the picture). The client's
# own pixels: a manager's frame window may be larger than what it draws (mutter's invisible
# borders), and under XWayland the root holds no picture at all.
shoot() {
    SHOT="$desktop_work/latest.png"
    # import waits for ever on a window that has gone.
    timeout 10 import -silent -window "$1" "$SHOT" 2>/dev/null
    SHOT_DX=0
    SHOT_DY=0
}

# count_pixels KIND X Y W H: how many pixels of a client rectangle in the last shot are
#   dark        near black: marks, arrows, focus frames
#   highlight   the selection's blue
#   fault       the pale red formview shows a description's faults on
count_pixels() {
    local kind="$1" x="$2" y="$3" w="$4" h="$5" fx
    case "$kind" in
        dark) fx='max(r,max(g,b)) < 0.2' ;;
        ink) fx='max(r,max(g,b)) < 0.6' ;;  # text's strokes, their smoothed edges included
        highlight) fx='b - r > 0.3 && b > 0.5' ;;
        fault) fx='r > 0.98 && g > 0.9 && g < 0.96 && b > 0.9 && b < 0.96' ;;
        *) echo "count_pixels: no kind '$kind'" >&2; return 1 ;;
    esac
    convert "$SHOT" -crop "${w}x${h}+$((x + SHOT_DX))+$((y + SHOT_DY))" +repage \
        -fx "$fx" -format '%[fx:round(mean*w*h)]' info: 2>/dev/null || echo 0
}

# marked KIND MIN X Y W H: "yes" when the rectangle has at least MIN pixels of KIND.
marked() {
    local n
    n=$(count_pixels "$1" "$3" "$4" "$5" "$6")
    [ "${n:-0}" -ge "$2" ] && echo yes || echo no
}

# ---- what each program's window must look like ----------------------------------------------
#
#   name        kind   left top width height focused-width caption
#
# The geometry is the outer frame, window manager's decorations included. focused-width is the
# outer width once the window has first taken the keyboard focus (toolgrid and notegrid widen
# themselves then). kind picks how the window's focus is observed: grid windows show the focused
# edit's text selected, the board window draws a dotted focus frame.
desktop_windows_table='
pointboard  board  189  93 821 581 821 Form1
fieldgrid   grid   200 107 763 513 763 Form_40
plaingrid   grid   200 107 763 513 763 Form1
toolgrid    grid   127 117 796 513 842 Form_80
notegrid    grid   127 117 796 513 842 Form_8032
'

# Sets EXP_KIND, EXP_LEFT, EXP_TOP, EXP_WIDTH, EXP_HEIGHT, EXP_FOCUSED_WIDTH and EXP_CAPTION
# for one program.
expected_window() {
    local row
    row=$(awk -v n="$1" '$1 == n' <<<"$desktop_windows_table")
    [ -n "$row" ] || { echo "no expected window for '$1'" >&2; return 1; }
    read -r _ EXP_KIND EXP_LEFT EXP_TOP EXP_WIDTH EXP_HEIGHT EXP_FOCUSED_WIDTH EXP_CAPTION <<<"$row"
}

# Client rectangles (x y w h) of the controls the focus checks look at, at 96 dpi.
EDIT1_RECT="56 8 121 20"
EDIT2_RECT="56 48 121 20"
BOARD_BUTTON_RECT="720 488 75 25"

# ---- focus and check marks, read from pixels: the programs' accessibility does not reach X ---

# Which of Edit1 and Edit2 shows its text selected, as a grid window does for the focused edit.
selected_edits() {
    local seen=()
    shoot "$1"
    # shellcheck disable=SC2086
    [ "$(marked highlight 20 $EDIT1_RECT)" = yes ] && seen+=(Edit1)
    # shellcheck disable=SC2086
    [ "$(marked highlight 20 $EDIT2_RECT)" = yes ] && seen+=(Edit2)
    [ ${#seen[@]} -gt 0 ] && echo "${seen[*]} selected" || echo "nothing selected"
}

# Which of the board's start button and RadioButton325 draws its dotted focus frame. The
# button's runs along the inside of its top edge; the radio button's, with its caption cut off
# by the button's width, is a dotted line down its right edge.
board_focus() {
    local bx by bw bh seen=()
    read -r bx by bw bh <<<"$BOARD_BUTTON_RECT"
    shoot "$1"
    [ "$(marked dark 15 $((bx + 2)) $((by + 1)) $((bw - 4)) 4)" = yes ] && seen+=("start button")
    [ "$(marked dark 8 44 30 6 20)" = yes ] && seen+=(RadioButton325)
    [ ${#seen[@]} -gt 0 ] && echo "focus on ${seen[*]}" || echo "no focus frame"
}

# board_checked WIN X1,Y1 X2,Y2: which of the board's two overlapping first buttons shows its
# check mark, looking at a 3x3 block round each mark's centre (RadioButton1's at X1,Y1,
# RadioButton325's at X2,Y2, in client coordinates).
board_checked() {
    local seen=()
    shoot "$1"
    [ "$(marked dark 5 $((${2%,*} - 1)) $((${2#*,} - 1)) 3 3)" = yes ] && seen+=(RadioButton1)
    [ "$(marked dark 5 $((${3%,*} - 1)) $((${3#*,} - 1)) 3 3)" = yes ] && seen+=(RadioButton325)
    [ ${#seen[@]} -gt 0 ] && echo "${seen[*]} checked" || echo "none checked"
}

# Where the status panel's caption lies: "centred" when it is in the middle of the client's
# width, as it is when the panel is docked across the whole of it, else where it is.
panel_caption_placement() {
    local x y w h mid
    read -r x y w h <<<"$(client_geometry "$1")"
    shoot "$1"
    # The middle of the caption's dark pixels in the panel's strip along the bottom.
    mid=$(convert "$SHOT" -crop "${w}x15+$SHOT_DX+$((SHOT_DY + h - 17))" +repage \
        -colorspace gray -threshold 20% txt:- 2>/dev/null |
        awk -F'[,:]' '/black|#000000/ {if (n == 0 || $1 < lo) lo = $1; if ($1 > hi) hi = $1; n++}
                      END {if (n) printf "%d", (lo + hi) / 2}')
    if [ -z "$mid" ]; then
        echo "no caption in the panel"
    elif [ $((mid - w / 2)) -le 6 ] && [ $((w / 2 - mid)) -le 6 ]; then
        echo centred
    else
        echo "caption at $mid of $w"
    fi
}

# Which scroll bars a window shows, told by their arrow buttons in the client's corners.
scroll_bars() {
    local x y w h vertical horizontal
    read -r x y w h <<<"$(client_geometry "$1")"
    shoot "$1"
    vertical=$([ "$(marked dark 5 $((w - 16)) 0 16 16)" = yes ] &&
               [ "$(marked dark 5 $((w - 16)) $((h - 32)) 16 16)" = yes ] && echo yes)
    horizontal=$([ "$(marked dark 5 0 $((h - 16)) 16 16)" = yes ] &&
                 [ "$(marked dark 5 $((w - 32)) $((h - 16)) 16 16)" = yes ] && echo yes)
    case "$vertical,$horizontal" in
        yes,yes) echo "both scroll bars" ;;
        yes,) echo "only the vertical scroll bar" ;;
        ,yes) echo "only the horizontal scroll bar" ;;
        *) echo "no scroll bars" ;;
    esac
}

# click_client WIN X Y: a real pointer click at a point of the window's client area.
click_client() {
    local x y w h
    read -r x y w h <<<"$(client_geometry "$1")"
    xdotool mousemove "$((x + $2))" "$((y + $3))" click 1
}

# ---- checks ----------------------------------------------------------------------------------

desktop_check_started=""

# desktop_fail WHAT EXPECTED SAW: reports a failed check and keeps what it saw: the picture a
# pixel check analysed, if it took one, and the whole screen as it is now.
desktop_fail() {
    local what="$1" expected="$2" saw="$3" slug keep
    desktop_failed=$((desktop_failed + 1))
    mkdir -p "$DESKTOP_FAILURES"
    slug=$(printf '%s' "$desktop_subject-$what" | tr -cs 'A-Za-z0-9.-' '_' | cut -c1-80)
    keep="$DESKTOP_FAILURES/$desktop_test-$desktop_failed-$slug"
    if [ -f "$desktop_work/latest.png" ] && [ "$desktop_work/latest.png" -nt "$desktop_check_started" ]; then
        cp "$desktop_work/latest.png" "$keep-window.png"
    fi
    [ "$desktop_session_up" = 1 ] && import -silent -window root "$keep-screen.png" 2>/dev/null
    {
        echo "FAIL [$desktop_subject] $what"
        echo "     expected: $expected"
        echo "     saw:      $saw"
        echo "     kept:     $keep-*.png"
    } >&2
}

desktop_pass() {
    echo "ok   [$desktop_subject] $1: $2"
}

desktop_mark_start() {
    desktop_check_started="$desktop_work/check-started"
    touch "$desktop_check_started"
    # A picture from an earlier check is not evidence for this one.
    rm -f "$desktop_work/latest.png"
    sleep 0.01
}

# expect_eq WHAT EXPECTED ACTUAL
expect_eq() {
    desktop_checks=$((desktop_checks + 1))
    desktop_mark_start
    if [ "$3" = "$2" ]; then
        desktop_pass "$1" "$2"
    else
        desktop_fail "$1" "$2" "$3"
        return 1
    fi
}

# expect_soon WHAT EXPECTED OBSERVER [ARGS...]: polls the observer until it prints EXPECTED,
# for at most DESKTOP_PATIENCE seconds.
expect_soon() {
    local what="$1" expected="$2" saw=""
    shift 2
    desktop_checks=$((desktop_checks + 1))
    desktop_mark_start
    start_clock
    while within "$DESKTOP_PATIENCE"; do
        saw=$("$@")
        if [ "$saw" = "$expected" ]; then
            desktop_pass "$what" "$expected"
            return 0
        fi
        sleep 0.1
    done
    desktop_fail "$what" "$expected" "$saw"
    return 1
}

# expect_stays WHAT EXPECTED SECONDS OBSERVER [ARGS...]: the observer keeps printing
# EXPECTED for a while: for what must not happen (a window that must not change by itself).
expect_stays() {
    local what="$1" expected="$2" seconds="$3" saw
    shift 3
    desktop_checks=$((desktop_checks + 1))
    desktop_mark_start
    start_clock
    while :; do
        saw=$("$@")
        if [ "$saw" != "$expected" ]; then
            desktop_fail "$what" "$expected (throughout)" "$saw"
            return 1
        fi
        within "$seconds" || break
        sleep 0.2
    done
    desktop_pass "$what" "$expected"
}

# expect_exit WHAT PID CODE: the program ends by itself with that exit code.
expect_exit() {
    local saw
    await_exit "$2"
    saw="exit code $EXIT_CODE"
    [ "$EXIT_CODE" = "still running" ] && saw="$EXIT_CODE"
    expect_eq "$1" "exit code $3" "$saw"
}
