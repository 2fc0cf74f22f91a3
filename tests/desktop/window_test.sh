#!/usr/bin/env bash
# window_test.sh NAME PROGRAM: the window as the desktop sees it (frame geometry, caption,
# class, icon name), the keyboard focus moving under real Tab presses, and closing it through
# the window manager.
source "$(dirname "$0")/harness.sh"
name="$1" program="$2"
desktop_begin "$name-window"
expected_window "$name"
subject "$name"
session_start 96

launch "$program"
pid=$LAUNCHED
expect_window w "$pid" || desktop_end

# Openbox gives a new window the focus, so a window that widens on first focus is wide already.
expect_soon "outer frame (left,top width x height)" \
    "$EXP_LEFT,$EXP_TOP ${EXP_FOCUSED_WIDTH}x$EXP_HEIGHT" outer_geometry "$w"
expect_eq "caption (_NET_WM_NAME)" "$EXP_CAPTION" "$(caption "$w")"
expect_eq "caption (WM_NAME)" "$EXP_CAPTION" "$(wm_name "$w")"
expect_eq "WM_CLASS" "\"$name\", \"$name\"" "$(wm_class "$w")"
expect_eq "icon name (WM_ICON_NAME)" "$name" "$(icon_name "$w")"
expect_eq "icon name (_NET_WM_ICON_NAME)" "$name" "$(net_icon_name "$w")"
expect_soon "window has the focus" active activity "$w"

case "$EXP_KIND" in
    grid)
        expect_soon "Edit1 holds the focus at start" "Edit1 selected" selected_edits "$w"
        xdotool key Tab
        expect_soon "Tab moves the focus to Edit2" "Edit2 selected" selected_edits "$w"
        xdotool key shift+Tab
        expect_soon "Shift+Tab moves it back to Edit1" "Edit1 selected" selected_edits "$w"
        ;;
    board)
        # Only the checked button of a radio group is a tab stop, so once RadioButton325 is
        # checked the focus goes round between it and the start button.
        click_client "$w" 45 45
        expect_soon "a click on RadioButton325 focuses it" "focus on RadioButton325" board_focus "$w"
        xdotool key Tab
        expect_soon "Tab moves the focus to the start button" "focus on start button" board_focus "$w"
        xdotool key Tab
        expect_soon "Tab moves it back to RadioButton325" "focus on RadioButton325" board_focus "$w"
        ;;
esac

xsession_close "$w"
expect_exit "closed through the window manager" "$pid" 0

# The title comes from the file name, cut at its first dot, the rest in lower case; and no
# argument but the two show states changes how the window opens.
copy="$desktop_work/${name:0:1}$(tr '[:lower:]' '[:upper:]' <<<"${name:1}").Copy.bin"
cp "$program" "$copy"
subject "$name as $(basename "$copy") with unknown arguments"
launch "$copy" -geometry 300x200+5+5 -style fusion --unknown -x
pid=$LAUNCHED
expect_window w "$pid" || desktop_end
expect_eq "WM_CLASS" "\"$name\", \"$name\"" "$(wm_class "$w")"
expect_eq "icon name (_NET_WM_ICON_NAME)" "$name" "$(net_icon_name "$w")"
expect_soon "outer frame (left,top width x height)" \
    "$EXP_LEFT,$EXP_TOP ${EXP_FOCUSED_WIDTH}x$EXP_HEIGHT" outer_geometry "$w"
expect_eq "show state" "shown, not maximized" "$(show_state "$w"), $(maximized "$w")"
xsession_close "$w"
expect_exit "closed through the window manager" "$pid" 0

desktop_end
