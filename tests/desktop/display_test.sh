#!/usr/bin/env bash
# display_test.sh BINDIR FORMVIEW SOURCEDIR LONG_TITLE: what every program and formview say when
# there is no display to open (one line naming what was tried, exit code 1), and how a connection
# the X server closes ends: its going away is the end of a session, anything else is told.
source "$(dirname "$0")/harness.sh"
bindir="$1" formview="$2" sources="$3" long_title="$4"
desktop_begin "display"
# The programs choose their platform themselves here, as they do when a launcher starts them.
unset QT_QPA_PLATFORM

# A display number that no server answers: no socket and no lock for it.
dead=""
for n in $(seq 900 999); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
        dead=":$n"
        break
    fi
done

# expect_refusal NAME WHAT SAID COMMAND...: the command ends at once with exit code 1 and says
# exactly SAID.
expect_refusal() {
    local name="$1" what="$2" said="$3"
    shift 3
    subject "$name, $what"
    launch "$@"
    expect_exit "ends at once" "$LAUNCHED" 1
    expect_eq "says what it tried, in one line" "$said" "$(cat "$LAUNCHED_LOG")"
}

for name in pointboard fieldgrid plaingrid toolgrid notegrid formview; do
    command=("$bindir/$name")
    [ "$name" = formview ] && command=("$formview" "$sources/gridwindow/fieldgrid.window")
    expect_refusal "$name" "no display" \
        "$name: cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set" \
        env -u DISPLAY -u WAYLAND_DISPLAY "${command[@]}"
    expect_refusal "$name" "a display nothing answers" "$name: cannot open display $dead" \
        env -u WAYLAND_DISPLAY DISPLAY="$dead" "${command[@]}"
done
expect_refusal toolgrid "neither display answers" \
    "toolgrid: cannot open display $dead, nor Wayland display none-here" \
    env WAYLAND_DISPLAY=none-here DISPLAY="$dead" "$bindir/toolgrid"

# A caption longer than the server takes in one request: the server closes the connection, and
# that is no end of a session. No description can ask for one, as a file is held to a size well
# under what big requests allow; formview says so of the file, and a program of the toolkit's
# own asks for the title.
session_start 96
long="$desktop_work/long-caption.window"
{
    printf 'Form1: TForm1 {\n  Left = 10; Top = 10; Width = 300; Height = 200;\n  Caption = "'
    head -c 20000000 /dev/zero | tr '\0' x
    printf '";\n}\n'
} >"$long"
subject "formview, a caption longer than the X server takes"
launch "$formview" "$long"
pid=$LAUNCHED
# A fault of the file, shown as any other until a save mends it.
expect_soon "says the file is too big" "$long: error: the file is 20,000,084 bytes, over the limit of 8 MiB" \
    cat "$LAUNCHED_LOG"
kill -TERM "$pid"
expect_exit "ends on SIGTERM" "$pid" 0
subject "a program's title longer than the X server takes"
launch "$long_title"
expect_exit "ends" "$LAUNCHED" 1
expect_eq "says why" "long_title: the X server closed the connection because a request was longer than the server accepts" \
    "$(cat "$LAUNCHED_LOG")"

desktop_end
