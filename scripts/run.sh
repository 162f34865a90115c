#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program. Arguments, if any, go
# to the headless driver rafterline-cli; without them the driver shows a worked
# example key by key.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
"$ROOT/scripts/setup.sh"
configure_and_build build
bin="$ROOT/build/bin"
if [[ $# -eq 0 && -x "$bin/rafterline" ]]; then
    exec "$bin/rafterline"
fi
if [[ $# -eq 0 ]]; then
    set -- --trace 5 Feet 3 Inch 7 '\' 16 + 2 Feet =
    echo "rafterline-cli $*"
fi
exec "$bin/rafterline-cli" "$@"
