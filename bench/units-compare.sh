#!/usr/bin/env bash
# Checks rafterline-cli's values against GNU units and compares what each
# costs: 20,000 construction calculations (feet-inch-fraction sums and
# products, areas, metric conversions, volumes) through one
# `rafterline-cli --batch` and one `units -t`, every value compared within
# what the display shows, CPU seconds per calculation of each; then one
# calculation from start to exit against one units conversion, in turns.
# Builds the driver as shipped (with Qt) in the Release tree build-release/.
# Arguments go to units_compare.py, e.g. --count 5000 --runs 101 --seed 1;
# see bench/units_compare.py --help. Exit status 1 when a value differs.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"
"$ROOT/scripts/setup.sh"

build="$ROOT/build-release"
cmake -S "$ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DRAFTERLINE_CORE_ONLY=OFF -DRAFTERLINE_BENCH=ON -DRAFTERLINE_SANITIZE=OFF
cmake --build "$build" -j "$JOBS" --target rafterline-cli
# A home of its own, so that no units file of the user's changes what units reads.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
HOME="$work" exec python3 "$ROOT/bench/units_compare.py" --cli "$build/bin/rafterline-cli" \
    --units "$(command -v units)" "$@"
