#!/usr/bin/env bash
# example_test.sh PROGRAM: the settings example under a real window manager. Its shortcuts fire
# their handlers, which write into the status strip; OK and Cancel stay in the window's
# bottom-right corner as it grows; closing the window ends the program with exit code 0.
source "$(dirname "$0")/harness.sh"
program="$1"
desktop_begin example-settings
session_start 96

# The status strip: the bottom 19 pixels of the client.
strip=19
# crop NAME X Y W H: a rectangle of the last shot, kept as NAME.png in the test's folder.
crop() {
    convert "$SHOT" -crop "${4}x${5}+$2+$3" +repage "$desktop_work/$1.png"
}
# differ A B: how many pixels two kept crops differ in.
differ() {
    compare -metric AE "$desktop_work/$1.png" "$desktop_work/$2.png" null: 2>&1 | cut -d' ' -f1
}
# The strip's text as a picture, and the corner above it with the two buttons, measured from the
# client's bottom-right corner.
look() {
    local x y w h
    read -r x y w h <<<"$(client_geometry "$1")"
    shoot "$1"
    crop "strip-$2" 0 $((h - strip)) "$w" "$strip"
    crop "corner-$2" $((w - 180)) $((h - strip - 50)) 180 46
}
strip_changed() { look "$w" "$1"; [ "$(differ "strip-$2" "strip-$1")" -gt 0 ] && echo changed || echo same; }

subject "settings"
launch "$program"
pid=$LAUNCHED
expect_window w "$pid" || desktop_end
expect_soon "has the focus" active activity "$w"
expect_eq "caption" "Settings" "$(caption "$w")"
look "$w" start
buttons=$(count_pixels dark $(($(client_geometry "$w" | cut -d' ' -f3) - 180)) \
    $(($(client_geometry "$w" | cut -d' ' -f4) - strip - 50)) 180 46)
expect_eq "OK and Cancel in the corner" yes "$([ "${buttons:-0}" -gt 40 ] && echo yes || echo no)"

xdotool key ctrl+s
expect_soon "Ctrl+S writes into the status strip" changed strip_changed saved start
xdotool key F1
expect_soon "F1 writes something else there" changed strip_changed about saved

read -r l r t b < <(frame_extents "$w" | tr , ' ')
read -r _ _ cw ch <<<"$(client_geometry "$w")"
xdotool windowsize "$w" $((cw + 120)) $((ch + 90))
grown() { read -r _ _ gw gh <<<"$(client_geometry "$w")"; echo "${gw}x${gh}"; }
expect_soon "grows as asked" "$((cw + 120))x$((ch + 90))" grown
corner_kept() { look "$w" grown; [ "$(differ corner-start corner-grown)" = 0 ] && echo kept || echo moved; }
expect_soon "OK and Cancel keep to the corner" kept corner_kept

xsession_close "$w"
expect_exit "closed through the window manager" "$pid" 0

subject "settings, Ctrl+Q"
launch "$program"
pid=$LAUNCHED
expect_window w "$pid" || desktop_end
expect_soon "has the focus" active activity "$w"
xdotool key ctrl+q
expect_exit "Ctrl+Q ends it" "$pid" 0

desktop_end
