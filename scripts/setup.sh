#!/bin/sh
# Installs the Debian packages Pinaro needs (only those missing) and builds it incrementally.
#   scripts/setup.sh          what building and running the program needs; builds `pinaro`
#   scripts/setup.sh --tests  also what the tests need; builds everything
set -eu
cd "$(dirname "$0")/.."

WITH_TESTS=""
[ "${1:-}" = "--tests" ] && WITH_TESTS=1

# Building and running: compiler and build tools, Qt and GStreamer with the elements that play
# the alarm formats, a Hangul font, and the virtual desktop run.sh starts where there is none.
PACKAGES="g++ cmake ninja-build pkg-config ccache
qt6-base-dev qt6-base-private-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly gstreamer1.0-libav
libxcb1-dev libx11-dev fonts-nanum fonts-dejavu-core
xvfb openbox trayer xcompmgr x11-utils dbus"

# Testing: the test desktop's tools (input method, pointer and keys, screenshots, selections),
# the printer driver writing PDF, the sanitizer and fuzzer compiler, the package checks.
TEST_PACKAGES="git dpkg-dev file gstreamer1.0-tools
xdotool imagemagick x11-xserver-utils ibus ibus-hangul xclip
clang libclang-rt-14-dev clang-format poppler-utils gdb
cups-daemon cups-client cups-filters printer-driver-cups-pdf
locales python3-dbus python3-gi dunst haskell-status-notifier-item-utils haskell-gtk-sni-tray-utils
lintian appstream desktop-file-utils"
[ -z "$WITH_TESTS" ] || PACKAGES="$PACKAGES $TEST_PACKAGES"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
        missing="$missing $p"
    fi
done
if [ -n "$missing" ]; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    echo "Installing:$missing"
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi

# Tests run dialogs and dates under a Korean locale.
if [ -n "$WITH_TESTS" ] && ! locale -a 2>/dev/null | grep -qix 'ko_KR\.utf-\?8'; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO localedef -i ko_KR -f UTF-8 ko_KR.UTF-8
fi

BUILD_DIR="${PINARO_BUILD_DIR:-build}"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
# CI builds with warnings as errors, so a warning cannot land unseen, and builds the benches
# once so that they keep compiling.
if [ -n "${PINARO_CI:-}" ]; then
    cmake -S . -B "$BUILD_DIR" -DPINARO_WERROR=ON -DPINARO_BENCH=ON >/dev/null
fi
build_start=$(date +%s)
if [ -n "$WITH_TESTS" ]; then
    cmake --build "$BUILD_DIR"
else
    cmake --build "$BUILD_DIR" --target pinaro
fi
echo "setup.sh: building $BUILD_DIR took $(($(date +%s) - build_start)) s"

# The tree test.sh runs the suite in a second time under AddressSanitizer and
# UndefinedBehaviorSanitizer. -O1 with line tables only keeps its build and its suite short
# within the CI time limit, and reports still name file and line. No benchmarks: timings
# under the sanitizers would mean nothing.
if [ -n "$WITH_TESTS" ] && [ "${PINARO_SANITIZE_SUITE:-}" = 1 ]; then
    SAN_DIR="${PINARO_SAN_BUILD_DIR:-build-san}"
    if [ ! -f "$SAN_DIR/build.ninja" ]; then
        cmake -S . -B "$SAN_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" \
            -DPINARO_SANITIZE=ON -DPINARO_BENCH=OFF
    fi
    build_start=$(date +%s)
    cmake --build "$SAN_DIR"
    echo "setup.sh: building $SAN_DIR took $(($(date +%s) - build_start)) s"
fi
