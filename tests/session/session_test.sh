#!/usr/bin/env bash
# session_test.sh MANAGER PROGRAM...: each program as a client of its X session's session
# manager (XSMP): started with SESSION_MANAGER set it registers; it answers every save at once
# without asking for the user, and goes on running after it; told to die it ends its session,
# exits with code 0 and prints nothing. MANAGER is the test's own session manager
# (SessionManager.cpp), one for each program, so that a program that leaves it waiting spoils
# no other program's conversation. Then formview with an edit it could not write, which a log-out's
# save keeps in a recovery file (SESSION_FORMVIEW names it, SESSION_SOURCE_ROOT the tree whose
# description it edits). Last, a manager that goes away under a program.
# shellcheck source=../desktop/harness.sh
source "$(dirname "$0")/../desktop/harness.sh"
session_manager="$1"
shift
desktop_begin session
# The caller's own session is not the one under test, and a cookie some other session left in
# the user's ICEauthority file is not for this one: the manager lets local clients in without
# one.
unset SESSION_MANAGER
export ICEAUTHORITY="$desktop_work/ICEauthority"
session_start 96 openbox

# The saves a session asks for, in order: the checkpoint a new client gets, two log-outs the
# user then cancels (ShutdownCancelled) and the log-out that ends the session (Die). Qt asks
# the application to commit its data for a global save, to save its state for a local one, and
# both for both: each its own way for a program to ask for the user.
#   type    kind        interaction  after
session_saves='
local   checkpoint  none         -
global  shutdown    any          cancel
both    shutdown    any          cancel
local   shutdown    any          die
'

# start_manager: a fresh session manager for the next program; its address in MANAGER_ADDRESS.
# It takes its commands from a FIFO that the test opens for reading too, so that neither side
# waits for the other to open it, and only once the manager has started: a writer it inherited
# would keep it from ever seeing the commands end.
start_manager() {
    local fifo="$desktop_work/commands-${#desktop_pids[@]}"
    mkfifo "$fifo"
    launch "$session_manager" "$fifo" "$DESKTOP_START_PATIENCE"
    exec {manager_in}<>"$fifo"
    manager_pid=$LAUNCHED
    manager_log=$LAUNCHED_LOG
    manager_commands=0
    expect_soon "a session manager listens for it" listening manager_listening || return 1
    MANAGER_ADDRESS=$(sed -n 's/^listening //p' "$manager_log")
}

manager_listening() {
    if grep -q '^listening ' "$manager_log"; then
        echo listening
    elif ! running "$manager_pid"; then
        echo "the manager ended: $(tail -n 1 "$manager_log")"
    fi
}

tell_manager() {
    echo "$*" >&"$manager_in"
    manager_commands=$((manager_commands + 1))
}

# What the client did, as the manager reports it, since it took the last command: its report
# lines, less the details under them, joined by commas.
manager_says() {
    awk -v n="$manager_commands" '
        /^command / { taken++; said = ""; next }
        /^listening / || /^  / { next }
        taken == n { said = said (said == "" ? "" : ", ") $0 }
        END { print (taken < n ? "the command not taken yet" : said) }' "$manager_log"
}

# Lets the manager end, its conversation over.
stop_manager() {
    exec {manager_in}>&-
    await_exit "$manager_pid"
}

still_running() { running "$1" && echo running || echo ended; }

# converse PROGRAM: the program's life in a session of a manager of its own. What follows a
# step that went wrong would only repeat it.
converse() {
    local pid log type kind style after
    start_manager || return
    SESSION_MANAGER="$MANAGER_ADDRESS" launch "$1" {manager_in}>&-
    pid=$LAUNCHED
    log=$LAUNCHED_LOG
    expect_window w "$pid" || return
    expect_soon "registers with the session manager" registered manager_says || return
    while read -r -u 3 type kind style after; do
        [ -n "$type" ] || continue
        tell_manager save "$type" "$kind" "$style"
        expect_soon "answers SaveYourself($type, $kind, $style) without asking to interact" \
            "save-yourself-done success" manager_says || return
        expect_stays "goes on running after it" running 1 still_running "$pid" || return
        case "$after" in
            cancel) tell_manager cancel ;;
            die)
                tell_manager die
                expect_soon "ends its session on Die" connection-closed manager_says
                expect_exit "exits on Die" "$pid" 0
                expect_eq "prints nothing" "" "$(cat "$log")"
                ;;
        esac
    done 3<<<"$session_saves"
}

for program in "$@"; do
    subject "$(basename "$program")"
    converse "$program"
    stop_manager
done

# formview, its edit locked out of the file: the log-out's save keeps the edit in a recovery file
# at once, without asking for the user, and Die ends formview without a question.
if [ -n "${SESSION_FORMVIEW:-}" ]; then
    subject "formview, an edit not written"
    locked="$(realpath "$desktop_work")/locked/fieldgrid.window"
    mkdir -p "$desktop_work/locked"
    cp "$SESSION_SOURCE_ROOT/gridwindow/fieldgrid.window" "$locked"
    sed 's/Edit1: TEdit { Left = 56;/Edit1: TEdit { Left = 57;/' "$locked" >"$desktop_work/expected"
    if start_manager; then
        SESSION_MANAGER="$MANAGER_ADDRESS" launch "$SESSION_FORMVIEW" --edit "$locked" {manager_in}>&-
        pid=$LAUNCHED
        log=$LAUNCHED_LOG
        w=""
        start_clock
        while [ -z "$w" ] && within "$DESKTOP_START_PATIENCE"; do
            w=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Form_40$' 2>/dev/null | head -n 1)
            sleep 0.1
        done
        if expect_soon "registers with the session manager" registered manager_says &&
           expect_eq "shows the window" yes "$([ -n "$w" ] && echo yes || echo no)"; then
            chmod 444 "$locked"
            # Edit1, near its top-left corner, a pixel to the right.
            click_client "$w" 61 13
            xdotool key Right
            sleep 0.5
            tell_manager save global shutdown any
            expect_soon "answers the log-out's save without asking to interact" \
                "save-yourself-done success" manager_says
            expect_eq "the recovery file holds the edit, byte for byte" same \
                "$(cmp -s "$desktop_work/expected" "$locked.recovered" && echo same || echo "differs or is not there")"
            expect_eq "the file stays as it was" same \
                "$(cmp -s "$SESSION_SOURCE_ROOT/gridwindow/fieldgrid.window" "$locked" && echo same || echo changed)"
            tell_manager die
            expect_soon "ends its session on Die" connection-closed manager_says
            expect_exit "exits on Die" "$pid" 0
            expect_eq "says where the edit is" \
                "$locked: the edits that could not be written are kept in $locked.recovered" "$(cat "$log")"
        fi
        stop_manager
    fi
fi

# A session manager that goes away while the program is its client takes nothing with it: the
# program goes on, unmanaged and quiet, and still ends as a close ends it.
subject "$(basename "$1"), its session manager gone"
if start_manager; then
    SESSION_MANAGER="$MANAGER_ADDRESS" launch "$1" {manager_in}>&-
    pid=$LAUNCHED
    log=$LAUNCHED_LOG
    if expect_window w "$pid" && expect_soon "registers with the session manager" registered manager_says; then
        kill -KILL "$manager_pid"
        exec {manager_in}>&-
        expect_stays "goes on running" running 2 still_running "$pid"
        expect_eq "uses no processor time while it waits" "idle" "$(
            ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
            before=$(ticks); sleep 1; after=$(ticks)
            [ $((after - before)) -lt 20 ] && echo idle || echo "busy: $((after - before)) ticks in a second")"
        xsession_close "$w"
        expect_exit "ends when closed" "$pid" 0
        expect_eq "prints nothing" "" "$(cat "$log")"
    fi
fi

desktop_end
