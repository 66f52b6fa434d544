// The ways a learner starts a Windows program, and where each shows what the program tells at
// start-up (an OpenGL version or an extension that the driver lacks): with standard output
// redirected to a pipe or a file, the line there, byte for byte; started from a console, the
// line on its terminal; with no standard output that it can write to (a double click,
// standard output closed or full), a message box with the line, over the program's window,
// which nothing done to the window behind it can crash, and whose OK ends the program with
// status 0, or lets a program that only noted a missing feature go on. The programs run under
// Wine and are driven from outside, through the X server.

#include "wine_program.h"

#include "session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

using session::Frame;
using windows::Budget;
using windows::BUDGET_SECONDS;
using windows::Driver;
using windows::SavePicture;
using windows::Screen;
using windows::SETTLE_SECONDS;
using windows::Start;
using windows::START_SECONDS;
using windows::WaitUntil;
using windows::Window;
using windows::WineProgram;

// A program that tells the learner at start-up what the driver lacks, under Mesa's overrides of
// the OpenGL version it reports and of the extensions it offers. Mesa takes them from the
// environment, below Wine's opengl32, which hands on what Mesa reports.
struct Notice {
    const char *program;
    std::vector<std::string> environment;
    const char *line;  // what the program tells, a line
    const char *title; // its window's title, the box's owner
};

// The OpenGL version below the one that made a feature core, and its extension missing: the
// program tells and ends.
const Notice TRANSPOSE_MATRIX = {
    "transpose_matrix",
    {"MESA_GL_VERSION_OVERRIDE=1.2", "MESA_EXTENSION_OVERRIDE=-GL_ARB_transpose_matrix"},
    "Brak rozszerzenia ARB_transpose_matrix!",
    "ARB_transpose_matrix"};

// An extension missing beside a version that would do for the program's other needs.
const Notice MIPMAPS_1D = {
    "mipmaps_1d",
    {"MESA_GL_VERSION_OVERRIDE=1.3", "MESA_EXTENSION_OVERRIDE=-GL_SGIS_generate_mipmap"},
    "Brak rozszerzenia GL_SGIS_generate_mipmap!",
    "Mipmapy 1D"};

// A feature that the program does without: it tells and goes on, drawing the same picture.
const Notice INDEXED_VERTEX_ARRAYS = {
    "indexed_vertex_arrays",
    {"MESA_GL_VERSION_OVERRIDE=1.1", "MESA_EXTENSION_OVERRIDE=-GL_EXT_draw_range_elements"},
    "Brak rozszerzenia EXT_draw_range_elements!",
    "Indeksowe tablice wierzchołków"};

// How a program starts, which program, and how the test answers a message box.
struct StartCase {
    const char *name;
    Start start;
    const Notice &notice;
    // For a box: whether the learner resizes, clicks and types into the program's window
    // while the box is up, and whether the box is answered with a click on OK rather than
    // with the Return key.
    bool disturbed = false;
    bool clicked = false;
};

void PrintTo(const StartCase &start_case, std::ostream *out)
{
    *out << start_case.notice.program;
    for (const std::string &pair : start_case.notice.environment)
        *out << " " << pair;
}

std::string CaseName(const testing::TestParamInfo<StartCase> &info)
{
    return info.param.name;
}

// --- Standard output that the learner sees -------------------------------------------------

const std::vector<StartCase> STARTS_WITH_OUTPUT = {
    {"PipeOldVersionWithoutExtension", Start::PIPE, TRANSPOSE_MATRIX},
    {"PipeMissingExtension", Start::PIPE, MIPMAPS_1D},
    {"File", Start::FILE, TRANSPOSE_MATRIX},
    {"Console", Start::CONSOLE, TRANSPOSE_MATRIX},
    {"ConsoleWithItsHandles", Start::CONSOLE_HANDLES, MIPMAPS_1D},
};

using WindowsStartWithOutput = testing::TestWithParam<StartCase>;

TEST_P(WindowsStartWithOutput, ShowsTheLineThereAndEndsWithStatus0)
{
    const Budget budget(BUDGET_SECONDS);
    const StartCase &start_case = GetParam();
    const Notice &notice = start_case.notice;
    WineProgram program(notice.program, notice.environment, start_case.start);
    // It ends at once; one that shows a box instead waits there for OK.
    WaitUntil(budget.Within(START_SECONDS),
              [&] { return !program.Running() || !program.MessageBoxTexts().empty(); });
    EXPECT_TRUE(program.MessageBoxTexts().empty()) << program.ToString();
    ASSERT_FALSE(program.Running()) << program.ToString();
    EXPECT_EQ(program.status(), 0) << program.ToString();
    EXPECT_EQ(program.Printed(), std::string(notice.line) + "\n") << program.ToString();
    // A file or a pipe gets the line as a Windows program writes text: UTF-8, "\r\n". (A
    // terminal shows what Wine's console makes of it.)
    if (!windows::FromConsole(start_case.start)) {
        EXPECT_EQ(program.Written(), std::string(notice.line) + "\r\n") << program.ToString();
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, WindowsStartWithOutput, testing::ValuesIn(STARTS_WITH_OUTPUT),
                         CaseName);

// --- No standard output: the message box ---------------------------------------------------

const std::vector<StartCase> STARTS_WITHOUT_OUTPUT = {
    {"DoubleClick", Start::DOUBLE_CLICK, TRANSPOSE_MATRIX, true, true},
    {"StandardOutputClosed", Start::CLOSED, TRANSPOSE_MATRIX},
    {"StandardOutputFull", Start::FULL, MIPMAPS_1D},
};

// A message box with the error icon shows its red disc, some 480 pixels of the 32 x 32 icon;
// the other icons are yellow or blue, and the box draws nothing else red.
const int ERROR_ICON_RED_PIXELS = 200;

int RedPixels(const Frame &picture)
{
    int red = 0;
    for (size_t i = 0; i + 2 < picture.pixels.size(); i += 3)
        red +=
            picture.pixels[i] >= 160 && picture.pixels[i + 1] <= 96 && picture.pixels[i + 2] <= 96;
    return red;
}

// The picture saved for a look, under the test's name, and where.
std::string Saved(const Frame &picture, const std::string &what)
{
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
    return SavePicture(picture, name + "-" + what);
}

// A program's window and the message box over it, as the test finds them.
struct BoxOverWindow {
    Window window = 0, box = 0;
};

// Waits for the program's window and its message box, and checks the box: its text, its
// owner, its icon. The box is a window titled with the program's name.
BoxOverWindow ExpectBox(Screen &screen, WineProgram &program, const Notice &notice,
                        const Budget &budget)
{
    BoxOverWindow shown;
    shown.window =
        windows::WaitForWindow(screen, program, notice.title, budget.Within(START_SECONDS));
    EXPECT_NE(shown.window, 0u) << "no window named " << notice.title << "\n" << program.ToString();
    shown.box =
        windows::WaitForWindow(screen, program, notice.program, budget.Within(SETTLE_SECONDS));
    EXPECT_NE(shown.box, 0u) << "no message box\n" << program.ToString();
    if (shown.window == 0 || shown.box == 0)
        return shown;
    EXPECT_EQ(program.MessageBoxTexts(), std::vector<std::string>{notice.line});
    EXPECT_EQ(screen.TransientFor(shown.box), shown.window)
        << "the box does not belong to the program's window";
    // The box is drawn in its own time after it has appeared.
    Frame picture;
    const bool icon = WaitUntil(budget.Within(SETTLE_SECONDS), [&] {
        picture = screen.Capture(shown.box);
        return RedPixels(picture) >= ERROR_ICON_RED_PIXELS;
    });
    EXPECT_TRUE(icon) << "no error icon: " << RedPixels(picture)
                      << " red pixels\nsaved: " << Saved(picture, "box");
    return shown;
}

// Whether the program is still as it was: running, with no exception unhandled, its box up.
bool Unharmed(Screen &screen, WineProgram &program, Window box, const std::string &after)
{
    const std::vector<Window> shown = screen.TopLevels();
    const bool box_up = std::find(shown.begin(), shown.end(), box) != shown.end();
    const bool unharmed = program.Running() && !program.Crashed() && box_up;
    EXPECT_TRUE(unharmed) << "after " << after << (box_up ? "" : ": the box is gone") << "\n"
                          << program.ToString();
    return unharmed;
}

// What a learner may do to the window behind the box: resize it, click it with the left and
// the right button, type into it (with the pointer over it: it does not take the keyboard).
// Wine hands them to the program's thread in the order they are given, so that a crash that
// one of them causes comes before the box's OK, which then ends nothing.
void Disturb(Screen &screen, WineProgram &program, Driver &window, Window box)
{
    for (const char *step : {"resize 640 480", "click left 100 100", "click right 100 100"}) {
        window.Send(step);
        if (!Unharmed(screen, program, box, step))
            return;
    }
    for (const char *key : {"+", "-", "a"}) {
        window.PressOver(key);
        if (!Unharmed(screen, program, box, std::string("key ") + key))
            return;
    }
}

using WindowsStartWithoutOutput = testing::TestWithParam<StartCase>;

TEST_P(WindowsStartWithoutOutput, ShowsTheLineInABoxWhoseOkEndsItWithStatus0)
{
    const Budget budget(BUDGET_SECONDS);
    const StartCase &start_case = GetParam();
    WineProgram program(start_case.notice.program, start_case.notice.environment, start_case.start);
    Screen screen;
    const BoxOverWindow shown = ExpectBox(screen, program, start_case.notice, budget);
    ASSERT_TRUE(shown.window != 0 && shown.box != 0);
    Driver box(screen, shown.box, budget);
    if (start_case.disturbed) {
        Driver window(screen, shown.window, budget);
        ASSERT_NO_THROW(Disturb(screen, program, window, shown.box));
    }
    if (start_case.clicked)
        ASSERT_NO_THROW(box.ClickButton());
    else
        ASSERT_NO_THROW(box.Send("key Return"));
    ASSERT_TRUE(program.EndsBy(budget.Within(SETTLE_SECONDS))) << "still running after OK\n"
                                                               << program.ToString();
    EXPECT_EQ(program.status(), 0) << program.ToString();
    EXPECT_FALSE(program.Crashed()) << program.ToString();
}

INSTANTIATE_TEST_SUITE_P(Programs, WindowsStartWithoutOutput,
                         testing::ValuesIn(STARTS_WITHOUT_OUTPUT), CaseName);

// A program that only notes a missing feature goes on after the box's OK, as the window was
// left behind the box: resized, it draws at its new size, the picture the Linux build draws
// at that size, and its "Wyjście" ends it with status 0.
TEST(WindowsNotice, DoubleClickedProgramGoesOnAfterOkAtTheSizeGivenBehindTheBox)
{
    const Budget budget(BUDGET_SECONDS);
    const Notice &notice = INDEXED_VERTEX_ARRAYS;
    const std::string resize = "resize 600 400";
    session::Options options;
    options.environment = notice.environment;
    options.timeout_seconds = budget.SecondsLeft();
    const session::Result on_linux =
        session::RunProgram(notice.program, "props\n" + resize + "\n", options);
    ASSERT_TRUE(on_linux.script_done) << on_linux.ToString();
    const Frame &resized = on_linux.LastFrame();

    WineProgram program(notice.program, notice.environment, Start::DOUBLE_CLICK);
    Screen screen;
    const BoxOverWindow shown = ExpectBox(screen, program, notice, budget);
    ASSERT_TRUE(shown.window != 0 && shown.box != 0);
    Driver window(screen, shown.window, on_linux, budget);
    ASSERT_NO_THROW(window.Send(resize));
    ASSERT_NO_THROW(Driver(screen, shown.box, budget).Send("key Return"));

    Frame picture;
    WaitUntil(budget.Within(SETTLE_SECONDS), [&] {
        picture = screen.Capture(shown.window);
        return picture.pixels == resized.pixels;
    });
    EXPECT_EQ(picture.width, resized.width);
    EXPECT_EQ(picture.height, resized.height);
    EXPECT_TRUE(picture.pixels == resized.pixels)
        << "not the Linux build's picture at the new size\nsaved: " << Saved(picture, "windows")
        << " and " << Saved(resized, "linux");
    ASSERT_TRUE(program.Running()) << program.ToString();
    ASSERT_NO_THROW(window.Choose({"Wyjscie"}));
    ASSERT_TRUE(program.EndsBy(budget.Within(SETTLE_SECONDS))) << "still running after Wyjście\n"
                                                               << program.ToString();
    EXPECT_EQ(program.status(), 0) << program.ToString();
}

} // namespace
