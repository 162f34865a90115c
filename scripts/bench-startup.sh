#!/usr/bin/env bash
# Measures how long the keypad window (rafterline) takes to come up and how much
# memory it holds once idle, against a bare Qt window of the same size. Builds
# a Release tree in build-release/, runs both programs on a private virtual X
# server with a throw-away home folder (the user's settings stay untouched) and
# prints the report. Arguments go to startup_probe, e.g. --runs 41 or
# --json FILE; see build-release/bench/startup_probe --help.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
"$ROOT/scripts/setup.sh"

build="$ROOT/build-release"
cmake -S "$ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DRAFTERLINE_CORE_ONLY=OFF -DRAFTERLINE_BENCH=ON -DRAFTERLINE_SANITIZE=OFF
targets=(bare_window startup_probe)
have_program=false
if ninja -C "$build" -t targets all | grep -q '^rafterline:'; then
    have_program=true
    targets+=(rafterline)
fi
cmake --build "$build" -j "$JOBS" --target "${targets[@]}"

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# A home of its own: the program reads and writes its settings there, and a
# first run's settings are what every run starts from.
chmod 700 "$work"
mkdir -m 700 "$work/home" "$work/runtime"
: >"$work/Xauthority"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
    XDG_CACHE_HOME="$work/home/.cache" XDG_DATA_HOME="$work/home/.local/share" \
    XDG_RUNTIME_DIR="$work/runtime" XAUTHORITY="$work/Xauthority"
# The windows must go to the virtual server, whatever the calling shell says.
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY SESSION_MANAGER

# start_xvfb N: starts a server on display :N; Xvfb reports on -displayfd once
# it accepts clients, or closes the pipe when it cannot start.
start_xvfb() {
    local n="$1" ready cookie
    cookie="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
    xauth -q -f "$XAUTHORITY" add ":$n" . "$cookie"
    rm -f "$work/ready"
    mkfifo "$work/ready"
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp -auth "$XAUTHORITY" \
        -displayfd 3 3>"$work/ready" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    if read -r -t 20 ready <"$work/ready" && [[ $ready == "$n" ]]; then
        return 0
    fi
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
    return 1
}

display=""
for ((n = 99; n < 200; n++)); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    if start_xvfb "$n"; then
        display=":$n"
        break
    fi
done
if [[ -z $display ]]; then
    echo "error: no virtual X server could be started; its last words:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY="$display"

bare="$build/bench/bare_window"
if $have_program; then
    programs=(--label rafterline -- "$build/bin/rafterline" --label bare -- "$bare")
else
    echo "The keypad window (target rafterline) is not built yet: measuring the bare" \
        "window against itself."
    programs=(--label bare -- "$bare" --label bare-again -- "$bare")
fi

# The report's figures for the goals come from the JSON file: the user's, when
# one was asked for.
json="$work/report.json"
args=("$@")
for ((i = 0; i + 1 < ${#args[@]}; i++)); do
    [[ ${args[i]} == --json ]] && json="${args[i + 1]}"
done

echo "Virtual X server $DISPLAY (1920x1080x24)"
status=0
"$build/bench/startup_probe" --runs 21 --settle-ms 1500 --json "$json" "$@" "${programs[@]}" ||
    status=$?
[[ $status -eq 0 ]] || exit "$status"

# Goals: start-up at most twice the bare window's, idle memory at most 15 MB
# (10^6 bytes) above it.
ratio="$(sed -n 's/^ *"startup_ratio": \(.*\),$/\1/p' "$json")"
extra="$(sed -n 's/^ *"rss_difference_mib": \(.*\)$/\1/p' "$json")"
echo
if $have_program; then
    awk -v r="$ratio" -v m="$extra" 'BEGIN {
        mb = m * 1.048576
        if (mb > -0.05 && mb < 0.05) mb = 0
        printf "Goal, start-up at most 2x the bare window: %.2fx, %s\n", r,
            (r <= 2 ? "met" : "NOT met")
        printf "Goal, idle memory at most the bare window'"'"'s + 15 MB: %+.1f MB, %s\n", mb,
            (mb <= 15 ? "met" : "NOT met")
    }'
else
    echo "Goals (start-up at most 2x, idle memory at most +15 MB) are checked once" \
        "rafterline is built."
fi
