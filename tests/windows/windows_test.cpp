// The Windows build of every program, run under Wine and driven from outside through the X
// server as a user would, against the Linux build of the same program run through the harness
// with the same inputs: the window and its title, the first picture, the pictures after a key,
// an arrow, a drag and a menu choice, and the exit entry that ends the program with status 0.
// The build hands the list of programs over, so a new program is covered when it is added.

#include "wine_program.h"

#include "common/glut_text.h"
#include "session.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using session::Frame;
using session::Result;
using session::Rgb;
using windows::Box;
using windows::Screen;
using windows::Window;
using windows::WineProgram;
using windows::Xdotool;

// How a program's Windows picture is compared with its Linux picture.
enum class Comparison {
    // Pixel by pixel: the same drawing by the same Mesa underneath. Where a part of the
    // picture moves by itself, up to `moving_pixels` pixels may differ.
    EXACT,
    // By the colour that covers most of the picture (the background, the fog): the same
    // colour, with something else drawn beside it. For a picture made from rand(), whose
    // numbers differ between C libraries, or one that moves on by itself as a whole.
    MAIN_COLOUR,
};

// What the test does with a program, beyond starting it and ending it through "Wyjście".
// The steps are the harness's script lines, so the Linux run takes them as they are, and the
// same inputs are sent to the Windows program through the X server (menu labels as the menu
// shows them, in its Latin-1 font: "Rodzaj mgly" for "Rodzaj mgły"):
//   key C | special NAME | drag X0 Y0 X1 Y1 MOVES | click X Y | menu LABEL > LABEL ...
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
     {"click 100 100", "click 400 120", "click 250 400",
      "menu GLU_TESS_BOUNDARY_ONLY: GL_TRUE/GL_FALSE"}},
    {"nurbs_curve", {"key -", "drag 250 250 300 200 5"}},
    {"glut_fonts", {"menu Czcionka > GLUT_BITMAP_TIMES_ROMAN_24"}},
    {"bitmap_font", {"menu ISO8859-2"}},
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

// The largest difference of a channel between the Windows and the Linux picture of an EXACT
// program, and how many pixels may differ beyond it: none. The same Mesa (llvmpipe) draws
// both, Wine's opengl32 handing the calls on to it, and every picture of every program
// measured so came out identical to the byte, so any difference at all is a real one.
const int PIXEL_TOLERANCE = 0;

// A picture whose main colour covers more than this share shows nothing else. (How much of a
// MAIN_COLOUR picture its main colour covers is not compared: it is the random data's to
// decide, and volumetric_fog's fog covered 0.57 of one landscape and 0.73 of another.)
const double BLANK_SHARE = 0.99;

// The message of a program that gets no accumulation buffer, where it ends at once.
const char *const NO_ACCUMULATION_BUFFER = "Brak bufora akumulacji!\n";

// What the program itself printed on standard output: its lines with Windows' line ends
// ("\r\n", from a stream in text mode) as "\n", without the warnings that Mesa prints on the
// same standard output when told to leave out an extension it cannot switch off ("Warning:
// extension 'GL_...' cannot be disabled": it leaves the name out of the list all the same).
std::string ProgramOutput(const std::string &out)
{
    std::istringstream stream(out);
    std::string lines;
    for (std::string line; std::getline(stream, line);) {
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        if (line.rfind("Warning: extension '", 0) != 0)
            lines += line + "\n";
    }
    return lines;
}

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

// A step's lines in the harness's script: a click is a press and a release there.
std::string ScriptLines(const std::string &step)
{
    const std::vector<std::string> words = Words(step);
    if (words.empty())
        return "";
    if (words[0] == "click" && words.size() == 3) {
        const std::string at = words[1] + " " + words[2];
        return "press left " + at + "\nrelease left " + at + "\n";
    }
    return step + "\n";
}

// --- Pictures --------------------------------------------------------------------------------

struct PixelDifference {
    int largest = 0; // the largest difference of any channel
    int count = 0;   // pixels with a channel more than the tolerance apart
};

PixelDifference ComparePixels(const Frame &a, const Frame &b, int tolerance)
{
    PixelDifference difference;
    for (size_t i = 0; i + 2 < a.pixels.size() && i + 2 < b.pixels.size(); i += 3) {
        int largest = 0;
        for (size_t c = 0; c < 3; ++c)
            largest = std::max(largest, std::abs(a.pixels[i + c] - b.pixels[i + c]));
        difference.largest = std::max(difference.largest, largest);
        difference.count += largest > tolerance;
    }
    return difference;
}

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

// Writes a picture as a PPM file, for a look at what a failed comparison saw.
std::string SavePicture(const Frame &frame, const std::string &name)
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
        const PixelDifference difference = ComparePixels(windows, linux, PIXEL_TOLERANCE);
        if (difference.count <= program_case.moving_pixels)
            return "";
        return std::to_string(difference.count) + " pixels differ, by up to " +
               std::to_string(difference.largest);
    }
    const MainColour on_windows = MainColourOf(windows), on_linux = MainColourOf(linux);
    if (session::Near(on_windows.colour, on_linux.colour, 0) &&
        on_windows.share < BLANK_SHARE)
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
    return ComparePixels(before, after, PIXEL_TOLERANCE).count > program_case.moving_pixels;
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

// --- Input through the X server --------------------------------------------------------------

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

// The border of a freeglut menu, in pixels, around its rows of entries. freeglut draws its
// menus itself, in a font that differs between its X11 and its Windows builds: rows 25 pixels
// high in one, 16 in the other (a menu of 4 entries is 68 pixels high under Wine, 4 x 16 and
// the border above and below). The rows are found by sharing the menu window's height out
// among its entries, which holds for both. A submenu opens to the right of its menu, level
// with the menu's top.
const int MENU_BORDER = 2;

// Waits up to 15 s for a window that is not among `known` to appear on the screen and come to
// rest (a menu that opens, placed where it shows); 0 if none does.
Window NewWindow(Screen &screen, const std::vector<Window> &known)
{
    for (int attempt = 0; attempt < 300; ++attempt) {
        for (Window window : screen.TopLevels()) {
            if (std::find(known.begin(), known.end(), window) != known.end())
                continue;
            Box place = screen.Place(window);
            for (int wait = 0; wait < 20; ++wait) {
                usleep(50000);
                const Box now = screen.Place(window);
                if (now.x == place.x && now.y == place.y && now.width == place.width &&
                    now.height == place.height)
                    break;
                place = now;
            }
            return window;
        }
        usleep(50000);
    }
    return 0;
}

// Whether all these windows have left the screen, waiting up to 15 s for it.
bool Closed(Screen &screen, const std::vector<Window> &windows)
{
    for (int attempt = 0; attempt < 300; ++attempt) {
        const std::vector<Window> shown = screen.TopLevels();
        if (std::none_of(windows.begin(), windows.end(), [&](Window window) {
                return std::find(shown.begin(), shown.end(), window) != shown.end();
            }))
            return true;
        usleep(50000);
    }
    return false;
}

// Picks an entry from the menu on the right button the way a user does: clicks the button in
// the window, which opens the menu, moves along the path of entries, submenus opening on the
// way, and clicks the last one. (In freeglut's X11 build, pressing, moving and releasing on
// the entry does not reach into a submenu: the release goes to the window that had the
// press; clicks work in both builds.) The rows come from the
// menu's entries in their order, as the Linux run recorded them, and the height of the menu's
// window.
void ChooseFromMenu(Screen &screen, const Box &window, const Result &linux_run,
                    const std::vector<std::string> &path)
{
    std::vector<Window> known = screen.TopLevels();
    std::vector<Window> opened;
    const std::vector<session::MenuEntry> *entries = &linux_run.RightMenu();
    Xdotool({"mousemove", Number(window.x + 10), Number(window.y + 10), "click", "3"});
    Window menu = NewWindow(screen, known);
    if (menu == 0)
        FAIL() << "no menu opened";
    for (size_t level = 0; level < path.size(); ++level) {
        const std::string label = GlutText(path[level].c_str()).bytes;
        const auto entry =
            std::find_if(entries->begin(), entries->end(),
                         [&](const session::MenuEntry &e) { return e.label == label; });
        if (entry == entries->end())
            FAIL() << "the menu has no entry " << path[level];
        known.push_back(menu);
        opened.push_back(menu);
        const Box box = screen.Place(menu);
        const int count = static_cast<int>(entries->size());
        const int row = static_cast<int>(entry - entries->begin());
        const int y =
            box.y + MENU_BORDER + (box.height - 2 * MENU_BORDER) * (2 * row + 1) / (2 * count);
        Xdotool({"mousemove", Number(box.x + box.width / 2), Number(y)});
        if (!entry->submenu)
            break;
        menu = NewWindow(screen, known);
        if (menu == 0)
            FAIL() << "the submenu " << path[level] << " did not open";
        // Across into the submenu along the row, so that no other entry is passed over.
        Xdotool({"mousemove", Number(screen.Place(menu).x + 5), Number(y)});
        entries = &linux_run.menus.at(entry->value);
    }
    // Wine takes a window it hides off the screen once a window manager has withdrawn it, or
    // after two seconds (measured) where there is none: the menu stays that long.
    Xdotool({"click", "3"});
    if (!Closed(screen, opened))
        FAIL() << "the menu stayed open";
}

// Sends one step's input to the program's window.
void Send(Screen &screen, Window window_id, const Box &window, const Result &linux_run,
          const std::string &step)
{
    const std::vector<std::string> words = Words(step);
    ASSERT_FALSE(words.empty());
    const std::string &command = words[0];
    const auto at = [&](const std::string &x, const std::string &y) {
        return std::vector<std::string>{"mousemove", Number(window.x + std::stoi(x)),
                                        Number(window.y + std::stoi(y))};
    };
    if ((command == "key" || command == "special") && words.size() == 2) {
        // A key goes where the focus is: the menus a step before may have moved it.
        ASSERT_TRUE(screen.Focus(window_id)) << "the window lost the keyboard focus";
        Xdotool({"key", command == "key" ? KeyName(words[1]) : SpecialName(words[1])});
    } else if (command == "click" && words.size() == 3) {
        std::vector<std::string> arguments = at(words[1], words[2]);
        arguments.insert(arguments.end(), {"click", "1"});
        Xdotool(arguments);
    } else if (command == "drag" && words.size() == 6) {
        const int x0 = std::stoi(words[1]), y0 = std::stoi(words[2]);
        const int x1 = std::stoi(words[3]), y1 = std::stoi(words[4]);
        const int moves = std::stoi(words[5]);
        std::vector<std::string> arguments = at(words[1], words[2]);
        arguments.insert(arguments.end(), {"mousedown", "1"});
        for (int i = 1; i <= moves; ++i) {
            arguments.insert(arguments.end(), {"sleep", "0.05", "mousemove",
                                               Number(window.x + x0 + (x1 - x0) * i / moves),
                                               Number(window.y + y0 + (y1 - y0) * i / moves)});
        }
        arguments.insert(arguments.end(), {"sleep", "0.05", "mouseup", "1"});
        Xdotool(arguments);
    } else if (command == "menu") {
        ChooseFromMenu(screen, window, linux_run, MenuPath(step.substr(step.find(' ') + 1)));
    } else {
        FAIL() << "unknown step: " << step;
    }
}

// --- The tests -------------------------------------------------------------------------------

// The program's window with its title, while the program runs; 0 if it ends first or
// shows none in time.
Window WaitForWindow(Screen &screen, WineProgram &program, const std::string &title)
{
    for (int attempt = 0; attempt < 300 && program.Running(); ++attempt) {
        const Window window = screen.FindWindow(title, 0.1);
        if (window != 0)
            return window;
        program.Wait(0.05);
    }
    return 0;
}

// How long a picture may take to show what it should, and how often it is looked at meanwhile.
// A correct picture ends the wait at once; the limit is for a machine busy with other tests.
const int SETTLE_SECONDS = 15;
const int POLL_MS = 100;

// Wine's server of the prefix, with the helper processes it started (its desktop among them,
// on this process's X server), ends with the test process, so that the next test's programs
// start with a desktop of their own on their own X server.
class WineServerEnvironment : public testing::Environment {
  public:
    void TearDown() override
    {
        windows::StopWineServer();
    }
};

testing::Environment *const wine_server_environment =
    testing::AddGlobalTestEnvironment(new WineServerEnvironment);

// Whether the Windows build is there; if not, the tests fail and say how to make it.
bool WindowsBuildThere(const std::string &program)
{
    return access(windows::ExecutablePath(program).c_str(), R_OK) == 0;
}

const char *const NO_WINDOWS_BUILD = " is missing: run bash scripts/windows first";

using EveryWindowsProgram = testing::TestWithParam<std::string>;

TEST_P(EveryWindowsProgram, LooksAndAnswersAsOnLinux)
{
    const std::string &name = GetParam();
    ASSERT_TRUE(WindowsBuildThere(name)) << windows::ExecutablePath(name) << NO_WINDOWS_BUILD;
    const ProgramCase program_case = CaseOf(name);

    // The Linux build's pictures: the first one the screen shows, then one after each step.
    std::string script = "props\n" + ScriptLines(program_case.first_shown);
    size_t lines = static_cast<size_t>(std::count(script.begin(), script.end(), '\n'));
    const size_t first_step_line = lines;
    std::vector<size_t> last_line; // the script line each step ends with, counted from 0
    for (const char *step : program_case.steps) {
        const std::string step_lines = ScriptLines(step);
        script += step_lines;
        lines += static_cast<size_t>(std::count(step_lines.begin(), step_lines.end(), '\n'));
        last_line.push_back(lines - 1);
    }
    const Result linux_run = session::RunProgram(name, script);
    ASSERT_TRUE(linux_run.script_done) << linux_run.ToString();
    ASSERT_FALSE(linux_run.frames.empty());
    const std::string title = linux_run.first_properties.at("_NET_WM_NAME");
    const std::vector<Box> left_out = TextLines(linux_run.frames[0], program_case.changing_text);
    const auto linux_picture = [&](size_t line) {
        return Without(linux_run.FrameBefore(line), left_out);
    };

    WineProgram program(name);
    Screen screen;
    const Window window = WaitForWindow(screen, program, title);
    if (window == 0 && !program.Running() &&
        ProgramOutput(program.out()) == NO_ACCUMULATION_BUFFER) {
        EXPECT_EQ(program.status(), 0);
        GTEST_LOG_(INFO) << name << " got no accumulation buffer under Wine: it said so and "
                         << "ended with status " << program.status() << ", showing no window";
        return;
    }
    ASSERT_NE(window, 0) << "no window named " << title << "\n" << program.ToString();
    const Frame linux_first = linux_picture(first_step_line);
    const Box box = screen.Place(window);
    ASSERT_EQ(box.width, linux_first.width);
    ASSERT_EQ(box.height, linux_first.height);

    // What the window shows once it shows `expected`, or when SETTLE_SECONDS have passed.
    const auto windows_picture = [&](const Frame &expected) {
        Frame picture;
        for (int attempt = 0; attempt * POLL_MS < SETTLE_SECONDS * 1000; ++attempt) {
            picture = Without(screen.Capture(window), left_out);
            if (Difference(picture, expected, program_case).empty())
                break;
            usleep(POLL_MS * 1000);
        }
        return picture;
    };
    Frame shown = windows_picture(linux_first);
    ExpectSamePicture(shown, linux_first, program_case, "the first picture");
    ASSERT_TRUE(screen.Focus(window)) << "the window never took the keyboard focus";

    for (size_t i = 0; i < program_case.steps.size(); ++i) {
        const std::string step = program_case.steps[i];
        SCOPED_TRACE(step);
        const Frame linux_before = i == 0 ? linux_first : linux_picture(last_line[i - 1] + 1);
        const Frame linux_after = linux_picture(last_line[i] + 1);
        ASSERT_TRUE(Changed(linux_before, linux_after, program_case))
            << "the step does not change the Linux build's picture";
        ASSERT_NO_FATAL_FAILURE(Send(screen, window, screen.Place(window), linux_run, step));
        if (!program_case.animated) {
            // First the program's answer, then the picture it settles on.
            for (int attempt = 0; attempt * POLL_MS < SETTLE_SECONDS * 1000; ++attempt) {
                if (Changed(shown, Without(screen.Capture(window), left_out), program_case))
                    break;
                usleep(POLL_MS * 1000);
            }
        }
        Frame after = windows_picture(linux_after);
        if (!program_case.animated) {
            EXPECT_TRUE(Changed(shown, after, program_case)) << "the picture did not change";
        }
        ExpectSamePicture(after, linux_after, program_case, "after " + step);
        shown = std::move(after);
    }

    // The title as the program left it, in the Linux build too.
    EXPECT_EQ(screen.Title(window), linux_run.properties.at("_NET_WM_NAME"));

    // "Wyjście" is the last entry of the menu on the right button.
    ASSERT_FALSE(linux_run.RightMenu().empty());
    const std::string exit_label = linux_run.RightMenu().back().label;
    ASSERT_EQ(exit_label, GlutText("Wyjście").bytes);
    ASSERT_NO_FATAL_FAILURE(ChooseFromMenu(screen, screen.Place(window), linux_run, {"Wyjscie"}));
    ASSERT_TRUE(program.Wait(10)) << "still running after Wyjście\n" << program.ToString();
    EXPECT_EQ(program.status(), 0) << program.ToString();
}

// One start-up failure of each kind: the OpenGL version below the one that made a feature
// core and its extension missing, and an extension missing beside a version that would do for
// the program's other needs. Mesa takes the version and the extensions it leaves out from the
// environment, below Wine's opengl32, which hands on what Mesa reports.
struct StartUpFailure {
    const char *name;
    const char *program;
    std::vector<std::string> environment;
    const char *message;
};

const std::vector<StartUpFailure> START_UP_FAILURES = {
    {"OldVersionWithoutExtension",
     "transpose_matrix",
     {"MESA_GL_VERSION_OVERRIDE=1.2", "MESA_EXTENSION_OVERRIDE=-GL_ARB_transpose_matrix"},
     "Brak rozszerzenia ARB_transpose_matrix!\n"},
    {"MissingExtension",
     "mipmaps_1d",
     {"MESA_GL_VERSION_OVERRIDE=1.3", "MESA_EXTENSION_OVERRIDE=-GL_SGIS_generate_mipmap"},
     "Brak rozszerzenia GL_SGIS_generate_mipmap!\n"},
};

void PrintTo(const StartUpFailure &failure, std::ostream *out)
{
    *out << failure.program;
    for (const std::string &pair : failure.environment)
        *out << " " << pair;
}

using WindowsStartUpFailure = testing::TestWithParam<StartUpFailure>;

TEST_P(WindowsStartUpFailure, PrintsItsMessageAndEndsWithStatus0)
{
    const StartUpFailure &failure = GetParam();
    ASSERT_TRUE(WindowsBuildThere(failure.program))
        << windows::ExecutablePath(failure.program) << NO_WINDOWS_BUILD;
    WineProgram program(failure.program, failure.environment);
    ASSERT_TRUE(program.Wait(60)) << program.ToString();
    EXPECT_EQ(program.status(), 0) << program.ToString();
    EXPECT_EQ(ProgramOutput(program.out()), failure.message) << program.ToString();
}

INSTANTIATE_TEST_SUITE_P(Programs, WindowsStartUpFailure, testing::ValuesIn(START_UP_FAILURES),
                         [](const testing::TestParamInfo<StartUpFailure> &info) {
                             return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(Programs, EveryWindowsProgram,
                         testing::ValuesIn(session::ListedNames(LESSON_PROGRAMS)),
                         [](const testing::TestParamInfo<std::string> &info) {
                             return info.param;
                         });

} // namespace
