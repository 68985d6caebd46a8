#!/bin/sh
# Every start-up, memory and idle figure of Pinaro and its floor in one run, in a private
# test desktop (Xvfb, openbox, a tray host). Takes about ten minutes with the defaults.
# Usage: bench/app/bench_startup.sh [--runs N] [--idle SECONDS] [--case SHOWN/STORED] [--no-menu]
set -eu
cd "$(dirname "$0")/../.."
BUILD_DIR="${PINARO_BUILD_DIR:-build}"
cmake --build "$BUILD_DIR" --target bench_startup
. scripts/xsession.sh
xsession_start
trap xsession_stop EXIT INT TERM
"$BUILD_DIR/bench/app/bench_startup" "$@"
