#!/bin/sh
# Two client processes fight one co-op battle through the room server process, on automatic play to its end. After
# every enemy state the server sends, each client prints its enemies; the two lists and the two results are
# compared. Two runs:
# - resumed: the second player (seat 1) is dropped in the middle of the players' second round ("drop 1"), after
#   both have sent their results and before either has ended the round; it makes its connection again and
#   resumes the battle (120,37)/(120,38); every state both clients took agrees, the second took at least one
#   after its resume, and both end on the room's page with the same result and reward;
# - refused: the same drop with the resume refused ("refuse"): the second player plays on alone and ends on the
#   lobby page without the room's reward; the host ends its battle on the room's page.
# The clients are bounded by frames; the waits below poll for files and lines, and `timeout` only guards a hang.
# Usage: run_coop_battle_test.sh COOP_ROOM_SERVER COOP_CLIENT
set -eu
server=$1
client=$2
dir=$(mktemp -d "${TMPDIR:-/tmp}/coop_battle.XXXXXX")
spid=
hpid=
jpid=
cleanup() {
    for p in $spid $hpid $jpid; do kill "$p" 2>/dev/null || true; done
    # COOP_BATTLE_KEEP=1 keeps the clients' and the server's output for a look.
    if [ -n "${COOP_BATTLE_KEEP:-}" ]; then echo "output kept in $dir" >&2; else rm -rf "$dir"; fi
}
trap cleanup EXIT
# The longest one client may run: a hang guard only (a run takes a few seconds in release, longer under the
# sanitizer).
bound=200
logs="$dir/*.out $dir/*.err"
. "$(dirname "$0")/await_lines.sh"

# One run: $1 its name, $2 the commands for the room server once both players hold after their second round
# result ("" for a run without a drop). The second player is dropped while both hold, so that neither has ended
# the round; once its resume is answered the host goes on ("go").
run() {
    name=$1
    commands=$2
    rm -f "$dir/in" "$dir/go" "$dir/ready"
    mkfifo "$dir/in" "$dir/go"
    "$server" --seats 2 --ready "$dir/ready" <"$dir/in" >"$dir/server.out" 2>"$dir/$name.server.err" &
    spid=$!
    exec 3>"$dir/in"
    tries=0
    until [ -s "$dir/ready" ]; do
        tries=$((tries + 1))
        if [ "$tries" -gt 100 ] || ! kill -0 "$spid" 2>/dev/null; then fail "$name: the room server never got ready"; fi
        sleep 0.1
    done
    port0=$(sed -n 's/^seat_0_port=//p' "$dir/ready")
    port1=$(sed -n 's/^seat_1_port=//p' "$dir/ready")
    hold=
    [ -z "$commands" ] || hold="--hold-after-results 2"
    # shellcheck disable=SC2086
    timeout "$bound" "$client" --host --port "$port0" --id 900001 --name Ann $hold <"$dir/go" \
        >"$dir/$name.host.out" 2>"$dir/$name.host.err" &
    hpid=$!
    exec 4>"$dir/go"
    # shellcheck disable=SC2086
    timeout "$bound" "$client" --port "$port1" --id 900002 --name Bea $hold >"$dir/$name.join.out" \
        2>"$dir/$name.join.err" &
    jpid=$!
    if [ -n "$commands" ]; then
        await_line "$dir/$name.host.out" '^holding$' || fail "$name: the host never held"
        await_line "$dir/$name.join.out" '^holding$' || fail "$name: the second player never held for its drop"
        printf '%s\n' "$commands" >&3
        await_line "$dir/$name.join.out" '^resume answered' || fail "$name: the second player's resume got no answer"
        echo go >&4
    fi
    hstatus=0
    wait "$hpid" || hstatus=$?
    hpid=
    exec 4>&-
    jstatus=0
    wait "$jpid" || jstatus=$?
    jpid=
    echo quit >&3
    exec 3>&-
    wait "$spid" || true
    spid=
    [ "$hstatus" -eq 0 ] || fail "$name: the host ended with $hstatus"
    [ "$jstatus" -eq 0 ] || fail "$name: the second player ended with $jstatus"
}

# Each client's enemy states and its result line.
states() { grep '^state ' "$1" | sed 's/^state [0-9]* //'; }
result() { grep '^result ' "$1"; }

# ---- resumed ----
run resumed "drop 1"
host=$(result "$dir/resumed.host.out")
join=$(result "$dir/resumed.join.out")
[ -n "$host" ] || fail "resumed: the host printed no result"
echo "resumed: host $host"
echo "resumed: second $join"
case "$host" in *"end=1 reward=1 rewards=1 page=room alone=0"*) ;; *) fail "resumed: the host's result" ;; esac
case "$join" in *"end=1 reward=1 rewards=1 page=room alone=0 resumes=0"*) ;; *) fail "resumed: the second player's result" ;; esac
grep -qx 'resume reported' "$dir/resumed.join.out" || fail "resumed: the second player never reported its resume (120,38)"
states "$dir/resumed.host.out" >"$dir/host.states"
states "$dir/resumed.join.out" >"$dir/join.states"
[ -s "$dir/host.states" ] || fail "resumed: the host took no enemy state"
# Neither player ended the round before the resume, so both took every state, with the same enemies.
cmp -s "$dir/host.states" "$dir/join.states" ||
    fail "resumed: the two clients hold different enemies: $(diff "$dir/host.states" "$dir/join.states" || true)"
before=$(sed -n '/^holding$/=' "$dir/resumed.join.out")
after=$(sed -n "$before,\$p" "$dir/resumed.join.out" | grep -c '^state ' || true)
[ "$after" -ge 1 ] || fail "resumed: the second player took no enemy state after its resume"
echo "resumed: $(wc -l <"$dir/host.states") enemy states on both ($after after the resume), all agreeing"

# ---- refused ----
run refused "refuse
drop 1"
host=$(result "$dir/refused.host.out")
join=$(result "$dir/refused.join.out")
echo "refused: host $host"
echo "refused: second $join"
case "$join" in *"reward=0 rewards=0 page=lobby alone=1 resumes=1"*) ;; *) fail "refused: the second player's result" ;; esac
case "$host" in *"page=room alone=0"*) ;; *) fail "refused: the host's result" ;; esac
! grep -qx 'resume reported' "$dir/refused.join.out" || fail "refused: the second player reported a resume"
# The states the second player took before it went on alone are the host's.
states "$dir/refused.host.out" >"$dir/host.states"
states "$dir/refused.join.out" >"$dir/join.states"
[ -s "$dir/join.states" ] || fail "refused: the second player took no enemy state before its drop"
missing=$(grep -vxF -f "$dir/host.states" "$dir/join.states" || true)
[ -z "$missing" ] || fail "refused: states the two clients hold differently: $missing"
echo "two client processes: one battle, dropped and resumed with the same enemies; a refused resume ends alone on the lobby"
