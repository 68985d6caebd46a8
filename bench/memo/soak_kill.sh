#!/bin/sh
# Kill -9 soak: the real program runs in the test desktop while a memo is typed into without
# pause (Latin keys, and Hangul composed by the ibus Hangul engine), and is killed with SIGKILL
# at random moments, then started again. After every kill the list must parse, every content
# file must load, every earlier version kept must be whole (each round's first save keeps one),
# and the memo must hold everything typed more than LIMIT seconds before the kill. Prints the figures; exits 1 if any kill lost or damaged data, 77 if ibus cannot run.
#
# Usage: bench/memo/soak_kill.sh [--short] [--kills N] [--minutes M] [--limit S]
#                                [--binary PATH] [--checker PATH] [--keep]
#   --short      20 kills (what CI runs)          default: 200 kills
#   --minutes M  as many kills as fit in M minutes (the long form: --minutes 10)
#   --limit S    allowed age of lost text in seconds, default 3.5 (the memo saves 3 s after
#                a change; the rest is for keys in flight and a write the kill cut short)
#   --binary, --checker  default to build/pinaro and build/tests/memo/input/memo_soak_check
#                (PINARO_BUILD_DIR names another build folder)
#   --keep       keep the work folder (it is always kept when something failed)
# Uses the desktop in DISPLAY, or starts a private one (scripts/xsession.sh).
set -u
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD="${PINARO_BUILD_DIR:-$ROOT/build}"
BINARY="$BUILD/pinaro"
CHECKER="$BUILD/tests/memo/input/memo_soak_check"
KILLS=200
MINUTES=""
LIMIT=3.5
KEEP=0
MAX_DELAY=8.0 # kills up to 8 s after the start: during start-up, before and after saves

while [ $# -gt 0 ]; do
    case "$1" in
    --short) KILLS=20 ;;
    --kills) KILLS=$2; shift ;;
    --minutes) MINUTES=$2; shift ;;
    --limit) LIMIT=$2; shift ;;
    --binary) BINARY=$2; shift ;;
    --checker) CHECKER=$2; shift ;;
    --keep) KEEP=1 ;;
    *) sed -n '2,/^set -u/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 2 ;;
    esac
    shift
done
for f in "$BINARY" "$CHECKER"; do
    [ -x "$f" ] || { echo "soak: $f is not built" >&2; exit 2; }
done
for tool in xdotool awk; do
    command -v $tool >/dev/null 2>&1 || { echo "soak: $tool is missing" >&2; exit 2; }
done

. "$ROOT/scripts/xsession.sh"
. "$ROOT/scripts/ibus-session.sh"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/pinaro-soak.XXXXXX")
DATA="$WORK/data"
MEMO=100000000001.dat
OWN_X=0
PROGRAM_PID=""
TYPER_PID=""
FAILURES=0

now() { date +%s.%N; }

cleanup() {
    [ -n "$TYPER_PID" ] && { touch "$WORK/stop"; wait "$TYPER_PID" 2>/dev/null; }
    [ -n "$PROGRAM_PID" ] && { kill -9 "$PROGRAM_PID" 2>/dev/null; wait "$PROGRAM_PID" 2>/dev/null; }
    ibus_stop
    [ $OWN_X -eq 1 ] && xsession_stop
    if [ $KEEP -eq 0 ] && [ $FAILURES -eq 0 ]; then
        rm -rf "$WORK"
    else
        echo "soak: work folder kept: $WORK"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ -z "${DISPLAY:-}" ]; then
    xsession_start || exit 2
    OWN_X=1
fi
if ! ibus_start; then
    echo "soak: SKIP: no ibus input method with the Hangul engine here" >&2
    exit 77
fi

# One memo, large enough for minutes of typing, with its title bar on top.
mkdir -p "$DATA"
cat >"$DATA/nqmemo.xml" <<'EOF'
<MemoList><Memo CreateDateTime="100000000001" Caption="소크 시험" Visible="true"><FormInfo Left="60" Top="60" Width="640" Height="480" TitleBarOnTop="true"/></Memo></MemoList>
EOF
: >"$WORK/base.txt"

# Types chunks into the memo of process $1 until $WORK/stop exists, logging each chunk's
# expected text before its keys and the time after them.
typer() {
    pid=$1
    log="$WORK/typed.log"
    win=""
    while [ -z "$win" ] && [ ! -e "$WORK/stop" ]; do
        for w in $(timeout 2 xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
            WIDTH=0
            eval "$(timeout 2 xdotool getwindowgeometry --shell "$w" 2>/dev/null)"
            [ "$WIDTH" = 640 ] && win=$w
        done
        [ -z "$win" ] && sleep 0.05
    done
    [ -z "$win" ] && return 0
    echo "W $(now)" >>"$log"
    timeout 3 xdotool windowactivate --sync "$win" >/dev/null 2>&1
    eval "$(timeout 2 xdotool getwindowgeometry --shell "$win" 2>/dev/null)"
    [ -e "$WORK/stop" ] && return 0
    # Into the text, then to its end, where the last round stopped; each round types a
    # paragraph of its own, as one long line would slow every key down.
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1 key ctrl+End
    sleep 0.2
    xdotool key Return
    echo "P $(now)" >>"$log"
    n=$(cat "$WORK/chunks")
    # Every other round, at random, goes through the input method alone: its text reaches the
    # memo as input method events only, never as a key press the editor could see.
    im_only=$(($(od -An -N1 -tu1 /dev/urandom) % 2))
    [ $im_only -eq 1 ] && echo "I" >>"$log"
    while [ ! -e "$WORK/stop" ]; do
        n=$((n + 1))
        case $((n % 8)) in
        0) keys=gksrmf text=한글 ;;
        1) keys=apah text=메모 ;;
        3) keys=dkssudgktpdy text=안녕하세요 ;;
        4) keys=wjwkd text=저장 ;;
        6) keys=rlfhr text=기록 ;;
        2) keys="" text=Soak ;;
        5) keys="" text=kill ;;
        *) keys="" text=Word ;;
        esac
        if [ $im_only -eq 1 ]; then
            # Words run on without a space: the engine commits each syllable as the next one
            # starts, and even a Shift would be a key press the editor sees. The last
            # syllable stays in composition, typed but not yet in the memo.
            [ -z "$keys" ] && keys=tkfkd text=사랑
            echo "S $(now) $text" >>"$log"
            xdotool type --delay 20 "$keys"
        elif [ -n "$keys" ]; then
            # Digits and the space pass through the engine as key presses; the space also
            # commits the last syllable.
            echo "S $(now) $text$n " >>"$log"
            xdotool type --delay 20 "$keys$n "
        else
            # Latin letters: Shift+Space switches the engine to them and back.
            # (xdotool takes every word after "type" as text: three calls.)
            echo "S $(now) $text$n " >>"$log"
            xdotool key shift+space
            xdotool type --delay 20 "$text$n "
            xdotool key shift+space
        fi
        echo "E $(now)" >>"$log"
    done
    echo "$n" >"$WORK/chunks"
}

# One kill in eight comes within the first second, while the program starts and loads.
random_delay() {
    seed=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')
    awk -v s="$seed" -v max="$MAX_DELAY" 'BEGIN {
        srand(s)
        if (rand() < 0.125) printf "%.3f", 0.02 + rand() * 0.98
        else printf "%.3f", 0.1 + rand() * (max - 0.1)
    }'
}

echo 0 >"$WORK/chunks"
if [ -n "$MINUTES" ]; then span="$MINUTES minutes"; else span="$KILLS kills"; fi
echo "soak: killing $BINARY with SIGKILL at random moments ($span, limit ${LIMIT} s)"
START=$(date +%s)
kills=0
restart_failures=0
worst=0
sum=0
lost_rounds=0
typed_rounds=0
im_rounds=0
swapped_rounds=0
jamo_rounds=0
while :; do
    if [ -n "$MINUTES" ]; then
        [ $(($(date +%s) - START)) -ge $((MINUTES * 60)) ] && break
    else
        [ $kills -ge "$KILLS" ] && break
    fi
    : >"$WORK/typed.log"
    rm -f "$WORK/stop"
    ibus_reset_hangul
    # Text older than the versions' interval: the first save of the round keeps a version, so
    # kills also fall while one is written. The trash and the versions stay in the work folder.
    [ -f "$DATA/$MEMO" ] && touch -d '10 minutes ago' "$DATA/$MEMO"
    XDG_DATA_HOME="$WORK/xdg-data" XDG_STATE_HOME="$WORK/state" PINARO_DATA_DIR="$DATA" \
        "$BINARY" >>"$WORK/program.log" 2>&1 &
    PROGRAM_PID=$!
    typer "$PROGRAM_PID" &
    TYPER_PID=$!
    sleep "$(random_delay)"
    kill_time=$(now)
    if ! kill -9 "$PROGRAM_PID" 2>/dev/null; then
        wait "$PROGRAM_PID"
        echo "soak: kill $((kills + 1)): the program had ended by itself (status $?)"
        restart_failures=$((restart_failures + 1))
    fi
    wait "$PROGRAM_PID" 2>/dev/null
    PROGRAM_PID=""
    touch "$WORK/stop"
    wait "$TYPER_PID"
    TYPER_PID=""
    kills=$((kills + 1))
    if grep -q '^W' "$WORK/typed.log"; then
        typed_rounds=$((typed_rounds + 1))
    fi
    grep -q '^I' "$WORK/typed.log" && im_rounds=$((im_rounds + 1))
    result=$(QT_QPA_PLATFORM=offscreen "$CHECKER" --data "$DATA" --memo "$MEMO" --base "$WORK/base.txt" \
        --typed "$WORK/typed.log" --kill "$kill_time" --limit "$LIMIT" \
        --versions "$WORK/state/Pinaro/versions" 2>>"$WORK/checker.log")
    status=$?
    loss=$(echo "$result" | sed -n 's/.*loss=\([0-9.]*\).*/\1/p')
    if [ -n "$loss" ]; then
        worst=$(awk -v a="$worst" -v b="$loss" 'BEGIN { print (b > a) ? b : a }')
        sum=$(awk -v a="$sum" -v b="$loss" 'BEGIN { print a + b }')
        [ "$(awk -v b="$loss" 'BEGIN { print (b > 0) }')" = 1 ] && lost_rounds=$((lost_rounds + 1))
    fi
    case "$result" in *order=swapped*) swapped_rounds=$((swapped_rounds + 1)) ;; esac
    case "$result" in *jamo=0*) ;; *jamo=*) jamo_rounds=$((jamo_rounds + 1)) ;; esac
    if [ $status -ne 0 ]; then
        FAILURES=$((FAILURES + 1))
        mkdir -p "$WORK/failed-$kills"
        cp -a "$DATA" "$WORK/typed.log" "$WORK/failed-$kills/"
        echo "K $kill_time" >>"$WORK/failed-$kills/typed.log"
        echo "soak: kill $kills: ${result:-checker failed (status $status)}"
    fi
    [ $((kills % 10)) -eq 0 ] && echo "soak: $kills kills, worst loss ${worst} s, failures $FAILURES"
done

stray=$(find "$DATA" -type f ! -name nqmemo.xml ! -name '*.dat' | wc -l)
echo "kills: $kills"
echo "rounds typed into: $typed_rounds ($im_rounds through the input method alone)"
echo "rounds that lost recent typing: $lost_rounds"
echo "worst loss: ${worst} s (limit ${LIMIT} s)"
echo "mean loss: $(awk -v a="$sum" -v n="$kills" 'BEGIN { printf "%.3f", (n ? a / n : 0) }') s"
echo "chunks typed: $(cat "$WORK/chunks")"
echo "memo text on disk: $(wc -m <"$WORK/base.txt") characters"
echo "left-over temporary files: $stray"
echo "versions kept (all whole): $(find "$WORK/state" -name '*.dat' 2>/dev/null | wc -l)"
echo "rounds whose keys arrived out of order (input path, not a failure): $swapped_rounds"
echo "rounds with a stray jamo from the engine (input path, not a failure): $jamo_rounds"
echo "program ended by itself: $restart_failures"
echo "failures: $FAILURES"
[ $FAILURES -eq 0 ] && [ $restart_failures -eq 0 ]
