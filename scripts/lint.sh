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
# clang cannot read GCC's precompiled headers: clang-tidy gets the build's commands without them.
tidy_db=$(mktemp -d)
trap 'rm -rf "$tidy_db"' EXIT
python3 - "$build/compile_commands.json" "$tidy_db/compile_commands.json" <<'PY'
import json, re, sys
commands = json.load(open(sys.argv[1]))
for entry in commands:
    entry["command"] = re.sub(r" -Winvalid-pch| -include \S*cmake_pch\.hxx", "", entry["command"])
json.dump(commands, open(sys.argv[2], "w"))
PY
run-clang-tidy -p "$tidy_db" -j "$(nproc)" -quiet "$(pwd)/$(echo "$sources" | sed 's/^\^//')" > "$build/clang-tidy.log" 2>&1 || {
  grep -E "(warning|error):" "$build/clang-tidy.log" | sort -u | head -100
  echo "clang-tidy found problems (whole log: $build/clang-tidy.log)"
  exit 1
}
echo "lint: clean"
