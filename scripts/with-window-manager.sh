#!/usr/bin/env bash
# Runs a command on a screen of its own under a window manager, as a desktop user sees the
# program: Xvfb with the screen size given and openbox, whose margin at the bottom stands for a
# desktop panel (the work area is the screen less it). The X server picks a free display itself,
# so runs beside each other do not meet. Both are stopped when the command ends; its exit status
# is the script's.
#
#   with-window-manager.sh WIDTHxHEIGHT PANEL_HEIGHT command [arguments...]
set -euo pipefail
if [ $# -lt 3 ]; then
  echo "usage: $0 WIDTHxHEIGHT PANEL_HEIGHT command [arguments...]" >&2
  exit 2
fi
size="$1"
panel="$2"
shift 2
for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

work="$(mktemp -d)"
xvfb_pid=""
wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

cat >"$work/rc.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>0</top><bottom>$panel</bottom><left>0</left><right>0</right></margins>
</openbox_config>
EOF

# The server writes the display number it took into the file once it listens.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && grep -q '^[0-9]' "$work/display" && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
display=":$(head -n1 "$work/display")"
[ "$display" != ":" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY="$display"
# The number is written once the server listens; a first client may still be turned away for a
# moment, so wait until one is served.
for _ in $(seq 100); do
  xprop -root >/dev/null 2>&1 && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.1
done

# The window manager is ready when it has claimed the screen and published the work area. One that
# could not reach the server is started again (three tries).
wm_ready() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
    && xprop -root _NET_WORKAREA 2>/dev/null | grep -q '='
}
for try in 1 2 3; do
  openbox --config-file "$work/rc.xml" >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    wm_ready && break
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
  wm_ready && break
  cat "$work/openbox.log" >&2
  { kill "$wm_pid" && wait "$wm_pid"; } 2>/dev/null || true
  wm_pid=""
  [ "$try" = 3 ] && { echo "openbox did not start on $DISPLAY" >&2; exit 1; }
  sleep 0.5
done

# A test that needs another panel writes its height into this file and asks the window manager
# to read it again (openbox --reconfigure).
export VANTIKO_WM_CONFIG="$work/rc.xml"
status=0
"$@" || status=$?
exit $status
