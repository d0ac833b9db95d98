#!/usr/bin/env bash
# Runs a test program on a desktop of its own: a private X server (Xvfb, one 1280x1024 screen) managed by
# openbox with its stock configuration, the program on Qt's xcb platform. Exits with 77, which CTest
# counts as skipped, only when no X server can be started here; every other failure is the test's.
set -uo pipefail

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
stop() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait
  rm -rf "$work"
}
trap stop EXIT

if ! command -v Xvfb >/dev/null; then
  echo "skipped: Xvfb is not installed"
  exit 77
fi
# The server picks a free display number and writes it to fd 3 once it accepts connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.05
done
if [ ! -s "$work/display" ]; then
  echo "skipped: Xvfb did not start"
  cat "$work/xvfb.log"
  exit 77
fi
export DISPLAY=":$(tr -d '\n' <"$work/display")"

# Neither the developer's own openbox configuration nor its cache is read: the folders are empty.
mkdir -p "$work/config" "$work/cache"
XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
  openbox --startup "touch $work/managing" >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 200); do
  [ -e "$work/managing" ] && break
  kill -0 "$wm_pid" 2>/dev/null || break
  sleep 0.05
done
if [ ! -e "$work/managing" ]; then
  echo "openbox did not start managing display $DISPLAY"
  cat "$work/openbox.log"
  exit 1
fi

QT_QPA_PLATFORM=xcb "$@"
