#include "wine_program.h"

#include "common/glut_text.h"
#include "window_property.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace windows {

namespace {

// How long an input may take to be taken at most: a focus, a menu that opens or closes, a run
// of xdotool. When all is well it takes a moment; the limit is for a machine busy with other
// tests.
const double INPUT_SECONDS = 15;
// How long a move of a drag may wait for the program to draw its answer.
const double MOVE_SECONDS = 3;

// The menus of a window that has none of freeglut's.
const session::Result NO_MENUS;

// --- Wine's prefix and settings --------------------------------------------------------------

// The identifier of the Wine prefix that CTest gave this test: CTest names the resource groups
// of a test in CTEST_RESOURCE_GROUP_<n> and what it allocated in each, "id:2,slots:1", in
// CTEST_RESOURCE_GROUP_<n>_<RESOURCE IN CAPITALS>. "" when it gave none.
std::string AllocatedPrefix()
{
    const char *groups = std::getenv("CTEST_RESOURCE_GROUP_COUNT");
    std::string variable_suffix = WINE_PREFIX_RESOURCE;
    std::transform(variable_suffix.begin(), variable_suffix.end(), variable_suffix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (int group = 0; groups != nullptr && group < std::atoi(groups); ++group) {
        const std::string name = "CTEST_RESOURCE_GROUP_" + std::to_string(group);
        const char *resource = std::getenv(name.c_str());
        const char *allocation = std::getenv((name + "_" + variable_suffix).c_str());
        if (resource == nullptr || std::strcmp(resource, WINE_PREFIX_RESOURCE) != 0 ||
            allocation == nullptr || std::strncmp(allocation, "id:", 3) != 0)
            continue;
        const std::string text = allocation + 3;
        return text.substr(0, text.find(','));
    }
    return "";
}

// The prefix CTest gave the test, or the first prefix where it gave none (the test program
// run by hand, or ctest without the resource specification), locked for as long as the
// process runs: a test that runs without CTest's allocation then waits for its turn rather
// than share Wine's desktop with another. Wine's processes must not inherit the lock.
std::string LockedPrefix()
{
    const std::string allocated = AllocatedPrefix();
    const std::string prefix =
        std::string(WINE_PREFIXES) + "/" + (allocated.empty() ? WINE_FIRST_PREFIX : allocated);
    const int lock = open((prefix + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0 || flock(lock, LOCK_EX) != 0)
        throw std::runtime_error("cannot lock the Wine prefix " + prefix);
    if (access((prefix + "/system.reg").c_str(), R_OK) != 0)
        throw std::runtime_error(prefix + " is no Wine prefix: the test windows.prefixes boots it");
    return prefix;
}

// Wine's DLL overrides for every program: no offer to install Mono or Gecko.
const char *const WINE_DLL_OVERRIDES = "mscoree,mshtml=";
// Wine's debugging channels for every program: none but the trace of message boxes.
const char *const WINE_DEBUG = "-all,trace+msgbox";

// Wine's settings for a program of the test: its prefix, no debugging channel on standard
// error but the trace of message boxes (a line a box, with its text), no offer to install
// Mono or Gecko, the test process's own X server, and OpenGL drawn by Mesa's software
// rasterizer underneath Wine's opengl32 on the program's own thread, as in the Linux build's
// tests. Called in the child, so that they are the child's alone.
void SetWineEnvironment(const std::string &prefix, const std::string &display)
{
    setenv("WINEPREFIX", prefix.c_str(), 1);
    setenv("WINEDEBUG", WINE_DEBUG, 1);
    setenv("WINEDLLOVERRIDES", WINE_DLL_OVERRIDES, 1);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("LP_NUM_THREADS", "0", 1);
}

// The prefix of this test process, kept at namespace scope: it is still there at the exit,
// when its server is stopped.
std::string own_prefix;

// Runs `wineserver OPTION` for this process's prefix and waits for it.
void WineServer(const char *option)
{
    const std::string &display = session::OwnDisplay();
    Process server(std::string("wineserver ") + option, [&] {
        SetWineEnvironment(own_prefix, display);
        execlp("wineserver", "wineserver", option, static_cast<char *>(nullptr));
    });
    server.EndsBy(Clock::now() + std::chrono::seconds(30));
}

// Ends Wine's server of the prefix with every process it started (Wine's desktop among them,
// on this process's X server), so that the next test's programs in the prefix start with a
// desktop of their own on their own X server.
void StopWineServer()
{
    WineServer("--kill");
    WineServer("--wait");
}

// This process's prefix, taken on first use, with its server stopped at the exit.
const std::string &OwnPrefix()
{
    if (own_prefix.empty()) {
        // The X server first: what starts first at exit stops last, after Wine's server.
        session::OwnDisplay();
        own_prefix = LockedPrefix();
        StopWineServer(); // left behind by a test that was killed, on an X server now gone
        std::atexit(StopWineServer);
    }
    return own_prefix;
}

// --- Steps -----------------------------------------------------------------------------------

std::vector<std::string> Words(const std::string &text)
{
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// The labels of a "menu A > B" step.
std::vector<std::string> MenuPath(const std::string &rest)
{
    std::vector<std::string> labels;
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = rest.find(" > ", start);
        if (end == std::string::npos)
            end = rest.size();
        std::string label = rest.substr(start, end - start);
        label.erase(0, label.find_first_not_of(' '));
        label.erase(label.find_last_not_of(' ') + 1);
        labels.push_back(label);
        start = end + 3;
    }
    return labels;
}

std::string Number(int value)
{
    return std::to_string(value);
}

// The X key name of a character the steps use.
std::string KeyName(const std::string &key)
{
    if (key == "+")
        return "plus";
    if (key == "-")
        return "minus";
    return key;
}

// The X key name of a GLUT special key.
std::string SpecialName(const std::string &key)
{
    static const std::pair<const char *, const char *> NAMES[] = {
        {"UP", "Up"},       {"DOWN", "Down"},       {"LEFT", "Left"},
        {"RIGHT", "Right"}, {"PAGE_UP", "Page_Up"}, {"PAGE_DOWN", "Page_Down"},
        {"HOME", "Home"},   {"END", "End"},         {"INSERT", "Insert"},
    };
    for (const auto &name : NAMES) {
        if (key == name.first)
            return name.second;
    }
    return key; // F1 ... F12 have the same names
}

// X's number of a mouse button the steps name: left, middle, right, or GLUT's number for it,
// which counts from 0 where X counts from 1.
std::string ButtonNumber(const std::string &button)
{
    if (button == "left")
        return "1";
    if (button == "middle")
        return "2";
    if (button == "right")
        return "3";
    return Number(std::stoi(button) + 1);
}

// The points on the screen of a drag step's moves, from (x0, y0) to (x1, y1) in the window's
// coordinates, in `moves` equal steps; the first is the press.
std::vector<std::pair<int, int>> DragPoints(const Box &window, const std::vector<std::string> &words)
{
    const int x0 = window.x + std::stoi(words[1]), y0 = window.y + std::stoi(words[2]);
    const int x1 = window.x + std::stoi(words[3]), y1 = window.y + std::stoi(words[4]);
    const int moves = std::stoi(words[5]);
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i <= moves; ++i)
        points.emplace_back(x0 + (x1 - x0) * i / moves, y0 + (y1 - y0) * i / moves);
    return points;
}

// The border of a freeglut menu, in pixels, around its rows of entries. freeglut draws its
// menus itself, in a font that differs between its X11 and its Windows builds: rows 25 pixels
// high in one, 16 in the other (a menu of 4 entries is 68 pixels high under Wine, 4 x 16 and
// the border above and below). The rows are found by sharing the menu window's height out
// among its entries, which holds for both. A submenu opens to the right of its menu, level
// with the menu's top.
const int MENU_BORDER = 2;

// The height on the screen of the middle of entry `row` of `count` in a menu at `menu`.
int RowMiddle(const Box &menu, int row, int count)
{
    return menu.y + MENU_BORDER + (menu.height - 2 * MENU_BORDER) * (2 * row + 1) / (2 * count);
}

bool SamePlace(const Box &a, const Box &b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The lowest set bit of a colour mask, to shift its channel down to a byte.
int Shift(unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

} // namespace

// --- Time ------------------------------------------------------------------------------------

bool WaitUntil(Clock::time_point deadline, const std::function<bool()> &condition)
{
    const Clock::duration look = std::chrono::milliseconds(50);
    while (!condition()) {
        const Clock::time_point now = Clock::now();
        if (now >= deadline)
            return false;
        std::this_thread::sleep_for(std::min(look, deadline - now));
    }
    return true;
}

Budget::Budget(int seconds) : seconds_(seconds), end_(Clock::now() + std::chrono::seconds(seconds))
{
}

Clock::time_point Budget::Within(double seconds) const
{
    const auto wait =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    return std::min(end_, Clock::now() + wait);
}

bool Budget::Spent() const
{
    return Clock::now() >= end_;
}

int Budget::SecondsLeft() const
{
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(end_ - Clock::now());
    return static_cast<int>(std::max<long long>(left.count(), 1));
}

// --- Processes -------------------------------------------------------------------------------

Process::Process(const std::string &command, const std::function<void()> &run)
{
    Run(command, run);
}

void Process::Run(const std::string &command, const std::function<void()> &run)
{
    command_ = command;
    const session::Child child = session::StartChild(run);
    pid_ = child.pid;
    fds_[0] = child.out_fd;
    fds_[1] = child.err_fd;
}

Process::~Process()
{
    if (Running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    for (int fd : fds_) {
        if (fd >= 0)
            close(fd);
    }
}

void Process::Read()
{
    std::string *sinks[2] = {&out_, &err_};
    for (int i = 0; i < 2; ++i) {
        pollfd ready = {fds_[i], POLLIN, 0};
        while (fds_[i] >= 0 && poll(&ready, 1, 0) > 0) {
            char buffer[4096];
            const ssize_t count = read(fds_[i], buffer, sizeof buffer);
            if (count > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(count));
            } else if (count == 0 || errno != EINTR) {
                close(fds_[i]);
                fds_[i] = ready.fd = -1;
            }
        }
    }
}

bool Process::Running()
{
    Read();
    int status = 0;
    if (!running_ || waitpid(pid_, &status, WNOHANG) != pid_)
        return running_;
    running_ = false;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    Read(); // what the child wrote before it ended is in the pipes already
    return false;
}

bool Process::EndsBy(Clock::time_point deadline)
{
    return WaitUntil(deadline, [this] { return !Running(); });
}

std::string Process::ToString()
{
    const std::string state =
        Running() ? "still running" : "exit status " + std::to_string(status_);
    return command_ + ": " + state + "\nstdout: " + out_ + "\nstderr: " + err_;
}

bool FromConsole(Start start)
{
    return start == Start::CONSOLE || start == Start::CONSOLE_HANDLES;
}

std::string FolderPath(Folder folder)
{
    return folder == Folder::PROGRAMS ? WINDOWS_PROGRAM_DIR : SOFTWARE_OPENGL_DIR;
}

std::string ExecutablePath(const std::string &program, Folder folder)
{
    return FolderPath(folder) + "/" + program + ".exe";
}

namespace {

// The start of the warnings that Mesa prints when told to leave out an extension that it
// cannot switch off.
const char *const MESA_WARNING = "Warning: extension '";

// How a Windows program calls a file of this machine: Wine's drive Z: is the root.
std::string WindowsPath(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return "Z:" + path;
}

// The text in single quotes for the shell.
std::string Quoted(const std::string &text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Puts `fd` in place of the child's standard output (a negative fd closes it).
void SetStandardOutput(int fd)
{
    if (fd < 0) {
        close(STDOUT_FILENO);
    } else {
        dup2(fd, STDOUT_FILENO);
        close(fd);
    }
}

// The child's part of starting a Windows program under Wine, the way `start` says, with its
// standard output in the file `output_file` for Start::FILE.
//
// The program runs under Wine's start /wait, which ends with the program's exit code as
// Windows has it: once a process has ended for Windows, Wine's server gives its Unix side a
// second to end as well and then kills it, so that on a busy machine the program's own Unix
// process may end by SIGKILL after a clean exit. With /b the program shares start's standard
// handles; without it, it gets none, as from a double click.
//
// From a console, the console launcher starts it, under Wine on a terminal of its own (a
// pseudo-terminal that script(1) makes, which copies what the terminal shows to script's
// standard output, the test's pipe): Wine gives the launcher a console on that terminal.
std::function<void()> UnderWine(const std::string &program,
                                std::vector<std::string> environment, Start start,
                                Folder folder, const std::string &output_file)
{
    const std::string path = ExecutablePath(program, folder);
    if (access(path.c_str(), R_OK) != 0)
        throw std::runtime_error(path + " does not exist: the tests windows.build and "
                                        "windows.unzip make it (bash scripts/windows)");
    if (folder == Folder::SOFTWARE_OPENGL) {
        environment.push_back("WINEDLLOVERRIDES=" + std::string(WINE_DLL_OVERRIDES) +
                              ";opengl32=n,b");
        environment.push_back("WINEDEBUG=" + std::string(WINE_DEBUG) + ",trace+loaddll");
    }
    if (FromConsole(start) && access(CONSOLE_LAUNCHER, R_OK) != 0)
        throw std::runtime_error(std::string(CONSOLE_LAUNCHER) +
                                 " does not exist: the test windows.launcher makes it");
    const std::string prefix = OwnPrefix(), display = session::OwnDisplay();
    return [=] {
        SetWineEnvironment(prefix, display);
        for (const std::string &pair : environment)
            putenv(const_cast<char *>(pair.c_str()));
        switch (start) {
        case Start::FILE:
            SetStandardOutput(open(output_file.c_str(), O_WRONLY | O_TRUNC));
            break;
        case Start::CLOSED:
            SetStandardOutput(-1);
            break;
        case Start::FULL:
            SetStandardOutput(open("/dev/full", O_WRONLY));
            break;
        default:
            break;
        }
        if (FromConsole(start)) {
            const std::string command = "wine " + Quoted(CONSOLE_LAUNCHER) +
                                        (start == Start::CONSOLE_HANDLES ? " --handles " : " ") +
                                        Quoted(WindowsPath(path));
            execlp("script", "script", "--quiet", "--return", "--command", command.c_str(),
                   "/dev/null", static_cast<char *>(nullptr));
        } else if (start == Start::DOUBLE_CLICK) {
            execlp("wine", "wine", "start", "/wait", "/unix", path.c_str(),
                   static_cast<char *>(nullptr));
        } else {
            execlp("wine", "wine", "start", "/wait", "/b", "/unix", path.c_str(),
                   static_cast<char *>(nullptr));
        }
        std::fprintf(stderr, "cannot start the program: %s\n", std::strerror(errno));
    };
}

// A file for a program's standard output, made empty; its path.
std::string NewOutputFile()
{
    char path[] = "/tmp/wine-program-output-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        throw std::runtime_error("cannot make a file for standard output");
    close(fd);
    return path;
}

// The text without the terminal's control sequences (ESC [ parameters, a final letter) and
// without carriage returns.
std::string TerminalText(const std::string &bytes)
{
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
            i += 2;
            while (i < bytes.size() && !(bytes[i] >= '@' && bytes[i] <= '~'))
                ++i;
        } else if (bytes[i] != '\r') {
            text += bytes[i];
        }
    }
    return text;
}

} // namespace

WineProgram::WineProgram(const std::string &program, const std::vector<std::string> &environment,
                         Start start, Folder folder)
    : start_(start), folder_(folder), output_file_(start == Start::FILE ? NewOutputFile() : "")
{
    Run("wine " + ExecutablePath(program, folder) + " in " + OwnPrefix(),
        UnderWine(program, environment, start, folder, output_file_));
}

WineProgram::~WineProgram()
{
    if (!output_file_.empty())
        unlink(output_file_.c_str());
}

std::string WineProgram::Written()
{
    Read();
    std::string bytes = out();
    if (start_ == Start::FILE) {
        std::ifstream file(output_file_, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    std::string written;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = std::min(bytes.find('\n', start), bytes.size() - 1) + 1;
        if (bytes.compare(start, std::strlen(MESA_WARNING), MESA_WARNING) != 0)
            written.append(bytes, start, end - start);
        start = end;
    }
    return written;
}

std::string WineProgram::Printed()
{
    return TerminalText(Written());
}

std::vector<std::string> WineProgram::MessageBoxTexts()
{
    // Wine's trace goes to standard error; from a console, to the terminal with the rest.
    Read();
    std::istringstream trace(out() + err());
    const std::string mark = "trace:msgbox:MSGBOX_OnInit L\"";
    std::vector<std::string> texts;
    for (std::string line; std::getline(trace, line);) {
        const size_t at = line.find(mark), end = line.rfind('"');
        if (at != std::string::npos && end >= at + mark.size())
            texts.push_back(line.substr(at + mark.size(), end - at - mark.size()));
    }
    return texts;
}

std::map<std::string, bool> WineProgram::NativeDlls()
{
    // Wine's trace of a DLL loaded from a file, on standard error:
    //   trace:loaddll:build_module Loaded L"Z:\\folder\\NAME.dll" at 0000000123450000: native
    Read();
    std::string folder = WindowsPath(FolderPath(folder_) + "/");
    std::transform(folder.begin(), folder.end(), folder.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    std::istringstream trace(err());
    const std::string mark = "trace:loaddll:build_module Loaded L\"";
    std::map<std::string, bool> dlls;
    for (std::string line; std::getline(trace, line);) {
        const size_t at = line.find(mark), end = line.find("\" at ");
        if (at == std::string::npos || end == std::string::npos ||
            line.compare(line.size() - 8, 8, ": native") != 0)
            continue;
        std::string path = line.substr(at + mark.size(), end - at - mark.size());
        // Backslashes come doubled, as in a C string.
        for (size_t i = path.find("\\\\"); i != std::string::npos; i = path.find("\\\\", i + 1))
            path.erase(i, 1);
        std::transform(path.begin(), path.end(), path.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        const size_t name = path.rfind('\\') + 1;
        dlls[path.substr(name)] = path.substr(0, name) == folder;
    }
    return dlls;
}

bool WineProgram::Crashed()
{
    // As Wine reports it before it starts its debugger: "wine: Unhandled page fault on ...".
    Read();
    return (out() + err()).find("wine: Unhandled") != std::string::npos;
}

// --- The screen ------------------------------------------------------------------------------

Screen::Screen()
{
    // Wine's windows come and go on their own (menus, helpers): one may be gone between the
    // listing of the windows and a question about it. Xlib's default handler would end the
    // test there; the question then simply has no answer.
    XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
    display_ = XOpenDisplay(session::OwnDisplay().c_str());
    if (display_ == nullptr)
        throw std::runtime_error("cannot open display " + session::OwnDisplay());
    // A key is pressed and released once, however late the release reaches the X server on a
    // busy machine: without this, a release more than the autorepeat delay (660 ms) after its
    // press would add repeated presses (a "+" taken twice was seen so).
    XKeyboardControl keyboard = {};
    keyboard.auto_repeat_mode = AutoRepeatModeOff;
    XChangeKeyboardControl(display_, KBAutoRepeatMode, &keyboard);
    XSync(display_, False);
}

Screen::~Screen()
{
    XCloseDisplay(display_);
}

std::vector<Window> Screen::TopLevels()
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::vector<Window> viewable;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count))
        return viewable;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display_, children[i], &attributes) &&
            attributes.map_state == IsViewable && attributes.width > 1 && attributes.height > 1)
            viewable.push_back(children[i]);
    }
    if (children != nullptr)
        XFree(children);
    return viewable;
}

Window Screen::Find(const std::string &title)
{
    for (Window window : TopLevels()) {
        if (Title(window) == title)
            return window;
    }
    return None;
}

std::string Screen::Title(Window window)
{
    Atom type = None;
    return TextProperty(display_, window, "_NET_WM_NAME", &type);
}

void Screen::OfferFocus(Window window)
{
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_TAKE_FOCUS", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
}

bool Screen::HasFocus(Window window)
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    // The focus may be on the window or on one of the X windows inside it.
    while (focus != None && focus != PointerRoot) {
        if (focus == window)
            return true;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, focus, &root, &parent, &children, &count))
            return false;
        if (children != nullptr)
            XFree(children);
        if (parent == root)
            return false;
        focus = parent;
    }
    return false;
}

Window Screen::TransientFor(Window window)
{
    Window owner = None;
    return XGetTransientForHint(display_, window, &owner) ? owner : None;
}

Box Screen::Place(Window window)
{
    XWindowAttributes attributes;
    Box box;
    if (!XGetWindowAttributes(display_, window, &attributes))
        return box;
    Window child = 0;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &box.x, &box.y,
                          &child);
    box.width = attributes.width;
    box.height = attributes.height;
    return box;
}

session::Frame Screen::Capture(Window window)
{
    // The picture is read from the root window over the program's window, so that it is what
    // the screen shows there, whichever X windows of the program's own make it up.
    return Capture(Place(window));
}

session::Frame Screen::Capture(const Box &box)
{
    session::Frame frame;
    if (box.width <= 0)
        return frame;
    XImage *image = XGetImage(display_, DefaultRootWindow(display_), box.x, box.y,
                              static_cast<unsigned>(box.width), static_cast<unsigned>(box.height),
                              AllPlanes, ZPixmap);
    if (image == nullptr)
        return frame;
    frame.width = box.width;
    frame.height = box.height;
    frame.pixels.resize(static_cast<size_t>(box.width) * box.height * 3);
    const int shifts[3] = {Shift(image->red_mask), Shift(image->green_mask),
                           Shift(image->blue_mask)};
    const unsigned long masks[3] = {image->red_mask, image->green_mask, image->blue_mask};
    for (int y = 0; y < box.height; ++y) {
        unsigned char *row = &frame.pixels[static_cast<size_t>(box.height - 1 - y) * box.width * 3];
        for (int x = 0; x < box.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            for (int c = 0; c < 3; ++c)
                row[x * 3 + c] = static_cast<unsigned char>((pixel & masks[c]) >> shifts[c]);
        }
    }
    XDestroyImage(image);
    return frame;
}

std::string SavePicture(const session::Frame &frame, const std::string &name)
{
    const std::string path = name + ".ppm";
    FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return "(cannot write " + path + ")";
    std::fprintf(file, "P6\n%d %d\n255\n", frame.width, frame.height);
    for (int y = frame.height - 1; y >= 0; --y)
        std::fwrite(&frame.pixels[static_cast<size_t>(y) * frame.width * 3], 1,
                    static_cast<size_t>(frame.width) * 3, file);
    std::fclose(file);
    return path;
}

// --- Driving ---------------------------------------------------------------------------------

Window WaitForWindow(Screen &screen, Process &program, const std::string &title,
                     Clock::time_point deadline)
{
    Window window = 0;
    WaitUntil(deadline, [&] {
        window = screen.Find(title);
        return window != 0 || !program.Running();
    });
    return window;
}

Driver::Driver(Screen &screen, Window window, const session::Result &linux_run,
               const Budget &budget)
    : screen_(screen), window_(window), linux_run_(linux_run), budget_(budget)
{
}

Driver::Driver(Screen &screen, Window window, const Budget &budget)
    : Driver(screen, window, NO_MENUS, budget)
{
}

void Driver::Focus()
{
    int looks = 0;
    const bool focused = WaitUntil(budget_.Within(INPUT_SECONDS), [&] {
        // Offered again now and then: a busy Wine may take a while to answer.
        if (looks++ % 20 == 0)
            screen_.OfferFocus(window_);
        return screen_.HasFocus(window_);
    });
    if (!focused)
        throw std::runtime_error("the window did not take the keyboard focus");
}

void Driver::Send(const std::string &step)
{
    const std::vector<std::string> words = Words(step);
    const std::string command = words.empty() ? "" : words[0];
    const Box window = screen_.Place(window_);
    if ((command == "key" || command == "special") && words.size() == 2) {
        // A key goes where the focus is: a menu a step before may have moved it.
        Focus();
        Xdotool({"key", command == "key" ? KeyName(words[1]) : SpecialName(words[1])});
    } else if (command == "click" && words.size() == 4) {
        Xdotool({"mousemove", Number(window.x + std::stoi(words[2])),
                 Number(window.y + std::stoi(words[3])), "click", ButtonNumber(words[1])});
    } else if (command == "drag" && words.size() == 6) {
        Drag(DragPoints(window, words));
    } else if (command == "resize" && words.size() == 3) {
        Resize(std::stoi(words[1]), std::stoi(words[2]));
    } else if (command == "menu") {
        Choose(MenuPath(step.substr(step.find(' ') + 1)));
    } else {
        throw std::runtime_error("no user can give the step " + step);
    }
}

// Wine merges motion events that wait in its queue, so that a program busy drawing may see
// two moves as one; a program that adds up a drag's moves in floating point may then end a few
// rounding steps away from where the harness's moves, one at a time, took the Linux build.
// So each move waits for the program's answer, a changed picture, before the next one
// (within a limit of its own, for a move that changes nothing).
void Driver::Drag(const std::vector<std::pair<int, int>> &points)
{
    Xdotool({"mousemove", Number(points[0].first), Number(points[0].second), "mousedown", "1"});
    for (size_t i = 1; i < points.size(); ++i) {
        const session::Frame before = screen_.Capture(window_);
        Xdotool({"mousemove", Number(points[i].first), Number(points[i].second)});
        WaitUntil(budget_.Within(MOVE_SECONDS), [&] {
            return screen_.Capture(window_).pixels != before.pixels;
        });
    }
    Xdotool({"mouseup", "1"});
}

void Driver::PressOver(const std::string &key)
{
    const Box window = screen_.Place(window_);
    Xdotool({"mousemove", Number(window.x + window.width / 2), Number(window.y + window.height / 2),
             "key", KeyName(key)});
}

// Wine draws a message box's controls itself, inside the box's one X window: its button sits
// at the bottom, in the middle, below the text, and the lowest row of the box's middle column
// that differs from the box's background (its colour in the top-left corner) is the lower
// edge of the button's frame. A click a few pixels above the edge is on the button.
void Driver::ClickButton()
{
    const session::Frame box = screen_.Capture(window_);
    const int middle = box.width / 2;
    const session::Rgb background = box.Pixel(0, box.height - 1);
    int edge = 0; // from the bottom
    while (edge < box.height && session::Near(box.Pixel(middle, edge), background, 0))
        ++edge;
    if (edge == box.height)
        throw std::runtime_error("the message box shows no button");
    Send("click left " + Number(middle) + " " + Number(box.height - 1 - (edge + 4)));
}

// As a window manager resizes a window, through the X server; the program learns of it from
// the X server, as Windows tells a window of its new size.
void Driver::Resize(int width, int height)
{
    Xdotool({"windowsize", Number(static_cast<int>(window_)), Number(width), Number(height)});
    const bool resized = WaitUntil(budget_.Within(INPUT_SECONDS), [&] {
        const Box place = screen_.Place(window_);
        return place.width == width && place.height == height;
    });
    if (!resized)
        throw std::runtime_error("the window did not take the size " + Number(width) + " x " +
                                 Number(height));
}

// The user's way through freeglut's menus: a click of the right button in the window opens
// the menu; the pointer moves along the path of entries, submenus opening on the way, and a
// click picks the last one. (In freeglut's X11 build, pressing, moving and releasing on the
// entry does not reach into a submenu: the release goes to the window that had the press;
// clicks work in both builds.) The rows come from the menu's entries in their order, as the
// Linux run recorded them, and the height of the menu's window.
void Driver::Choose(const std::vector<std::string> &labels)
{
    const Box window = screen_.Place(window_);
    std::vector<Window> known = screen_.TopLevels(), opened;
    Xdotool({"mousemove", Number(window.x + 10), Number(window.y + 10), "click", "3"});
    const std::vector<session::MenuEntry> *entries = &linux_run_.RightMenu();
    Window menu = NewWindow(known);
    for (const std::string &label : labels) {
        const std::string shown = GlutText(label.c_str()).bytes;
        const auto entry =
            std::find_if(entries->begin(), entries->end(),
                         [&](const session::MenuEntry &e) { return e.label == shown; });
        if (menu == 0 || entry == entries->end())
            throw std::runtime_error(menu == 0 ? "no menu opened to choose " + label + " from"
                                               : "the menu has no entry " + label);
        known.push_back(menu);
        opened.push_back(menu);
        const Box box = screen_.Place(menu);
        const int y = RowMiddle(box, static_cast<int>(entry - entries->begin()),
                                static_cast<int>(entries->size()));
        Xdotool({"mousemove", Number(box.x + box.width / 2), Number(y)});
        if (!entry->submenu)
            break;
        menu = NewWindow(known);
        // Across into the submenu along the row, so that no other entry is passed over.
        if (menu != 0)
            Xdotool({"mousemove", Number(screen_.Place(menu).x + 5), Number(y)});
        entries = &linux_run_.menus.at(entry->value);
    }
    // Wine takes a window it hides off the screen once a window manager has withdrawn it, or
    // after two seconds (measured) where there is none: the menu stays that long.
    Xdotool({"click", "3"});
    if (!Closed(opened))
        throw std::runtime_error("the menu stayed open");
}

// A window that is not among `known`, once it has appeared on the screen and come to rest (a
// menu that opens, placed where it shows); 0 if none has appeared in time.
Window Driver::NewWindow(const std::vector<Window> &known)
{
    Window window = 0;
    const bool appeared = WaitUntil(budget_.Within(INPUT_SECONDS), [&] {
        for (Window shown : screen_.TopLevels()) {
            if (std::find(known.begin(), known.end(), shown) == known.end()) {
                window = shown;
                return true;
            }
        }
        return false;
    });
    if (!appeared)
        return 0;
    // At rest: in the same place at two looks in a row.
    Box place;
    WaitUntil(budget_.Within(1), [&] {
        const Box now = screen_.Place(window);
        const bool resting = SamePlace(now, place);
        place = now;
        return resting;
    });
    return window;
}

// Whether all these windows have left the screen in time.
bool Driver::Closed(const std::vector<Window> &windows)
{
    return WaitUntil(budget_.Within(INPUT_SECONDS), [&] {
        const std::vector<Window> shown = screen_.TopLevels();
        return std::none_of(windows.begin(), windows.end(), [&](Window window) {
            return std::find(shown.begin(), shown.end(), window) != shown.end();
        });
    });
}

// Runs xdotool with these arguments on the test process's X server: its input goes through
// the XTEST extension, so the program receives it as it would from a keyboard and mouse.
void Driver::Xdotool(const std::vector<std::string> &arguments)
{
    const std::string &display = session::OwnDisplay();
    std::vector<char *> argv = {const_cast<char *>("xdotool")};
    std::string command = "xdotool";
    for (const std::string &argument : arguments) {
        argv.push_back(const_cast<char *>(argument.c_str()));
        command += " " + argument;
    }
    argv.push_back(nullptr);
    Process xdotool(command, [&] {
        setenv("DISPLAY", display.c_str(), 1);
        execvp("xdotool", argv.data());
        std::fprintf(stderr, "cannot start xdotool: %s\n", std::strerror(errno));
    });
    if (!xdotool.EndsBy(budget_.Within(INPUT_SECONDS)) || xdotool.status() != 0)
        throw std::runtime_error(xdotool.ToString());
}

} // namespace windows
