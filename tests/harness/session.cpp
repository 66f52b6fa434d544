/*
 * Runs one program of the suite under the scripted session and turns what it left behind into a
 * Result. RunOnce writes the set-up and script lines into a fresh temporary folder, starts the
 * program through StartChild on the display from OwnDisplay with the session library preloaded,
 * gathers its standard output and error with Collect until they close or the time runs out, reaps
 * it, then parses the tab-separated report at the path it handed over in GLUT_SESSION_REPORT.
 * RunProgram wraps RunOnce, running it again when LeakSanitizer's own check fails, and extracts
 * any sanitizer report. The Frame and Result methods only read the parsed data.
 */
#include "session.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace session {

namespace {

// Splits at every tab and keeps empty fields: "a\t\tb" gives three fields, and a line with no tab,
// even an empty one, gives a single field, so f[0] always exists for the caller.
std::vector<std::string> Fields(const std::string &line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

// Undoes two escapes: a doubled backslash becomes one, and a backslash, "x" and two hex digits
// become that byte ("a\x41" gives "aA"). A backslash in any other position is copied as it stands.
std::string Unescape(const std::string &text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
            out += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The capabilities of a shape record: "0x809d,0xb71", or "-" for none.
std::vector<unsigned> Capabilities(const std::string &field)
{
    // "-" gives an empty list; otherwise each comma-separated piece is read in base 16, and stoul
    // accepts the "0x" prefix, so "0x809d,0xb71" gives {0x809d, 0xb71}.
    std::vector<unsigned> capabilities;
    if (field == "-")
        return capabilities;
    std::istringstream list(field);
    for (std::string number; std::getline(list, number, ',');)
        capabilities.push_back(static_cast<unsigned>(std::stoul(number, nullptr, 16)));
    return capabilities;
}

std::vector<unsigned char> ReadFile(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened reads as an empty vector, so a frame whose picture is missing
    // has no pixels and Frame::Pixel throws for it.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), {});
}

void WriteFile(const std::string &path, const std::string &content)
{
    std::ofstream file(path, std::ios::binary);
    file << content;
    // The stream is checked after writing, so a failed open or a failed write both throw.
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

void RemoveTree(const std::string &folder)
{
    // The folder comes from mkdtemp's fixed template, so single quotes are enough to keep it one
    // shell word; a failure is only logged, since the run's result is already read.
    const std::string command = "rm -rf '" + folder + "'";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "session: could not remove %s\n", folder.c_str());
}

// Text, shape and stencil records are held as pending and handed to the next "frame" record, which
// swaps them into the new frame and leaves the pending lists empty for the frame after it. A
// record of an unknown kind or with the wrong field count is skipped, and a missing report leaves
// the Result at its defaults.
void ParseReport(const std::string &path, Result *run)
{
    std::ifstream file(path);
    std::string line;
    std::vector<TextLine> pending_text;
    std::vector<std::string> pending_shapes;
    std::vector<Point> pending_origins;
    std::vector<std::vector<unsigned>> pending_enabled;
    std::vector<unsigned char> pending_stencil;
    while (std::getline(file, line)) {
        const std::vector<std::string> f = Fields(line);
        const std::string &kind = f[0];
        if (kind == "init_display_mode" && f.size() == 2) {
            run->display_mode = static_cast<unsigned>(std::stoul(f[1]));
        } else if (kind == "init_window_size" && f.size() == 3) {
            run->window_width = std::stoi(f[1]);
            run->window_height = std::stoi(f[2]);
        } else if ((kind == "create_window" || kind == "set_title") && f.size() == 2) {
            run->titles.push_back(Unescape(f[1]));
        } else if (kind == "callback" && f.size() == 2) {
            run->callbacks.push_back(f[1]);
        } else if (kind == "timer" && f.size() == 3) {
            run->timers.push_back(static_cast<unsigned>(std::stoul(f[1])));
        } else if (kind == "menu" && f.size() == 2) {
            // operator[] creates the menu with no entries, so a menu is listed even when nothing
            // is ever added to it.
            run->menus[std::stoi(f[1])];
        } else if ((kind == "entry" || kind == "submenu") && f.size() == 4) {
            run->menus[std::stoi(f[1])].push_back(
                {Unescape(f[2]), std::stoi(f[3]), kind == "submenu"});
        } else if (kind == "attach" && f.size() == 3) {
            // The record carries the menu and then the button; the map is keyed by button, so a
            // later attachment to the same button replaces the earlier one.
            run->attached[std::stoi(f[2])] = std::stoi(f[1]);
        } else if (kind == "chose" && f.size() == 3) {
            run->chosen.push_back(std::stoi(f[2]));
        } else if (kind == "glu_perspective" && f.size() == 5) {
            // frames.size() at this point is the index the next frame will get, which is what
            // next_frame holds.
            run->perspectives.push_back({std::stod(f[1]), std::stod(f[2]), std::stod(f[3]),
                                         std::stod(f[4]), run->frames.size()});
        } else if (kind == "text" && f.size() == 7) {
            pending_text.push_back(
                {f[2], std::stod(f[3]), std::stod(f[4]), f[5] == "1", Unescape(f[6])});
        } else if (kind == "shape" && f.size() == 7) {
            pending_shapes.push_back(Unescape(f[2]));
            pending_origins.push_back({std::stod(f[3]), std::stod(f[4]), std::stod(f[5])});
            pending_enabled.push_back(Capabilities(f[6]));
        } else if (kind == "stencil" && f.size() == 3) {
            pending_stencil = ReadFile(Unescape(f[2]));
        } else if (kind == "frame" && f.size() == 7) {
            Frame frame;
            frame.index = std::stoi(f[1]);
            frame.width = std::stoi(f[2]);
            frame.height = std::stoi(f[3]);
            frame.gl_error = static_cast<unsigned>(std::stoul(f[4]));
            frame.swap_time = std::stod(f[6]);
            frame.text.swap(pending_text);
            frame.shapes.swap(pending_shapes);
            frame.shape_origins.swap(pending_origins);
            frame.shape_enabled.swap(pending_enabled);
            frame.stencil.swap(pending_stencil);
            pending_stencil.clear();
            if (f[5] != "-")
                frame.pixels = ReadFile(Unescape(f[5]));
            run->frames.push_back(std::move(frame));
        } else if (kind == "property" && f.size() == 4) {
            run->property_types[f[1]] = f[2];
            run->properties[f[1]] = Unescape(f[3]);
            // insert never overwrites, so this map keeps the first value seen while properties
            // keeps the last.
            run->first_properties.insert({f[1], Unescape(f[3])});
        } else if (kind == "step" && f.size() == 2) {
            // As with perspectives, the step is tied to the index of the next frame drawn.
            run->steps.push_back({Unescape(f[1]), run->frames.size()});
        } else if (kind == "rss" && f.size() == 3) {
            run->memory.push_back({std::stoi(f[1]), std::stol(f[2])});
        } else if (kind == "main_loop") {
            run->reached_main_loop = true;
        } else if (kind == "end") {
            run->script_done = true;
        } else if (kind == "harness_error" && f.size() == 2) {
            run->harness_error = Unescape(f[1]);
        }
    }
}

// Reads the child's standard output and error until both close or the time runs out.
bool Collect(int out_fd, int err_fd, int timeout_seconds, std::string *out, std::string *err)
{
    // The deadline is fixed once, so the total wait is bounded however often data arrives; each
    // poll waits only for the milliseconds that are left.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
    pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    std::string *sinks[2] = {out, err};
    int open_count = 2;
    while (open_count > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        // A poll interrupted by a signal is simply retried within the same deadline.
        const int ready = poll(fds, 2, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            // A hang-up also sets revents, and read then returns 0, which closes that stream; once
            // both are closed the loop ends.
            const ssize_t count = read(fds[i].fd, buffer, sizeof buffer);
            if (count > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(count));
            } else if (count == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open_count;
            }
        }
    }
    return true;
}

// Each test process draws on an X server of its own, started on first use and stopped with
// the process: the windows of programs run side by side on one server cover each other, and
// freeglut does not draw a window that is fully covered.
pid_t server = 0;

void StopServer()
{
    // Registered with atexit by StartServer, so the server is terminated and reaped when the test
    // process ends normally.
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
}

std::string StartServer()
{
    int number_pipe[2];
    if (pipe(number_pipe) != 0)
        throw std::runtime_error("cannot make a pipe");
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("cannot fork");
    if (child == 0) {
        // The server also gets SIGTERM if the test process dies without running its atexit
        // handlers.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(number_pipe[0]);
        const int null_device = open("/dev/null", O_RDWR);
        dup2(null_device, STDIN_FILENO);
        dup2(null_device, STDOUT_FILENO);
        dup2(null_device, STDERR_FILENO);
        // -displayfd makes Xvfb write its display number to this descriptor, which the child
        // inherits.
        const std::string fd = std::to_string(number_pipe[1]);
        // -noreset: a server that resets whenever its last client leaves turns away a client
        // that connects meanwhile, as the next program of a test does when the last one ends.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1200x24",
               "-nolisten", "tcp", "-noreset", static_cast<char *>(nullptr));
        // If exec fails the write end closes without a number, and the parent's read loop ends
        // with an empty number and throws.
        _exit(127);
    }
    close(number_pipe[1]);
    server = child;
    std::atexit(StopServer);
    // The server writes its display number and a newline once it accepts clients.
    std::string number;
    pollfd fd = {number_pipe[0], POLLIN, 0};
    char c = 0;
    // Reads a byte at a time until the newline, end of file, or ten seconds without data: "99\n"
    // gives ":99".
    while (c != '\n' && poll(&fd, 1, 10000) > 0 && read(number_pipe[0], &c, 1) == 1) {
        if (c != '\n')
            number += c;
    }
    close(number_pipe[0]);
    if (number.empty())
        throw std::runtime_error("Xvfb did not start");
    return ":" + number;
}

// Standard error from the line of the first sanitizer report on, or "".
std::string SanitizerReport(const std::string &err)
{
    static const char *const MARKERS[] = {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                                          ": runtime error: "};
    size_t first = std::string::npos;
    // Absent markers give npos, the largest size_t, so min picks the earliest marker actually
    // present.
    for (const char *marker : MARKERS)
        first = std::min(first, err.find(marker));
    if (first == std::string::npos)
        return "";
    // Backs up to the start of the marker's line so the whole line is kept, or to the start of the
    // text if it is the first line.
    const size_t line = err.rfind('\n', first);
    return err.substr(line == std::string::npos ? 0 : line + 1);
}

} // namespace

const std::string &OwnDisplay()
{
    // A function-local static: the server is started on the first call only, and a call after
    // StartServer throws tries again.
    static const std::string display = StartServer();
    return display;
}

Rgb Frame::Pixel(int x, int y) const
{
    // The size test makes a frame without a captured picture throw as well; the index is row-major
    // from the bottom: width 4, (1, 2) gives (2 * 4 + 1) * 3 = 27.
    if (x < 0 || y < 0 || x >= width || y >= height ||
        pixels.size() != static_cast<size_t>(width) * height * 3)
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") outside the captured frame");
    const unsigned char *p = &pixels[(static_cast<size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
}

int Frame::Stencil(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height ||
        stencil.size() != static_cast<size_t>(width) * height)
        throw std::out_of_range("stencil (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") outside the captured frame");
    // One byte a pixel, so width 4, (1, 2) gives 2 * 4 + 1 = 9.
    return stencil[static_cast<size_t>(y) * width + x];
}

std::vector<std::string> Frame::Lines() const
{
    std::vector<std::string> lines;
    for (const TextLine &line : text)
        lines.push_back(line.text);
    return lines;
}

const Frame &Result::LastFrame() const
{
    if (frames.empty())
        throw std::runtime_error("no frame was drawn\n" + ToString());
    return frames.back();
}

const Frame &Result::FrameBefore(size_t step) const
{
    // A step whose first frame is frame 0 has no frame before it, so it falls back to the last
    // frame, as an out-of-range step does; a step with first_frame 3 gives frames[2].
    if (step >= steps.size() || steps[step].first_frame == 0)
        return LastFrame();
    return frames[steps[step].first_frame - 1];
}

const std::vector<MenuEntry> &Result::RightMenu() const
{
    static const std::vector<MenuEntry> none;
    const auto button = attached.find(2); // GLUT_RIGHT_BUTTON
    if (button == attached.end())
        return none;
    const auto menu = menus.find(button->second);
    return menu == menus.end() ? none : menu->second;
}

std::string Result::ToString() const
{
    std::ostringstream text;
    text << (exited ? "exit status " : "signal ") << status << ", " << frames.size()
         << " frames, script " << (script_done ? "done" : "not done");
    if (!harness_error.empty())
        text << ", harness error: " << harness_error;
    text << "\nstdout: " << out << "\nstderr: " << err;
    return text.str();
}

std::string Repeat(const std::string &step, int count)
{
    std::string script;
    for (int i = 0; i < count; ++i)
        script += step + "\n";
    return script;
}

void ExpectStartUp(const std::string &program, const std::vector<StartUpCase> &cases,
                   const std::function<void(const Result &)> &check_running)
{
    for (const StartUpCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The case's set-up text is passed as the whole script; a case with a message must end
        // with exactly that output, before the main loop and without a frame.
        const Result run = RunProgram(program, c.setup);
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.status, 0);
        if (c.message == nullptr) {
            EXPECT_TRUE(run.script_done) << run.ToString();
            EXPECT_EQ(run.out, "");
            if (!run.frames.empty())
                check_running(run);
            else
                ADD_FAILURE() << "no frame drawn";
        } else {
            EXPECT_EQ(run.out, c.message);
            EXPECT_FALSE(run.reached_main_loop);
            EXPECT_TRUE(run.frames.empty());
        }
    }
}

Child StartChild(const std::function<void()> &run)
{
    int out_pipe[2], err_pipe[2];
    if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0)
        throw std::runtime_error("cannot make pipes");
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("cannot fork");
    // The child keeps only the duplicated write ends; every copy must be closed so the parent sees
    // end of file when the program and any process that inherited them end.
    if (pid == 0) {
        dup2(out_pipe[1], STDOUT_FILENO);
        dup2(err_pipe[1], STDERR_FILENO);
        close(out_pipe[0]);
        close(out_pipe[1]);
        close(err_pipe[0]);
        close(err_pipe[1]);
        const int null_input = open("/dev/null", O_RDONLY);
        dup2(null_input, STDIN_FILENO);
        run();
        _exit(127);
    }
    // The parent closes its write ends for the same reason: otherwise Collect would never see the
    // streams close.
    close(out_pipe[1]);
    close(err_pipe[1]);
    return {pid, out_pipe[0], err_pipe[0]};
}

std::string ProgramPath(const std::string &program)
{
    // PROGRAM_DIR is a compile-time definition giving the build's program folder.
    return std::string(PROGRAM_DIR) + "/" + program;
}

namespace {

// One run of the program under the session, with what it printed and its report read.
Result RunOnce(const std::string &program, const std::string &script, const Options &options)
{
    char folder_template[] = "/tmp/glut-session-XXXXXX";
    // mkdtemp replaces the XXXXXX in place and creates the folder, so each run has a folder of its
    // own.
    if (mkdtemp(folder_template) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    const std::string folder = folder_template;
    const std::string script_path = folder + "/script";
    const std::string report_path = folder + "/report";
    std::string setup;
    for (const std::string &line : options.setup)
        setup += line + "\n";
    // The set-up lines go ahead of the script's own lines in one file.
    WriteFile(script_path, setup + script + "\n");

    // Taken in the parent before the fork, so the server starts once in the test process and the
    // child only reads the string.
    const std::string &display = OwnDisplay();
    const std::string path = ProgramPath(program);
    const Child child = StartChild([&] {
        setenv("GLUT_SESSION_SCRIPT", script_path.c_str(), 1);
        setenv("GLUT_SESSION_REPORT", report_path.c_str(), 1);
        setenv("GLUT_SESSION_FRAMES", folder.c_str(), 1);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        // A test runs on a core of its own beside the others: llvmpipe's rasterizer threads
        // would only share that core out, and handing each frame over to them and back costs
        // more than drawing it on the program's own thread. (The pictures are the same.)
        setenv("LP_NUM_THREADS", "0", 0);
        std::string preload = GLUT_SESSION_LIBRARY;
        // An existing preload is kept ahead of the session library.
        if (const char *earlier = std::getenv("LD_PRELOAD"))
            preload = std::string(earlier) + ":" + preload;
#ifdef SANITIZER_RUNTIME
        // AddressSanitizer's runtime must be the first library of the process, before the
        // session library (built with the same flags) that would otherwise bring it in.
        preload = std::string(SANITIZER_RUNTIME) + ":" + preload;
        setenv("LSAN_OPTIONS", "suppressions=" LEAK_SUPPRESSIONS ":print_suppressions=0", 1);
        setenv("UBSAN_OPTIONS", "print_stacktrace=1", 1);
#endif
        setenv("LD_PRELOAD", preload.c_str(), 1);
        // putenv keeps the pointer itself; the strings live in options, which lasts until exec
        // copies the environment. Applied last, these pairs replace any variable of the same name
        // set above.
        for (const std::string &pair : options.environment)
            putenv(const_cast<char *>(pair.c_str()));
        execl(path.c_str(), path.c_str(), static_cast<char *>(nullptr));
        std::fprintf(stderr, "cannot start %s: %s\n", path.c_str(), std::strerror(errno));
        _exit(127);
    });

    Result run;
    const bool in_time =
        Collect(child.out_fd, child.err_fd, options.timeout_seconds, &run.out, &run.err);
    if (!in_time)
        kill(child.pid, SIGKILL);
    int status = 0;
    // A wait interrupted by a signal is repeated, so the child is always reaped, including after
    // the kill on time-out.
    while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.exited = WIFEXITED(status);
    // For a program that aborts, exited is false and status is the signal number, 6.
    run.status = run.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    if (!in_time)
        run.harness_error = "timed out after " + std::to_string(options.timeout_seconds) + " s";
    // The report is read even after a crash or time-out, so the frames drawn before the end are
    // still in the result.
    ParseReport(report_path, &run);
    RemoveTree(folder);
    return run;
}

// Whether LeakSanitizer's own check failed as the program ended: to look for leaks it stops
// every thread of the process, and its tracer can crash doing so ("Tracer caught signal 11").
// That says nothing about the program.
bool LeakCheckFailed(const Result &run)
{
    return run.err.find("LeakSanitizer has encountered a fatal error") != std::string::npos;
}

} // namespace

Result RunProgram(const std::string &program, const std::string &script, const Options &options)
{
    // LeakCheckFailed is only tested on the result of a whole run, so each rerun starts the
    // program from the beginning with the same script.
    Result run = RunOnce(program, script, options);
    if (LeakCheckFailed(run))
        run = RunOnce(program, script, options); // once more
    if (LeakCheckFailed(run)) {
        // The checker fails on this run every time (seen on one machine for one session, with
        // the same fault address each time): the run is made without the leak check, with
        // AddressSanitizer and UndefinedBehaviorSanitizer still on, and the log says so.
        std::fprintf(stderr, "session: LeakSanitizer's own check failed twice on %s; its run is"
                             " checked without it\n", program.c_str());
        Options without_leak_check = options;
        // Appended after the caller's pairs, so it takes the place of any ASAN_OPTIONS the caller
        // set.
        without_leak_check.environment.push_back("ASAN_OPTIONS=detect_leaks=0");
        run = RunOnce(program, script, without_leak_check);
    }
    // Taken from whichever run was kept last, so a report from a discarded run is never seen.
    run.sanitizer_report = SanitizerReport(run.err);
    if (options.sanitizer_report_fails && !run.sanitizer_report.empty())
        ADD_FAILURE() << program << " ended with a sanitizer report:\n" << run.sanitizer_report;
    return run;
}

std::vector<std::string> ListedNames(const std::string &list)
{
    std::vector<std::string> names;
    for (size_t start = 0; start < list.size();) {
        // A missing comma counts as one at the end. An empty list gives no names, "a,,b" gives
        // "a", "" and "b", and "a," gives just "a" because the loop stops when start reaches the
        // end.
        const size_t comma = std::min(list.find(',', start), list.size());
        names.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return names;
}

bool Near(Rgb colour, Rgb expected, int tolerance)
{
    // Each channel is compared on its own, bounds included: with tolerance 2, (10, 10, 10) is near
    // (12, 8, 10) but not (13, 10, 10).
    return std::abs(colour.r - expected.r) <= tolerance &&
           std::abs(colour.g - expected.g) <= tolerance &&
           std::abs(colour.b - expected.b) <= tolerance;
}

} // namespace session
