# Shared by the scripts: installs what the build needs, starts a virtual display where there is
# none, and pins Mesa's software renderer for the scripts that ask for it.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}

PACKAGES=(
    cmake g++ make ccache
    freeglut3-dev libglu1-mesa-dev libgl1-mesa-dev libgl1-mesa-dri libglx-mesa0 libx11-dev
    libpng-dev libgtest-dev
    xvfb apitrace
)
# What scripts/site needs besides, what the test suite needs to check its pages (a browser, the
# W3C's HTML checker on Java, gettext's catalogue tools, a Polish spelling dictionary), and what
# it needs to run the Windows programs under Wine; the scripts that need them add them to
# PACKAGES.
SITE_PACKAGES=(python3 python3-pygments python3-jinja2 python3-babel)
BROWSER_PACKAGES=(chromium chromium-driver python3-selenium default-jre-headless nodejs gettext
                  hunspell hunspell-pl)
WINE_PACKAGES=(wine wine64 xdotool)
# What scripts/windows builds with: the cross toolchain (the compilers, the binutils and the
# Windows headers and runtime, whose versions key its cache of libraries), what unpacks and
# patches Debian's source packages, and what Mesa's build runs.
TOOLCHAIN_PACKAGES=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
                    gcc-mingw-w64-x86-64-posix-runtime gcc-mingw-w64-base
                    binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev mingw-w64-common)
MESA_BUILD_PACKAGES=(meson ninja-build python3-mako bison flex)
WINDOWS_PACKAGES=("${TOOLCHAIN_PACKAGES[@]}" dpkg-dev patch "${MESA_BUILD_PACKAGES[@]}")

# What the project keeps outside the work tree: libraries it builds once, checkers it installs,
# and the compiler cache of its builds.
CACHE=${LESSONS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/opengl-lessons}
export CCACHE_DIR=${CCACHE_DIR:-$CACHE/ccache}

# LESSONS_BUILT=1 says that $BUILD is already configured and built (the test suite runs the
# scripts so): the install and build steps are then skipped.
install_missing_packages() {
    [ "${LESSONS_BUILT:-}" = 1 ] && return 0
    install_packages "${PACKAGES[@]}"
}

# Installs those of the packages named that are missing.
install_packages() {
    local missing=() package
    for package in "$@"; do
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

# Runs the commands given to at_exit when the script ends, the last given first; each script
# adds its own clean-ups so, and none replaces another's.
EXIT_ACTIONS=()
at_exit() {
    EXIT_ACTIONS=("$1" "${EXIT_ACTIONS[@]}")
    trap run_exit_actions EXIT
}
run_exit_actions() {
    local action
    for action in "${EXIT_ACTIONS[@]}"; do
        eval "$action" || true
    done
}

# Starts Xvfb on a free display number and exports DISPLAY; it stops when the script ends.
start_virtual_display() {
    local number_file
    number_file=$(mktemp)
    # -noreset: a server that resets whenever its last client leaves turns away the clients that
    # connect meanwhile, as when one program ends while the next starts.
    Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp -noreset 3>"$number_file" 2>/dev/null &
    XVFB_PID=$!
    at_exit 'kill $XVFB_PID 2>/dev/null; wait $XVFB_PID 2>/dev/null'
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

# Pins Mesa's software renderer, the same on every machine, for what this project draws to
# compare: the tests, the gallery, the benchmark, the trace and a program drawn on the virtual
# display. A program that scripts/run opens on the learner's own display is left to the
# desktop's OpenGL, its GPU where it has one.
use_software_renderer() {
    export LIBGL_ALWAYS_SOFTWARE=1
}

# The session of program $1 that draws its gallery picture: a script of the harness's own
# steps, one a line.
session_file() {
    echo "$ROOT/docs/gallery/$1.session"
}

# The tools around the lessons (scripts/lessons: the catalogue, the README's tables, the lesson
# pages), on Debian's Python, which has the packages they use.
lessons_tool() {
    PYTHONPATH="$ROOT/scripts" /usr/bin/python3 -m lessons "$@"
}

# Runs program $1 headless under apitrace, writing the trace file $2, after the session steps
# that follow (one script line each). The session reads no pixels back, so none of its own
# OpenGL calls reach the trace. The session's complaints (a step it could not take) and what
# the program printed go to standard error; GLUT_SESSION_REPORT, when set, gets the session's
# report. Fails when nothing was traced.
trace_session() {
    local name=$1 trace=$2 script log step
    shift 2
    script=$(mktemp)
    {
        echo "capture off"
        for step in "$@"; do echo "$step"; done
    } >"$script"
    log=$(mktemp)
    rm -f "$trace"
    GLUT_SESSION_SCRIPT=$script LD_PRELOAD="$SESSION_LIBRARY" \
        apitrace trace --api gl --output "$trace" "$BUILD/bin/$name" >"$log" 2>&1 || true
    rm -f "$script"
    grep -v '^apitrace: ' "$log" >&2 || true
    rm -f "$log"
    if [ ! -s "$trace" ]; then
        echo "$name drew nothing that could be traced" >&2
        return 1
    fi
}

# Prints the calls of the last frame in trace file $1: those after the second-last buffer
# swap, up to the last one, as apitrace dumps them ("NUMBER CALL"); GLUT's own switches of the
# current context are left out. Fails when no buffers were swapped. The lines of a frame are
# kept in an array, not joined into one string: the calls before the first swap that compile
# a display list run to hundreds of thousands.
last_frame_calls() {
    apitrace dump --color=never "$1" | awk '
        /^[0-9]+ / {
            if ($2 ~ /^glXMakeContextCurrent\(|^glXMakeCurrent\(/)
                next
            frame[n++] = $0
            if ($2 ~ /^glXSwapBuffers\(/) {
                delete last
                for (i = 0; i < n; i++)
                    last[i] = frame[i]
                kept = n
                delete frame
                n = 0
            }
        }
        END {
            if (kept == 0)
                exit 1
            for (i = 0; i < kept; i++)
                print last[i]
        }'
}

# The W3C's Nu HTML checker, vnu.jar, at the version tests/scripts/html_checker pins (its npm
# package, without the package's own Java download: Debian's Java runs it). Installed into the
# cache once; prints the jar's path.
html_checker() {
    local pinned=$ROOT/tests/scripts/html_checker dir
    dir=$CACHE/html-checker-$(cat "$pinned/package-lock.json" | sha256sum | cut -c 1-16)
    if [ ! -f "$dir/done" ]; then
        rm -rf "$dir"
        mkdir -p "$dir"
        cp "$pinned/package.json" "$pinned/package-lock.json" "$dir"
        (cd "$dir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)
        touch "$dir/done"
    fi
    echo "$dir/node_modules/vnu-jar/build/dist/vnu.jar"
}
