#!/usr/bin/env bash
# Installs what building and testing Rafterline needs and is missing, plus any
# further Debian packages named on the command line.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages "${BASE_PACKAGES[@]}" "$@"
