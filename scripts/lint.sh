#!/usr/bin/env bash
# Fails on unformatted code, on clang-tidy findings of the checks in .clang-tidy, and on commit
# subjects over 72 characters. Takes the build folder that holds compile_commands.json.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
sources='^(platform|network|CommonProject|widgets|app|accounts|training|growth|standin|tests|bench)/'

echo "lint: format"
git ls-files '*.cpp' '*.h' | grep -E "$sources" | xargs clang-format --dry-run -Werror

echo "lint: commit subjects"
# Subjects are checked from the commit that introduced this gate on.
export LC_ALL=C.UTF-8
long=0
if since=$(git log --format=%H --diff-filter=A -- scripts/lint.sh 2>/dev/null | tail -1) && [ -n "$since" ]; then
  while IFS= read -r subject; do
    if [ "${#subject}" -gt 72 ]; then
      echo "subject over 72 characters: $subject"
      long=1
    fi
  done < <(git log --no-merges --format=%s "$since^..HEAD" 2>/dev/null || true)
fi
[ "$long" -eq 0 ]

echo "lint: clang-tidy"
run-clang-tidy -p "$build" -j "$(nproc)" -quiet "$(pwd)/$(echo "$sources" | sed 's/^\^//')" > "$build/clang-tidy.log" 2>&1 || {
  grep -E "(warning|error):" "$build/clang-tidy.log" | sort -u | head -100
  echo "clang-tidy found problems (whole log: $build/clang-tidy.log)"
  exit 1
}
echo "lint: clean"
