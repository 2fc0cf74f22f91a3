#!/usr/bin/env bash
# A long storm on every window, one after another; the first failure stops it with its replay.
#
#   tests/storms/soak.sh [EVENTS [SEED [BUILD_DIR]]]
#
# EVENTS defaults to a million per window, SEED to a fresh random one (printed), BUILD_DIR to
# build-asan, so that the sanitizers watch too. Build it first (./test does).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
events="${1:-1000000}"
seed="${2:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}"
build="${3:-$root/build-asan}"
runtime="$(mktemp -d)"
trap 'rm -rf "$runtime"' EXIT
echo "soak: $events events a window from seed $seed in $build"
for window in board fieldgrid plaingrid toolgrid notegrid; do
    start=$SECONDS
    STORM_SEED="$seed" STORM_EVENTS="$events" QT_QPA_PLATFORM=offscreen QT_FONT_DPI=96 XDG_RUNTIME_DIR="$runtime" \
        "$build/tests/storms/${window}_storm" -silent
    echo "soak: $window passed in $((SECONDS - start)) s"
done
