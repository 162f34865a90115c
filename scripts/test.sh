#!/usr/bin/env bash
# Installs what is missing, then builds and tests two trees:
#   build/       the whole project (RelWithDebInfo), every test;
#   build-asan/  the Qt-free core with AddressSanitizer and UBSan.
# Exits non-zero when a build, a test or a sanitizer check fails. The closing
# line totals both trees in ctest's own words.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$ROOT"

"$ROOT/scripts/setup.sh" || exit 1

runtime_dir="$(mktemp -d)"
chmod 700 "$runtime_dir"
trap 'rm -rf "$runtime_dir"' EXIT

failures=()
summaries=()
passed_total=0
failed_total=0

# run_ctest DIR: runs the tree's tests, keeps ctest's summary line.
run_ctest() {
    local dir="$1" log="$runtime_dir/ctest-$1.log" status
    ctest --test-dir "$ROOT/$dir" --output-on-failure --no-tests=error -j "$JOBS" 2>&1 |
        tee "$log"
    status=${PIPESTATUS[0]}
    local line
    line="$(grep -E '^[0-9]+% tests passed' "$log" | tail -n 1)"
    summaries+=("$dir: ${line:-no test summary}")
    if [[ $line =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
        failed_total=$((failed_total + BASH_REMATCH[1]))
        passed_total=$((passed_total + BASH_REMATCH[2] - BASH_REMATCH[1]))
    fi
    [[ $status -eq 0 ]] || failures+=("tests in $dir")
}

# stage DIR [cmake options...]: build the tree, then test it.
stage() {
    local dir="$1"
    shift
    echo "==== $dir: build"
    if configure_and_build "$dir" "$@"; then
        echo "==== $dir: test"
        run_ctest "$dir"
    else
        failures+=("build of $dir")
        summaries+=("$dir: not tested, the build failed")
    fi
}

export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime_dir"
stage build

# Only the sanitized binaries read these; a report stops the test that made it.
export ASAN_OPTIONS=halt_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
stage build-asan -DRAFTERLINE_CORE_ONLY=ON -DRAFTERLINE_SANITIZE=ON -DRAFTERLINE_BENCH=OFF

echo
echo "==== Summary"
printf '%s\n' "${summaries[@]}"
for f in "${failures[@]}"; do echo "FAILED: $f"; done
total=$((passed_total + failed_total))
percent=0
[[ $total -gt 0 ]] && percent=$((100 * passed_total / total))
echo "$percent% tests passed, $failed_total tests failed out of $total"
[[ ${#failures[@]} -eq 0 && $total -gt 0 ]]
