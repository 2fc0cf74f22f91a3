#!/usr/bin/env bash
# board_test.sh PROGRAM: pointboard's lattice under a real pointer, at the desktop's usual
# 96 dpi and at 120 dpi, where the window keeps its outer size and its rescaled contents
# overflow it.
source "$(dirname "$0")/harness.sh"
program="$1"
desktop_begin "pointboard-board"
expected_window pointboard

# Per dpi: the scroll bars the window shows; client points inside RadioButton1 only, inside
# its overlap with RadioButton325 (which lies on top), and the two check marks' centres.
#   dpi  bars  rb1-only overlap  rb1-mark rb325-mark
cases='
96  no   27,27 36,36  30,32 38,40
120 both 33,33 45,45  38,41 48,51
'

while read -r dpi bars alone overlap mark1 mark325; do
    [ -n "$dpi" ] || continue
    subject "pointboard at $dpi dpi"
    session_start "$dpi"
    launch "$program"
    pid=$LAUNCHED
    expect_window w "$pid" || continue
    expect_soon "outer frame (left,top width x height)" \
        "$EXP_LEFT,$EXP_TOP ${EXP_WIDTH}x$EXP_HEIGHT" outer_geometry "$w"
    # A click checks the topmost button under the pointer, and the group keeps one checked.
    for step in "$alone RadioButton1" "$overlap RadioButton325" "$alone RadioButton1"; do
        read -r point button <<<"$step"
        click_client "$w" "${point%,*}" "${point#*,}"
        expect_soon "click at client $point" "$button checked" board_checked "$w" "$mark1" "$mark325"
    done
    # After the clicks have shown, the window is surely painted: no bars is a real observation.
    expect_soon "scroll bars" "$bars scroll bars" scroll_bars "$w"
    xsession_close "$w"
    expect_exit "closed through the window manager" "$pid" 0
done <<<"$cases"

desktop_end
