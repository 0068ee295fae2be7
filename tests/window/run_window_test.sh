#!/bin/sh
# Runs a program that needs a display under a virtual X server. Exits 77 (reported as skipped) when xvfb-run is not
# installed; scripts/setup installs it, so CI always runs it.
# Usage: run_window_test.sh PROGRAM [ARGS...]
set -eu
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "run_window_test: skipped, xvfb-run is not installed (scripts/setup installs it)"
    exit 77
fi
# A screen tall enough for the portrait frame; the software renderer reads back exactly what it shows.
SDL_RENDER_DRIVER=software exec xvfb-run -a -s "-screen 0 1280x1400x24" "$@"
