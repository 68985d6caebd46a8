#!/bin/sh
# Sets everything up and starts Pinaro. Notes are kept in $PINARO_DATA_DIR, by default
# ~/.local/share/Pinaro, so that cleaning the build tree never touches them.
set -eu
cd "$(dirname "$0")"
scripts/setup.sh
export PINARO_DATA_DIR="${PINARO_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/Pinaro}"
mkdir -p "$PINARO_DATA_DIR"
if [ -z "${DISPLAY:-}" ]; then
    # No desktop (a bare server): give Pinaro a virtual one so it still runs.
    . scripts/xsession.sh
    xsession_start
    trap xsession_stop EXIT INT TERM
    echo "No DISPLAY was set; Pinaro runs on the virtual display $DISPLAY"
fi
exec_bin="${PINARO_BUILD_DIR:-build}/pinaro"
"$exec_bin" "$@"
