#!/bin/sh
# Sets everything up and runs the whole test suite in a private X desktop.
# With PINARO_CI=1 (the CI run) it also builds the Debian package, installs it on this machine
# and starts the installed program once, and gives each loader fuzzer a short run.
set -eu
cd "$(dirname "$0")"
scripts/setup.sh
. scripts/xsession.sh
xsession_start
trap xsession_stop EXIT INT TERM
export LANG=C.UTF-8
status=0
# No library includes a header of a library above it.
python3 scripts/check-includes.py || status=$?
(cd "${PINARO_BUILD_DIR:-build}" && ctest --output-on-failure -j2 "$@") || status=$?
if [ -n "${PINARO_CI:-}" ]; then
    scripts/package-test.sh || status=$?
    scripts/fuzz.sh --seconds 60 || status=$?
fi
exit $status
