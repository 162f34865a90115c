# Shared by the scripts: repository root, privilege escalation and package
# installation. Sourced, not run.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${JOBS:-2}"

# Everything the build, the program and the tests need on Debian 12.
# pkg-config, libxcb1-dev, xvfb and xauth: the start-up measurement and its
# test, which run the windows on a virtual X server; qt6-wayland: the window
# on a Wayland desktop without XWayland; units and python3: the comparison of
# the driver with GNU units (bench/units-compare.sh); poppler-utils: the tape
# window's test reads its printed PDF back (pdftotext, pdfinfo); xdg-utils:
# xdg-open, through which the Help menu opens the user guide and web pages;
# man-db and bsdextrautils: the manual pages' test renders them (man, col).
BASE_PACKAGES=(g++ cmake ninja-build qt6-base-dev libgtest-dev libgmock-dev
    libbenchmark-dev fonts-dseg fonts-liberation2 libgif-dev desktop-file-utils
    pkg-config libxcb1-dev xvfb xauth qt6-wayland units python3 poppler-utils
    xdg-utils man-db bsdextrautils)

as_root() {
    if [[ $(id -u) -eq 0 ]]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "error: need root or sudo to run: $*" >&2
        return 1
    fi
}

# Installs the packages that are not installed yet; apt-get update runs only
# when something is missing, so a prepared machine needs no network.
install_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0
    echo "Installing: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        "${missing[@]}"
}

# configure_and_build DIR [cmake options...]
configure_and_build() {
    local dir="$1"
    shift
    cmake -S "$ROOT" -B "$ROOT/$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" &&
        cmake --build "$ROOT/$dir" -j "$JOBS"
}
