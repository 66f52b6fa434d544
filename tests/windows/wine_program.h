// A Windows build of a program, run under Wine on the test process's own X server and driven
// only from outside, as a user would: its window found by its title, its pixels read back
// from the X server, keys and mouse events sent through the server (xdotool, XTEST), its menu
// entries chosen by their labels.
//
// Wine answers in its own time, later on a machine busy with other tests. So every wait here
// is one WaitUntil: it looks for what it waits for until it is there, and it ends at a
// deadline taken from the test's time budget.
#pragma once

#include "session.h"

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Xlib's own header defines macros (None, Bool, Status) that clash with GoogleTest's names, so
// the tests see an X window by its plain identifier and the connection by its declaration.
struct _XDisplay;

namespace windows {

using Window = unsigned long; // an X window's identifier, 0 for none
using Clock = std::chrono::steady_clock;

// --- Time ------------------------------------------------------------------------------------

// Looks at `condition` every 50 ms until it holds or `deadline` has passed; whether it held.
// It is looked at at least once, however late.
bool WaitUntil(Clock::time_point deadline, const std::function<bool()> &condition);

// A test's time budget, well inside CTest's timeout of 300 s; a test takes some 10 s alone.
// Within it: how long a program's window may take to show, or a program that fails at
// start-up to end (Wine starts its server and desktop in the prefix first), and how long a
// picture may take to show what it should and a program to end after "Wyjście" or OK (a
// correct one does at once; the limit is for a machine busy with other tests).
const int BUDGET_SECONDS = 150;
const double START_SECONDS = 60;
const double SETTLE_SECONDS = 15;

// A test's time for all it does, well inside CTest's timeout: a test that goes wrong ends
// within it with its findings and the pictures it saved, where CTest would kill it without
// them. A wait also has a limit of its own, what a busy machine needs for a window to open or
// a picture to settle, so that one thing that never comes leaves time for the rest.
class Budget {
  public:
    explicit Budget(int seconds);
    // The end of a wait of at most `seconds`: that long from now, or the budget's end if that
    // comes first.
    Clock::time_point Within(double seconds) const;
    bool Spent() const;
    int seconds() const
    {
        return seconds_;
    }
    // The whole seconds left, at least 1, for a limit that is given in seconds.
    int SecondsLeft() const;

  private:
    int seconds_;
    Clock::time_point end_;
};

// --- Processes -------------------------------------------------------------------------------

// A child process of the test, started through the harness (session::StartChild), with its
// standard output and error read as it runs. Wine's helper processes may inherit the pipes and
// keep them open after the child has ended, so the end of the child is told by its process,
// never by the end of its output.
class Process {
  public:
    // `run` runs in the child: it sets the child's own environment and starts `command` (as
    // failure messages name it).
    Process(const std::string &command, const std::function<void()> &run);
    ~Process(); // kills the child if it still runs
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;

    // Whether the child still runs; what it wrote meanwhile is read.
    bool Running();
    // Whether the child ends by `deadline`, waiting for it until then.
    bool EndsBy(Clock::time_point deadline);
    int status() const // the exit status, or minus the signal that ended the child
    {
        return status_;
    }
    const std::string &out() const
    {
        return out_;
    }
    const std::string &err() const
    {
        return err_;
    }
    std::string ToString(); // a summary for failure messages

  protected:
    Process() = default;
    // Starts the child (for a subclass that prepares the start first).
    void Run(const std::string &command, const std::function<void()> &run);
    void Read(); // reads what the pipes hold, without waiting for more

  private:
    std::string command_;
    int pid_ = -1;
    int fds_[2] = {-1, -1}; // standard output and error
    bool running_ = true;
    int status_ = -1;
    std::string out_, err_;
};

// The folders that a learner runs the programs from: the Windows build's own, which is the
// zip's top folder, and the zip's folder of the same programs beside Mesa's software OpenGL,
// as unzipped from the zip.
enum class Folder {
    PROGRAMS,
    SOFTWARE_OPENGL,
};

// The folder's path, and where it holds a program, "<folder>/<program>.exe".
std::string FolderPath(Folder folder);
std::string ExecutablePath(const std::string &program, Folder folder = Folder::PROGRAMS);

// How a learner starts a program, and so what it gets for its standard output. A windowed
// program tells a start-up failure where the learner looks: in the file or the pipe that its
// standard output goes to, in the console it was started from, or else in a message box.
enum class Start {
    PIPE,   // standard output to a pipe that the test reads (`program | more`)
    FILE,   // standard output redirected to a file (`program > out.txt`)
    CLOSED, // standard output closed (`>&-`)
    FULL,   // standard output a file that takes no byte (/dev/full): every write fails
    // As Explorer starts a program on a double click: with no standard handles at all (Wine's
    // start without /b gives the program none of its own).
    DOUBLE_CLICK,
    // From a console on a terminal, as a console starts a windowed program on Windows: not
    // attached to the console, with no standard handles (the test tree's console launcher).
    CONSOLE,
    // The same, but handed the console's standard handles, which the program, not attached,
    // cannot write through.
    CONSOLE_HANDLES,
};

// Whether a program started so starts from a console, whose terminal shows what it prints.
bool FromConsole(Start start);

// A program of the Windows build started under Wine on the test process's own X server, with
// the extra NAME=value pairs of `environment`, in the way `start` says. It runs in the test
// process's own Wine prefix: the programs of one prefix share Wine's desktop and keyboard
// focus, so each test that runs at the same time as others has a prefix of its own (a CTest
// resource), which it keeps for as long as it runs, and Wine's server of the prefix ends with
// the test process. Wine's settings go into the child's environment alone. Wine traces every
// message box that the program shows (its debugging channel msgbox), and nothing else.
// A program of the software OpenGL's folder loads the opengl32.dll beside it, as Windows has a
// program do: Wine, which otherwise keeps its own, is told so (WINEDLLOVERRIDES); and Wine
// traces the DLLs it loads (its channel loaddll).
class WineProgram : public Process {
  public:
    explicit WineProgram(const std::string &program,
                         const std::vector<std::string> &environment = {},
                         Start start = Start::PIPE, Folder folder = Folder::PROGRAMS);
    ~WineProgram();

    // The bytes that reached the program's standard output (the pipe, the file, the
    // terminal) as they are, without the warnings that Mesa prints on the same standard output
    // when told to leave out an extension it cannot switch off ("Warning: extension 'GL_...'
    // cannot be disabled": it leaves the name out all the same). For a file, once the program
    // has ended.
    std::string Written();
    // What the program printed on standard output, as text: its lines with Windows' line ends
    // ("\r\n", from a stream in text mode) as "\n", and on a terminal without the control
    // sequences of Wine's console (it hides the cursor while it writes, and writes "\r\r\n").
    std::string Printed();
    // The texts of the message boxes that the program has shown so far, as Wine's trace gives
    // them: letters beyond ASCII as escapes ("\x0142" for "ł"), line ends as "\n".
    std::vector<std::string> MessageBoxTexts();
    // Whether Wine has reported an exception that the program did not handle (a page fault).
    bool Crashed();
    // The DLLs that the program loaded from files rather than took from Wine's own (native
    // ones), by their names in lower case, each with whether it came from the program's own
    // folder: traced for a program of the software OpenGL's folder alone.
    std::map<std::string, bool> NativeDlls();

  private:
    Start start_;
    Folder folder_;
    std::string output_file_; // the file of Start::FILE
};

// --- The screen ------------------------------------------------------------------------------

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

    // The viewable top-level window whose _NET_WM_NAME is `title` (UTF-8), or 0.
    Window Find(const std::string &title);
    // A window's _NET_WM_NAME (UTF-8).
    std::string Title(Window window);
    // Offers a window the keyboard as a window manager does when it is clicked: Wine makes the
    // window the active one when it is offered the focus (WM_TAKE_FOCUS), not on its own.
    void OfferFocus(Window window);
    // Whether the X server's input focus is in the window.
    bool HasFocus(Window window);
    // The window that a window is transient for (a dialog's owner), or 0.
    Window TransientFor(Window window);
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

// Writes a picture as a PPM file `name`.ppm, for a look at what a test saw; its path, or why
// it could not be written.
std::string SavePicture(const session::Frame &frame, const std::string &name);

// --- Driving ---------------------------------------------------------------------------------

// The program's window with the title `title`, waited for while the program runs; 0 if the
// program ends first or shows none by `deadline`.
Window WaitForWindow(Screen &screen, Process &program, const std::string &title,
                     Clock::time_point deadline);

// A program's window driven as a user drives it, within the test's budget. An input that
// cannot be given (a menu that does not open, a focus that is not taken, an entry that is not
// there) throws std::runtime_error, saying so.
class Driver {
  public:
    // `linux_run`: a run of the same program's Linux build, whose menus the window's menus are.
    Driver(Screen &screen, Window window, const session::Result &linux_run, const Budget &budget);
    // A window with no menus of freeglut's (a message box).
    Driver(Screen &screen, Window window, const Budget &budget);

    // Gives the window the keyboard focus, offering it until the X server's focus is there.
    void Focus();
    // Sends a step of the harness's script language that a user can give: key C, special NAME,
    // click BUTTON X Y, drag X0 Y0 X1 Y1 MOVES (left button), resize WIDTH HEIGHT (the
    // window's inside, as a window manager resizes it when the user drags the frame) or
    // menu LABEL > LABEL ..., with the labels as the menu shows them, in its Latin-1 font
    // ("Rodzaj mgly" for "Rodzaj mgły").
    void Send(const std::string &step);
    // Presses the key C with the pointer over the window, without offering the window the
    // focus: as a user types at a window that does not take the keyboard (one behind a
    // message box, which Windows disables).
    void PressOver(const std::string &key);
    // Clicks the button of a message box with one button (OK).
    void ClickButton();
    // Opens the menu on the right button, chooses the entry at the end of the path of labels
    // and waits until the menus have closed again.
    void Choose(const std::vector<std::string> &labels);

  private:
    // Presses the left button at the first point, moves through the others and releases it.
    void Drag(const std::vector<std::pair<int, int>> &points);
    Window NewWindow(const std::vector<Window> &known);
    bool Closed(const std::vector<Window> &windows);
    void Resize(int width, int height);
    void Xdotool(const std::vector<std::string> &arguments);

    Screen &screen_;
    Window window_;
    const session::Result &linux_run_;
    const Budget &budget_;
};

} // namespace windows
