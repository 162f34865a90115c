#!/usr/bin/env bash
# Optional: what taking screenshots of the windows on a headless machine needs
# (a virtual X server, its authority helper, image tools, input synthesis, a
# Wayland compositor that runs without a screen, and poppler-utils to render
# the printed tape's PDF).
set -euo pipefail
exec "$(dirname "${BASH_SOURCE[0]}")/setup.sh" xvfb xauth imagemagick xdotool x11-utils jq weston poppler-utils
