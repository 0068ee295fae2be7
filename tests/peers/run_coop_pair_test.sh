#!/bin/sh
# Two client processes meet in one co-op room on one local run's servers, fight one battle together and come back:
# default_peers with the host flow's peers arguments (two seats on its one second server, no scripted partner), the
# host client playing the host flow and, once the host's room stands, the guest client playing the guest flow, each
# with folders of its own. Both must play their flows to the end without an error line, and the room server's record
# must agree with them: two logins as two players, the room opened by the host's seat and joined and readied by the
# guest's, the battle started by the host, loaded and ended by both, and both leaving.
# The clients are bounded by their flows' frames; the waits below poll for log lines with a bound, and `timeout` only
# guards a hang.
# Usage: run_coop_pair_test.sh DEFAULT_PEERS CLIENT PROJECT_SETTINGS HOST_FLOW GUEST_FLOW [--captures DIR]
set -eu
peers=$1
client=$2
project=$3
host_flow=$4
guest_flow=$5
shift 5
captures=
if [ "${1:-}" = --captures ] && [ $# -ge 2 ]; then captures=$2; fi

. "$(dirname "$0")/start_peers.sh"
root=$(mktemp -d "${TMPDIR:-/tmp}/run_coop_pair.XXXXXX")
peers_pid=
hpid=
gpid=
cleanup() {
    for p in $hpid $gpid; do kill "$p" 2>/dev/null || true; done
    stop_peers
    # COOP_PAIR_KEEP=1 keeps the logs for a look.
    if [ -n "${COOP_PAIR_KEEP:-}" ]; then echo "output kept in $root" >&2; else rm -rf "$root"; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

header() { sed -n "s/^$1: *//p" "$2"; }
host=$(basename "$host_flow" .flow)
guest=$(basename "$guest_flow" .flow)
# The longest one client may run: a hang guard only.
bound=400
logs="$root/host.log $root/guest.log $root/peers.log"
. "$(dirname "$0")/await_lines.sh"

# One client in the background with folders of its own, the shipped files the servers wrote copied in: $1 its
# name, $2 its flow. Sets $started to its process id.
play() {
    mkdir -p "$root/$1"
    cp -R "$root/data" "$root/$1/data"
    frames=$(header frames "$2")
    set -- "$1" "$2" --persistent "$root/$1/persistent" --temporary "$root/$1/temporary" --data "$root/$1/data" \
        --project "$project" --data-server-list "$list" --tour "$2" --choose-first-data-server \
        --frames "${frames:-6000}" --headless
    name=$1
    shift 2
    if [ -n "$captures" ]; then set -- "$@" --captures "$captures/$name"; fi
    timeout "$bound" "$client" "$@" >"$root/$name.log" 2>&1 &
    started=$!
}

PEERS_ARGS="--past-tutorial $(header peers "$host_flow")"
start_peers "$peers" "$root" || exit 1

play host "$host_flow"
hpid=$started
# The host's room stands and waits for the other player: then the guest comes, and its lobby lists the room.
await_line "$root/host.log" "capture pair_host_alone" "$hpid" || fail "the host's room never stood"
play guest "$guest_flow"
gpid=$started

hstatus=0
wait "$hpid" || hstatus=$?
hpid=
gstatus=0
wait "$gpid" || gstatus=$?
gpid=
[ "$hstatus" -eq 0 ] || fail "the host ended with $hstatus"
[ "$gstatus" -eq 0 ] || fail "the guest ended with $gstatus"
grep -qF "tour $host: played" "$root/host.log" || fail "the host did not play its flow to the end"
grep -qF "tour $guest: played" "$root/guest.log" || fail "the guest did not play its flow to the end"
faults=$client_faults
for who in host guest; do
    if grep -qE "$faults" "$root/$who.log"; then
        grep -E "$faults" "$root/$who.log" >&2
        fail "the $who logged errors or missing texts"
    fi
done

# The room server's record against the clients'.
record() { grep -F "room server: seat $1: $2" "$root/peers.log" >/dev/null || fail "the room server has no \"seat $1: $2\""; }
player() { sed -n "s/.*room server: seat $1: login as player \([0-9]*\).*/\1/p" "$root/peers.log" | tail -n 1; }
host_id=$(player 0)
guest_id=$(player 1)
[ -n "$host_id" ] && [ -n "$guest_id" ] || fail "the room server did not see two logins"
[ "$host_id" != "$guest_id" ] || fail "both clients logged in as player $host_id"
for step in "(120,2)" "(120,12)" "(120,25)" "(120,14)" "(120,3)"; do record 0 "$step"; done
for step in "(120,4)" "(120,5)" "(120,10)" "(120,25)" "(120,3)"; do record 1 "$step"; done
! grep -F "room server: seat 1: (120,12)" "$root/peers.log" >/dev/null || fail "the guest's seat started the battle"
# Each flow checked what its client sent (a step "expect sent" passed for each request above); both clients took
# the won battle's end and its reward from the game server.
for who in host guest; do
    grep -qF "getConnectBattleEndNext 1" "$root/$who.log" || fail "the $who did not take the won battle's reward"
done
echo "run_coop_pair_test: players $host_id (host) and $guest_id (guest) met in one room, won one battle and went home"
