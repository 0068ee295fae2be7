# Sourced by the client tests that need a display and real X input: on_display NAME "$0" "$@" skips the test (77)
# without xvfb-run or xdotool, and otherwise runs the calling script again under a virtual 1280x1024 display. That
# height makes the 720x1280 canvas open scaled (by about 0.68), so every click goes through the window's mapping.
on_display() {
    name=$1
    shift
    if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v xdotool >/dev/null 2>&1; then
        echo "$name: skipped, xvfb-run or xdotool is not installed (scripts/setup installs them)"
        exit 77
    fi
    if [ -z "${ON_TEST_DISPLAY:-}" ]; then
        ON_TEST_DISPLAY=1 SDL_RENDER_DRIVER=software exec xvfb-run -a -s "-screen 0 1280x1024x24" sh "$@"
    fi
}
