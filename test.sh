#!/bin/sh
# Sets everything up and runs the whole test suite in a private X desktop.
set -eu
cd "$(dirname "$0")"
scripts/setup.sh
. scripts/xsession.sh
xsession_start
trap xsession_stop EXIT INT TERM
export LANG=C.UTF-8
cd "${PINARO_BUILD_DIR:-build}"
ctest --output-on-failure -j2 "$@"
