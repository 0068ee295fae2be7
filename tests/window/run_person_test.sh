#!/bin/sh
# A person's road through the windowed client with real X input: the guest flow (tours/guest.flow: the back key on
# the title and on its question, the title, the user rules dragged and wheeled to their end, "Agree", the guest
# login, the name typed, the home page settled) played with --tour-input x11, every touch, wheel turn and key sent
# through the X server's test extension to the window, on a virtual display whose height makes the window open
# scaled (so every click goes through the window-to-canvas mapping). The same flow is played headless through the
# input queue first: both runs take the same steps and end on the same capture, compared by its pixels. The windowed client then quits as
# the flow ends and writes its last frame as a PNG at the canvas size. Exits 77 (skipped) without xvfb-run.
# Usage: run_person_test.sh DEFAULT_PEERS CLIENT PROJECT_SETTINGS
set -eu
. "$(dirname "$0")/on_display.sh"
on_display run_person_test "$0" "$@"
peers=$1
client=$2
project=$3
here=$(dirname "$0")
# PERSON_FLOW names another flow to walk the same way (its header's peers arguments in PEERS_ARGS); it ends on a
# capture named home, or PERSON_END for a walk that stops elsewhere. PERSON_FRAMES raises the runs' frame limit for
# a walk longer than most (a whole stage).
flow=${PERSON_FLOW:-$(cd "$here/../.." && pwd)/tours/guest.flow}
frames=${PERSON_FRAMES:-6000}
end=${PERSON_END:-home}
tour=$(basename "$flow" .flow)
. "$here/../peers/start_peers.sh"

root=$(mktemp -d "${TMPDIR:-/tmp}/run_person.XXXXXX")
peers_pid=
cleanup() {
    stop_peers
    if [ -n "${KEEP_PERSON_TEST:-}" ]; then echo "run_person_test: kept $root"; else rm -rf "$root"; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
    echo "run_person_test: $*" >&2
    for log in "$root"/*.log; do
        echo "$log:" >&2
        cat "$log" >&2
    done
    exit 1
}

# One run of the flow against fresh peers: HOW (headless or window) and its own folders under $root/HOW.
play() {
    how=$1
    shift
    mkdir -p "$root/$how"
    PEERS_ARGS="--past-tutorial ${PEERS_ARGS:-}" start_peers "$peers" "$root/$how" || exit 1
    status=0
    "$client" --persistent "$root/$how/persistent" --temporary "$root/$how/temporary" --data "$root/$how/data" \
        --project "$project" --data-server-list "$list" --choose-first-data-server --frames "$frames" \
        --tour "$flow" --captures "$root/$how/captures" "$@" >"$root/$how.log" 2>&1 || status=$?
    stop_peers
    [ "$status" -eq 0 ] || fail "the $how run exited with $status"
    grep -qF "tour $tour: played" "$root/$how.log" || fail "the $how run did not play the flow to its end"
    grep -o "tour $tour:[0-9]*: .*" "$root/$how.log" >"$root/$how.steps"
}

play headless --headless
play window --window --tour-input x11 --screenshot "$root/window/last.png"
log=$root/window.log
grep -q "(Window) window " "$log" || fail "no window opened"
size=$(sed -n 's/.*(Window) window \([0-9]*x[0-9]*\).*/\1/p' "$log" | head -n 1)
echo "run_person_test: window $size"
[ "${size#*x}" -lt 1280 ] || fail "the window opened at $size, not scaled to the 1024-pixel display"

# A while block plays as many times as the screen needs, which the frames' timing decides (a story read a tap at a
# time may take one tap fewer when a press lands as a line finishes): its steps are left out of the comparison, the
# steps before and after it must match. The flow is read with its included flows in place, so that a while block
# of an included flow, or an included flow inside a while block, counts too; a step is told by its line in its own
# file and its text, as the runner logs it.
expand_flow() (
    n=0
    while IFS= read -r l || [ -n "$l" ]; do
        n=$((n + 1))
        t=$(printf '%s' "$l" | sed 's/^[ 	]*//; s/[ 	]*$//')
        case $t in
        "include "*) expand_flow "$(dirname "$1")/${t#include }.flow" ;;
        *) printf '%s\t%s\n' "$n" "$t" ;;
        esac
    done <"$1"
)
# A flow whose header asks for `--guest` is played after the guest's way in, whose while blocks count the same.
{
    if [ "$flow" != "$here/../../tours/guest.flow" ] && grep -q '^client:.*--guest' "$flow"; then
        expand_flow "$here/../../tours/guest.flow"
    fi
    expand_flow "$flow"
} | awk -F '\t' -v tour="$tour" '{
    l = $2; if (l == "" || substr(l, 1, 1) == "#") next
    n = split(l, w, /[ \t]+/)
    if (w[1] ~ /.:$/) next
    if (w[1] == "end") { if (stack[depth] == "w") inside--; depth--; next }
    if (w[1] == "while") { stack[++depth] = "w"; inside++ }
    else if (w[1] == "if" || w[1] == "repeat") stack[++depth] = "o"
    if (inside > 0) print "tour " tour ":" $1 ": " l
}' >"$root/loop.steps"
if [ -s "$root/loop.steps" ]; then
    for how in headless window; do
        grep -vxF -f "$root/loop.steps" "$root/$how.steps" >"$root/$how.steps.outside" || true
        mv "$root/$how.steps.outside" "$root/$how.steps"
    done
fi
cmp -s "$root/headless.steps" "$root/window.steps" || {
    diff "$root/headless.steps" "$root/window.steps" >&2 || true
    fail "the window's steps are not the headless run's"
}
for shot in "$root/headless/captures/$end.png" "$root/window/captures/$end.png" "$root/window/last.png"; do
    [ "$(head -c 4 "$shot" | od -An -c | tr -d ' ')" = "211PNG" ] || fail "no PNG at $shot"
    # The capture keeps the canvas size, whatever the window's: 720 x 1280 in the PNG header.
    [ "$(od -An -tu1 -j16 -N8 "$shot" | tr -s ' ')" = " 0 0 2 208 0 0 5 0" ] || fail "$shot is not 720x1280"
done
# Both runs end on the same screen: their end captures by their pixels (CAPTURE_DIFF names the comparer; the tests'
# CMake sets it). A figure's idle motion or a banner turning by itself may stand some frames apart between the
# runs, so some pixels may differ (1 to 12 in a hundred measured on the sample homes); another
# screen differs far more (some 79 in a hundred).
if [ -n "${CAPTURE_DIFF:-}" ]; then
    "$CAPTURE_DIFF" "$root/headless/captures/$end.png" "$root/window/captures/$end.png" "${CAPTURE_MAX_PERCENT:-25}" 8 ||
        fail "the window's end capture is not the headless run's"
fi
grep -qF "guest player" "$log" && fail "an unattended player ran"
echo "run_person_test: the $tour flow reached its end through the window's X input, as headless"
