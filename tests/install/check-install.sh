#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop gets: the five programs and
# a valid desktop entry for each, naming the program by its title and its window class, and
# each program needing Qt's libraries ahead of the X11 library the toolkit links.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
status=0
for program in pointboard fieldgrid plaingrid toolgrid notegrid; do
    entry="$prefix/share/applications/$program.desktop"
    if [ ! -x "$prefix/bin/$program" ]; then
        echo "FAIL $program: not installed as $prefix/bin/$program"; status=1; continue
    fi
    if [ ! -f "$entry" ]; then
        echo "FAIL $program: no desktop entry"; status=1; continue
    fi
    if ! out=$(desktop-file-validate "$entry" 2>&1) || [ -n "$out" ]; then
        echo "FAIL $program: desktop-file-validate: $out"; status=1
    fi
    for line in "Name=$program" "StartupWMClass=$program" "Exec=$program"; do
        grep -qx "$line" "$entry" || { echo "FAIL $program: entry lacks '$line'"; status=1; }
    done
    # The dynamic loader searches the NEEDED libraries in their order for every symbol it binds
    # at start-up, so the X11 library the toolkit links itself must come after Qt's, or it is
    # checked on each of those lookups. What Qt's own targets bring (GL, under a linker that
    # keeps every library) is Qt's order to keep.
    needed=$(readelf -d "$prefix/bin/$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p' | tr '\n' ' ')
    if [[ "$needed" != *libxcb.so.1* || "${needed#*libxcb.so.1}" == *libQt6* ]]; then
        echo "FAIL $program: libxcb is not after Qt's libraries among those it needs: $needed"; status=1
    fi
    echo "ok $program"
done
exit $status
