#!/bin/sh
# Builds the libFuzzer targets (clang, ASan + UBSan) in their own build tree and runs each one
# after the other, starting from the seeds in fuzz/corpus/<target without fuzz_>.
#
#   scripts/fuzz.sh [--seconds N] [--target NAME] [--build-dir DIR] [--no-build] [--keep-going]
#
# --seconds    time per target (default 60, the CI run); the long runs use 600 or more
# --target     fuzz_memolist or fuzz_memocontent (default: both)
# --build-dir  default build-fuzz in the source tree
# --keep-going fuzz in a child process that is restarted after each finding (libFuzzer's fork
#              mode), so that one known fault does not end a long run; slower per input
#
# Inputs found along the way go to <build-dir>/corpus/<target> (kept between runs, never into
# the committed seeds); crashing inputs to <build-dir>/findings/<target>/. Prints executions,
# coverage (libFuzzer's cov and ft) and findings per target; exits non-zero when any target
# found a crash, a leak, a time-out or a broken invariant.
set -eu
cd "$(dirname "$0")/.."
src=$(pwd)

seconds=60
targets="fuzz_memolist fuzz_memocontent"
build="$src/build-fuzz"
do_build=1
keep_going=0
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --target) targets=$2; shift 2 ;;
    --build-dir) build=$(realpath -m "$2"); shift 2 ;;
    --no-build) do_build=0; shift ;;
    --keep-going) keep_going=1; shift ;;
    -h|--help) sed -n '2,18p' "$0"; exit 0 ;;
    *) echo "fuzz.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done

if [ "$do_build" = 1 ]; then
  if command -v ccache >/dev/null 2>&1; then
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
    export CCACHE_NOHASHDIR=1 CCACHE_BASEDIR="$src"
  fi
  # Debug keeps Qt's inline assertions (bounds of at(), operator[]) on in our code; the fuzz
  # flags add -O1 for speed.
  mkdir -p "$build"
  CC=clang CXX=clang++ cmake -S "$src" -B "$build" -G Ninja -DPINARO_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=Debug >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log"; exit 1; }
  # shellcheck disable=SC2086
  cmake --build "$build" -j2 --target $targets
fi

# Stop at the first fault; LeakSanitizer stays on. Qt is not instrumented: its faults show
# only when they crash.
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$src/fuzz/lsan.supp:print_suppressions=0}"
export QT_QPA_PLATFORM=offscreen

status=0
summary=""
for target in $targets; do
  work="$build/corpus/$target"
  findings="$build/findings/$target"
  log="$build/$target.log"
  mkdir -p "$work" "$findings"
  before=$(find "$findings" -type f | wc -l)
  case "$target" in
    # Qt's caches grow during an input, which would make libFuzzer scan for leaks after every
    # one (three quarters of the time); leaks are still checked when the run ends.
    fuzz_memolist) limits="-max_len=8192 -dict=$src/fuzz/memolist.dict -detect_leaks=0" ;;
    *) limits="-max_len=16384" ;;
  esac
  if [ "$keep_going" = 1 ]; then
    limits="$limits -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1"
  fi
  echo "== $target: $seconds s (log: $log)"
  # shellcheck disable=SC2086
  if "$build/fuzz/$target" "$work" "$src/fuzz/corpus/${target#fuzz_}" $limits \
      -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="$findings/" >"$log" 2>&1; then
    result=ok
  else
    result=FAILED
    status=1
  fi
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  last=$(grep -E '^#[0-9]+' "$log" | tail -n 1)
  # Fork mode reports "#<executions>: cov: ... corp: <inputs> ..." and no final stats.
  [ -n "$execs" ] || execs=$(echo "$last" | sed -n 's/^#\([0-9]*\):.*/\1/p')
  cov=$(echo "$last" | sed -n 's/.* cov: \([0-9]*\).*/\1/p')
  ft=$(echo "$last" | sed -n 's/.* ft: \([0-9]*\).*/\1/p')
  corp=$(echo "$last" | sed -n 's/.* corp: \([^ ]*\).*/\1/p')
  found=$(($(find "$findings" -type f | wc -l) - before))
  [ "$found" = 0 ] || { result=FAILED; status=1; }
  line="$target: $result, ${execs:-?} executions, cov ${cov:-?}, ft ${ft:-?}, corpus ${corp:-?}, new findings $found"
  echo "$line"
  if [ "$result" = FAILED ]; then
    grep -E 'ERROR: |SUMMARY: |invariant broken|qFatal|Test unit written|runtime error' "$log" |
      sort | uniq -c | sort -rn | head -n 12
  fi
  summary="$summary$line
"
done
echo "== summary"
printf '%s' "$summary"
exit $status
