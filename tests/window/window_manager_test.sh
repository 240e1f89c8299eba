#!/usr/bin/env bash
# The app's real window under a window manager, driven with real pointer clicks and key presses:
# the window and its frame lie on the screen, the spinner turns while a slow sign-in waits, the
# sign-in reaches the service, the window is drawn again after minimise and restore, the growth
# chart scrolled sideways by the wheel and back shows what it showed before, and closing it from
# the title bar ends the app.
# Usage: window_manager_test.sh APP STANDIN [WINDOW_MANAGER]
# Exits 77 (skipped) when no X server can be started here.
set -uo pipefail
app=${1:?app}
standin=${2:?standin}
manager=${3:-openbox}
skip() { echo "SKIPPED: $*"; exit 77; }
for tool in Xvfb xdotool xwd xprop xwininfo curl "$manager"; do
  command -v "$tool" > /dev/null || skip "$tool is not installed (scripts/setup.sh installs it)"
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null; done
  wait 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL [$case_name]: $*"; failures=$((failures + 1)); }

# Starts an X server of the given size with the window manager on it; sets DISPLAY.
start_desktop() {
  local size=$1
  exec 3> "$work/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp > "$work/xvfb.log" 2>&1 &
  pids+=($!)
  exec 3>&-
  for _ in $(seq 1 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || skip "no X server could be started: $(tail -1 "$work/xvfb.log")"
  export DISPLAY=:$(head -1 "$work/display")
  "$manager" > "$work/manager.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 1 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  echo "the window manager $manager did not start"; cat "$work/manager.log"; exit 1
}

start_service() {
  local attempt pid
  for attempt in 1 2 3; do
    "$standin" --port 0 > "$work/standin.log" 2>&1 &
    pid=$!
    for _ in $(seq 1 200); do
      grep -q "^standin listening" "$work/standin.log" && break
      kill -0 "$pid" 2> /dev/null || break
      sleep 0.1
    done
    base=$(grep -o "http://[^ ]*" "$work/standin.log" | head -1)
    base=${base%/}
    if [ -n "$base" ]; then
      pids+=("$pid")
      return 0
    fi
    echo "the stand-in did not start (try $attempt); its output:"
    cat "$work/standin.log"
    kill "$pid" 2> /dev/null
  done
  exit 1
}

# A screenshot of the app's window, as the X server shows it.
shot() { xwd -id "$window" -silent > "$1"; }

# Clicks a point of the window given in points.
click_at() {
  xdotool mousemove --window "$window" "$(points_to_pixels "$1")" "$(points_to_pixels "$2")" click 1
}
# Turns the wheel over a point of the window given in points: button 6 left, 7 right.
wheel_at() {
  xdotool mousemove --window "$window" "$(points_to_pixels "$1")" "$(points_to_pixels "$2")" \
    click --repeat "$4" --delay 50 "$3"
}
points_to_pixels() { awk -v p="$1" -v w="$width" 'BEGIN { printf "%d", p * w / 375 + 0.5 }'; }

# Waits until two screenshots a moment apart agree (nothing moves any more).
wait_still() {
  for _ in $(seq 1 40); do
    shot "$work/still1.xwd"; sleep 0.3; shot "$work/still2.xwd"
    cmp -s "$work/still1.xwd" "$work/still2.xwd" && return 0
  done
  return 1
}

run_case() {
  case_name=$1
  local size=$2 expected_width=$3
  shift 3
  pids=()
  start_desktop "$size"
  start_service
  local screen_width=${size%x*} screen_height=${size#*x}
  # The sign-in answers after five seconds, so the spinner turns meanwhile.
  curl -s -X POST "$base/__control" -d '{"command":"login","mode":"delay","seconds":5}' > /dev/null
  "$app" --data-dir "$work/data-$case_name" --service "$base/" "$@" > "$work/app.log" 2>&1 &
  local app_pid=$!
  window=$(xdotool search --sync --name '^schoolfit$' 2> /dev/null | head -1)
  [ -n "$window" ] || { fail "no window appeared"; cat "$work/app.log"; return; }

  # (a) The window and its frame lie on the screen, at the size its scale gives.
  wait_still || fail "the login screen never came to rest"
  eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { print "x=" $4 } /Absolute upper-left Y/ { print "y=" $4 }
    /Width:/ { print "width=" $2 } /Height:/ { print "height=" $2 }')"
  read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo "[$case_name] window ${width}x${height} at $x,$y; frame left $left right $right top $top bottom $bottom"
  [ "$top" -gt 0 ] || fail "the window manager put no title bar on the window"
  [ "$width" -eq "$expected_width" ] || fail "window width $width, expected $expected_width"
  if [ $((x - left)) -lt 0 ] || [ $((y - top)) -lt 0 ] || [ $((x + width + right)) -gt "$screen_width" ] \
    || [ $((y + height + bottom)) -gt "$screen_height" ]; then
    fail "the window and its frame do not lie on the ${size} screen"
  fi

  # (d) After minimise and restore the window is drawn again as it was.
  shot "$work/before-minimise.xwd"
  xdotool windowminimize --sync "$window"
  sleep 0.3
  xdotool windowactivate --sync "$window" 2> /dev/null || xdotool windowmap --sync "$window"
  sleep 0.5
  shot "$work/after-restore.xwd"
  cmp -s "$work/before-minimise.xwd" "$work/after-restore.xwd" || fail "the window was not drawn again after restore"

  # (b) Sign in with the demo account by real clicks and keys; the spinner turns meanwhile.
  click_at 200 444
  sleep 0.3
  xdotool type --delay 20 14700002580
  xdotool key Tab
  xdotool type --delay 20 807193
  xdotool key Escape
  sleep 0.5
  [ -n "${WINDOW_TEST_SHOTS:-}" ] && shot "$WINDOW_TEST_SHOTS/$case_name-typed.xwd"
  click_at 187 591
  sleep 0.8
  shot "$work/spinner1.xwd"
  sleep 0.25
  shot "$work/spinner2.xwd"
  cmp -s "$work/spinner1.xwd" "$work/spinner2.xwd" && fail "the spinner stood still while the sign-in waited"
  [ -n "${WINDOW_TEST_SHOTS:-}" ] && cp "$work/spinner1.xwd" "$WINDOW_TEST_SHOTS/$case_name-spinner.xwd"

  # (c) The sign-in reached the service.
  sleep 0.5
  curl -s "$base/__requests" | grep -q '"command":"login"' || fail "no sign-in reached the service"

  # (e) The growth chart's plot scrolls sideways with its dates; each frame shows only what changed,
  # so scrolled back the window must show exactly what it showed before.
  wait_still || fail "the growth screen never came to rest"
  shot "$work/chart-before.xwd"
  wheel_at 200 520 7 3
  wait_still || fail "the scrolled chart never came to rest"
  shot "$work/chart-scrolled.xwd"
  wheel_at 200 520 6 3
  wait_still || fail "the chart scrolled back never came to rest"
  shot "$work/chart-back.xwd"
  cmp -s "$work/chart-before.xwd" "$work/chart-scrolled.xwd" && fail "the wheel did not scroll the chart"
  cmp -s "$work/chart-before.xwd" "$work/chart-back.xwd" || fail "the chart scrolled back shows other pixels"

  # Closing from the title bar (the frame's right-most button) ends the app cleanly.
  click_pixels=$((x + width + right - 10))
  xdotool mousemove "$click_pixels" $((y - top / 2)) click 1
  for _ in $(seq 1 50); do kill -0 "$app_pid" 2> /dev/null || break; sleep 0.1; done
  if kill -0 "$app_pid" 2> /dev/null; then
    fail "closing from the title bar did not end the app"
    kill "$app_pid"
  else
    wait "$app_pid" || { fail "the app ended with status $? after closing from the title bar"; tail -40 "$work/app.log"; }
  fi
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null; done
  wait 2> /dev/null
}

# 375 points at the default scale: 1.1 on 1366 x 768 and 1.55 on 1920 x 1080 under a title bar.
run_case default-1366x768 1366x768 413
run_case scale1-1366x768 1366x768 375 --scale 1
run_case default-1920x1080 1920x1080 582
if [ "$failures" -gt 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "window manager $manager: every check passed"
