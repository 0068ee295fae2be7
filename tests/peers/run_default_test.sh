#!/bin/sh
# Smoke test of a local run: the built client against default_peers reaches its login screen and exits cleanly;
# with RUN_UNTIL=home it logs in as a new guest, names the character and reaches the home page frame; with
# RUN_UNTIL=stage it goes on to play story stage 1 from its team setting on automatic play and back to the home
# page; with RUN_UNTIL=map it plays the sample map stage (story stage 2) across its board by a scripted route of
# taps, through its events and battles, back to the home page; with RUN_UNTIL=rounds it plays story stage 1 and
# then a series of three rounds of that stage, set in the repeat dialog, to its summary; with RUN_UNTIL=charinfo it
# opens the team setting of story stage 1, holds its first member for the character page and walks its pages,
# steps, lock and equipment changes, and the game server's bag road takes every request it checked (none refused);
# with RUN_UNTIL=bagtour it sells two weapons in the laboratory's sale, then a stack of items through the quantity
# dialog (a player past the tutorial: one in it is sent no item bag), puts a weapon on a card through its slot and
# an armour piece by the quick wear, and the bag road takes the sale and both equipment changes (none refused).
# with RUN_UNTIL=growthtour it strengthens a card in the lounge and stars up another, each through its presentation,
# and the bag road takes the strengthen and the star-up (none refused);
# With RUN_TOUR=FILE it plays the flow file through the client: the peers' arguments and the frame bound come from
# the flow's header ("peers:", "frames:"), and each "taken: ROAD: TEXT" line of it is a request that road of the
# game server must have taken (refusing none but as scripted). With RUN_STOP=TEXT too the tour must stop with exit
# code 3, logging TEXT.
# Every way the client logs no error line and no missing text.
# Usage: run_default_test.sh DEFAULT_PEERS CLIENT PROJECT_SETTINGS [CLIENT OPTIONS]; headless unless options say.
set -eu
peers=$1
client=$2
project=$3
shift 3
if [ $# -eq 0 ]; then set -- --headless; fi

. "$(dirname "$0")/start_peers.sh"
root=$(mktemp -d "${TMPDIR:-/tmp}/run_default.XXXXXX")
peers_pid=
cleanup() {
    stop_peers
    rm -rf "$root"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
# The map stage is story stage 2: its player's story must stand there.
if [ "${RUN_UNTIL:-}" = map ]; then PEERS_ARGS="--story-stage 2"; fi
# A series repeats story stage 1, which stays open only while items of it are left to collect.
if [ "${RUN_UNTIL:-}" = rounds ]; then PEERS_ARGS="--first-stage-open"; fi
# The growth tour's player is past the tutorial too: a player in it is sent no item bag, and the star-up spends items.
if [ "${RUN_UNTIL:-}" = growthtour ]; then PEERS_ARGS="--returning-players"; fi
# The bag tour sells items too: a player in the tutorial is sent no item bag.
if [ "${RUN_UNTIL:-}" = bagtour ]; then PEERS_ARGS="--returning-players"; fi
# A flow's header: the value of a key, or its lines' values one a line.
header() { sed -n "s/^$1: *//p" "$RUN_TOUR"; }
if [ -n "${RUN_TOUR:-}" ]; then
    [ -r "$RUN_TOUR" ] || { echo "run_default_test: no flow file $RUN_TOUR" >&2; exit 1; }
    PEERS_ARGS=$(header peers)
fi
start_peers "$peers" "$root" || exit 1

# About 30 s at the client's frame rate (a minute to the home page, under three through the stage): far more than
# the road takes, and a bound if it hangs.
case "${RUN_UNTIL:-login}" in
tour)
    tour=$(basename "$RUN_TOUR" .flow)
    until_flag="--tour $RUN_TOUR" frames=$(header frames) reached="tour $tour: played" what="the tour $tour"
    [ -n "$frames" ] || frames=6000
    if [ -n "${RUN_STOP:-}" ]; then reached=$RUN_STOP; fi
    ;;
home)
    until_flag=--exit-on-home frames=3000 reached="home page open: quitting" what="home page"
    ;;
stage)
    until_flag=--play-first-stage frames=8000 reached="first-stage player: home again: quitting"
    what="story stage 1 played home"
    ;;
rounds)
    until_flag=--play-first-stage frames=30000 reached="first-stage player: series played: 3 rounds played"
    what="story stage 1 played home and a series of 3 rounds to its summary"
    set -- --rounds 3 "$@"
    ;;
charinfo)
    until_flag=--play-character-info frames=6000 reached="character-info player: road walked: quitting"
    what="the character page's road"
    ;;
bagtour)
    until_flag=--play-bag-tour frames=8000 reached="bag-tour player: tour played: quitting" what="the bag's tour"
    ;;
growthtour)
    until_flag=--play-growth-tour frames=8000 reached="growth-tour player: tour played: quitting" what="the growth tour"
    ;;
map)
    until_flag=--play-map-stage frames=20000 reached="first-stage player: home again: quitting"
    what="the map stage played home"
    ;;
*)
    until_flag=--exit-on-login frames=1500 reached="(UI_Login) shown" what="login screen"
    ;;
esac
status=0
"$client" --persistent "$root/persistent" --temporary "$root/temporary" --data "$root/data" \
    --project "$project" --data-server-list "$list" $until_flag --choose-first-data-server --frames "$frames" "$@" \
    >"$root/client.log" 2>&1 || status=$?

# A tour meant to stop: exit code 3 and its line and reason logged, and nothing more to check.
if [ -n "${RUN_STOP:-}" ]; then
    if [ "$status" -ne 3 ] || ! grep -qF "$RUN_STOP" "$root/client.log"; then
        echo "run_default_test: exit code $status (3 expected), and \"$RUN_STOP\" logged?; the client's log:" >&2
        cat "$root/client.log" >&2
        exit 1
    fi
    echo "run_default_test: the tour stopped as it should: $RUN_STOP"
    exit 0
fi
if [ "$status" -ne 0 ] || ! grep -qF "$reached" "$root/client.log"; then
    echo "run_default_test: exit code $status; the client's log:" >&2
    cat "$root/client.log" >&2
    echo "default_peers' log:" >&2
    cat "$root/peers.log" >&2
    exit 1
fi
# The local peers answer as the servers do, so the road is walked without a single error line; and the sample
# tables hold every text its screens ask for.
faults='^\[E\]|^\[W\] \(GFunction\) text [a-z]+ -?[0-9]+ missing$'
if grep -qE "$faults" "$root/client.log"; then
    echo "run_default_test: $what reached, but the client logged errors or missing texts:" >&2
    grep -E "$faults" "$root/client.log" >&2
    exit 1
fi
# A road of the game server (its name as it logs, e.g. "bag road") took every request named and refused none.
expect_taken() {
    road=$1
    shift
    for taken in "$@"; do
        if ! grep -qF "$road: $taken" "$root/peers.log"; then
            echo "run_default_test: the $road did not take $taken:" >&2
            cat "$root/peers.log" >&2
            exit 1
        fi
    done
    if grep "$road: .* refused" "$root/peers.log" | grep -vq "refused as scripted"; then
        echo "run_default_test: the $road refused a request:" >&2
        grep "$road:" "$root/peers.log" >&2
        exit 1
    fi
}
# A flow's own checks of the peers: "taken: ROAD: TEXT".
if [ -n "${RUN_TOUR:-}" ]; then
    header taken >"$root/taken"
    while IFS= read -r line; do
        expect_taken "${line%%: *}" "${line#*: }"
    done <"$root/taken"
fi
# The bag road checked the lock, the one-key changes and the weapon chosen in the bag byte for byte, and took them.
if [ "${RUN_UNTIL:-}" = charinfo ]; then
    expect_taken "bag road" "(2,20) taken" "(5,2) taken: card 1 at 1/0 whole: - - - - - -" \
        "(5,2) taken: card 1 at 1/0 slot 1"
fi
# The bag road took the sale of two weapons, the weapon put on card 2 through its slot and the quick wear's whole
# equipment, and refused nothing.
if [ "${RUN_UNTIL:-}" = bagtour ]; then
    expect_taken "bag road" "(5,31) taken: sale of kind 2, 2 entries" "(5,2) taken: card 2 at 1/1 slot 1" \
        "(5,2) taken: card 2 at 1/1 whole" "(5,31) taken: sale of kind 4, 1 entries"
fi
# The bag road worked out the strengthen of the growth card (two copies of its own character: two ranks) and the
# star-up of the ready card, and refused nothing.
if [ "${RUN_UNTIL:-}" = growthtour ]; then
    if ! grep -F "bag road: (5,20) taken: card 4 at 1/" "$root/peers.log" | grep -qF "ate 2 for"; then
        echo "run_default_test: the bag road's strengthen did not take two materials:" >&2
        cat "$root/peers.log" >&2
        exit 1
    fi
    expect_taken "bag road" "(5,20) taken: card 4 at 1/" "(5,21) taken: card 2 at 1/10 rose to 3"
fi
# The billing server named in the ready file answers over HTTPS to a client that trusts its certificate, and an
# order with empty fields gets the answer 7; without the certificate the connection is refused.
billing_url=$(sed -n 's/^billing_url=//p' "$root/ready")
trust=$(sed -n 's/^billing_trust_file=//p' "$root/ready")
answer=$(curl -sS --max-time 20 --cacert "$trust" --data 'uid=&serverno=1' "$billing_url/googleaddpoint.aspx" 2>&1) ||
    answer="failed: $answer"
if [ "$answer" != 7 ]; then
    echo "run_default_test: the billing server at $billing_url answered: $answer" >&2
    cat "$root/peers.log" >&2
    exit 1
fi
if curl -s --max-time 20 --data 'uid=' "$billing_url/googleaddpoint.aspx" >/dev/null 2>&1; then
    echo "run_default_test: the billing server was reached without trusting its certificate" >&2
    exit 1
fi
echo "run_default_test: $what reached; billing server answering at $billing_url"
