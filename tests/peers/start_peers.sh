# Sourced by the tests that run the built client against default_peers: start_peers PEERS ROOT starts the servers
# on a fresh ROOT (its data folder holding a client.json with keys other than the shipped ones, so that the client
# gets on only when it and the peers read the same file), waits until they serve, and sets $list (the data-server
# list address) and $peers_pid. With PEERS_KEYS=shipped the data folder starts without a client.json, and both ends
# keep the shipped keys, as in scripts/run. stop_peers ends them.

# What a client's log must not hold on the local servers: an error line, a text the sample tables lack, or a music
# or sound id the sample content has no file for.
client_faults='^\[E\]|^\[W\] \(GFunction\) text [a-z]+ -?[0-9]+ missing$|^\[I\] \((MusicBox|AudioSys)\) [^ ]+: no (music|sound)$'
start_peers() {
    mkdir -p "$2/data"
    if [ "${PEERS_KEYS:-test}" != shipped ]; then
        cat >"$2/data/client.json" <<'JSON'
{"secrets": {"COMMAND_XOR_BYTE": 90, "COMMAND_SHA1_KEY": "local-run-key", "RES_INDEX_XOR_BYTE": 33, "PNG_XOR_BYTE": 17}}
JSON
    fi
    # The peers say "ready <address>" on their output once they serve: block on it rather than poll.
    mkfifo "$2/ready.fifo"
    # shellcheck disable=SC2086 # PEERS_ARGS holds several words
    "$1" --root "$2" --ready "$2/ready" ${PEERS_ARGS:-} <"/dev/null" >"$2/ready.fifo" 2>"$2/peers.log" &
    peers_pid=$!
    if ! read -r word list <"$2/ready.fifo" || [ "$word" != ready ]; then
        echo "default_peers did not start:" >&2
        cat "$2/peers.log" >&2
        return 1
    fi
}

stop_peers() {
    if [ -n "${peers_pid:-}" ]; then
        kill "$peers_pid" 2>/dev/null || true
        wait "$peers_pid" 2>/dev/null || true
        peers_pid=
    fi
}
