#!/bin/sh
# The co-op room server as a process of its own: it listens on a port per seat, writes its ready file, takes its
# commands on standard input (a seat dropped, a restore refused) and ends when told to, with exit code 0.
# Usage: run_coop_room_test.sh COOP_ROOM_SERVER
set -eu
server=$1
dir=$(mktemp -d "${TMPDIR:-/tmp}/coop_room.XXXXXX")
pid=
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    rm -rf "$dir"
}
trap cleanup EXIT
mkfifo "$dir/in"
"$server" --seats 2 --ready "$dir/ready" <"$dir/in" >"$dir/out" 2>"$dir/err" &
pid=$!
exec 3>"$dir/in"
tries=0
until [ -s "$dir/ready" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$pid" 2>/dev/null; then
        echo "the room server never got ready" >&2
        cat "$dir/err" >&2
        exit 1
    fi
    sleep 0.1
done
grep -qx 'seats=2' "$dir/ready" || { echo "no seat count in the ready file" >&2; exit 1; }
for seat in 0 1; do
    port=$(sed -n "s/^seat_${seat}_port=//p" "$dir/ready")
    case "$port" in
    '' | *[!0-9]*) echo "seat $seat has no port" >&2; exit 1 ;;
    esac
done
echo "drop 1" >&3
echo "refuse" >&3
echo "drop 9" >&3
echo "quit" >&3
exec 3>&-
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || { echo "the room server ended with $status" >&2; cat "$dir/err" >&2; exit 1; }
grep -q 'seat 1 dropped' "$dir/err" || { echo "seat 1 was not dropped" >&2; exit 1; }
grep -q 'the next restore is refused' "$dir/err" || { echo "the refusal was not taken" >&2; exit 1; }
grep -q 'unknown command "drop 9"' "$dir/err" || { echo "a seat it does not have was taken" >&2; exit 1; }
grep -qx ready "$dir/out" || { echo "no ready line" >&2; exit 1; }
echo "room server: ready, seat dropped, restore refused, quit"
