#!/bin/sh
# The windowed client under a virtual X server: it reaches the login screen, quits, and writes the frame it showed
# as a PNG. Exits 77 (skipped) without xvfb-run.
# Usage: run_window_client_test.sh DEFAULT_PEERS CLIENT PROJECT_SETTINGS
set -eu
here=$(dirname "$0")
shot=$(mktemp "${TMPDIR:-/tmp}/login.XXXXXX.png")
trap 'rm -f "$shot"' EXIT
status=0
sh "$here/../window/run_window_test.sh" sh "$here/run_default_test.sh" "$1" "$2" "$3" --window --screenshot "$shot" || status=$?
[ "$status" -eq 0 ] || exit "$status"
if [ ! -s "$shot" ] || [ "$(head -c 4 "$shot" | od -An -c | tr -d ' ')" != "211PNG" ]; then
    echo "run_window_client_test: no PNG written to $shot" >&2
    exit 1
fi
echo "run_window_client_test: the window reached the login screen and its frame was written"
