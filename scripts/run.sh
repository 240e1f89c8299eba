#!/usr/bin/env bash
# Sets up, builds, starts the stand-in data service and runs the app against it.
# Extra arguments go to the app (for example --headless --script FILE); the app runs in the
# caller's folder, so relative paths mean what the caller meant.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$root/build" -j "$(nproc)" --target standin schoolfit
bash "$root/scripts/launch.sh" "$root/build" "$@"
