#!/bin/sh
# Builds the Debian package, checks it as Debian checks its own (lintian, desktop-file-validate,
# appstreamcli), installs it on this machine with apt-get (root; CI runs on a throw-away
# machine) and runs tst_installed against the installed copy under /usr in the
# test desktop: files in place, then the program started once (tray icon, a memo made with
# the hotkey and saved in the per-user data folder).
# Uses the desktop of the caller (test.sh starts one) or starts its own.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR="${PINARO_BUILD_DIR:-build}"
if [ "$(id -u)" -ne 0 ]; then
    echo "package-test.sh installs a package: run it as root" >&2
    exit 1
fi
[ -f "$BUILD_DIR/build.ninja" ] || cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" --target pinaro pinaro_icon_theme pinaro_docs tst_installed

rm -f "$BUILD_DIR"/pinaro_*.deb
(cd "$BUILD_DIR" && cpack -G DEB >/dev/null)
deb=$(ls "$(cd "$BUILD_DIR" && pwd)"/pinaro_*.deb)
echo "Built $deb"
dpkg-deb --field "$deb" Depends Recommends

# The checks Debian's own packages pass: lintian with no error or warning, the hardening it
# reports only as information, and the desktop entry and AppStream metadata validators.
checks=0
lintian_out=$(lintian --display-info --fail-on error,warning "$deb") || checks=1
echo "$lintian_out"
if echo "$lintian_out" | grep -q 'hardening-no-'; then
    echo "package-test.sh: the program lacks hardening flags" >&2
    checks=1
fi
unpacked=$(mktemp -d)
dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked"/usr/share/applications/*.desktop || checks=1
appstreamcli validate --pedantic --no-net --explain "$unpacked"/usr/share/metainfo/*.metainfo.xml || checks=1
rm -rf "$unpacked"
if [ "$checks" -ne 0 ]; then
    echo "package-test.sh: the package fails Debian's checks (see above)" >&2
    exit 1
fi

wasInstalled=$(dpkg-query -W -f='${Status}' pinaro 2>/dev/null | grep -c "ok installed" || true)
# A fresh machine may not have the package lists yet.
DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb" ||
    { apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb"; }

ownDesktop=""
if [ -z "${DISPLAY:-}" ]; then
    . scripts/xsession.sh
    xsession_start
    ownDesktop=1
fi
status=0
PINARO_INSTALLED_PREFIX=/usr LANG=C.UTF-8 "$BUILD_DIR/tests/app/tst_installed" || status=$?
[ -z "$ownDesktop" ] || xsession_stop
if [ "$wasInstalled" -eq 0 ] && [ -n "${PINARO_REMOVE_PACKAGE:-}" ]; then
    apt-get remove -y pinaro >/dev/null
fi
exit $status
