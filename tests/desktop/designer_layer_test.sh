#!/usr/bin/env bash
# designer_layer_test.sh FORMVIEW SOURCE-ROOT: formview --edit --into a layer that is not there
# yet, on a copy of the field-grid window's description: nothing is written before the first
# edit, which makes the layer with that edit in it, and undoing the edit takes the layer away,
# leaving the folder as it was.
source "$(dirname "$0")/harness.sh"
formview="$1" root="$2"
desktop_begin designer-layer
subject formview
session_start 96

in_copies "$root/gridwindow/fieldgrid.window"

layer() { if [ -e new.layer ]; then cat new.layer; else echo "no layer"; fi; }
folder() { ls -A | tr '\n' ' '; }
base() { cmp -s fieldgrid.window "$root/gridwindow/fieldgrid.window" && echo "as it was" || echo "changed"; }

launch "$formview" --edit --into new.layer fieldgrid.window
pid=$LAUNCHED
if ! w=$(form_window "$pid"); then
    expect_eq "formview shows the window" "a window" "none"
    desktop_end
fi
expect_stays "nothing written before an edit" "no layer" 1 layer

# Edit1 stands at 56,8: a click selects it, and Right moves it a pixel.
click_client "$w" 100 18
xdotool key Right
expect_soon "the first edit makes the layer" "$(printf 'change Form1 {\n  change Edit1 { Left = 57; }\n}')" layer
expect_eq "the window's own file" "as it was" "$(base)"

xdotool key ctrl+z
expect_soon "undone, the layer is gone" "no layer" layer
expect_eq "the folder as it was" "fieldgrid.window " "$(folder)"
expect_eq "the window's own file" "as it was" "$(base)"

kill -TERM "$pid"
expect_exit "formview ended by SIGTERM" "$pid" 0
desktop_end
