// fullscreen_antialiasing: the green torus's edges in the accumulation modes checked against
// the coverage levels that averaging n equally weighted passes can give, its interior against
// the plain picture, and the frame-rate text through its measuring periods.
#include "session.h"
#include "srgb.h"
#include "test_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

using session::Frame;
using session::Result;
using session::Rgb;
using session::RunProgram;
using Lines = std::vector<std::string>;
using test_helpers::FrameOf;
using test_helpers::IsWhite;

const char PLAIN[] = "menu Antyaliasing > Wylaczony";
const char MULTISAMPLING[] = "menu Antyaliasing > Wielopróbkowanie";

TEST(FullscreenAntialiasing, WindowMenuAndCallbacks)
{
    const Result run = RunProgram("fullscreen_antialiasing", "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.titles, Lines{"Antyaliasing pelnoekranowy"});
    EXPECT_EQ(run.window_width, 500);
    EXPECT_EQ(run.window_height, 500);
    EXPECT_EQ(run.display_mode,
              0u | 2u | 4u | 16u | 128u); // RGB, DOUBLE, ACCUM, DEPTH, MULTISAMPLE
    EXPECT_EQ(run.callbacks, (Lines{"display", "reshape", "mouse", "motion", "idle"}));
    // No multisampled visual is offered here; the window opens all the same, silently.
    EXPECT_EQ(run.out, "");

    const std::vector<session::MenuEntry> &menu = run.RightMenu();
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0].label, "Antyaliasing");
    ASSERT_TRUE(menu[0].submenu);
    const std::vector<session::MenuEntry> &modes = run.menus.at(menu[0].value);
    const Lines labels = {"Bufor akumulacyjny 3x3", "Bufor akumulacyjny 5x5",
                          "Bufor akumulacyjny 7x7",
                          "Wielopr\xF3"
                          "bkowanie",
                          "Wylaczony"};
    ASSERT_EQ(modes.size(), labels.size());
    for (size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(modes[i].label, labels[i]);
        EXPECT_EQ(modes[i].value, static_cast<int>(i));
        EXPECT_FALSE(modes[i].submenu);
    }
    EXPECT_EQ(menu[1].label, "Aspekt obrazu");
    ASSERT_TRUE(menu[1].submenu);
    test_helpers::ExpectAspectMenu(run.menus.at(menu[1].value), 5, 6);
    EXPECT_EQ(menu[2].label, "Wyjscie");
    EXPECT_EQ(menu[2].value, 7);
    EXPECT_FALSE(menu[2].submenu);
}

// Every drawn frame counts, the period ends with its 500th frame, and a mode choice neither
// restarts it nor, outside the accumulation modes, clears the number.
TEST(FullscreenAntialiasing, FrameRateOverPeriodsOf500Frames)
{
    const std::string script =
        std::string("capture off\n") + PLAIN + "\nidle 520\n" + MULTISAMPLING + "\n" + PLAIN +
        "\n" + "menu Antyaliasing > Bufor akumulacyjny 5x5\n" + PLAIN + "\nidle 500\n";
    const Result run = RunProgram("fullscreen_antialiasing", script);
    ASSERT_TRUE(run.script_done) << run.ToString();
    ASSERT_GE(run.frames.size(), 1000u);

    // Steps: 0 plain, 1 idle, 2 multisampling, 3 plain, 4 the 5 x 5 grid, 5 plain, 6 idle.
    const size_t accumulation = run.steps.at(4).first_frame;
    // "FPS: " and a whole number from 1 up.
    const auto is_rate = [](const std::string &text) {
        const std::string digits = text.rfind("FPS: ", 0) == 0 ? text.substr(5) : "";
        return !digits.empty() && digits[0] != '0' &&
               digits.find_first_not_of("0123456789") == std::string::npos;
    };
    for (size_t i = 0; i < run.frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const Frame &frame = run.frames[i];
        ASSERT_EQ(frame.text.size(), 1u);
        const session::TextLine &line = frame.text[0];
        // (-1.98, -1.98) in a 4-unit window of 500 pixels, under the projection of the last
        // pass: in the accumulation modes (the first frames, and the 5 x 5 choice) that pass
        // is shifted by 0.9 pixels each way, which moves the text the other way.
        const bool shifted = i < run.steps.at(0).first_frame || i == accumulation;
        EXPECT_NEAR(line.x, shifted ? 1.6 : 2.5, 0.01);
        EXPECT_NEAR(line.y, shifted ? 1.6 : 2.5, 0.01);
        EXPECT_TRUE(line.valid);
        // The first period ends with frame 499, the second, begun at frame 500, with 999.
        const bool number = (i >= 499 && i < accumulation) || i >= 999;
        if (number)
            EXPECT_TRUE(is_rate(line.text)) << line.text;
        else
            EXPECT_EQ(line.text, "FPS:");
    }
    // Multisampling and no antialiasing keep the first period's number.
    EXPECT_EQ(FrameOf(run, 2).text[0].text, run.frames[499].text[0].text);
    EXPECT_EQ(FrameOf(run, 3).text[0].text, run.frames[499].text[0].text);
}

// The extent of the pixels that pass `test`, leaving out the frame-rate text: the rows below
// the text's top.
const int TEXT_TOP = 20;

template <typename Test> test_helpers::Extent SceneExtent(const Frame &frame, Test test)
{
    return test_helpers::FindPixels(frame, test, TEXT_TOP);
}

bool IsNotWhite(Rgb c)
{
    return !IsWhite(c);
}

bool IsTorus(Rgb c)
{
    return c.r == 0 && c.b == 0;
}

// Whether the plain picture has both the torus and the background within one pixel of (x, y).
bool OnPlainEdge(const Frame &plain, int x, int y)
{
    bool torus = false, white = false;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = std::clamp(x + dx, 0, plain.width - 1);
            const int py = std::clamp(y + dy, 0, plain.height - 1);
            torus = torus || IsTorus(plain.Pixel(px, py));
            white = white || IsWhite(plain.Pixel(px, py));
        }
    }
    return torus && white;
}

// The red channel of a pixel that n passes cover m times: the torus has no red, the background
// full red, and the average is taken over linear intensities and returned encoded.
std::vector<int> CoverageLevels(int n)
{
    std::vector<int> levels;
    for (int m = 0; m <= n; ++m)
        levels.push_back(srgb::Encode(1.0 - static_cast<double>(m) / n));
    return levels;
}

TEST(FullscreenAntialiasing, AccumulationSmoothsTheEdgesAndKeepsTheInterior)
{
    const Result run =
        RunProgram("fullscreen_antialiasing", std::string(PLAIN) +
                                                  "\nmenu Antyaliasing > Bufor akumulacyjny 3x3\n"
                                                  "menu Antyaliasing > Bufor akumulacyjny 5x5\n"
                                                  "menu Antyaliasing > Bufor akumulacyjny 7x7\n");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const Frame &plain = FrameOf(run, 0);
    ASSERT_EQ(plain.width, 500);

    EXPECT_EQ(plain.shapes, Lines{"glutSolidTorus(0.5, 1.5, 50, 40)"});
    // The plain picture is the torus on white, with no pixel in between.
    const test_helpers::Extent torus = SceneExtent(plain, IsTorus);
    EXPECT_GT(torus.count, 50000);
    EXPECT_EQ(test_helpers::FindPixels(plain, IsTorus).count +
                  test_helpers::FindPixels(plain, IsWhite).count,
              500 * 500);

    const int grids[] = {3, 5, 7};
    for (size_t g = 0; g < 3; ++g) {
        const int side = grids[g];
        SCOPED_TRACE(std::to_string(side) + "x" + std::to_string(side));
        const Frame &smooth = FrameOf(run, 1 + g);
        // One rendering of the torus a pass, and nothing else.
        EXPECT_EQ(smooth.shapes,
                  std::vector<std::string>(side * side, "glutSolidTorus(0.5, 1.5, 50, 40)"));
        const std::vector<int> levels = CoverageLevels(side * side);
        int mixed = 0, off_level = 0, off_edge = 0, interior_changed = 0;
        std::vector<bool> seen(side * side + 1, false);
        for (int y = 0; y < 500; ++y) {
            for (int x = 0; x < 500; ++x) {
                const Rgb c = smooth.Pixel(x, y);
                const Rgb p = plain.Pixel(x, y);
                const bool on_edge = OnPlainEdge(plain, x, y);
                // Between the torus and white, every channel but green moves together.
                EXPECT_EQ(c.r, c.b) << x << ", " << y;
                const auto nearest =
                    std::min_element(levels.begin(), levels.end(), [&](int a, int b) {
                        return std::abs(a - c.r) < std::abs(b - c.r);
                    });
                if (std::abs(*nearest - c.r) > 1)
                    ++off_level;
                seen[nearest - levels.begin()] = true;
                if (c.r > 0 && c.r < 255) {
                    ++mixed;
                    if (!on_edge)
                        ++off_edge;
                }
                if (!on_edge && IsTorus(p) && (c.r != 0 || std::abs(c.g - p.g) > 2))
                    ++interior_changed;
            }
        }
        EXPECT_EQ(off_level, 0);
        EXPECT_GT(mixed, 1000); // the outer and inner rims, about 1,250 pixels round
        EXPECT_EQ(off_edge, 0);
        EXPECT_EQ(interior_changed, 0);
        // Finer grids give finer shades: all n + 1 coverage levels occur on the rims.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), true), side * side + 1);

        // The passes move the picture by less than a pixel and never scale it.
        const test_helpers::Extent shape = SceneExtent(smooth, IsNotWhite);
        EXPECT_NEAR(shape.left, torus.left, 1);
        EXPECT_NEAR(shape.right, torus.right, 1);
        EXPECT_NEAR(shape.bottom, torus.bottom, 1);
        EXPECT_NEAR(shape.top, torus.top, 1);
    }
}

TEST(FullscreenAntialiasing, MultisamplingWithoutSampleBuffersDrawsThePlainPicture)
{
    const Result run =
        RunProgram("fullscreen_antialiasing", std::string(PLAIN) + "\n" + MULTISAMPLING + "\n");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(FrameOf(run, 0).pixels, FrameOf(run, 1).pixels);
    EXPECT_EQ(FrameOf(run, 1).gl_error, 0u);
    EXPECT_EQ(run.out, "");
}

// OpenGL starts with GL_MULTISAMPLE enabled: on a window with sample buffers every mode would
// be multisampled until the multisampling mode had been left once. The torus must be drawn
// with it enabled in that mode alone, from the first frame on. The virtual display has no
// sample buffers, so the state is read as each torus is drawn.
TEST(FullscreenAntialiasing, MultisamplesTheTorusInTheMultisamplingModeAlone)
{
    const unsigned GL_MULTISAMPLE_CAP = 0x809D;
    struct Mode {
        const char *step; // the menu choice that enters it
        bool multisampled;
    };
    const Mode modes[] = {
        {nullptr, false}, // the 3 x 3 grid the program starts in
        {PLAIN, false},
        {MULTISAMPLING, true},
        {"menu Antyaliasing > Bufor akumulacyjny 3x3", false},
        {"menu Antyaliasing > Bufor akumulacyjny 5x5", false},
        {MULTISAMPLING, true},
        {"menu Antyaliasing > Bufor akumulacyjny 7x7", false},
        {PLAIN, false},
    };
    std::string script = "capture off\n";
    for (const Mode &mode : modes)
        script += mode.step != nullptr ? std::string(mode.step) + "\n" : "";
    session::Options options;
    options.setup = {"watch_enabled " + std::to_string(GL_MULTISAMPLE_CAP)};
    const Result run = RunProgram("fullscreen_antialiasing", script, options);
    ASSERT_TRUE(run.script_done) << run.ToString();
    ASSERT_EQ(run.steps.size(), std::size(modes) - 1);

    for (size_t m = 0; m < std::size(modes); ++m) {
        SCOPED_TRACE(modes[m].step != nullptr ? modes[m].step : "at start");
        const size_t first = m == 0 ? 0 : run.steps[m - 1].first_frame;
        const size_t end = m + 1 < std::size(modes) ? run.steps[m].first_frame : run.frames.size();
        ASSERT_LT(first, end) << "no frame drawn";
        const std::vector<unsigned> expected = modes[m].multisampled
                                                   ? std::vector<unsigned>{GL_MULTISAMPLE_CAP}
                                                   : std::vector<unsigned>{};
        for (size_t i = first; i < end; ++i) {
            const Frame &frame = run.frames[i];
            ASSERT_FALSE(frame.shapes.empty()) << "frame " << i;
            EXPECT_EQ(frame.shape_enabled, std::vector(frame.shapes.size(), expected))
                << "frame " << i;
        }
    }
}

// A drag across three quarters of the window turns the torus by 90 degrees: about Y for a
// horizontal drag, which shows it edge on as an upright band, about X for a vertical one,
// which lays the band flat. Dragging back undoes the turn.
TEST(FullscreenAntialiasing, DragTurnsBy120DegreesAWindow)
{
    const Result run =
        RunProgram("fullscreen_antialiasing", std::string(PLAIN) + "\ndrag 50 250 425 250 5\n"
                                                                   "drag 425 250 50 250 5\n"
                                                                   "drag 250 50 250 425 5\n");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const test_helpers::Extent front = SceneExtent(run.FrameBefore(1), IsNotWhite);
    const test_helpers::Extent upright = SceneExtent(run.FrameBefore(2), IsNotWhite);
    const test_helpers::Extent again = SceneExtent(run.FrameBefore(3), IsNotWhite);
    const test_helpers::Extent flat = SceneExtent(run.LastFrame(), IsNotWhite);
    const auto width = [](const test_helpers::Extent &e) { return e.right - e.left + 1; };
    const auto height = [](const test_helpers::Extent &e) { return e.top - e.bottom + 1; };
    EXPECT_NEAR(width(front), height(front), 2);
    EXPECT_LT(width(upright), height(upright) / 2);
    EXPECT_EQ(again.left, front.left);
    EXPECT_EQ(again.right, front.right);
    EXPECT_LT(height(flat), width(flat) / 2);
    EXPECT_NEAR(width(flat), height(upright), 2);
}

TEST(FullscreenAntialiasing, AspectModesOverAWideWindow)
{
    const Result run =
        RunProgram("fullscreen_antialiasing",
                   std::string(PLAIN) + "\nresize 600 300\nmenu Aspekt obrazu > Aspekt obrazu 1:1\n"
                                        "menu Aspekt obrazu > Aspekt obrazu - cale okno\n");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const test_helpers::Extent whole = SceneExtent(run.FrameBefore(2), IsTorus);
    const test_helpers::Extent kept = SceneExtent(FrameOf(run, 2), IsTorus);
    const test_helpers::Extent back = SceneExtent(FrameOf(run, 3), IsTorus);
    // The whole window: stretched to twice its height; 1:1: round again.
    EXPECT_NEAR(whole.right - whole.left, 2 * (whole.top - whole.bottom), 4);
    EXPECT_NEAR(kept.right - kept.left, kept.top - kept.bottom, 2);
    EXPECT_NEAR(kept.CentreX(), 300, 1);
    EXPECT_EQ(back.left, whole.left);
    EXPECT_EQ(back.top, whole.top);
}

// A viewport with no width or no height has no pixels to shift by: the passes draw nothing,
// with no error, and the picture comes back whole with the window.
TEST(FullscreenAntialiasing, ZeroSizedViewportsInEveryMode)
{
    const Result run =
        RunProgram("fullscreen_antialiasing", "reshape 0 300\nreshape 300 0\n"
                                              "menu Aspekt obrazu > Aspekt obrazu 1:1\n"
                                              "reshape 0 300\nreshape 300 0\n"
                                              "menu Antyaliasing > Bufor akumulacyjny 7x7\n"
                                              "reshape 0 0\nreshape 500 500\n");
    ASSERT_TRUE(run.script_done) << run.ToString();
    for (const Frame &frame : run.frames)
        EXPECT_EQ(frame.gl_error, 0u) << "frame " << frame.index;
    EXPECT_GT(SceneExtent(run.LastFrame(), IsTorus).count, 50000);
}

TEST(FullscreenAntialiasing, EndsWithAMessageWithoutAnAccumulationBuffer)
{
    test_helpers::ExpectAccumulationBufferRequired("fullscreen_antialiasing");
}

} // namespace

namespace {

// The frame-rate text reads black on the white background, over the accumulated picture and
// over the plain one: black 9 x 15 glyphs from its raster position on. The lit torus has green
// in every pixel, so the text's pixels are the only black ones.
TEST(FullscreenAntialiasing, FrameRateTextIsBlackOnWhite)
{
    const session::Result run =
        session::RunProgram("fullscreen_antialiasing", "menu Antyaliasing > Wylaczony\n");
    ASSERT_TRUE(run.script_done) << run.ToString();
    for (const session::Frame *frame : {&run.frames.front(), &run.LastFrame()}) {
        SCOPED_TRACE("frame " + std::to_string(frame->index));
        ASSERT_EQ(frame->text.size(), 1u);
        const session::TextLine &line = frame->text[0];
        EXPECT_EQ(line.font, "9_BY_15");
        const test_helpers::Extent black = test_helpers::PixelsOf(*frame, {0, 0, 0});
        EXPECT_GT(black.count, 30);
        EXPECT_GE(black.left, static_cast<int>(line.x));
        EXPECT_LT(black.right, line.x + 9.0 * line.text.size());
        EXPECT_GE(black.bottom, static_cast<int>(line.y) - 4); // the descent of 9 x 15
        EXPECT_LT(black.top, line.y + 15);
    }
}

// After a quarter turn about X, which lays the torus flat, a quarter turn about Y stands its
// band upright in the window. The lit torus has green in every pixel and no red or blue.
TEST(FullscreenAntialiasing, TurnsAboutBothAxesComposeXThenY)
{
    test_helpers::ExpectTurnsComposeXThenY(
        "fullscreen_antialiasing", "menu Antyaliasing > Wylaczony\ndrag 250 50 250 425 5\n",
        "drag 50 250 425 250 5\n", [](session::Rgb c) { return c.r == 0 && c.b == 0 && c.g > 0; });
}

} // namespace
