# Sourced by the smoke tests that run several processes side by side: their bounded waits on output lines and their
# failure report. The sourcing script sets $bound (the longest one of its processes may run, in seconds) and $logs
# (the files, globs allowed, whose last lines a failure shows).

# await_line FILE PATTERN [PID]: polls (a tenth of a second a try, at most $bound) until FILE holds a line matching
# the basic regular expression PATTERN; gives up at once when the process PID, which writes FILE, has ended.
await_line() {
    tries=0
    until grep -q -e "$2" "$1" 2>/dev/null; do
        if [ -n "${3:-}" ] && ! kill -0 "$3" 2>/dev/null; then return 1; fi
        tries=$((tries + 1))
        [ "$tries" -le $((bound * 10)) ] || return 1
        sleep 0.1
    done
}

# fail MESSAGE: the message, then the last lines of each file of $logs that holds something; exit 1.
fail() {
    echo "$1" >&2
    # shellcheck disable=SC2086 # $logs holds several paths and globs
    for f in $logs; do
        [ -s "$f" ] || continue
        echo "--- $(basename "$f")" >&2
        tail -n 60 "$f" >&2
    done
    exit 1
}
