#!/usr/bin/env bash
# Runs a command with DISPLAY naming an X server of its own (1024 x 768, no window manager).
# Exits 77 (skipped) when no X server can be started here.
set -uo pipefail
command -v Xvfb > /dev/null || { echo "SKIPPED: Xvfb is not installed (scripts/setup.sh installs it)"; exit 77; }
work=$(mktemp -d)
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
server=$!
exec 3>&-
trap 'kill "$server" 2> /dev/null; wait 2> /dev/null; rm -rf "$work"' EXIT
for _ in $(seq 1 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "SKIPPED: no X server could be started: $(tail -1 "$work/xvfb.log")"; exit 77; }
DISPLAY=:$(head -1 "$work/display") "$@"
