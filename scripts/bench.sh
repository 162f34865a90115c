#!/usr/bin/env bash
# Builds the Qt-free core in Release into build-release/ and runs the key
# benchmarks. Extra arguments go to the benchmark, e.g. --benchmark_filter=Batch.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
"$ROOT/scripts/setup.sh"
cmake -S "$ROOT" -B "$ROOT/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DRAFTERLINE_CORE_ONLY=ON -DRAFTERLINE_BENCH=ON -DRAFTERLINE_SANITIZE=OFF
cmake --build "$ROOT/build-release" -j "$JOBS" --target rafterline_bench
exec "$ROOT/build-release/bin/rafterline_bench" "$@"
