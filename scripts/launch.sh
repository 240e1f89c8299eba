#!/usr/bin/env bash
# Starts the built stand-in data service on SCHOOLFIT_PORT (3000 by default) and runs the
# built app against it in the caller's folder; stops the service when the app ends.
# Usage: launch.sh BUILD_DIR [app arguments...]
set -euo pipefail
build=${1:?usage: launch.sh BUILD_DIR [app arguments...]}
shift
port=${SCHOOLFIT_PORT:-3000}

started=$(mktemp)
"$build/standin/standin" --port "$port" > "$started" &
service=$!
trap 'kill "$service" 2>/dev/null || true; rm -f "$started"' EXIT

# The service says so once it listens. Polling the port instead would also answer when
# another program holds it, and the app would talk to that program.
for _ in $(seq 1 100); do
  grep -q '^standin listening' "$started" && break
  if ! kill -0 "$service" 2>/dev/null; then
    echo "The stand-in service could not listen on port $port." \
      "Set SCHOOLFIT_PORT to pick another port, for example: SCHOOLFIT_PORT=3001 bash scripts/run.sh" >&2
    exit 1
  fi
  sleep 0.1
done
if ! grep -q '^standin listening' "$started"; then
  echo "The stand-in service did not start on port $port within 10 seconds." >&2
  exit 1
fi

"$build/app/schoolfit" --service "http://127.0.0.1:$port/" "$@"
