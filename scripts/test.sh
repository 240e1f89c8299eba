#!/usr/bin/env bash
# Sets up, builds and runs every test: once plainly, once under ASan, UBSan and LeakSanitizer;
# then the threaded tests under ThreadSanitizer; then the format, clang-tidy and commit-subject
# gates (scripts/lint.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

# Builds the targets given in $targets (all when empty) and runs every test the build defines.
build_and_test() {
  local dir=$1; shift
  # One chain, so that a failed step ends it also where the caller looks at the status.
  # shellcheck disable=SC2086
  cmake -S . -B "$dir" -G Ninja "$@" > /dev/null \
    && cmake --build "$dir" -j "$jobs" ${targets:+--target $targets} \
    && (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 180)
}

build_and_test build -DCMAKE_BUILD_TYPE=RelWithDebInfo
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS=suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build_and_test build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSCHOOLFIT_SANITIZE=ON -DSCHOOLFIT_BENCH=OFF

# The app and the stand-in run as child processes of the tests, and a child's exit code is not
# always looked at: every process writes its reports to a file, and any file fails the run.
tsan_logs=$(pwd)/build-tsan/tsan-reports
rm -rf "$tsan_logs" && mkdir -p "$tsan_logs"
tsan_status=0
targets=schoolfit_tests \
  TSAN_OPTIONS="suppressions=$(pwd)/tests/tsan.supp:print_suppressions=0:second_deadlock_stack=1:log_path=$tsan_logs/report" \
  build_and_test build-tsan -DCMAKE_BUILD_TYPE=Debug -DSCHOOLFIT_TSAN=ON -DSCHOOLFIT_BENCH=OFF || tsan_status=$?
if [ -n "$(ls -A "$tsan_logs")" ]; then
  cat "$tsan_logs"/*
  echo "ThreadSanitizer reported the races above"
  tsan_status=1
fi
[ "$tsan_status" -eq 0 ]

bash scripts/lint.sh build
