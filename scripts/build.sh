#!/usr/bin/env bash
# Configures and builds the whole project into build/ (Ninja, RelWithDebInfo).
# Extra arguments go to the CMake configure step, e.g. -DRAFTERLINE_CORE_ONLY=ON.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
configure_and_build "${BUILD_DIR:-build}" "$@"
