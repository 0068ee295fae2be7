#!/bin/sh
# Smoke test of a local run: the built client against default_peers reaches its login screen and exits cleanly;
# with RUN_UNTIL=home it logs in as a new guest, names the character and reaches the home page frame.
# With RUN_TOUR=FILE it plays the flow file through the client: the peers' arguments and the frame bound come from
# the flow's header ("peers:", "frames:"), and each "taken: ROAD: TEXT" line of it is a request that road of the
# game server must have taken (refusing none but as scripted). With RUN_STOP=TEXT too the tour must stop with exit
# code 3, logging TEXT.
# Every way the client logs no error line and no missing text.
# Usage: run_default_test.sh DEFAULT_PEERS CLIENT PROJECT_SETTINGS [CLIENT OPTIONS]; headless unless options say,
# and a tour's frames stepped (each once what it reads has come), so that it plays alike on an idle and a busy machine.
set -eu
peers=$1
client=$2
project=$3
shift 3
if [ $# -eq 0 ]; then
    set -- --headless
    if [ "${RUN_UNTIL:-}" = tour ]; then set -- --headless --unpaced; fi
fi

. "$(dirname "$0")/start_peers.sh"
root=$(mktemp -d "${TMPDIR:-/tmp}/run_default.XXXXXX")
peers_pid=
cleanup() {
    stop_peers
    rm -rf "$root"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
# A flow's header: the value of a key, or its lines' values one a line.
header() { sed -n "s/^$1: *//p" "$RUN_TOUR"; }
if [ -n "${RUN_TOUR:-}" ]; then
    [ -r "$RUN_TOUR" ] || { echo "run_default_test: no flow file $RUN_TOUR" >&2; exit 1; }
    PEERS_ARGS=$(header peers)
fi
# Every road here starts past the tutorial; a flow's own peers arguments come after and may start it again.
PEERS_ARGS="--past-tutorial ${PEERS_ARGS:-}"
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
# tables hold every text its screens ask for, the sample content every music and sound.
faults=$client_faults
if grep -qE "$faults" "$root/client.log"; then
    echo "run_default_test: $what reached, but the client logged errors or missing texts, music or sounds:" >&2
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
# The peers end cleanly on the quit signal: any other end is a fault of theirs (a sanitizer's report among them).
kill "$peers_pid"
peers_status=0
wait "$peers_pid" || peers_status=$?
peers_pid=
if [ "$peers_status" -ne 0 ]; then
    echo "run_default_test: default_peers ended with status $peers_status; its log:" >&2
    cat "$root/peers.log" >&2
    exit 1
fi
echo "run_default_test: $what reached; billing server answering at $billing_url"
