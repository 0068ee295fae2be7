#!/bin/sh
# A person's road through the windowed client, with real X input (xdotool) on a virtual display whose height makes
# the window open scaled (so every click goes through the window-to-canvas mapping): the back key on the title page
# and on the question it asks, the title, the user rules scrolled to their end with a drag and the wheel, "Agree",
# the guest login, the back key on its question, the guest login again and its confirmation, the character's name
# typed, OK, and the home page once it has settled (its room faded in, its character greeting). Every step waits on
# the client's log with a bounded poll; the whole road is bounded too. Then the client is ended as a desktop ends it
# (SIGTERM), writes its last frame as a PNG and exits 0. Exits 77 (skipped) without xvfb-run or xdotool.
# Usage: run_person_test.sh DEFAULT_PEERS CLIENT PROJECT_SETTINGS
set -eu
. "$(dirname "$0")/on_display.sh"
on_display run_person_test "$0" "$@"
peers=$1
client=$2
project=$3
here=$(dirname "$0")
. "$here/../peers/start_peers.sh"

root=$(mktemp -d "${TMPDIR:-/tmp}/run_person.XXXXXX")
peers_pid=
client_pid=
cleanup() {
    if [ -n "$client_pid" ]; then
        kill "$client_pid" 2>/dev/null || true
        wait "$client_pid" 2>/dev/null || true
    fi
    stop_peers
    if [ -n "${KEEP_PERSON_TEST:-}" ]; then echo "run_person_test: kept $root"; else rm -rf "$root"; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM
start_peers "$peers" "$root" || exit 1
log=$root/client.log
shot=$root/home.png

fail() {
    echo "run_person_test: $*" >&2
    echo "the client's log:" >&2
    cat "$log" >&2
    exit 1
}

# Bounded polls: 0.1 s apart, at most the given number of seconds, and 90 s for the whole road (a sanitizer build
# on a busy machine starts slowly; the road itself takes a few seconds).
start=$(date +%s)
wait_log() {  # PATTERN SECONDS
    n=0
    while ! grep -qF "$1" "$log"; do
        n=$((n + 1))
        [ "$n" -le $(($2 * 10)) ] || fail "no \"$1\" in the log within $2 s"
        [ $(($(date +%s) - start)) -le 90 ] || fail "the road took longer than 90 s (waiting for \"$1\")"
        kill -0 "$client_pid" 2>/dev/null || fail "the client ended while waiting for \"$1\""
        sleep 0.1
    done
}
count_log() { grep -cF "$1" "$log" || true; }

"$client" --persistent "$root/persistent" --temporary "$root/temporary" --data "$root/data" --project "$project" \
    --data-server-list "$list" --choose-first-data-server --window --screenshot "$shot" --frames 6000 \
    >"$log" 2>&1 &
client_pid=$!

wait_log "(Window) window " 20
wid=$(xdotool search --sync --limit 1 --name "Card Client")
eval "$(xdotool getwindowgeometry --shell "$wid")"
# Where the window shows a canvas point (x right, y down from the canvas's top), letterboxed as the client does.
to_window() {
    awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$1" -v y="$2" 'BEGIN {
        s = w / 720 < h / 1280 ? w / 720 : h / 1280
        printf "%d %d", (w - 720 * s) / 2 + x * s, (h - 1280 * s) / 2 + y * s }'
}
move() { xdotool mousemove --window "$wid" $(to_window "$1" "$2"); }
click() { move "$1" "$2" && xdotool click 1; }
# Clicks until the log shows the line, at most five times a second apart: the widget may not take a press yet
# (a box still opening).
click_until() {  # X Y PATTERN
    tries=0
    while ! grep -qF "$3" "$log"; do
        tries=$((tries + 1))
        [ "$tries" -le 5 ] || fail "clicking ($1, $2) never led to \"$3\""
        click "$1" "$2"
        n=0
        while [ "$n" -lt 10 ] && ! grep -qF "$3" "$log"; do
            sleep 0.1
            n=$((n + 1))
        done
    done
}
[ "$HEIGHT" -lt 1280 ] || fail "the window opened at ${WIDTH}x$HEIGHT, not scaled to the 1024-pixel display"
echo "run_person_test: window ${WIDTH}x$HEIGHT"

# The title, once it has come in.
wait_log "title in: waiting for a tap" 80
# The back key on the title page asks whether to quit; the back key on that question closes it unanswered.
move 360 640
xdotool key Escape
wait_log "(UI_MsgBox) shown" 5
xdotool key Escape
click_until 360 640 "user rules shown"
wait_log "(UI_Login) user rules shown" 5
# The rules: "Agree" only once read to the end. First a drag up on the text, then the wheel down.

[ "$(count_log "user rules read to the end")" -eq 0 ] || fail "the rules were read before they were scrolled"
move 350 800
xdotool mousedown 1
for y in 780 740 700 660 620 580 540 500; do move 350 "$y"; done
xdotool mouseup 1
move 350 580
n=0
while ! grep -qF "user rules read to the end" "$log"; do
    n=$((n + 1))
    [ "$n" -le 60 ] || fail "the wheel never brought the rules to their end"
    xdotool click 5
    sleep 0.1
done
click_until 510 990 "user rules agreed"
# The guest login asks first; the back key (Escape) closes that question without an answer.
click_until 360 720 "(UI_MsgBox) shown"
xdotool key Escape
# Closed without an answer: the guest button asks again (while the box is up, its mask takes the clicks).
shown=$(count_log "(UI_MsgBox) shown")
n=0
while [ "$(count_log "(UI_MsgBox) shown")" -le "$shown" ]; do
    n=$((n + 1))
    [ "$n" -le 10 ] || fail "the back key did not close the question, or the guest button did not ask again"
    click 360 720
    sleep 0.3
done
click_until 560 765 "(UI_CharacterCreate) shown"
# The name, typed into its field, then OK.
wait_log "name field ready" 10
click 360 600
xdotool type --delay 30 "Guest"
click_until 360 750 "creating the character"
grep -qF 'creating the character "Guest"' "$log" || fail "the typed name did not reach the field"
wait_log "openHome" 10
wait_log "(UI_Home) shown" 10
# The room on the glass, faded in, with its character greeting: the last frame shows the home, not its set-up.
wait_log "(UI_Home) settled" 15

kill -TERM "$client_pid"
status=0
wait "$client_pid" || status=$?
client_pid=
[ "$status" -eq 0 ] || fail "the client exited with $status"
grep -qF "screenshot written to" "$log" || fail "no screenshot was written"
[ "$(head -c 4 "$shot" | od -An -c | tr -d ' ')" = "211PNG" ] || fail "no PNG at $shot"
# The capture keeps the canvas size, whatever the window's: 720 x 1280 in the PNG header.
[ "$(od -An -tu1 -j16 -N8 "$shot" | tr -s ' ')" = " 0 0 2 208 0 0 5 0" ] || fail "the capture is not 720x1280"
grep -qF "guest player" "$log" && fail "an unattended player ran"
echo "run_person_test: a person's road reached the home page through the window"
