# Sourced by the measuring scripts: gives the run a display of its own when it has none.
# own_display NAME LOG: without a DISPLAY, starts Xvfb on a free display number, logging to LOG,
# exports DISPLAY and sets XVFB_PID (the caller stops it); with one, does nothing. NAME heads the
# message when Xvfb is missing (then it exits with status 2).
own_display() {
    local name=$1 log=$2 number
    if [[ -n "${DISPLAY:-}" ]]; then
        return 0
    fi
    if ! command -v Xvfb > /dev/null; then
        echo "$name: no DISPLAY and no Xvfb (apt-get install xvfb)" >&2
        exit 2
    fi
    for number in $(seq 99 -1 90); do
        if [[ ! -e /tmp/.X11-unix/X$number && ! -e /tmp/.X$number-lock ]]; then
            break
        fi
    done
    Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp > "$log" 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$number"
    for _ in $(seq 50); do
        [[ -e /tmp/.X11-unix/X$number ]] && break
        sleep 0.1
    done
}
