#!/usr/bin/env bash
# Runs a fuzzer of descriptions (description_fuzzer, window_fuzzer: both split an input the same
# way) over seeds made from the project's own descriptions.
#
#   tests/fuzz/fuzz.sh [--fresh] [--replay DIR]... FUZZER WORKDIR [libFuzzer option...]
#
# WORKDIR keeps the seeds, the corpus the fuzzer grows (kept across runs unless --fresh) and any
# input that broke a promise (crash-*, timeout-*, oom-*, leak-*). Each --replay DIR holds inputs
# that once broke a promise; they run first, with the seeds, and DIR is never written to.
# The dictionary is the one the build made beside FUZZER (tests/fuzz/CMakeLists.txt).
# Options after WORKDIR go to libFuzzer and win over the defaults here, e.g. -runs=N,
# -max_total_time=S, -seed=N, -jobs=N. The exit status is the fuzzer's: non-zero when an input
# broke a promise.
set -euo pipefail

fresh=false
replay=()
while [ $# -gt 0 ]; do
    case "$1" in
    --fresh) fresh=true; shift ;;
    --replay) replay+=("$(realpath "$2")"); shift 2 ;;
    *) break ;;
    esac
done
if [ $# -lt 2 ]; then
    sed -n '2,14p' "$0" >&2
    exit 2
fi
fuzzer="$(realpath "$1")"
dictionary="$(dirname "$fuzzer")/description.dict"
if [ ! -f "$dictionary" ]; then
    echo "fuzz: no dictionary beside the fuzzer ($dictionary): build the fuzz_dictionary target" >&2
    exit 2
fi
work="$2"
shift 2
root="$(cd "$(dirname "$0")/../.." && pwd)"

if $fresh; then
    rm -rf "$work"
fi
mkdir -p "$work/seeds" "$work/corpus"
work="$(realpath "$work")"

# A seed is a window, then each layer after a NUL byte, the way the fuzzer splits its input.
seed() {
    local name="$1" first=true
    shift
    for file in "$@"; do
        $first || printf '\0'
        first=false
        cat "$root/$file"
    done > "$work/seeds/$name"
}
seed board boardwindow/board.window
seed fieldgrid gridwindow/fieldgrid.window
seed plaingrid gridwindow/fieldgrid.window gridwindow/plaingrid.layer
seed toolgrid gridwindow/fieldgrid.window gridwindow/toolcolumn.layer
seed notegrid gridwindow/fieldgrid.window gridwindow/toolcolumn.layer gridwindow/noteline.layer
seed rules tests/windows/fixtures/rules.window
seed every-kind tests/fixtures/generator/every-kind/every-kind.window
for f in "$root"/tests/fixtures/descriptions/*; do
    # A fixture's folder (the pictures a window names) is no description.
    [ -f "$f" ] || continue
    case "$f" in
    *.layer) seed "fixture-$(basename "$f")" gridwindow/fieldgrid.window "${f#"$root"/}" ;;
    *) seed "fixture-$(basename "$f")" "${f#"$root"/}" ;;
    esac
done

cd "$work"
status=0
# -timeout: one input may take seconds under the sanitizers, never more; -rss_limit_mb and
# -malloc_limit_mb: nothing an input makes may grow past a bound.
"$fuzzer" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 -max_len=100000 \
    -dict="$dictionary" -artifact_prefix="$work/" -print_final_stats=1 \
    "$@" "$work/corpus" "$work/seeds" ${replay[@]+"${replay[@]}"} || status=$?
if [ $status -ne 0 ]; then
    echo "fuzz: an input broke a promise; replay it with: $fuzzer $work/<the crash-, timeout- or oom- file named above>" >&2
fi
exit $status
