# Sourced by the scripts that run the window on a private X display (benchmarks, screenshot).
# start_xvfb [SCREEN]: starts Xvfb on a display the server picks itself (so parallel runs never
# collide), exports DISPLAY and QT_QPA_PLATFORM=xcb and sets xvfb_pid; the caller kills it.
start_xvfb() {
    local number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${1:-1280x1024x24}" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$number_file" ] && break; sleep 0.05; done
    export DISPLAY=":$(head -n1 "$number_file")" QT_QPA_PLATFORM=xcb
    rm -f "$number_file"
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}
