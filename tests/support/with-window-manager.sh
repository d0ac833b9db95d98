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

# Waits up to 10 s until the file exists and is not empty, or until the process has ended.
wait_for_file() {
  local file=$1 pid=$2
  for _ in $(seq 200); do
    [ -s "$file" ] && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

if ! command -v Xvfb >/dev/null; then
  echo "skipped: Xvfb is not installed"
  exit 77
fi
# The server picks a free display number and writes it to fd 3 once it accepts connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
if ! wait_for_file "$work/display" "$xvfb_pid"; then
  echo "skipped: Xvfb did not start"
  cat "$work/xvfb.log"
  exit 77
fi
export DISPLAY=":$(tr -d '\n' <"$work/display")"

# Neither the developer's own openbox configuration nor its cache is read: the folders are empty.
mkdir -p "$work/config" "$work/cache"
XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
  openbox --startup "sh -c 'echo ready >$work/managing'" >"$work/openbox.log" 2>&1 &
wm_pid=$!
if ! wait_for_file "$work/managing" "$wm_pid"; then
  echo "openbox did not start managing display $DISPLAY"
  cat "$work/openbox.log"
  exit 1
fi

QT_QPA_PLATFORM=xcb "$@"
