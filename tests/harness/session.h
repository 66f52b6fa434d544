// Runs a program of the suite under the scripted GLUT session and reads back what happened:
// the window, the menus, every frame with its pixels and bitmap text, standard output and the
// exit status.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace session {

struct Rgb {
    int r, g, b;
};

struct TextLine {
    std::string font; // "9_BY_15", "HELVETICA_12", ...
    double x, y;      // raster position of the first character, window pixels
    bool valid;       // whether the raster position was valid
    std::string text; // the bytes as drawn
};

struct Point {
    double x, y, z;
};

struct Frame {
    int index = 0;
    int width = 0, height = 0;
    unsigned gl_error = 0; // the first OpenGL error pending at the end of the frame
    double swap_time = 0;  // when the program swapped the buffers: monotonic clock, ms
    std::vector<TextLine> text;
    std::vector<std::string> shapes;  // GLUT solids and wireframes, "glutWireCube(1)"
    std::vector<Point> shape_origins; // where each shape's origin lay, in eye coordinates
    // For each shape, the capabilities watched with the set-up line "watch_enabled CAP" that
    // were enabled when it was drawn, in the order they are watched.
    std::vector<std::vector<unsigned>> shape_enabled;
    std::vector<unsigned char> pixels; // RGB, bottom row first; empty if not captured
    // Stencil values, a byte a pixel, bottom row first; captured after the step "stencil on".
    std::vector<unsigned char> stencil;

    // The pixel at (x, y) from the lower-left corner.
    Rgb Pixel(int x, int y) const;
    // The stencil value at (x, y) from the lower-left corner.
    int Stencil(int x, int y) const;
    // The lines of text, in drawing order.
    std::vector<std::string> Lines() const;
};

struct MenuEntry {
    std::string label; // the bytes handed to GLUT
    int value = 0;     // the identifier, or the submenu's id
    bool submenu = false;
};

// A call of gluPerspective, with its arguments as the program passed them.
struct Perspective {
    double fovy, aspect, z_near, z_far;
    size_t next_frame; // index into frames of the first frame drawn after the call
};

struct MemorySample {
    int frames = 0; // frames drawn when the sample was taken
    long bytes = 0; // resident memory of the program
};

struct Step {
    std::string line;
    size_t first_frame; // index into frames of the first frame drawn by or after this step
};

struct Result {
    bool exited = false;      // ended by exit rather than by a signal
    int status = -1;          // exit status, or the signal number when !exited
    std::string out;          // standard output
    std::string err;          // standard error
    bool script_done = false; // the session ran its whole script
    std::string harness_error;
    bool reached_main_loop = false;
    std::string sanitizer_report; // standard error from the first sanitizer report on

    unsigned display_mode = 0;
    int window_width = 0, window_height = 0;
    std::vector<std::string> titles;    // as created, then every change
    std::vector<std::string> callbacks; // in registration order
    std::vector<unsigned> timers;       // the delay of every glutTimerFunc call, in order
    std::map<int, std::vector<MenuEntry>> menus;
    std::map<int, int> attached;                         // button -> menu id
    std::vector<int> chosen;                             // menu values chosen, in order
    std::vector<Perspective> perspectives;               // gluPerspective calls, in order
    std::map<std::string, std::string> properties;       // window property -> value (last seen)
    std::map<std::string, std::string> first_properties; // window property -> value (first seen)
    std::map<std::string, std::string> property_types;
    std::vector<Frame> frames;
    std::vector<Step> steps;
    std::vector<MemorySample> memory; // one for every "rss" step

    const Frame &LastFrame() const;
    // The last frame drawn before step `step` began (step counted from 0), or the last one.
    const Frame &FrameBefore(size_t step) const;
    // The entries of the menu on the right button.
    const std::vector<MenuEntry> &RightMenu() const;
    std::string ToString() const; // a summary for failure messages
};

struct Options {
    std::vector<std::string> environment; // extra NAME=value pairs
    // Set-up lines of the session ("window_limit 100", "gl_version 1.1", ...), written into
    // the script ahead of its own lines.
    std::vector<std::string> setup;
    int timeout_seconds = 120;
    // A sanitizer report fails the calling test at once; a check that reports it as one of
    // its own findings turns this off.
    bool sanitizer_report_fails = true;
};

// Runs `program` (a target name of the build) with the script's lines, on an X server of the
// test process's own.
Result RunProgram(const std::string &program, const std::string &script,
                  const Options &options = Options());

// A script of `count` copies of the step `step`, one a line.
std::string Repeat(const std::string &step, int count);

// One case of a program's start-up check: the session's set-up lines, and the message the
// program must print before it ends, or null where it must go on and run.
struct StartUpCase {
    const char *name;
    const char *setup;
    const char *message;
};

// Runs `program` once for each case and checks how it ended: with the message on standard
// output, status 0 and no frame drawn; or through its whole script, printing nothing, after
// which `check_running` checks what it drew.
void ExpectStartUp(const std::string &program, const std::vector<StartUpCase> &cases,
                   const std::function<void(const Result &)> &check_running);

// The names of a comma-separated list, as the build hands over the list of its programs.
std::vector<std::string> ListedNames(const std::string &list);

// A child process with its standard output and error on pipes and /dev/null as its standard
// input: its process id and the reading ends of the pipes, which the caller closes.
struct Child {
    int pid = -1;
    int out_fd = -1, err_fd = -1;
};

// Forks a child and, in it, redirects its standard streams and runs `run`, which sets up and
// starts the program (exec); the child ends with status 127 if `run` returns.
Child StartChild(const std::function<void()> &run);

// Where the build put a program.
std::string ProgramPath(const std::string &program);

// The X display this test process's programs draw on (":N"): a virtual one of its own,
// started on first use and stopped when the process ends, so no other test's window ever
// covers them.
const std::string &OwnDisplay();

// A colour within `tolerance` of another on every channel.
bool Near(Rgb colour, Rgb expected, int tolerance = 2);

} // namespace session
