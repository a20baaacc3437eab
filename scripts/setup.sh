#!/bin/sh
# Installs the Debian packages the build needs, when any is missing (as root or through sudo).
# The desktop message box draws with the X server's core fonts (xfonts-base); the window test
# finds it with xwininfo (x11-utils). The phone library compiles SQLite in, its amalgamation
# generated from the source package that apt-get source (dpkg-dev) unpacks, by tclsh (tcl). The
# browser build (scripts/web.sh) compiles with emscripten the libraries it unpacks so; its
# test drives Chromium with Playwright from npm. The fuzzers build with clang and libFuzzer's
# runtime (libclang-rt-14-dev, only recommended by clang). The phone library draws with OpenGL ES 2
# (libgles-dev); every renderer reads and writes its pictures with stb (libstb-dev); GL tests make their GL
# context with Mesa's EGL and software GL (libegl-dev, libegl-mesa0, libgl1-mesa-dri).
# The browser build packs its pictures with fewer colours (pngquant) and keeps a compressed copy
# of each file beside it (brotli).
set -eu

PACKAGES="build-essential cmake ninja-build pkg-config git clang-format clang libclang-rt-14-dev
libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev libtinyxml2-dev
libstb-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
libcairo2-dev libpango1.0-dev libmp3lame-dev fonts-dejavu-core
libgtest-dev libgmock-dev libbenchmark-dev
openjdk-17-jdk-headless
xvfb xauth xdotool x11-utils xfonts-base python3
emscripten dpkg-dev tcl nodejs chromium pngquant brotli"

missing=""
for package in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done

# Debian's nodejs comes without npm; other builds of nodejs (NodeSource's) have it inside.
if ! command -v npm >/dev/null 2>&1; then
    missing="$missing npm"
fi

if [ -z "$missing" ]; then
    exit 0
fi

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
else
    echo "These packages are missing and neither root nor sudo is available:$missing" >&2
    exit 1
fi
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
# shellcheck disable=SC2086
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
