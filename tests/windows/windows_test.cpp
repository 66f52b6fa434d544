// The Windows build of every program, run under Wine and driven from outside through the X
// server as a user would, against the Linux build of the same program run through the harness
// with the same inputs: the window and its title, the first picture, the pictures after a key,
// an arrow, a drag and a menu choice, and the exit entry that ends the program with status 0.
// The build hands the list of programs over, so a new program is covered when it is added.

#include "wine_program.h"

#include "common/glut_text.h"
#include "pixels.h"
#include "session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using session::DifferingPixels;
using session::Frame;
using session::LargestDifference;
using session::Result;
using session::Rgb;
using windows::Box;
using windows::Budget;
using windows::BUDGET_SECONDS;
using windows::Driver;
using windows::SavePicture;
using windows::Screen;
using windows::SETTLE_SECONDS;
using windows::START_SECONDS;
using windows::WaitUntil;
using windows::Window;
using windows::WineProgram;

// How a program's Windows picture is compared with its Linux picture.
enum class Comparison {
    // Pixel by pixel, exactly: the same Mesa (llvmpipe) draws both, Wine's opengl32 handing
    // the calls on to it, and every picture of every program measured so came out identical
    // to the byte, so any difference at all is a real one. Where a part of the picture moves
    // by itself, up to `moving_pixels` pixels may differ.
    EXACT,
    // By the colour that covers most of the picture (the background, the fog): the same
    // colour, with something else drawn beside it. For a picture made from rand(), whose
    // numbers differ between C libraries, or one that moves on by itself as a whole.
    MAIN_COLOUR,
};

// What the test does with a program, beyond starting it and ending it through "Wyjście".
// The steps are steps of the harness's script, which the Linux run takes as they are and the
// driver sends to the Windows program through the X server (menu labels as the menu shows
// them, in its Latin-1 font: "Rodzaj mgly" for "Rodzaj mgły"):
//   key C | special NAME | drag X0 Y0 X1 Y1 MOVES | click BUTTON X Y | menu LABEL > LABEL ...
// Every step must change the picture in the Linux build, so that it shows the input arrived.
struct ProgramCase {
    const char *program;
    std::vector<const char *> steps;
    Comparison comparison = Comparison::EXACT;
    const char *why = ""; // why the comparison is not an exact one
    int moving_pixels = 0;
    // The picture moves on by itself as a whole, so that whether an input changed it cannot
    // be told from the picture alone: only the comparison with the Linux picture after the
    // step is made.
    bool animated = false;
    // The start of lines of text whose rest differs from run to run (a frame rate): the
    // rectangles of these lines are left out of every comparison.
    const char *changing_text = nullptr;
    // The Linux steps to the picture that the Windows program shows once it has settled,
    // where that is not the first frame ("" for the first frame).
    const char *first_shown = "";
    // How many pixels at the edges of lines and shapes may differ besides (set where the
    // program runs, from EDGE_ALLOWANCES).
    int edge_pixels = 0;
};

const std::vector<ProgramCase> CASES = {
    {"transformations", {"key +", "special UP", "drag 200 200 240 225 5", "menu Obiekt > Torus"}},
    {"modelling_stack", {"key +", "special UP", "drag 200 200 240 225 5"}},
    {"transpose_matrix", {"key +"}},
    {"global_ambient", {"key R", "special UP", "drag 250 250 290 275 5"}},
    {"normals_materials",
     {"key +", "special UP", "drag 250 250 290 275 5", "menu Material > Zloto"}},
    {"spotlight", {"key s", "special UP", "drag 250 250 290 275 5", "menu Obiekt > Czajnik"}},
    {"distance_fog",
     {"key +", "special UP", "drag 250 250 290 275 5", "menu Rodzaj mgly > GL_EXP"}},
    {"volumetric_fog",
     {"special UP", "menu Rodzaj mgly > GL_EXP"},
     Comparison::MAIN_COLOUR,
     "the terrain's heights come from rand(), seeded with the time"},
    {"transparency", {"drag 250 250 290 275 5"}},
    {"fullscreen_antialiasing",
     {"drag 250 250 350 250 5", "menu Antyaliasing > Wylaczony"},
     Comparison::EXACT,
     "it shows its frame rate",
     0,
     false,
     "FPS"},
    {"motion_blur",
     {"key 3"},
     Comparison::MAIN_COLOUR,
     "the torus tumbles on a timer, so the picture depends on when it is taken; the Windows "
     "picture is compared with the Linux one once the trail has built up",
     0,
     true,
     nullptr,
     "timer 100"},
    {"depth_buffer",
     {"drag 250 250 400 250 5", "menu Plaszczyzna przekroju: rysowana/nierysowana"},
     Comparison::EXACT,
     "the sphere inside the cube turns on every frame: its disc, some 90 pixels across, may "
     "differ (pictures taken at different turns differ in about 1800 pixels)",
     6400},
    {"clipping", {"key +", "special UP", "drag 250 250 290 275 5", "menu Obiekt > Torus"}},
    {"wireframe_edges", {"drag 250 250 290 275 5", "menu Obiekt > Szescian"}},
    {"halo_lines", {"drag 250 250 290 275 5", "menu Tryb rysowania > Efekt halo"}},
    {"display_lists",
     {"menu Test > Odcinki z lista wyswietlania"},
     Comparison::MAIN_COLOUR,
     "the vertices come from rand(), seeded with the time; it shows its frame rate",
     0,
     false,
     "FPS"},
    {"vertex_arrays",
     {"menu Test > Trójkaty z tablicami wierzcholków"},
     Comparison::MAIN_COLOUR,
     "the vertices come from rand(), seeded with the time; it shows its frame rate",
     0,
     false,
     "FPS"},
    {"indexed_vertex_arrays", {"key +", "special UP", "drag 250 250 290 275 5"}},
    {"texture_1d", {"key +", "menu Filtr powiekszajacy: GL_NEAREST/GL_LINEAR"}},
    {"mipmaps_1d", {"key +", "menu Filtr pomniejszajacy > GL_LINEAR_MIPMAP_LINEAR"}},
    {"polygon_tessellation",
     {"click left 100 100", "click left 400 120", "click left 250 400",
      "menu GLU_TESS_BOUNDARY_ONLY: GL_TRUE/GL_FALSE"}},
    {"nurbs_curve", {"key -", "drag 250 250 300 200 5"}},
    {"glut_fonts", {"menu Czcionka > GLUT_BITMAP_TIMES_ROMAN_24"}},
    {"bitmap_font", {"menu ISO8859-2"}},
};

// Programs whose pictures from the software OpenGL for Windows differ at some edges from the
// same Mesa's softpipe on Linux, measured in every picture of their case. The two draw the
// same triangles alike (the other programs' pictures are identical to the byte); where an edge
// falls between pixel centres, the Windows one may give the pixel to the other side.
struct EdgeAllowance {
    const char *program;
    int pixels;
    const char *why;
};

const std::vector<EdgeAllowance> SOFTWARE_OPENGL_EDGES = {
    {"halo_lines", 1500,
     "the wide lines of the halo mode: about 1000 of their pixels lie on the other side"},
    {"fullscreen_antialiasing", 7000,
     "the jittered passes of the accumulation modes: about 4600 pixels along the torus's "
     "outlines, by up to 73, where the passes' edges fall otherwise; the picture without "
     "antialiasing is identical"},
};

// A program without an entry here is only started, compared and ended.
ProgramCase CaseOf(const std::string &program)
{
    for (const ProgramCase &c : CASES) {
        if (program == c.program)
            return c;
    }
    return {"", {}};
}

// The pixels that may differ at edges, for a program on the software OpenGL.
int SoftwareOpenGLEdges(const std::string &program)
{
    for (const EdgeAllowance &allowance : SOFTWARE_OPENGL_EDGES) {
        if (program == allowance.program)
            return allowance.pixels;
    }
    return 0;
}

// A picture whose main colour covers more than this share shows nothing else. (How much of a
// MAIN_COLOUR picture its main colour covers is not compared: it is the random data's to
// decide, and volumetric_fog's fog covered 0.57 of one landscape and 0.73 of another.)
const double BLANK_SHARE = 0.99;

// The message of a program that gets no accumulation buffer, where it ends at once.
const char *const NO_ACCUMULATION_BUFFER = "Brak bufora akumulacji!\n";

// --- Pictures --------------------------------------------------------------------------------

// The colour that covers most of a picture, and the share of the picture it covers.
struct MainColour {
    Rgb colour = {0, 0, 0};
    double share = 0;
};

MainColour MainColourOf(const Frame &frame)
{
    std::map<uint32_t, int> counts;
    for (size_t i = 0; i + 2 < frame.pixels.size(); i += 3)
        ++counts[static_cast<uint32_t>(frame.pixels[i] << 16 | frame.pixels[i + 1] << 8 |
                                       frame.pixels[i + 2])];
    MainColour main;
    int largest = 0;
    for (const auto &count : counts) {
        if (count.second > largest) {
            largest = count.second;
            main.colour = {static_cast<int>(count.first >> 16),
                           static_cast<int>(count.first >> 8 & 0xFF),
                           static_cast<int>(count.first & 0xFF)};
        }
    }
    main.share =
        frame.pixels.empty() ? 0 : largest * 3.0 / static_cast<double>(frame.pixels.size());
    return main;
}

std::string ToString(const MainColour &main)
{
    return "(" + std::to_string(main.colour.r) + ", " + std::to_string(main.colour.g) + ", " +
           std::to_string(main.colour.b) + ") over " + std::to_string(main.share);
}

// Both pictures of a failed comparison, saved for a look, and where they are.
std::string SavedPictures(const Frame &windows, const Frame &linux, const std::string &when)
{
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->value_param();
    name += "-" + when;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(c) && c != '-'; }, '_');
    return "\nsaved: " + SavePicture(windows, name + "-windows") + " and " +
           SavePicture(linux, name + "-linux");
}

// Whether the Windows picture shows what the Linux one shows, as closely as the comparison
// allows; if not, why not.
std::string Difference(const Frame &windows, const Frame &linux, const ProgramCase &program_case)
{
    if (windows.width != linux.width || windows.height != linux.height ||
        windows.pixels.size() != linux.pixels.size())
        return "the pictures differ in size";
    if (program_case.comparison == Comparison::EXACT) {
        const int differing = DifferingPixels(windows, linux);
        if (differing <= program_case.moving_pixels + program_case.edge_pixels)
            return "";
        return std::to_string(differing) + " pixels differ, by up to " +
               std::to_string(LargestDifference(windows, linux));
    }
    const MainColour on_windows = MainColourOf(windows), on_linux = MainColourOf(linux);
    if (session::Near(on_windows.colour, on_linux.colour, 0) && on_windows.share < BLANK_SHARE)
        return "";
    return "main colour " + ToString(on_windows) + " on Windows, " + ToString(on_linux) +
           " on Linux";
}

void ExpectSamePicture(const Frame &windows, const Frame &linux, const ProgramCase &program_case,
                       const std::string &when)
{
    const std::string difference = Difference(windows, linux, program_case);
    if (!difference.empty())
        ADD_FAILURE() << when << ": " << difference << SavedPictures(windows, linux, when);
}

// Whether a step changed the picture, beyond the part of it that moves by itself.
bool Changed(const Frame &before, const Frame &after, const ProgramCase &program_case)
{
    return DifferingPixels(before, after) > program_case.moving_pixels;
}

// The rectangles of the lines of text in `frame` that start with `prefix`, from their raster
// position (the baseline's left end) to the right edge, a line of the 9 x 15 font high.
std::vector<Box> TextLines(const Frame &frame, const char *prefix)
{
    std::vector<Box> boxes;
    for (const session::TextLine &line : frame.text) {
        if (prefix != nullptr && line.text.rfind(prefix, 0) == 0) {
            const int x = static_cast<int>(line.x), y = static_cast<int>(line.y);
            boxes.push_back({x, y - 4, frame.width - x, 20});
        }
    }
    return boxes;
}

// The picture with these rectangles (x and y from the lower-left corner) painted black.
Frame Without(Frame frame, const std::vector<Box> &boxes)
{
    for (const Box &box : boxes) {
        for (int y = std::max(box.y, 0); y < std::min(box.y + box.height, frame.height); ++y) {
            for (int x = std::max(box.x, 0); x < std::min(box.x + box.width, frame.width); ++x)
                std::fill_n(&frame.pixels[(static_cast<size_t>(y) * frame.width + x) * 3], 3, 0);
        }
    }
    return frame;
}

// --- The tests -------------------------------------------------------------------------------

// The Linux build's run of a case: the window's properties recorded, the steps to the picture
// the Windows program settles on, then the case's steps, each one step of the session, so
// that the session's step records hold the picture before and after each.
struct LinuxRun {
    Result run;
    size_t first_step = 0;     // the session's step of the case's first step
    std::vector<Box> left_out; // the lines of text that change from run to run

    // The picture before the case's step `i` (after the last one for i = the step count).
    Frame Before(size_t i) const
    {
        return Without(run.FrameBefore(first_step + i), left_out);
    }
};

LinuxRun RunOnLinux(const ProgramCase &program_case, const std::string &program,
                    const std::vector<std::string> &environment, const Budget &budget)
{
    std::vector<std::string> steps = {"props"};
    if (*program_case.first_shown != '\0')
        steps.push_back(program_case.first_shown);
    LinuxRun on_linux;
    on_linux.first_step = steps.size();
    steps.insert(steps.end(), program_case.steps.begin(), program_case.steps.end());
    std::string script;
    for (const std::string &step : steps)
        script += step + "\n";
    session::Options options;
    options.environment = environment;
    options.timeout_seconds = budget.SecondsLeft();
    on_linux.run = session::RunProgram(program, script, options);
    EXPECT_EQ(on_linux.run.steps.size(), steps.size());
    if (!on_linux.run.frames.empty())
        on_linux.left_out = TextLines(on_linux.run.frames[0], program_case.changing_text);
    return on_linux;
}

// The Windows program's window as the test sees it: its pictures with the same lines of text
// left out, each wait for one within the test's budget.
struct WindowsPictures {
    Screen &screen;
    Window window;
    const std::vector<Box> &left_out;
    const ProgramCase &program_case;
    const Budget &budget;

    Frame Now() const
    {
        return Without(screen.Capture(window), left_out);
    }

    // What the window shows once it shows `expected`, or when the wait ends.
    Frame Once(const Frame &expected) const
    {
        Frame picture;
        WaitUntil(budget.Within(SETTLE_SECONDS), [&] {
            picture = Now();
            return Difference(picture, expected, program_case).empty();
        });
        return picture;
    }

    // Waits until the window shows something else than `shown`: the program's answer to a step.
    void AnswerTo(const Frame &shown) const
    {
        WaitUntil(budget.Within(SETTLE_SECONDS),
                  [&] { return Changed(shown, Now(), program_case); });
    }
};

std::string OutOfTime(const Budget &budget)
{
    return "the test's time budget of " + std::to_string(budget.seconds()) + " s ran out";
}

// Where the Windows program runs, and the OpenGL that draws the Linux build's pictures for it.
struct Place {
    windows::Folder folder;
    // The Linux build's environment: the same Mesa driver as the Windows program's.
    std::vector<std::string> linux_environment;
    // The DLLs that the program takes from its own folder.
    std::vector<std::string> own_dlls;
    // The programs that take their case's steps here; null for every program. The others are
    // started, compared and ended.
    const std::vector<std::string> *stepped = nullptr;
};

// On the software OpenGL the programs' input reaches them as it does from the top folder;
// what the OpenGL there adds is the accumulation buffer, whose modes these programs' steps show.
const std::vector<std::string> ACCUMULATION_PROGRAMS = {"fullscreen_antialiasing", "motion_blur"};

// The Windows program from `place` against the Linux build: its window and title, its first
// picture, its pictures after each of its case's steps, its last title, and "Wyjście".
void ExpectLooksAndAnswersAsOnLinux(const std::string &name, const Place &place)
{
    const Budget budget(BUDGET_SECONDS);
    ProgramCase program_case = CaseOf(name);
    if (place.folder == windows::Folder::SOFTWARE_OPENGL)
        program_case.edge_pixels = SoftwareOpenGLEdges(name);
    if (place.stepped != nullptr &&
        std::find(place.stepped->begin(), place.stepped->end(), name) == place.stepped->end())
        program_case.steps.clear();

    // The Linux build's pictures: the first one the screen shows, then one after each step.
    const LinuxRun on_linux = RunOnLinux(program_case, name, place.linux_environment, budget);
    ASSERT_TRUE(on_linux.run.script_done) << on_linux.run.ToString();
    const std::string title = on_linux.run.first_properties.at("_NET_WM_NAME");

    WineProgram program(name, {}, windows::Start::PIPE, place.folder);
    Screen screen;
    const Window window =
        windows::WaitForWindow(screen, program, title, budget.Within(START_SECONDS));
    // Wine's own OpenGL offers no pixel format with an accumulation buffer; the software
    // OpenGL has one.
    if (place.folder == windows::Folder::PROGRAMS && window == 0 && !program.Running() &&
        program.Printed() == NO_ACCUMULATION_BUFFER) {
        EXPECT_EQ(program.status(), 0);
        GTEST_LOG_(INFO) << name << " got no accumulation buffer under Wine: it said so and "
                         << "ended with status " << program.status() << ", showing no window";
        return;
    }
    ASSERT_NE(window, 0) << "no window named " << title << "\n" << program.ToString();
    const std::map<std::string, bool> native_dlls = program.NativeDlls();
    for (const std::string &dll : place.own_dlls) {
        const auto loaded = native_dlls.find(dll);
        EXPECT_TRUE(loaded != native_dlls.end() && loaded->second)
            << dll << " was not loaded from the program's folder";
    }
    const Frame linux_first = on_linux.Before(0);
    const Box box = screen.Place(window);
    ASSERT_EQ(box.width, linux_first.width);
    ASSERT_EQ(box.height, linux_first.height);

    const WindowsPictures pictures = {screen, window, on_linux.left_out, program_case, budget};
    Frame shown = pictures.Once(linux_first);
    ExpectSamePicture(shown, linux_first, program_case, "the first picture");
    Driver driver(screen, window, on_linux.run, budget);
    ASSERT_NO_THROW(driver.Focus());

    for (size_t i = 0; i < program_case.steps.size(); ++i) {
        const std::string step = program_case.steps[i];
        SCOPED_TRACE(step);
        const Frame linux_after = on_linux.Before(i + 1);
        ASSERT_TRUE(Changed(on_linux.Before(i), linux_after, program_case))
            << "the step does not change the Linux build's picture";
        ASSERT_NO_THROW(driver.Send(step));
        // First the program's answer, then the picture it settles on.
        if (!program_case.animated)
            pictures.AnswerTo(shown);
        Frame after = pictures.Once(linux_after);
        if (!program_case.animated) {
            EXPECT_TRUE(Changed(shown, after, program_case)) << "the picture did not change";
        }
        ExpectSamePicture(after, linux_after, program_case, "after " + step);
        shown = std::move(after);
        ASSERT_FALSE(budget.Spent()) << OutOfTime(budget);
    }

    // The title as the program left it, in the Linux build too. Wine hands a new title on to
    // the X server in its own time, on a busy machine after the new picture.
    const std::string last_title = on_linux.run.properties.at("_NET_WM_NAME");
    WaitUntil(budget.Within(SETTLE_SECONDS), [&] { return screen.Title(window) == last_title; });
    EXPECT_EQ(screen.Title(window), last_title);

    // "Wyjście" is the last entry of the menu on the right button.
    ASSERT_FALSE(on_linux.run.RightMenu().empty());
    const std::string exit_label = on_linux.run.RightMenu().back().label;
    ASSERT_EQ(exit_label, GlutText("Wyjście").bytes);
    ASSERT_NO_THROW(driver.Choose({"Wyjscie"}));
    ASSERT_TRUE(program.EndsBy(budget.Within(SETTLE_SECONDS))) << "still running after Wyjście\n"
                                                               << program.ToString();
    EXPECT_EQ(program.status(), 0) << program.ToString();
}

using EveryWindowsProgram = testing::TestWithParam<std::string>;

// The programs at the zip's top, on the OpenGL that Wine hands on to the host's Mesa
// (llvmpipe, as in the Linux build's tests).
TEST_P(EveryWindowsProgram, LooksAndAnswersAsOnLinux)
{
    ExpectLooksAndAnswersAsOnLinux(GetParam(), {windows::Folder::PROGRAMS, {}, {}});
}

// The same programs from the zip's software OpenGL folder, drawn by the Mesa DLLs beside them
// (softpipe), against the Linux build on the same Mesa's softpipe: the same rasterizer, so
// the same pictures (gl_info's names softpipe); the accumulation programs also after their
// steps.
TEST_P(EveryWindowsProgram, LooksAndAnswersAsOnLinuxOnTheSoftwareOpenGL)
{
    ExpectLooksAndAnswersAsOnLinux(GetParam(),
                                   {windows::Folder::SOFTWARE_OPENGL,
                                    {"GALLIUM_DRIVER=softpipe"},
                                    {"opengl32.dll", "libgallium_wgl.dll"},
                                    &ACCUMULATION_PROGRAMS});
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryWindowsProgram,
                         testing::ValuesIn(session::ListedNames(LESSON_PROGRAMS)),
                         [](const testing::TestParamInfo<std::string> &info) {
                             return info.param;
                         });

} // namespace
