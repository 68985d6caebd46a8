#!/bin/sh
# Sets everything up and runs the whole test suite in a private X desktop. Arguments go to
# ctest, e.g. ./test.sh --repeat until-fail:3 or ./test.sh -R tst_alarm.
#
# With PINARO_CI=1 (the CI run) it also runs the suite a second time in a tree built with
# AddressSanitizer and UndefinedBehaviorSanitizer (build-san), builds the Debian package,
# installs it on this machine and starts the installed program once, and gives each loader
# fuzzer a short run. PINARO_SANITIZE_SUITE=1 or 0 asks for the sanitizer run or leaves it
# out outside or inside CI.
set -eu
cd "$(dirname "$0")"
export PINARO_SANITIZE_SUITE="${PINARO_SANITIZE_SUITE:-${PINARO_CI:+1}}"
# The layout check runs in CI; PINARO_FORMAT_CHECK=0 leaves it out.
PINARO_FORMAT_CHECK="${PINARO_FORMAT_CHECK:-1}"
scripts/setup.sh --tests
. scripts/xsession.sh
xsession_start
trap xsession_stop EXIT INT TERM
export LANG=C.UTF-8
status=0
# No library includes a header of a library above it.
python3 scripts/check-includes.py || status=$?
if [ -n "${PINARO_CI:-}" ] && [ "$PINARO_FORMAT_CHECK" = 1 ]; then
    scripts/check-format.sh || status=$?
fi
suite_start=$(date +%s)
(cd "${PINARO_BUILD_DIR:-build}" && ctest --output-on-failure -j2 "$@") || status=$?
echo "test.sh: suite took $(($(date +%s) - suite_start)) s"

if [ "${PINARO_SANITIZE_SUITE:-}" = 1 ]; then
    san_dir=$(realpath "${PINARO_SAN_BUILD_DIR:-build-san}")
    san_logs="$san_dir/sanitizer-logs"
    rm -rf "$san_logs"
    mkdir -p "$san_logs"
    # AddressSanitizer's reports go to files, one per process and named after its program: a
    # report from the program a test starts counts even when the test does not look at its
    # exit status. Qt and glib have no frame pointers, so allocation stacks are unwound the
    # slow way (a dozen frames): the leak suppressions need the library frames to match.
    # UndefinedBehaviorSanitizer ignores log_path beside AddressSanitizer and writes to stderr;
    # its reports are found in the suite's output.
    supp="$(pwd)/scripts/sanitizers"
    export ASAN_OPTIONS="log_path=$san_logs/asan:log_exe_name=1:detect_leaks=1:fast_unwind_on_malloc=0:malloc_context_size=12"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp"
    export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
    san_out="$san_dir/sanitizer-suite.log"
    rm -f "$san_dir/.suite-failed"
    suite_start=$(date +%s)
    # The kill -9 soak allows 3.5 s of lost typing, a bound for the normal build; under the
    # sanitizers the program saves later, so the soak runs here on its own with more room.
    # Its memory checks are what this run is for.
    { (cd "$san_dir" && ctest --output-on-failure -j2 -LE soak "$@") ||
        touch "$san_dir/.suite-failed"; } 2>&1 | tee "$san_out"
    if [ $# -eq 0 ]; then
        echo "test.sh: the kill -9 soak under the sanitizers, lost typing allowed up to 6 s"
        # The pipeline runs in a subshell: the soak's exit status comes back through a file.
        echo 0 >"$san_dir/.soak-status"
        { bench/memo/soak_kill.sh --short --limit 6 --binary "$san_dir/pinaro" \
            --checker "$san_dir/tests/memo/input/memo_soak_check" ||
            echo $? >"$san_dir/.soak-status"; } 2>&1 | tee -a "$san_out"
        case $(cat "$san_dir/.soak-status") in
            0) ;;
            77) echo "test.sh: the soak was skipped (see above)" ;;
            *) touch "$san_dir/.suite-failed" ;;
        esac
    fi
    [ ! -e "$san_dir/.suite-failed" ] || status=1
    echo "test.sh: sanitizer suite took $(($(date +%s) - suite_start)) s"
    if grep -q 'runtime error: ' "$san_out"; then
        status=1
        echo "test.sh: UndefinedBehaviorSanitizer reports in $san_out:" >&2
        grep -A12 'runtime error: ' "$san_out" >&2
    fi
    unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
    reports=$(find "$san_logs" -type f | sort)
    if [ -n "$reports" ]; then
        status=1
        for r in $reports; do
            echo "== sanitizer report ${r#"$san_logs"/}"
            cat "$r"
        done
        echo "test.sh: $(echo "$reports" | wc -l) sanitizer report(s), kept in $san_logs" >&2
    fi
fi

if [ -n "${PINARO_CI:-}" ]; then
    scripts/package-test.sh || status=$?
    scripts/fuzz.sh --seconds 60 || status=$?
fi
exit $status
