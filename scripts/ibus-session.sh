#!/bin/sh
# A private ibus input method with the Hangul engine for the test desktop, so that tests can
# type Korean the way users do: Latin keys that the engine composes into syllables.
#
# Sourced:   . scripts/ibus-session.sh; ibus_start   (needs DISPLAY and a private session bus;
#            exports IBUS_ADDRESS, IBUS_ADDRESS_FILE, IBUS_SESSION_DIR, QT_IM_MODULE=ibus)
#            ibus_stop
# Run:       scripts/ibus-session.sh start   prints those variables as NAME=value lines
#            scripts/ibus-session.sh stop DIR
#
# Qt's ibus plugin finds the daemon only through an address file: IBUS_ADDRESS_FILE names it.
#
# The daemon runs detached (-d): without it, it ends as soon as the shell that started it
# does. Its settings live in a keyfile inside IBUS_SESSION_DIR, since dconf's writer cannot
# start on a private bus and would drop them.

ibus_start() {
    if ! command -v ibus-daemon >/dev/null 2>&1 || [ ! -x /usr/libexec/ibus-engine-hangul ]; then
        echo "ibus_start: ibus or ibus-hangul is not installed" >&2
        return 1
    fi
    if [ -z "${DISPLAY:-}" ]; then
        echo "ibus_start: no DISPLAY" >&2
        return 1
    fi
    IBUS_SESSION_DIR=$(mktemp -d "${TMPDIR:-/tmp}/pinaro-ibus.XXXXXX") || return 1
    mkdir -p "$IBUS_SESSION_DIR/config"
    export IBUS_SESSION_DIR
    # The engine reads its starting mode when an input context is created: Hangul, so that
    # Latin keys compose at once without a toggle key.
    XDG_CONFIG_HOME="$IBUS_SESSION_DIR/config" GSETTINGS_BACKEND=keyfile \
        gsettings set org.freedesktop.ibus.engine.hangul initial-input-mode hangul || {
        echo "ibus_start: cannot store the Hangul engine's settings" >&2
        ibus_stop
        return 1
    }
    # --config=disable would make "ibus engine" time out.
    XDG_CONFIG_HOME="$IBUS_SESSION_DIR/config" GSETTINGS_BACKEND=keyfile \
        ibus-daemon -d --panel=disable --emoji-extension=disable \
        >"$IBUS_SESSION_DIR/daemon.log" 2>&1 || {
        echo "ibus_start: ibus-daemon did not start" >&2
        ibus_stop
        return 1
    }
    i=0
    IBUS_ADDRESS=""
    while [ $i -lt 100 ]; do
        IBUS_ADDRESS=$(env -u IBUS_ADDRESS XDG_CONFIG_HOME="$IBUS_SESSION_DIR/config" \
            ibus address 2>/dev/null)
        [ -n "$IBUS_ADDRESS" ] && [ "$IBUS_ADDRESS" != "(null)" ] && break
        IBUS_ADDRESS=""
        i=$((i + 1))
        sleep 0.1
    done
    if [ -z "$IBUS_ADDRESS" ]; then
        echo "ibus_start: the daemon published no address" >&2
        ibus_stop
        return 1
    fi
    IBUS_ADDRESS_FILE=$(ls "$IBUS_SESSION_DIR"/config/ibus/bus/* 2>/dev/null | head -n 1)
    if [ -z "$IBUS_ADDRESS_FILE" ]; then
        echo "ibus_start: the daemon wrote no address file" >&2
        ibus_stop
        return 1
    fi
    export IBUS_ADDRESS IBUS_ADDRESS_FILE
    i=0
    while ! XDG_CONFIG_HOME="$IBUS_SESSION_DIR/config" GSETTINGS_BACKEND=keyfile \
        ibus engine hangul >/dev/null 2>&1; do
        i=$((i + 1))
        if [ $i -gt 20 ]; then
            echo "ibus_start: the Hangul engine cannot be selected" >&2
            ibus_stop
            return 1
        fi
        sleep 0.25
    done
    if [ "$(ibus engine 2>/dev/null)" != "hangul" ]; then
        echo "ibus_start: the Hangul engine is not the active engine" >&2
        ibus_stop
        return 1
    fi
    export QT_IM_MODULE=ibus
    return 0
}

# The engine's Hangul/Latin mode outlives the program that switched it; selecting the engine
# afresh starts it in Hangul mode again (after a kill between two Shift+Space, for example).
ibus_reset_hangul() {
    ibus engine xkb:us::eng >/dev/null 2>&1
    ibus engine hangul >/dev/null 2>&1
}

ibus_daemon_pid() {
    # $1: session folder; the daemon writes its pid into its address file.
    sed -n 's/^IBUS_DAEMON_PID=//p' "$1"/config/ibus/bus/* 2>/dev/null | head -n 1
}

ibus_stop() {
    dir="${1:-${IBUS_SESSION_DIR:-}}"
    [ -n "$dir" ] && [ -d "$dir" ] || return 0
    pid=$(ibus_daemon_pid "$dir")
    env -u IBUS_ADDRESS XDG_CONFIG_HOME="$dir/config" ibus exit >/dev/null 2>&1 || true
    if [ -n "$pid" ]; then
        i=0
        while kill -0 "$pid" 2>/dev/null && [ $i -lt 30 ]; do
            i=$((i + 1))
            sleep 0.1
        done
        kill "$pid" 2>/dev/null || true
    fi
    rm -rf "$dir"
    if [ "$dir" = "${IBUS_SESSION_DIR:-}" ]; then
        unset IBUS_SESSION_DIR IBUS_ADDRESS IBUS_ADDRESS_FILE
    fi
    return 0
}

case "${0##*/}" in
ibus-session.sh)
    case "${1:-}" in
    start)
        ibus_start || exit 1
        echo "IBUS_ADDRESS=$IBUS_ADDRESS"
        echo "IBUS_ADDRESS_FILE=$IBUS_ADDRESS_FILE"
        echo "IBUS_SESSION_DIR=$IBUS_SESSION_DIR"
        ;;
    stop)
        ibus_stop "${2:-}"
        ;;
    *)
        echo "usage: $0 start | stop DIR" >&2
        exit 2
        ;;
    esac
    ;;
esac
