#!/bin/sh
# Losing the display: the windowed client's connection to its X server is cut (xdotool windowkill), and the client
# ends with its display-lost exit code and a log line saying why, not with an abort. Exits 77 (skipped) without
# xvfb-run or xdotool.
# Usage: run_display_loss_test.sh CLIENT PROJECT_SETTINGS
set -eu
. "$(dirname "$0")/on_display.sh"
on_display run_display_loss_test "$0" "$@"
root=$(mktemp -d "${TMPDIR:-/tmp}/display_loss.XXXXXX")
client_pid=
cleanup() {
    if [ -n "$client_pid" ]; then kill "$client_pid" 2>/dev/null || true; fi
    rm -rf "$root"
}
trap cleanup EXIT
log=$root/client.log
# No servers are needed: the window opens before anything is downloaded.
"$1" --persistent "$root/persistent" --temporary "$root/temporary" --project "$2" \
    --data-server-list "http://127.0.0.1:9/" --window --frames 3000 >"$log" 2>&1 &
client_pid=$!
wid=$(timeout 20 xdotool search --sync --limit 1 --name "Card Client") || {
    cat "$log" >&2
    echo "run_display_loss_test: no window" >&2
    exit 1
}
xdotool windowkill "$wid"
status=0
wait "$client_pid" || status=$?
client_pid=
if [ "$status" -ne 5 ] || ! grep -qF "the display went away" "$log"; then
    echo "run_display_loss_test: exit code $status (5 expected); the client's log:" >&2
    cat "$log" >&2
    exit 1
fi
echo "run_display_loss_test: the client ended with code 5 and said why"
