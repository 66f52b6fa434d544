// The suite's benchmark: start-up to the first frame of every program against a bare GLUT
// window, and every drawing path of the frame-rate programs: the rate the program prints, the
// rate counted from outside over the same frames, and the rate of a minimal loop that makes
// the same OpenGL calls on the same data with nothing else in its frame. It prints Markdown
// tables with a verdict per row.
//
//   bench           several runs each, whole measuring periods, verdicts (some 40 minutes)
//   bench --quick   one run each and a few frames a path: the tables' shape, no verdicts
//
// Every program runs under the scripted session with frame capture off, on an X server of
// this process's own; the session stamps every buffer swap with the monotonic clock.

#include "monotonic_clock.h"
#include "session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Targets.
const double STARTUP_RATIO_LIMIT = 1.5;  // start-up at most this many times the bare window's
const double PRINTED_TOLERANCE = 0.05;   // printed rate within 5 % of the counted one
const double MINIMAL_RATIO_FLOOR = 0.95; // each path at least 95 % of its minimal loop

const int STARTUP_RUNS = 5;
const int PATH_RUNS = 3;
const int QUICK_FRAMES = 3;
// Every program's random data comes from one fixed calendar time.
const char *const FIXED_TIME = "time 1000000000\n";

// A drawing path: the program, the menu identifier that selects it, the program's measuring
// period in frames, and the minimal loop that makes the same calls.
struct Path {
    const char *program;
    const char *name;
    int menu_id;
    int period;
    const char *minimal_loop;
};

const Path PATHS[] = {
    {"display_lists", "points, immediate", 0, 250, "display_lists_points"},
    {"display_lists", "points, list", 1, 250, "display_lists_points_list"},
    {"display_lists", "lines, immediate", 2, 250, "display_lists_lines"},
    {"display_lists", "lines, list", 3, 250, "display_lists_lines_list"},
    {"display_lists", "triangles, immediate", 4, 250, "display_lists_triangles"},
    {"display_lists", "triangles, list", 5, 250, "display_lists_triangles_list"},
    {"vertex_arrays", "points, immediate", 0, 250, "vertex_arrays_points"},
    {"vertex_arrays", "points, list", 1, 250, "vertex_arrays_points_list"},
    {"vertex_arrays", "points, array", 2, 250, "vertex_arrays_points_array"},
    {"vertex_arrays", "lines, immediate", 3, 250, "vertex_arrays_lines"},
    {"vertex_arrays", "lines, list", 4, 250, "vertex_arrays_lines_list"},
    {"vertex_arrays", "lines, array", 5, 250, "vertex_arrays_lines_array"},
    {"vertex_arrays", "triangles, immediate", 6, 250, "vertex_arrays_triangles"},
    {"vertex_arrays", "triangles, list", 7, 250, "vertex_arrays_triangles_list"},
    {"vertex_arrays", "triangles, array", 8, 250, "vertex_arrays_triangles_array"},
    {"fullscreen_antialiasing", "accumulation 3x3", 0, 500, "antialiasing_3x3"},
    {"fullscreen_antialiasing", "accumulation 5x5", 1, 500, "antialiasing_5x5"},
    {"fullscreen_antialiasing", "accumulation 7x7", 2, 500, "antialiasing_7x7"},
    {"fullscreen_antialiasing", "multisampling", 3, 500, "antialiasing_plain"},
    {"fullscreen_antialiasing", "none", 4, 500, "antialiasing_plain"},
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Runs a program under the session; a run that does not reach its script's end stops the
// benchmark, since its numbers would mean nothing.
session::Result Run(const std::string &program, const std::string &script,
                    const std::vector<std::string> &environment = {})
{
    session::Options options;
    options.environment = environment;
    options.timeout_seconds = 1800;
    session::Result run = session::RunProgram(program, "capture off\n" + script, options);
    if (!run.script_done || run.frames.empty()) {
        std::fprintf(stderr, "bench: %s did not run its session:\n%s\n", program.c_str(),
                     run.ToString().c_str());
        std::exit(1);
    }
    return run;
}

// Milliseconds from starting the program to its first buffer swap, the median of `runs`.
double StartUp(const std::string &program, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double start = session::MonotonicMilliseconds();
        const session::Result run = Run(program, FIXED_TIME);
        times.push_back(run.frames.front().swap_time - start);
    }
    return Median(times);
}

// Frames a second over the frames (first, last], counted from their swap times.
double CountedRate(const session::Result &run, size_t first, size_t last)
{
    const double elapsed = run.frames[last].swap_time - run.frames[first].swap_time;
    return elapsed > 0 ? (last - first) * 1000.0 / elapsed : 0;
}

// The number in a frame's "FPS: N" line, or -1.
int PrintedRate(const session::Frame &frame)
{
    for (const std::string &line : frame.Lines()) {
        int rate;
        if (std::sscanf(line.c_str(), "FPS: %d", &rate) == 1)
            return rate;
    }
    return -1;
}

struct PathResult {
    int printed = -1;   // the program's own readout of the period, -1 in the quick mode
    double counted = 0; // the same frames counted from outside
    double minimal = 0; // the minimal loop's rate
};

// One run of the path for two whole periods: its first frame is the start-up frame of the
// first period, the menu choice draws the second frame, so the second period (frames P to
// 2P - 1) is drawn in the chosen path alone. Its rate is printed in frame 2P - 1 and counted
// from the swap of frame P - 1 (just before the period's first scene) to that of frame 2P - 1.
void RunPath(const Path &path, bool quick, PathResult *result)
{
    const int frames = quick ? QUICK_FRAMES : 2 * path.period;
    char script[128];
    std::snprintf(script, sizeof script, "%smenu_id %d\nidle %d\n", FIXED_TIME, path.menu_id,
                  frames);
    const session::Result run = Run(path.program, script);
    if (quick) {
        result->counted = CountedRate(run, 1, run.frames.size() - 1);
        return;
    }
    const size_t end = 2 * path.period - 1;
    if (run.frames.size() <= end) {
        std::fprintf(stderr, "bench: %s drew %zu frames, fewer than two periods\n", path.program,
                     run.frames.size());
        std::exit(1);
    }
    result->printed = PrintedRate(run.frames[end]);
    result->counted = CountedRate(run, path.period - 1, end);
}

// The minimal loop over as many frames as the program's period (after its start-up frame).
double RunMinimalLoop(const Path &path, bool quick)
{
    char script[128];
    std::snprintf(script, sizeof script, "%sidle %d\n", FIXED_TIME,
                  quick ? QUICK_FRAMES : path.period);
    const session::Result loop =
        Run("minimal_loops", script, {std::string("MINIMAL_LOOP=") + path.minimal_loop});
    return CountedRate(loop, 0, loop.frames.size() - 1);
}

// The program and its minimal loop take turns, `runs` times, so that a change in the
// machine's load falls on both alike; each rate is the median of its runs, and the printed
// rate is the one of the run whose counted rate is that median.
PathResult MeasurePath(const Path &path, bool quick, int runs)
{
    std::vector<PathResult> program_runs(runs);
    std::vector<double> minimal;
    for (PathResult &run : program_runs) {
        RunPath(path, quick, &run);
        minimal.push_back(RunMinimalLoop(path, quick));
    }
    std::sort(program_runs.begin(), program_runs.end(),
              [](const PathResult &a, const PathResult &b) { return a.counted < b.counted; });
    PathResult result = program_runs[runs / 2];
    result.minimal = Median(minimal);
    return result;
}

// Whether the printed rate agrees with the counted one within the tolerance. The readout is
// the integer part of the rate, so it stands for the interval [printed, printed + 1): the
// counted rate must lie within the tolerance of that interval.
bool PrintedRateAgrees(int printed, double counted)
{
    if (printed < 0 || counted <= 0)
        return false;
    return printed <= counted * (1 + PRINTED_TOLERANCE) &&
           printed + 1 >= counted * (1 - PRINTED_TOLERANCE);
}

std::string Format(const char *format, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The renderer's name, as the minimal loop prints it.
std::string Renderer()
{
    const session::Result run = Run("minimal_loops", "", {"MINIMAL_LOOP=renderer"});
    std::string out = run.out;
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    if (argc > 2 || (argc == 2 && !quick)) {
        std::fprintf(stderr, "usage: bench [--quick]\n");
        return 2;
    }

    std::printf("Renderer: %s; %u cores%s.\n\n", Renderer().c_str(),
                std::thread::hardware_concurrency(),
                quick ? "; quick mode: a few frames, no verdicts" : "");

    // Start-up.
    int runs = quick ? 1 : STARTUP_RUNS;
    std::printf("Start-up to the first frame (median of %d run%s):\n\n", runs,
                runs == 1 ? "" : "s");
    std::printf("| Program | Start-up (ms) | × bare window | Verdict |\n");
    std::printf("|---|---|---|---|\n");
    const double bare = StartUp("bare_window", runs);
    std::printf("| bare window (one triangle) | %.1f | 1.00 | reference |\n", bare);
    for (const std::string &program : session::ListedNames(LESSON_PROGRAMS)) {
        const double time = StartUp(program, runs);
        const double ratio = time / bare;
        std::string verdict = "–";
        if (!quick)
            verdict = ratio <= STARTUP_RATIO_LIMIT
                          ? "ok"
                          : "slow: over " + Format("%.1f", STARTUP_RATIO_LIMIT) + " × the bare window";
        std::printf("| `%s` | %.1f | %.2f | %s |\n", program.c_str(), time, ratio,
                    verdict.c_str());
        std::fflush(stdout);
    }

    // Drawing paths.
    runs = quick ? 1 : PATH_RUNS;
    std::printf("\nDrawing paths (frames a second over the program's own period of frames; the "
                "median of %d run%s of the program and of its minimal loop, taking turns):\n\n",
                runs, runs == 1 ? "" : "s");
    std::printf("| Program | Path | Printed | Counted | Printed / counted | Minimal loop | "
                "Counted / minimal | Verdict |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (const Path &path : PATHS) {
        const PathResult result = MeasurePath(path, quick, runs);
        const double ratio = result.minimal > 0 ? result.counted / result.minimal : 0;
        std::string printed = "–", agreement = "–", verdict = "–";
        if (!quick) {
            printed = Format("%.0f", result.printed);
            const double printed_ratio = result.counted > 0 ? result.printed / result.counted : 0;
            agreement = Format("%.3f", printed_ratio);
            std::vector<std::string> faults;
            if (!PrintedRateAgrees(result.printed, result.counted))
                faults.push_back("printed rate off by over 5 %");
            if (ratio < MINIMAL_RATIO_FLOOR)
                faults.push_back("below 0.95 × its minimal loop");
            verdict = "ok";
            if (!faults.empty()) {
                verdict = faults[0];
                for (size_t i = 1; i < faults.size(); ++i)
                    verdict += "; " + faults[i];
            }
        }
        std::printf("| `%s` | %s | %s | %.1f | %s | %.1f | %.3f | %s |\n", path.program,
                    path.name, printed.c_str(), result.counted, agreement.c_str(),
                    result.minimal, ratio, verdict.c_str());
        std::fflush(stdout);
    }
    return 0;
}
