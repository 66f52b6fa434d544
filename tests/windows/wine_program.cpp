#include "wine_program.h"

#include "window_property.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace windows {

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point After(double seconds)
{
    return Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
}

void SleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Wine's settings for every program of the run: the prefix booted once for all of them, no
// debugging channels on standard error, no offer to install Mono or Gecko, and OpenGL drawn by
// Mesa's software rasterizer underneath Wine's opengl32, as in the Linux build's tests.
void SetWineEnvironment()
{
    setenv("WINEPREFIX", WINE_PREFIX, 1);
    setenv("WINEDEBUG", "-all", 1);
    setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
    setenv("DISPLAY", session::OwnDisplay().c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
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

// Runs `wineserver OPTION` for the test run's prefix and waits for it.
void WineServer(const char *option)
{
    const pid_t child = fork();
    if (child == 0) {
        setenv("WINEPREFIX", WINE_PREFIX, 1);
        const int null_device = open("/dev/null", O_RDWR);
        dup2(null_device, STDOUT_FILENO);
        dup2(null_device, STDERR_FILENO);
        execlp("wineserver", "wineserver", option, static_cast<char *>(nullptr));
        _exit(127);
    }
    if (child > 0)
        waitpid(child, nullptr, 0);
}

} // namespace

std::string ExecutablePath(const std::string &program)
{
    return std::string(WINDOWS_PROGRAM_DIR) + "/" + program + ".exe";
}

void StopWineServer()
{
    WineServer("--kill");
    WineServer("--wait");
}

WineProgram::WineProgram(const std::string &program, const std::vector<std::string> &environment)
{
    const std::string path = ExecutablePath(program);
    if (access(path.c_str(), R_OK) != 0)
        throw std::runtime_error(path + " does not exist: run bash scripts/windows first");
    SetWineEnvironment();
    const session::Child child = session::StartChild([&] {
        for (const std::string &pair : environment)
            putenv(const_cast<char *>(pair.c_str()));
        execlp("wine", "wine", path.c_str(), static_cast<char *>(nullptr));
        std::fprintf(stderr, "cannot start wine: %s\n", std::strerror(errno));
    });
    pid_ = child.pid;
    out_fd_ = child.out_fd;
    err_fd_ = child.err_fd;
}

WineProgram::~WineProgram()
{
    if (!exited_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (out_fd_ >= 0)
        close(out_fd_);
    if (err_fd_ >= 0)
        close(err_fd_);
}

// Reads what is there on both pipes, waiting up to `timeout_ms` for the first of it. Wine's
// own helper processes may inherit the pipes and keep them open after the program has ended,
// so the end of the program is told by its process, never by the end of its output.
void WineProgram::Read(int timeout_ms)
{
    pollfd fds[2] = {{out_fd_, POLLIN, 0}, {err_fd_, POLLIN, 0}};
    std::string *sinks[2] = {&out_, &err_};
    if (poll(fds, 2, timeout_ms) <= 0)
        return;
    for (int i = 0; i < 2; ++i) {
        if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP)) == 0)
            continue;
        char buffer[4096];
        const ssize_t count = read(fds[i].fd, buffer, sizeof buffer);
        if (count > 0)
            sinks[i]->append(buffer, static_cast<size_t>(count));
        else if (count == 0 || errno != EINTR) {
            close(fds[i].fd);
            (i == 0 ? out_fd_ : err_fd_) = -1;
        }
    }
}

bool WineProgram::Running()
{
    if (exited_)
        return false;
    int status = 0;
    const pid_t ended = waitpid(pid_, &status, WNOHANG);
    if (ended == pid_) {
        exited_ = true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        // What the program wrote before it ended is in the pipes already.
        for (int i = 0; i < 20 && (out_fd_ >= 0 || err_fd_ >= 0); ++i)
            Read(0);
    }
    return !exited_;
}

bool WineProgram::Wait(double seconds)
{
    const auto deadline = After(seconds);
    while (Running()) {
        if (Clock::now() > deadline)
            return false;
        Read(20);
        if (out_fd_ < 0 && err_fd_ < 0)
            SleepMs(20);
    }
    return true;
}

std::string WineProgram::ToString()
{
    Running();
    std::string text = exited_ ? "exit status " + std::to_string(status_) : "still running";
    return text + "\nstdout: " + out_ + "\nstderr: " + err_;
}

Screen::Screen()
{
    // Wine's windows come and go on their own (menus, helpers): one may be gone between the
    // listing of the windows and a question about it. Xlib's default handler would end the
    // test there; the question then simply has no answer.
    XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
    display_ = XOpenDisplay(session::OwnDisplay().c_str());
    if (display_ == nullptr)
        throw std::runtime_error("cannot open display " + session::OwnDisplay());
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

Window Screen::FindWindow(const std::string &title, double seconds)
{
    const auto deadline = After(seconds);
    do {
        for (Window window : TopLevels()) {
            if (Title(window) == title)
                return window;
        }
        SleepMs(50);
    } while (Clock::now() < deadline);
    return None;
}

std::string Screen::Title(Window window)
{
    Atom type = None;
    return TextProperty(display_, window, "_NET_WM_NAME", &type);
}

bool Screen::Focus(Window window)
{
    const auto deadline = After(15);
    for (int offer = 0; Clock::now() < deadline; ++offer) {
        if (offer % 20 == 0) {
            XEvent event = {};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
            event.xclient.format = 32;
            event.xclient.data.l[0] =
                static_cast<long>(XInternAtom(display_, "WM_TAKE_FOCUS", False));
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent(display_, window, False, NoEventMask, &event);
            XSync(display_, False);
        }
        if (HasFocus(window))
            return true;
        SleepMs(50);
    }
    return false;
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

void Xdotool(const std::vector<std::string> &arguments)
{
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("cannot fork");
    if (child == 0) {
        setenv("DISPLAY", session::OwnDisplay().c_str(), 1);
        std::vector<char *> argv = {const_cast<char *>("xdotool")};
        for (const std::string &argument : arguments)
            argv.push_back(const_cast<char *>(argument.c_str()));
        argv.push_back(nullptr);
        execvp("xdotool", argv.data());
        std::fprintf(stderr, "cannot start xdotool: %s\n", std::strerror(errno));
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("xdotool failed");
}

} // namespace windows
