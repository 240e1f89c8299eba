#!/usr/bin/env bash
# Sets up, builds, starts the stand-in data service and runs the app against it.
# Extra arguments go to the app (for example --headless --script FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j "$(nproc)" --target standin schoolfit

port=${SCHOOLFIT_PORT:-3000}
build/standin/standin --port "$port" &
service=$!
trap 'kill $service 2>/dev/null || true' EXIT
# Wait until the service answers before the app sends its first request.
for _ in $(seq 1 50); do
  curl -s -o /dev/null "http://127.0.0.1:$port/__requests" && break
  sleep 0.1
done
build/app/schoolfit --service "http://127.0.0.1:$port/" "$@"
