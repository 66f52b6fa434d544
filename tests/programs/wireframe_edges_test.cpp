// wireframe_edges: the yellow rim that the stencil passes leave round the object's silhouette,
// checked against the object's own pixels, the stencil buffer behind it, and the drag of 500
// degrees per window width or height.
#include "session.h"
#include "test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using session::Frame;
using session::Result;
using session::Rgb;
using session::RunProgram;
using test_helpers::Extent;
using test_helpers::FindPixels;
using test_helpers::Is;
using test_helpers::PixelsOf;
using test_helpers::Within;

const Rgb BLUE = {0, 0, 255};
const Rgb YELLOW = {255, 255, 0};

const char *const OBJECT_ONLY = "menu Tryb rysowania > Tylko obiekt\n";
const char *const OUTLINE_ONLY = "menu Tryb rysowania > Tylko krawedzie szkieletowe\n";
const char *const OBJECT_AND_OUTLINE = "menu Tryb rysowania > Obiekt i krawedzie szkieletowe\n";
const char *const CUBE = "menu Obiekt > Szescian\n";

// The object's pixels: neither the blue background nor the yellow rim.
bool IsObject(Rgb colour)
{
    return !Is(colour, BLUE) && !Is(colour, YELLOW);
}

// The lengths of the runs of yellow pixels along a row (or a column).
std::vector<int> YellowRuns(const Frame &frame, bool row, int at)
{
    std::vector<int> runs;
    int run = 0;
    const int length = row ? frame.width : frame.height;
    for (int i = 0; i <= length; ++i) {
        const bool yellow = i < length && Is(row ? frame.Pixel(i, at) : frame.Pixel(at, i), YELLOW);
        if (yellow) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

// The three modes of one view: the object alone, the outline alone, and both. The rim lies
// just outside the object's silhouette, at most two pixels out and everywhere along it; with
// both drawn the picture is the object's with the rim added.
void ExpectRim(const Frame &object, const Frame &outline, const Frame &both,
               bool (*object_colour)(Rgb))
{
    ASSERT_EQ(object.width, outline.width);
    ASSERT_EQ(object.height, outline.height);
    EXPECT_EQ(PixelsOf(object, YELLOW).count, 0);
    EXPECT_EQ(FindPixels(object, [&](Rgb c) { return IsObject(c) && !object_colour(c); }).count, 0);
    EXPECT_GT(FindPixels(object, IsObject).count, 5000);
    EXPECT_EQ(FindPixels(outline, IsObject).count, 0) << "the outline alone shows the object";

    int rim = 0, inside = 0, astray = 0, edge = 0, missed = 0, different = 0;
    for (int y = 0; y < object.height; ++y) {
        for (int x = 0; x < object.width; ++x) {
            const bool on_object = IsObject(object.Pixel(x, y));
            const bool yellow = Is(outline.Pixel(x, y), YELLOW);
            rim += yellow;
            inside += yellow && on_object;
            astray += yellow && !Within(object, x, y, 2, IsObject);
            // A pixel beside the silhouette, across from one of the object's.
            if (!on_object) {
                const bool beside = (x > 0 && IsObject(object.Pixel(x - 1, y))) ||
                                    (x + 1 < object.width && IsObject(object.Pixel(x + 1, y))) ||
                                    (y > 0 && IsObject(object.Pixel(x, y - 1))) ||
                                    (y + 1 < object.height && IsObject(object.Pixel(x, y + 1)));
                edge += beside;
                missed += beside && !yellow;
            }
            const Rgb expected = yellow ? YELLOW : object.Pixel(x, y);
            different += !Is(both.Pixel(x, y), expected);
        }
    }
    EXPECT_GT(rim, 500);
    EXPECT_EQ(inside, 0) << "yellow pixels on the object";
    EXPECT_EQ(astray, 0) << "yellow pixels more than two pixels from the object";
    EXPECT_GT(edge, 500);
    EXPECT_EQ(missed, 0) << "of " << edge << " pixels beside the silhouette";
    EXPECT_EQ(different, 0) << "pixels of both together other than the object's or the rim's";
    for (const Frame *frame : {&object, &outline, &both})
        EXPECT_EQ(frame->gl_error, 0u);
}

bool LitRed(Rgb c)
{
    return c.r > 0 && c.g == 0 && c.b == 0;
}

bool LitGreen(Rgb c)
{
    return c.r == 0 && c.g > 0 && c.b == 0;
}

TEST(WireframeEdges, WindowAndMenus)
{
    const Result run = RunProgram("wireframe_edges", "props");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.titles, std::vector<std::string>{"Krawedzie"});
    EXPECT_EQ(run.properties.at("_NET_WM_NAME"), "Kraw\304\231dzie");
    EXPECT_EQ(run.window_width, 500);
    EXPECT_EQ(run.window_height, 500);
    EXPECT_EQ(run.display_mode, 0u | 2u | 16u | 32u); // RGB, DOUBLE, DEPTH, STENCIL
    EXPECT_EQ(run.callbacks, (std::vector<std::string>{"display", "reshape", "mouse", "motion"}));

    const std::vector<session::MenuEntry> &menu = run.RightMenu();
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0].label, "Obiekt");
    EXPECT_TRUE(menu[0].submenu);
    EXPECT_EQ(menu[1].label, "Tryb rysowania");
    EXPECT_TRUE(menu[1].submenu);
    EXPECT_EQ(menu[2].label, "Wyjscie");
    EXPECT_EQ(menu[2].value, 5);
    EXPECT_FALSE(menu[2].submenu);
    struct Entry {
        const char *label;
        int value;
    };
    const std::vector<Entry> objects = {{"Torus", 0}, {"Szescian", 1}};
    const std::vector<Entry> modes = {{"Tylko obiekt", 2},
                                      {"Tylko krawedzie szkieletowe", 3},
                                      {"Obiekt i krawedzie szkieletowe", 4}};
    const auto expect_entries = [&](int submenu, const std::vector<Entry> &entries) {
        const std::vector<session::MenuEntry> &shown = run.menus.at(submenu);
        ASSERT_EQ(shown.size(), entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(shown[i].label, entries[i].label);
            EXPECT_EQ(shown[i].value, entries[i].value);
            EXPECT_FALSE(shown[i].submenu);
        }
    };
    expect_entries(menu[0].value, objects);
    expect_entries(menu[1].value, modes);
}

TEST(WireframeEdges, OpensWithTheTorusInsideItsRim)
{
    const Result run = RunProgram("wireframe_edges", std::string(OBJECT_ONLY) + OUTLINE_ONLY);
    ASSERT_TRUE(run.script_done) << run.ToString();
    // The first frame, before any menu choice, is the third mode.
    ExpectRim(run.FrameBefore(1), run.LastFrame(), run.FrameBefore(0), LitRed);
}

TEST(WireframeEdges, RimRoundEveryObjectAndView)
{
    struct Case {
        const char *name;
        std::string view;
        bool (*object_colour)(Rgb);
    };
    const Case cases[] = {
        {"torus", "", LitRed},
        {"torus turned", "drag 250 250 262 268 3\n", LitRed},
        {"cube turned", std::string(CUBE) + "drag 250 250 272 232 4\n", LitGreen},
        {"cube in a wide window", std::string(CUBE) + "resize 700 400\ndrag 250 250 262 260 2\n",
         LitGreen},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Result run =
            RunProgram("wireframe_edges", c.view + OBJECT_ONLY + OUTLINE_ONLY + OBJECT_AND_OUTLINE);
        ASSERT_TRUE(run.script_done) << run.ToString();
        const size_t steps = run.steps.size();
        ExpectRim(run.FrameBefore(steps - 2), run.FrameBefore(steps - 1), run.LastFrame(),
                  c.object_colour);
    }
}

TEST(WireframeEdges, TorusRimIsOneToTwoPixelsWideAndRingsTheHoleToo)
{
    const Result run = RunProgram("wireframe_edges", OUTLINE_ONLY);
    ASSERT_TRUE(run.script_done) << run.ToString();
    const Frame &frame = run.LastFrame();
    // Across the middle, a row and a column meet the outer silhouette, the hole's edge, the
    // hole's other edge and the outer silhouette again. The torus reaches 3 units out and its
    // hole 1 unit, 150 and 50 pixels from the middle of the 500 x 500 window. Each copy that
    // marks the rim is moved by one pixel plus the fraction of the window's width that lies
    // before the point, since its viewport also grows or shrinks by a pixel: the rim is made
    // by a copy moved left by 1.2 pixels at the outer left edge (x = 100), right by 1.4 at the
    // hole's left edge (x = 200), left by 1.6 at the hole's right edge (x = 300) and right by
    // 1.8 at the outer right edge (x = 400), and likewise down and up in a column. The rim is
    // therefore one, one, two and two pixels wide there.
    for (bool row : {true, false}) {
        SCOPED_TRACE(row ? "row 250" : "column 250");
        EXPECT_EQ(YellowRuns(frame, row, 250), (std::vector<int>{1, 1, 2, 2}));
    }
    const auto distance = [](int x, int y) { return std::hypot(x + 0.5 - 250, y + 0.5 - 250); };
    int hole = 0, outer = 0, elsewhere = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if (!Is(frame.Pixel(x, y), YELLOW))
                continue;
            const double r = distance(x, y);
            hole += r > 44 && r < 51;
            outer += r > 147 && r < 153;
            elsewhere += !(r > 44 && r < 51) && !(r > 147 && r < 153);
        }
    }
    EXPECT_GT(hole, static_cast<int>(2 * M_PI * 45));
    EXPECT_GT(outer, static_cast<int>(2 * M_PI * 147));
    EXPECT_EQ(elsewhere, 0);
}

TEST(WireframeEdges, StencilHoldsTheRimAndObjectOnlyLeavesItAlone)
{
    const Result run = RunProgram("wireframe_edges", std::string("stencil on\n") + "redisplay 1\n" +
                                                         OBJECT_ONLY + "drag 250 250 280 260 3\n" +
                                                         CUBE + OUTLINE_ONLY + OBJECT_ONLY);
    ASSERT_TRUE(run.script_done) << run.ToString();
    // The stencil buffer after a frame that draws the rim: 1 exactly where the rim is yellow.
    const auto expect_rim = [](const Frame &frame) {
        ASSERT_EQ(frame.stencil.size(), frame.pixels.size() / 3);
        int wrong = 0, marked = 0;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const int expected = Is(frame.Pixel(x, y), YELLOW) ? 1 : 0;
                marked += expected;
                wrong += frame.Stencil(x, y) != expected;
            }
        }
        EXPECT_GT(marked, 500);
        EXPECT_EQ(wrong, 0);
    };
    const Frame &torus_rim = run.FrameBefore(2);
    {
        SCOPED_TRACE("torus, both");
        expect_rim(torus_rim);
    }
    // The object alone, however often drawn and turned, neither clears nor writes the stencil
    // buffer: it still holds the last rim.
    ASSERT_GE(run.steps.size(), 7u);
    for (size_t i = run.steps[2].first_frame; i < run.steps[5].first_frame; ++i) {
        SCOPED_TRACE("object only, frame " + std::to_string(i));
        EXPECT_EQ(PixelsOf(run.frames[i], YELLOW).count, 0);
        EXPECT_EQ(run.frames[i].stencil, torus_rim.stencil);
    }
    // The outline again, of the cube turned: the torus's rim is gone.
    const Frame &cube_rim = run.FrameBefore(6);
    {
        SCOPED_TRACE("cube, outline only");
        expect_rim(cube_rim);
        EXPECT_NE(cube_rim.stencil, torus_rim.stencil);
    }
    EXPECT_EQ(run.LastFrame().stencil, cube_rim.stencil);
}

TEST(WireframeEdges, DragTurnsByFiveHundredDegreesAWindowWidthOrHeight)
{
    // The cube, 4 units across, turned by 50 degrees about one axis shows 4 (cos 50 + sin 50)
    // units across that way and still 4 the other way; the view is 10 units across the window
    // whatever its shape. A tenth of the window's width or height is 50 degrees, in windows
    // narrower and wider than 500 pixels.
    struct Case {
        int width, height;
        int dx, dy;
    };
    const Case cases[] = {
        {500, 500, 50, 0},  {500, 500, 0, 50},    {1000, 500, 100, 0},
        {400, 900, 0, -90}, {1500, 300, -150, 0},
    };
    const double turned = 4 * (std::cos(50 * M_PI / 180) + std::sin(50 * M_PI / 180));
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " by " +
                     std::to_string(c.dx) + ", " + std::to_string(c.dy));
        const int x0 = c.width / 2, y0 = c.height / 2;
        const Result run =
            RunProgram("wireframe_edges",
                       std::string(CUBE) + OBJECT_ONLY + "resize " + std::to_string(c.width) + " " +
                           std::to_string(c.height) + "\ndrag " + std::to_string(x0) + " " +
                           std::to_string(y0) + " " + std::to_string(x0 + c.dx) + " " +
                           std::to_string(y0 + c.dy) + " 5\n");
        ASSERT_TRUE(run.script_done) << run.ToString();
        const Frame &frame = run.LastFrame();
        ASSERT_EQ(frame.width, c.width);
        ASSERT_EQ(frame.height, c.height);
        const Extent cube = FindPixels(frame, IsObject);
        const double across = c.dx != 0 ? turned : 4, up = c.dy != 0 ? turned : 4;
        EXPECT_NEAR(cube.right - cube.left + 1, across * c.width / 10, 2);
        EXPECT_NEAR(cube.top - cube.bottom + 1, up * c.height / 10, 2);
        EXPECT_NEAR(cube.CentreX(), c.width / 2.0, 1);
        EXPECT_NEAR(cube.CentreY(), c.height / 2.0, 1);
    }
}

TEST(WireframeEdges, ExitEntryEndsTheProgramWithStatusZero)
{
    const Result run = RunProgram("wireframe_edges", "menu Wyjscie\npump");
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.script_done);
    EXPECT_EQ(run.chosen, std::vector<int>{5});
    EXPECT_EQ(run.out, "");
}

// After a quarter turn about X a quarter turn about Y turns the picture in the window.
TEST(WireframeEdges, TurnsAboutBothAxesComposeXThenY)
{
    test_helpers::ExpectTurnsComposeXThenY("wireframe_edges", "drag 250 200 250 290 3\n",
                                           "drag 200 250 290 250 3\n",
                                           [](Rgb c) { return !Is(c, BLUE); });
}

} // namespace
