# Shared by scripts/run and scripts/test: installs what the build needs and, when there is no
# display, starts a virtual one.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}

PACKAGES=(
    cmake g++ make
    freeglut3-dev libglu1-mesa-dev libgl1-mesa-dev libgl1-mesa-dri libglx-mesa0 libx11-dev
    libpng-dev libgtest-dev
    xvfb apitrace
    wine wine64 xdotool
)

# LESSONS_BUILT=1 says that $BUILD is already configured and built (the test suite runs the
# scripts so): the install and build steps are then skipped.
install_missing_packages() {
    [ "${LESSONS_BUILT:-}" = 1 ] && return 0
    local missing=() package
    for package in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
}

# Configures $BUILD, with any extra CMake options given.
configure() {
    [ "${LESSONS_BUILT:-}" = 1 ] && return 0
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

# Builds the given targets, or everything.
build() {
    [ "${LESSONS_BUILT:-}" = 1 ] && return 0
    cmake --build "$BUILD" -j "$(nproc)" ${1:+--target "$@"}
}

# Starts Xvfb on a free display number and exports DISPLAY; it stops when the script ends.
start_virtual_display() {
    local number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$number_file" 2>/dev/null &
    XVFB_PID=$!
    trap 'kill $XVFB_PID 2>/dev/null; wait $XVFB_PID 2>/dev/null' EXIT
    for _ in $(seq 100); do
        [ -s "$number_file" ] && break
        sleep 0.1
    done
    if [ ! -s "$number_file" ]; then
        echo "Xvfb did not start" >&2
        exit 1
    fi
    export DISPLAY=":$(head -n 1 "$number_file")"
    rm -f "$number_file"
}

# Fails with the list of programs unless $1 is one of them.
require_program() {
    if ! grep -qx "$1" "$BUILD/programs.txt"; then
        echo "no program named '$1'; the programs are:" $(cat "$BUILD/programs.txt") >&2
        exit 2
    fi
}

# The scripted session, preloaded into a program.
SESSION_LIBRARY=$BUILD/tests/libglut_session.so

# Mesa's software renderer, the same on every machine.
export LIBGL_ALWAYS_SOFTWARE=1
