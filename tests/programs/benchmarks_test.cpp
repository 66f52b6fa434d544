// display_lists and vertex_arrays: 30,000 random vertices drawn over and over, as points, line
// segments or triangles, with the frame rate of the last 250 frames in the lower left corner.
// The data is made repeatable by fixing the calendar time the programs seed rand() with.
#include "geometry/random_vertices.h"
#include "session.h"
#include "test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using session::Frame;
using session::MenuEntry;
using session::Result;
using session::Rgb;
using session::RunProgram;
using Lines = std::vector<std::string>;

// The calendar time the programs see: their seed.
const unsigned SEED = 1700000000u;
const std::string FIXED_TIME = "time " + std::to_string(SEED) + "\n";

struct Benchmark {
    const char *program;
    const char *title;  // as GLUT shows it
    Lines tests;        // the "Test" submenu, as GLUT shows it
    int full_window;    // the frame's identifiers follow the tests
    std::vector<std::vector<int>> paths; // the tests of one primitive, each drawing it its own way
};

const Benchmark DISPLAY_LISTS = {
    "display_lists",
    "Listy wyswietlania",
    {"Punkty bez listy wyswietlania", "Punkty z lista wyswietlania",
     "Odcinki bez listy wyswietlania", "Odcinki z lista wyswietlania",
     "Tr\xF3jkaty bez listy wyswietlania", "Tr\xF3jkaty z lista wyswietlania"},
    6,
    {{0, 1}, {2, 3}, {4, 5}},
};

const Benchmark VERTEX_ARRAYS = {
    "vertex_arrays",
    "Tablice wierzcholk\xF3w",
    {"Punkty bez listy wyswietlania", "Punkty z lista wyswietlania",
     "Punkty z tablicami wierzcholk\xF3w", "Odcinki bez listy wyswietlania",
     "Odcinki z lista wyswietlania", "Odcinki z tablicami wierzcholk\xF3w",
     "Tr\xF3jkaty bez listy wyswietlania", "Tr\xF3jkaty z lista wyswietlania",
     "Tr\xF3jkaty z tablicami wierzcholk\xF3w"},
    9,
    {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}},
};

const Benchmark BENCHMARKS[] = {DISPLAY_LISTS, VERTEX_ARRAYS};

void PrintTo(const Benchmark &b, std::ostream *out)
{
    *out << b.program;
}

std::string Name(const testing::TestParamInfo<Benchmark> &info)
{
    return info.param.program;
}

using Benchmarks = testing::TestWithParam<Benchmark>;

TEST_P(Benchmarks, WindowMenusAndCallbacks)
{
    const Benchmark &b = GetParam();
    const Result run = RunProgram(b.program, "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.titles, Lines{b.title});
    EXPECT_EQ(run.window_width, 500);
    EXPECT_EQ(run.window_height, 500);
    EXPECT_EQ(run.display_mode, 0u | 2u); // RGB, DOUBLE: no depth buffer
    EXPECT_EQ(run.callbacks, (Lines{"display", "reshape", "idle"}));

    const std::vector<MenuEntry> &menu = run.RightMenu();
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0].label, "Test");
    ASSERT_TRUE(menu[0].submenu);
    const std::vector<MenuEntry> &tests = run.menus.at(menu[0].value);
    ASSERT_EQ(tests.size(), b.tests.size());
    for (size_t i = 0; i < tests.size(); ++i) {
        EXPECT_EQ(tests[i].label, b.tests[i]);
        EXPECT_EQ(tests[i].value, static_cast<int>(i));
        EXPECT_FALSE(tests[i].submenu);
    }
    EXPECT_EQ(menu[1].label, "Aspekt obrazu");
    ASSERT_TRUE(menu[1].submenu);
    test_helpers::ExpectAspectMenu(run.menus.at(menu[1].value), b.full_window,
                                   b.full_window + 1);
    EXPECT_EQ(menu[2].label, "Wyjscie");
    EXPECT_EQ(menu[2].value, b.full_window + 2);
    EXPECT_FALSE(menu[2].submenu);
}

// The number that follows "FPS: ", or -1 when the text is something else.
int PrintedRate(const Frame &frame)
{
    if (frame.text.size() != 1)
        return -1;
    int rate = -1;
    char rest = 0;
    if (std::sscanf(frame.text[0].text.c_str(), "FPS: %d%c", &rate, &rest) != 1)
        return -1;
    return rate;
}

// "FPS:" alone over the first 249 frames, whatever drew them (the start, a menu choice, idle
// calls); the 250th frame shows the rate of the period that it ends, and it stays until the
// next period ends. A change of test does not restart the period.
TEST_P(Benchmarks, ShowsTheRateOfEachPeriodOf250Frames)
{
    const Benchmark &b = GetParam();
    const Result run =
        RunProgram(b.program, "capture off\nframes 100\nmenu_id 1\nframes 160\nmenu_id 0\n"
                              "frames 250");
    ASSERT_TRUE(run.script_done) << run.ToString();
    ASSERT_GE(run.frames.size(), 500u);
    for (size_t i = 0; i < run.frames.size(); ++i) {
        const Frame &frame = run.frames[i];
        SCOPED_TRACE("frame " + std::to_string(i));
        ASSERT_EQ(frame.text.size(), 1u);
        const session::TextLine &line = frame.text[0];
        EXPECT_EQ(line.font, "9_BY_15");
        EXPECT_TRUE(line.valid);
        EXPECT_NEAR(line.x, 0, 0.01);
        EXPECT_NEAR(line.y, 0, 0.01);
        if (i < 249) {
            EXPECT_EQ(line.text, "FPS:");
        } else {
            EXPECT_GT(PrintedRate(frame), 0) << line.text;
            if (i != 249 && i != 499) {
                EXPECT_EQ(line.text, run.frames[i - 1].text[0].text);
            }
        }
        EXPECT_EQ(frame.gl_error, 0u);
    }
}

// The text is black and starts at the lower left corner of the view volume: the window's
// corner in the whole-window mode; in the 1:1 mode a 500 x 250 window shows -4..4 across, so
// it starts a quarter of the width in. A 1:1 window of no width or height sets no frustum:
// the identity projection leaves the text's corner outside the view, and nothing breaks.
TEST_P(Benchmarks, TextAtTheCornerOfTheViewVolume)
{
    const Benchmark &b = GetParam();
    const int full = b.full_window, one = b.full_window + 1;
    const std::string script = FIXED_TIME + "resize 500 250\n" +              // step 0
                               "menu_id " + std::to_string(one) + "\n" +      // 1
                               "reshape 0 250\n" + "reshape 500 0\n" +         // 2, 3
                               "menu_id " + std::to_string(full) + "\n" +     // 4
                               "reshape 0 250\n" + "resize 250 500\n" +        // 5, 6
                               "menu_id " + std::to_string(one) + "\n";       // 7
    const Result run = RunProgram(b.program, script);
    ASSERT_TRUE(run.script_done) << run.ToString();
    ASSERT_EQ(run.steps.size(), 8u);
    struct Expected {
        size_t step;
        bool valid;
        double x, y;
    };
    // In the tall 1:1 window the corner is a quarter of the height up: -4..4 high.
    const Expected cases[] = {
        {0, true, 0, 0}, {1, true, 125, 0}, {2, false, 0, 0}, {3, false, 0, 0},
        {4, true, 0, 0}, {5, true, 0, 0},   {6, true, 0, 0},  {7, true, 0, 125},
    };
    for (const Expected &c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step) + ": " + run.steps[c.step].line);
        const Frame &frame = test_helpers::FrameOf(run, c.step);
        ASSERT_EQ(frame.text.size(), 1u);
        EXPECT_EQ(frame.text[0].valid, c.valid);
        if (c.valid) {
            EXPECT_NEAR(frame.text[0].x, c.x, 0.5);
            EXPECT_NEAR(frame.text[0].y, c.y, 0.5);
        }
        EXPECT_EQ(frame.gl_error, 0u);
    }
    // "FPS:" in black from the corner: the F's upright stands at the left end.
    const Frame &wide = test_helpers::FrameOf(run, 1);
    int black = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 125; x < 134; ++x)
            black += session::Near(wide.Pixel(x, y), {0, 0, 0}, 0);
    EXPECT_GT(black, 10);
}

// A script that shows every test once, in menu order, and the frame each one drew.
std::vector<const Frame *> EveryTest(const Benchmark &b, Result *run)
{
    std::string script = FIXED_TIME;
    for (size_t i = 0; i < b.tests.size(); ++i)
        script += "menu_id " + std::to_string(i) + "\n";
    *run = RunProgram(b.program, script);
    std::vector<const Frame *> frames;
    EXPECT_TRUE(run->script_done) << run->ToString();
    if (!run->script_done)
        return frames;
    for (size_t i = 0; i < b.tests.size(); ++i)
        frames.push_back(&test_helpers::FrameOf(*run, i));
    return frames;
}

// The ways of drawing one primitive give the same picture, pixel for pixel, from the same data;
// the primitives differ from each other, and each covers a good part of the window.
TEST_P(Benchmarks, EveryPathOfAPrimitiveGivesTheSamePicture)
{
    const Benchmark &b = GetParam();
    Result run;
    const std::vector<const Frame *> frames = EveryTest(b, &run);
    ASSERT_EQ(frames.size(), b.tests.size());
    for (const std::vector<int> &paths : b.paths) {
        const Frame &first = *frames[paths[0]];
        SCOPED_TRACE(b.tests[paths[0]]);
        EXPECT_EQ(first.Lines(), Lines{"FPS:"});
        EXPECT_GT(test_helpers::NotWhitePixels(first).count, 500 * 500 / 10);
        for (size_t k = 1; k < paths.size(); ++k) {
            SCOPED_TRACE(b.tests[paths[k]]);
            EXPECT_TRUE(frames[paths[k]]->pixels == first.pixels);
            EXPECT_EQ(frames[paths[k]]->Lines(), Lines{"FPS:"});
        }
        for (const std::vector<int> &others : b.paths) {
            if (others[0] != paths[0]) {
                EXPECT_FALSE(frames[others[0]]->pixels == first.pixels) << b.tests[others[0]];
            }
        }
    }
    for (const Frame *frame : frames)
        EXPECT_EQ(frame->gl_error, 0u);
}

INSTANTIATE_TEST_SUITE_P(Programs, Benchmarks, testing::ValuesIn(BENCHMARKS), Name);

// The 8-bit colours of the data's colours first..last - 1, as the seed gives them.
std::set<std::tuple<int, int, int>> DataColours(int first, int last)
{
    srand(SEED);
    std::set<std::tuple<int, int, int>> colours;
    for (int i = 0; i < RANDOM_VERTEX_COUNT; ++i) {
        float position[3], colour[3];
        RandomVertex(position, colour);
        if (i >= first && i < last)
            colours.insert({static_cast<int>(std::lround(colour[0] * 255)),
                            static_cast<int>(std::lround(colour[1] * 255)),
                            static_cast<int>(std::lround(colour[2] * 255))});
    }
    return colours;
}

// The share of the picture's pixels, above the text, that have one of the colours (within
// one step on each channel).
double ShareOfColours(const Frame &frame, const std::set<std::tuple<int, int, int>> &colours)
{
    int drawn = 0, matched = 0;
    for (int y = 20; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const Rgb c = frame.Pixel(x, y);
            if (session::Near(c, {255, 255, 255}, 0))
                continue;
            ++drawn;
            bool found = false;
            for (int dr = -1; dr <= 1 && !found; ++dr)
                for (int dg = -1; dg <= 1 && !found; ++dg)
                    for (int db = -1; db <= 1 && !found; ++db)
                        found = colours.count({c.r + dr, c.g + dg, c.b + db}) > 0;
            matched += found;
        }
    }
    return drawn == 0 ? 0.0 : static_cast<double>(matched) / drawn;
}

// display_lists colours point i with colour i and the whole of segment k with colour k, which
// leaves colours 15,000 to 29,999 out of the segments; triangles blend their corners' colours.
TEST(DisplayLists, PointsAndSegmentsInTheDataColours)
{
    Result run;
    const std::vector<const Frame *> frames = EveryTest(DISPLAY_LISTS, &run);
    ASSERT_EQ(frames.size(), 6u);
    const auto all = DataColours(0, RANDOM_VERTEX_COUNT);
    const auto segments = DataColours(0, RANDOM_VERTEX_COUNT / 2);
    const auto unused = DataColours(RANDOM_VERTEX_COUNT / 2, RANDOM_VERTEX_COUNT);
    EXPECT_GT(ShareOfColours(*frames[0], all), 0.99);      // points
    EXPECT_GT(ShareOfColours(*frames[2], segments), 0.99); // line segments
    EXPECT_LT(ShareOfColours(*frames[2], unused), 0.1);
    EXPECT_LT(ShareOfColours(*frames[4], all), 0.2);       // triangles
}

// Both programs draw the same data from the same seed: the same points and triangles, while
// vertex_arrays blends the colours of a segment's two ends where display_lists gives the whole
// segment one colour.
TEST(VertexArrays, DrawsTheDataOfDisplayListsWithBlendedSegments)
{
    Result lists_run, arrays_run;
    const std::vector<const Frame *> lists = EveryTest(DISPLAY_LISTS, &lists_run);
    const std::vector<const Frame *> arrays = EveryTest(VERTEX_ARRAYS, &arrays_run);
    ASSERT_EQ(lists.size(), 6u);
    ASSERT_EQ(arrays.size(), 9u);
    EXPECT_TRUE(arrays[0]->pixels == lists[0]->pixels); // points
    EXPECT_TRUE(arrays[6]->pixels == lists[4]->pixels); // triangles
    EXPECT_FALSE(arrays[3]->pixels == lists[2]->pixels); // line segments
    const auto all = DataColours(0, RANDOM_VERTEX_COUNT);
    EXPECT_LT(ShareOfColours(*arrays[3], all), 0.5);
}

} // namespace
