# shellcheck shell=bash
# Shared set-up for scripts/run and scripts/test: install what is missing,
# then configure and build with a CMake preset. Sourced, not run.

set -euo pipefail

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# Installs the Debian packages given that are not installed yet. Asks apt only
# when something is missing, so a ready machine starts at once.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing: ${missing[*]}"
    apt_get update -qq
    apt_get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# apt-get as root. When another apt run holds apt's lock (a fresh desktop's
# automatic updates, a second command), it says so and waits up to five
# minutes for it, where apt-get alone would give up at once.
apt_wait_seconds=300
apt_get() {
    local sudo=() said
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    said="$(mktemp)"
    local status=0
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "$@" 2>"$said" || status=$?
    if [ "$status" = 0 ] || ! grep -q 'Could not get lock' "$said"; then
        cat "$said" >&2
        rm -f "$said"
        return "$status"
    fi
    echo "Another apt run holds apt's lock ($(grep -o 'held by process.*' "$said" | head -n 1 || true));" \
        "waiting for it, up to $((apt_wait_seconds / 60)) minutes" >&2
    rm -f "$said"
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o "DPkg::Lock::Timeout=$apt_wait_seconds" "$@"
}

# librsvg2-bin renders the icon's PNG sizes from its SVG at build time;
# netpbm decodes the window's icon into plain pixels for the program.
# shellcheck disable=SC2034  # read by the scripts that source this file
build_packages=(g++ cmake ninja-build qt6-base-dev librsvg2-bin netpbm)
# shellcheck disable=SC2034  # read by the scripts that source this file
run_packages=(fonts-dejavu-core)  # Qt draws no text without a font
# CPack's .deb needs dpkg-shlibdeps (dpkg-dev) and file; lintian checks it.
# shellcheck disable=SC2034  # read by the scripts that source this file
package_packages=(dpkg-dev file lintian)
# The desktop files are checked with the desktop's own tools; a screen
# reader's view is read over the accessibility bus (a D-Bus session,
# at-spi2-core and its Python bindings); the end-to-end run is Python, and
# reads the window's icon with xprop (x11-utils); a real screen reader (Orca)
# speaks through speech-dispatcher and espeak-ng.
# The sources are checked by shellcheck, clang-format 19 (pinned) and, the
# Python code, pyflakes.
# shellcheck disable=SC2034  # read by the scripts that source this file
test_packages=(xvfb xauth xdotool x11-utils x11-xserver-utils desktop-file-utils appstream
               shared-mime-info dpkg-dev file dbus at-spi2-core python3 python3-pyatspi imagemagick
               shellcheck clang-format-19 python3-pyflakes orca speech-dispatcher espeak-ng)
# shellcheck disable=SC2034  # read by the scripts that source this file
fuzz_packages=(clang-19 libclang-rt-19-dev)  # clang 19: the first whose C++23 takes g++ 12's <expected>

# Configures (once) and builds the given preset: everything, or the targets
# named after it.
build_preset() {
    local preset="$1"; shift
    cd "$repo_root"
    if [ ! -f "build/$preset/build.ninja" ]; then
        cmake --preset "$preset" >/dev/null
    fi
    cmake --build --preset "$preset" ${1:+--target "$@"}
}
