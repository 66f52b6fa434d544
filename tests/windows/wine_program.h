// A Windows build of a program, run under Wine on the test process's own X server and driven
// only from outside, as a user would: its window found by its title, its pixels read back
// from the X server, keys and mouse events sent through the server (xdotool, XTEST).
#pragma once

#include "session.h"

#include <sys/types.h>

#include <string>
#include <vector>

// Xlib's own header defines macros (None, Bool, Status) that clash with GoogleTest's names, so
// the tests see an X window by its plain identifier and the connection by its declaration.
struct _XDisplay;

namespace windows {

using Window = unsigned long; // an X window's identifier, 0 for none

// Where the Windows build put a program, "<dir>/<program>.exe".
std::string ExecutablePath(const std::string &program);

// Ends Wine's server of the test run's prefix, with every process of the prefix.
void StopWineServer();

// A program started under Wine, with its standard output and error read as it runs.
class WineProgram {
  public:
    // Starts `program`'s executable with Wine's prefix of this test run, on the test
    // process's own X server, with the extra NAME=value pairs of `environment`.
    WineProgram(const std::string &program, const std::vector<std::string> &environment = {});
    ~WineProgram(); // kills the program if it still runs
    WineProgram(const WineProgram &) = delete;
    WineProgram &operator=(const WineProgram &) = delete;

    // Waits up to `seconds` for the program to end; true if it did, with its exit status.
    bool Wait(double seconds);
    bool Running();
    bool exited() const
    {
        return exited_;
    }
    int status() const
    {
        return status_;
    }
    // What the program printed so far (read while waiting).
    const std::string &out() const
    {
        return out_;
    }
    const std::string &err() const
    {
        return err_;
    }
    // A summary for failure messages.
    std::string ToString();

  private:
    void Read(int timeout_ms);

    pid_t pid_ = -1;
    int out_fd_ = -1, err_fd_ = -1;
    bool exited_ = false;
    int status_ = -1;
    std::string out_, err_;
};

// A rectangle on the screen, in root window coordinates.
struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

// The test process's connection to its own X server.
class Screen {
  public:
    Screen();
    ~Screen();
    Screen(const Screen &) = delete;
    Screen &operator=(const Screen &) = delete;

    // The viewable top-level window whose _NET_WM_NAME is `title` (UTF-8), waiting up to
    // `seconds` for it to appear; 0 if it does not.
    Window FindWindow(const std::string &title, double seconds);
    // A window's _NET_WM_NAME (UTF-8).
    std::string Title(Window window);
    // Gives a window the keyboard as a window manager does when it is clicked: Wine makes the
    // window the active one when it is offered the focus (WM_TAKE_FOCUS), not on its own.
    // Returns once the X server's input focus is in the window, offering it again meanwhile
    // (a busy Wine may take a while to answer); false if it is not there after 15 s.
    bool Focus(Window window);
    // Whether the X server's input focus is in the window.
    bool HasFocus(Window window);
    // The viewable top-level windows, in stacking order.
    std::vector<Window> TopLevels();
    // A window's place on the screen.
    Box Place(Window window);
    // The window's pixels as they are on the screen, in the harness's layout (RGB, bottom row
    // first), so that they compare directly with a frame the Linux build drew.
    session::Frame Capture(Window window);
    // The pixels of a rectangle of the screen, in the same layout.
    session::Frame Capture(const Box &box);

  private:
    _XDisplay *display_ = nullptr;
};

// Runs xdotool with these arguments on the test process's X server: its input goes through
// the XTEST extension, so the program receives it as it would from a keyboard and mouse.
void Xdotool(const std::vector<std::string> &arguments);

} // namespace windows
