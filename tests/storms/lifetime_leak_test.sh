#!/usr/bin/env bash
# A real program's whole life under the sanitizers of its build, on the offscreen platform: it
# starts, its window is painted, SIGTERM ends it as a session does at log-off, and it must exit
# with code 0 and leave no sanitizer report, leaks of its own included.
#
#   tests/storms/lifetime_leak_test.sh PROGRAM_BINARY [SUPPRESSIONS_FILE]
#
# The suppressions, when the file exists, name only third-party libraries.
set -uo pipefail

binary="$1"
lsan="${LSAN_OPTIONS:-}"
if [ -n "${2:-}" ] && [ -f "$2" ]; then
    lsan="$lsan:suppressions=$2:print_suppressions=0"
fi
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
replay="QT_QPA_PLATFORM=offscreen${lsan:+ LSAN_OPTIONS='$lsan'} $binary"

# Qt's painting log says when the window is first drawn: until then the program may still be
# setting up its termination handlers, and a signal would not be a log-off but a kill.
QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="qt.widgets.painting=true" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=1" \
    LSAN_OPTIONS="$lsan" \
    UBSAN_OPTIONS="${UBSAN_OPTIONS:-}:print_stacktrace=1" \
    "$binary" > /dev/null 2> "$log" &
pid=$!

painted=false
for _ in $(seq 1 1200); do
    if grep -q "Painting and flushing dirty top level" "$log"; then
        painted=true
        break
    fi
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.1
done

report() {
    echo "lifetime: $1" >&2
    grep -v '^qt\.widgets\.painting' "$log" >&2
    echo "replay: $replay & sleep 5; kill -TERM \$!; wait \$!" >&2
    exit 1
}

if ! $painted; then
    kill -KILL "$pid" 2> /dev/null
    wait "$pid" 2> /dev/null
    report "the window was never painted"
fi
kill -TERM "$pid"
wait "$pid"
code=$?
if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: [A-Za-z]*Sanitizer' "$log"; then
    report "the sanitizers reported a fault (exit code $code)"
fi
if [ "$code" -ne 0 ]; then
    report "the program ended with exit code $code after SIGTERM, not 0"
fi
echo "lifetime: $(basename "$binary") painted its window and ended cleanly on SIGTERM"
