#!/bin/sh
# Starts a private X desktop for tests: Xvfb, openbox and a tray host, plus a private
# session bus so that nothing autolaunches one that outlives the run.
# Usage: . scripts/xsession.sh start   (exports DISPLAY etc.)
#        xsession_stop
xsession_free_display() {
    n=90
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    echo "$n"
}

xsession_wait_for() {
    # $1: command that succeeds once the thing is up
    i=0
    while ! sh -c "$1" >/dev/null 2>&1; do
        i=$((i + 1))
        [ $i -gt 100 ] && return 1
        sleep 0.1
    done
}

xsession_start() {
    XS_DISPLAY_NUM=$(xsession_free_display)
    Xvfb ":$XS_DISPLAY_NUM" -screen 0 1280x800x24 -noreset -nolisten tcp >/dev/null 2>&1 &
    XS_XVFB_PID=$!
    export DISPLAY=":$XS_DISPLAY_NUM"
    xsession_wait_for "xdpyinfo" || { echo "Xvfb did not start" >&2; return 1; }
    XS_DBUS_OUT=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null) || true
    if [ -n "$XS_DBUS_OUT" ]; then
        export DBUS_SESSION_BUS_ADDRESS=$(echo "$XS_DBUS_OUT" | sed -n 1p)
        XS_DBUS_PID=$(echo "$XS_DBUS_OUT" | sed -n 2p)
    else
        export DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent"
    fi
    openbox >/dev/null 2>&1 &
    XS_WM_PID=$!
    xsession_wait_for "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q window"
    # A compositing manager, so that translucent memos look translucent.
    xcompmgr >/dev/null 2>&1 &
    XS_COMP_PID=$!
    trayer --edge bottom --align right --widthtype pixel --width 120 --heighttype pixel --height 28 \
        --transparent false --tint 0x404040 --SetDockType true >/dev/null 2>&1 &
    XS_TRAY_PID=$!
    xsession_wait_for "xprop -root _NET_CLIENT_LIST | grep -q window" || true
    export XS_XVFB_PID XS_WM_PID XS_TRAY_PID XS_DBUS_PID XS_COMP_PID
}

xsession_stop() {
    for p in ${XS_TRAY_PID:-} ${XS_COMP_PID:-} ${XS_WM_PID:-} ${XS_DBUS_PID:-} ${XS_XVFB_PID:-}; do
        kill "$p" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}
