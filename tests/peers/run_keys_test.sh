#!/bin/sh
# The peers of one build keep the sample content they make for their later starts, and the smoke tests start them
# with keys other than the shipped ones: started with those keys, then with the shipped keys (as scripts/run starts
# them), from the one kept copy, each start serves content that the client reads to its login screen.
# Usage: run_keys_test.sh DEFAULT_PEERS CLIENT PROJECT_SETTINGS
set -eu
for keys in test shipped; do
    if ! PEERS_KEYS=$keys sh "$(dirname "$0")/run_default_test.sh" "$@"; then
        echo "run_keys_test: the client did not read what the peers served with the $keys keys" >&2
        exit 1
    fi
done
