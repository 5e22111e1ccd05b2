#!/bin/sh
# Runs a test against an X server of its own (Xvfb, on the first free display from :13 on) with a
# small window manager, for what only a real window shows. When no X server can be started the
# test is skipped (exit 77); everything after that must work.
set -u
scratch=$(mktemp -d)
xvfb=
wm=
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "with-xserver: Xvfb is not installed; skipped" >&2
  exit 77
fi
display=
n=13
while [ -z "$display" ] && [ "$n" -le 60 ]; do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
    xvfb=$!
    i=0
    while [ "$i" -lt 100 ] && kill -0 "$xvfb" 2>/dev/null; do
      # Ours, not one that another test started on the same number meanwhile.
      if [ -e "/tmp/.X11-unix/X$n" ] && xdpyinfo -display ":$n" >/dev/null 2>&1 && kill -0 "$xvfb" 2>/dev/null; then
        display=":$n"
        break
      fi
      sleep 0.1
      i=$((i + 1))
    done
    if [ -z "$display" ]; then
      kill "$xvfb" 2>/dev/null
      wait "$xvfb" 2>/dev/null
      xvfb=
    fi
  fi
  n=$((n + 1))
done
if [ -z "$display" ]; then
  echo "with-xserver: no X server could be started; skipped" >&2
  cat "$scratch/xvfb.log" >&2 2>/dev/null
  exit 77
fi
export DISPLAY="$display" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
# The window manager minimises and restores windows as a desktop's does.
HOME="$scratch" openbox --sm-disable >"$scratch/wm.log" 2>&1 &
wm=$!
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  if [ "$i" -ge 100 ] || ! kill -0 "$wm" 2>/dev/null; then
    echo "with-xserver: the window manager did not start" >&2
    cat "$scratch/wm.log" >&2
    exit 1
  fi
  sleep 0.1
  i=$((i + 1))
done
# The X keyboard library's start-up passes strndup names that end at the edge of the server's reply,
# which the sanitizer's strict string checks report inside that library; the test's own code keeps
# every other check.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi
"$@"
