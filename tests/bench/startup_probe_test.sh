#!/usr/bin/env bash
# startup_probe_test.sh PROBE BARE_WINDOW
#
# Checks that startup_probe sees a real window mapped and reads a memory
# figure, and that it reports programs that never show a window. It runs on a
# virtual X server of its own and asserts no time: speed is for the benchmark.
# Exits 77 (skipped) when no virtual X server is installed.
set -uo pipefail
probe="$1"
bare="$2"

if [[ -z ${STARTUP_PROBE_TEST_ON_XVFB:-} ]]; then
    if ! command -v xvfb-run >/dev/null || ! command -v xauth >/dev/null; then
        echo "skipped: xvfb-run and xauth are needed (Debian packages xvfb, xauth)"
        exit 77
    fi
    exec env STARTUP_PROBE_TEST_ON_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
        bash "$0" "$@"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
chmod 700 "$work"
mkdir -m 700 "$work/home" "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=xcb

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Two programs, two runs each: every run maps a window and leaves a memory figure.
"$probe" --runs 2 --warmup 0 --settle-ms 200 --json "$work/report.json" \
    --label bare -- "$bare" --label again -- "$bare" >"$work/out" 2>"$work/err"
status=$?
cat "$work/out" "$work/err"
[[ $status -eq 0 ]] || fail "two bare windows: exit status $status"
grep -q '^Start-up bare / again (medians): [0-9.]*x$' "$work/out" || fail "no start-up ratio"
grep -q '^Idle memory bare - again (median RSS): [-+][0-9.]* MiB$' "$work/out" ||
    fail "no memory difference"
for field in startup_ms rss_kib hwm_kib; do
    runs="$(grep -c "\"$field\": \[[0-9.]*[1-9][0-9.]*, [0-9.]*[1-9][0-9.]*\]" "$work/report.json")"
    [[ $runs -eq 2 ]] || fail "$field: two positive figures for each program expected"
done

# Programs that show no window: the failure, its cause and status 1.
export PIDFILE="$work/pid"
words=()
while IFS='|' read -r label expected command; do
    eval "words=($command)"
    "$probe" --runs 1 --warmup 0 --timeout-ms 500 --label "$label" -- "${words[@]}" \
        >"$work/out" 2>"$work/err"
    status=$?
    grep -qF "startup_probe: $label (run 1/1): $expected" "$work/err" ||
        fail "$label: expected \"$expected\", got: $(cat "$work/err")"
    [[ $status -eq 1 ]] || fail "$label: exit status $status, expected 1"
done <<'EOF'
exits|exited with status 3 before showing a window|sh -c 'exit 3'
crashes|was killed by SIGABRT before showing a window|sh -c 'kill -ABRT $$'
no-window|showed no window within 500 ms; it was killed|sh -c 'echo $$ >"$PIDFILE"; exec sleep 60'
missing|cannot run /nonexistent/program: No such file or directory|/nonexistent/program
EOF
if [[ ! -s $PIDFILE ]]; then
    fail "the program without a window did not start"
elif kill -0 "$(cat "$PIDFILE")" 2>/dev/null; then
    fail "the program without a window was left running"
fi

[[ $failures -eq 0 ]] && echo "startup_probe: all checks passed"
[[ $failures -eq 0 ]]
