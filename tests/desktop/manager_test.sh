#!/usr/bin/env bash
# manager_test.sh MANAGER BINDIR: every program under one window manager, as its users run it:
# the outer frame at the stored place and size whatever frame the manager draws, the caption
# and class, the first focus and the activation width, the status panel docked across the
# width the window ends with, closing through the manager; then started minimised and
# maximised, each followed by a restore to the stored geometry.
source "$(dirname "$0")/harness.sh"
manager="$1" bindir="$2"
desktop_begin "$manager-manager"
session_start 96 "$manager"

# Where the pointer rests between checks: on no window, so that a manager whose focus follows
# the pointer gives none by chance.
park_pointer() { xdotool mousemove 1590 1190; }

# A program's window once the user has begun to use it.
expect_in_use() {
    local w="$1"
    [ "$manager" = twm ] && give_focus "$w"
    expect_soon "has the focus" active activity "$w"
    case "$EXP_KIND" in
        grid) expect_soon "Edit1 holds the first focus" "Edit1 selected" selected_edits "$w" ;;
        board) expect_soon "the start button holds the first focus" "focus on start button" board_focus "$w" ;;
    esac
}

for name in pointboard fieldgrid plaingrid toolgrid notegrid; do
    expected_window "$name"
    program="$bindir/$name"
    wide="$EXP_LEFT,$EXP_TOP ${EXP_FOCUSED_WIDTH}x$EXP_HEIGHT"

    subject "$name under $manager"
    park_pointer
    launch "$program"
    pid=$LAUNCHED
    if expect_window w "$pid"; then
        expect_in_use "$w"
        expect_soon "outer frame (left,top width x height)" "$wide" outer_geometry "$w"
        expect_eq "caption (_NET_WM_NAME)" "$EXP_CAPTION" "$(caption "$w")"
        expect_eq "WM_CLASS" "\"$name\", \"$name\"" "$(wm_class "$w")"
        expect_eq "icon name (WM_ICON_NAME)" "$name" "$(icon_name "$w")"
        [ "$EXP_KIND" = grid ] && expect_soon "status panel docked across the client width" \
            centred panel_caption_placement "$w"
        xsession_close "$w"
        expect_exit "closed through the window manager" "$pid" 0
    fi

    subject "$name -iconic under $manager"
    park_pointer
    launch "$program" -iconic
    pid=$LAUNCHED
    if expect_window w "$pid"; then
        expect_soon "starts minimised" minimized show_state "$w"
        restore "$w"
        expect_soon "shown once restored" shown show_state "$w"
        expect_in_use "$w"
        expect_soon "outer frame once restored" "$wide" outer_geometry "$w"
        xsession_close "$w"
        expect_exit "closed through the window manager" "$pid" 0
    fi

    subject "$name -maximized under $manager"
    park_pointer
    launch "$program" -maximized
    pid=$LAUNCHED
    if expect_window w "$pid"; then
        if xsession_ewmh; then
            expect_soon "maximised (_NET_WM_STATE)" maximized maximized "$w"
            expect_soon "has the focus" active activity "$w"
            # The manager owns a maximised window's geometry: the activation's width waits
            # for no restore, and the restored frame is the stored one.
            unmaximize "$w"
            expect_soon "outer frame once restored" \
                "$EXP_LEFT,$EXP_TOP ${EXP_WIDTH}x$EXP_HEIGHT" outer_geometry "$w"
            expect_eq "not maximised once restored" "not maximized" "$(maximized "$w")"
        else
            # A manager with no maximised state shows the window as a normal start would.
            expect_soon "outer frame with no maximised state to take" \
                "$EXP_LEFT,$EXP_TOP ${EXP_WIDTH}x$EXP_HEIGHT" outer_geometry "$w"
        fi
        xsession_close "$w"
        expect_exit "closed through the window manager" "$pid" 0
    fi
done

desktop_end
