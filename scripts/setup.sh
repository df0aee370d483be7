# Shared set-up of scripts/run and scripts/test: the Debian packages the build
# needs, then a configured tree. Sourced, not run.

PROLETNIK_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The formatter the tree is kept in; another version formats some lines otherwise,
# so the check and every developer use this one.
PROLETNIK_CLANG_FORMAT=clang-format-14

# Everything the build, the tests and the desktop program need on Debian.
PROLETNIK_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev
    libgtest-dev libgmock-dev
    libbenchmark-dev libmuparser-dev
    clang libclang-rt-14-dev "$PROLETNIK_CLANG_FORMAT"
    fonts-dejavu-core fonts-liberation fonts-liberation2 poppler-utils
    desktop-file-utils
)

# What scripts/windows needs beside them: the cross compiler, wine to run the
# tests, NSIS and zip for the packages, dpkg-dev for apt-get source, the fonts
# the program compiles in, poppler-utils to read back the package's PDF and
# Qt's Russian texts for the package.
PROLETNIK_WINDOWS_PACKAGES=(
    cmake ninja-build qt6-base-dev qt6-translations-l10n googletest
    g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 wine
    nsis zip dpkg-dev fonts-dejavu-core fonts-liberation fonts-liberation2 poppler-utils
    qt6-translations-l10n
)

proletnik_missing_packages() {
    local pkg missing=()
    for pkg in "${PROLETNIK_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    echo "${missing[@]}"
}

proletnik_install_packages() {
    command -v dpkg-query >/dev/null 2>&1 || return 0 # not Debian: bring the tools yourself
    local missing
    missing=$(proletnik_missing_packages)
    [ -z "$missing" ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
            sudo=(sudo -n)
        else
            echo "Missing Debian packages. Install them, then run this again:" >&2
            echo "  sudo apt-get update && sudo apt-get install -y $missing" >&2
            exit 1
        fi
    fi
    echo "Installing: $missing" >&2
    "${sudo[@]}" apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq $missing
}

proletnik_configure() {
    local preset=${1:-default}
    cmake --preset "$preset" -S "$PROLETNIK_ROOT" >/dev/null
}

# PROLETNIK_JOBS caps the parallel jobs, for machines that build several trees
# at once.
proletnik_jobs() {
    if [ -n "${PROLETNIK_JOBS:-}" ]; then
        echo "$PROLETNIK_JOBS"
    else
        nproc 2>/dev/null || echo 2
    fi
}
