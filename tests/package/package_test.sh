#!/usr/bin/env bash
# package_test.sh CPACK CPACK-CONFIG ICON SIZE...: makes the Debian package from the build, checks
# what it holds and what it depends on, passes it through lintian, appstreamcli and
# desktop-file-validate, unpacks it with dpkg-deb into a scratch folder and runs each program
# from there on a private X session, closed through the window manager; formview from there too,
# on one of the project's own descriptions.
source "$(dirname "$0")/../desktop/harness.sh"
source_root="$(cd "$(dirname "$0")/../.." && pwd)"
cpack="$1" config="$2" icon="$3"
shift 3
sizes=("$@")
programs=(pointboard fieldgrid plaingrid toolgrid notegrid)
desktop_begin package
subject "five-windows package"

out="$desktop_work/out"
if ! "$cpack" --config "$config" -G DEB -B "$out" >"$desktop_work/cpack.log" 2>&1; then
    cat "$desktop_work/cpack.log"
    desktop_fail "CPack makes the package" "a .deb" "CPack failed"
    desktop_end
fi
debs=("$out"/*.deb)
expect_eq "CPack makes one package" 1 "${#debs[@]}"
deb="${debs[0]}"
root="$desktop_work/root"
dpkg-deb -x "$deb" "$root"

# ---- what it holds -----------------------------------------------------------------------------

# missing PATH...: those of the paths (glob patterns, under the unpacked root) that match nothing.
missing() {
    local path gone=()
    for path in "$@"; do
        compgen -G "$root/$path" >/dev/null || gone+=("$path")
    done
    echo "${gone[*]:-nothing}"
}
for p in "${programs[@]}"; do
    expect_eq "$p: program, desktop entry, manual page, metainfo" nothing "$(missing \
        "usr/bin/$p" "usr/share/applications/$p.desktop" "usr/share/man/man1/$p.1.gz" \
        "usr/share/metainfo/*.$p.metainfo.xml")"
    expect_eq "$p: the desktop entry names the package's icon" "Icon=$icon" \
        "$(grep '^Icon=' "$root/usr/share/applications/$p.desktop")"
done
expect_eq "formview: program and manual page" nothing "$(missing usr/bin/formview usr/share/man/man1/formview.1.gz)"
expect_eq "the icon's drawing" nothing "$(missing "usr/share/icons/hicolor/scalable/apps/$icon.svg")"
for size in "${sizes[@]}"; do
    png="$root/usr/share/icons/hicolor/${size}x$size/apps/$icon.png"
    expect_eq "the icon at ${size}x$size" "PNG image data, $size x $size" \
        "$(file -b "$png" 2>&1 | cut -d, -f1,2)"
done
expect_eq "Debian's papers" nothing "$(missing usr/share/doc/five-windows/copyright usr/share/doc/five-windows/changelog.gz)"
expect_eq "nothing outside /usr" "./usr/" "$(dpkg-deb -c "$deb" | awk '{print $6}' | cut -d/ -f1,2 | sort -u | tr -d '\n')/"

# The libraries come from dpkg-shlibdeps; the fonts and Qt's translations are opened by name,
# so only the package's own list can hold them.
depends=$(dpkg-deb -f "$deb" Depends | tr -d ' ' | tr ',' '\n' | sed 's/(.*//')
for dep in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6 \
           fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n; do
    expect_eq "depends on $dep" "$dep" "$(grep -x -- "$dep" <<<"$depends")"
done

# ---- Debian's tools ----------------------------------------------------------------------------

lintian "$deb" >"$desktop_work/lintian.log" 2>&1
sed -n 's/^\([WI]\): /lintian \1: /p' "$desktop_work/lintian.log"
expect_eq "lintian's errors" "" "$(grep '^E:' "$desktop_work/lintian.log")"
expect_eq "appstreamcli validate-tree" "ok" \
    "$(appstreamcli validate-tree --no-net "$root" >"$desktop_work/appstream.log" 2>&1 && echo ok ||
       cat "$desktop_work/appstream.log")"
for p in "${programs[@]}"; do
    expect_eq "desktop-file-validate $p.desktop" "" \
        "$(desktop-file-validate "$root/usr/share/applications/$p.desktop" 2>&1)"
done

# ---- the programs, run from where the package put them -----------------------------------------

# The icon theme is looked up where an installed package's would be.
export XDG_DATA_DIRS="$root/usr/share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"
session_start 96
for p in "${programs[@]}"; do
    subject "$p from the package"
    launch "$root/usr/bin/$p"
    pid=$LAUNCHED
    expect_window w "$pid" || continue
    expect_eq "WM_CLASS" "\"$p\", \"$p\"" "$(wm_class "$w")"
    # Only the first icon's width and height, with which _NET_WM_ICON starts.
    expect_eq "the window carries an icon" yes \
        "$(xprop -id "$w" -len 8 _NET_WM_ICON 2>/dev/null | grep -Eq 'Icon \([1-9][0-9]* x [1-9]' && echo yes || echo no)"
    xsession_close "$w"
    expect_exit "closed through the window manager" "$pid" 0
done

subject "formview from the package"
launch "$root/usr/bin/formview" "$source_root/gridwindow/fieldgrid.window" "$source_root/gridwindow/plaingrid.layer"
pid=$LAUNCHED
if expect_window w "$pid"; then
    expect_eq "caption" "Form1" "$(caption "$w")"
    xsession_close "$w"
    expect_exit "closed through the window manager" "$pid" 0
fi
desktop_end
