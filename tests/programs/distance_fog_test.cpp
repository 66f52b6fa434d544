#include "session.h"
#include "test_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using session::Frame;
using session::Repeat;
using session::Result;
using session::Rgb;
using session::RunProgram;
using Lines = std::vector<std::string>;
using test_helpers::IsWhite;
using test_helpers::SamePixels;

const double PI = 3.14159265358979323846;
const double SCALE = 1.15;

// The fog equations, with the factor clamped to 0..1 as OpenGL does.
enum Mode { LINEAR, EXP, EXP2 };

struct FogState {
    Mode mode;
    double density, start, end;
};

double FogFactor(const FogState &fog, double distance)
{
    double f = 0.0;
    switch (fog.mode) {
    case LINEAR:
        f = (fog.end - distance) / (fog.end - fog.start);
        break;
    case EXP:
        f = std::exp(-fog.density * distance);
        break;
    case EXP2:
        f = std::exp(-(fog.density * distance) * (fog.density * distance));
        break;
    }
    return std::min(1.0, std::max(0.0, f));
}

// A point of the cube, in the cube's own coordinates (corners at +-1), and its colour: red
// from z, green from x, blue from y.
struct Point {
    double x, y, z;
};

// The point's colour blended with white fog by the factor f, in 8-bit values.
Rgb Fogged(const Point &p, double f)
{
    const double colour[3] = {(p.z + 1) / 2, (p.x + 1) / 2, (p.y + 1) / 2};
    int value[3];
    for (int i = 0; i < 3; ++i)
        value[i] = static_cast<int>(std::lround(255 * (f * colour[i] + (1 - f))));
    return {value[0], value[1], value[2]};
}

// Where a point of the cube lands in the 500 x 500 window under the view transform (moved 5
// units away, turned about X by `rotatex` after Y by `rotatey`, scaled by 1.15) and the
// projection glFrustum(-2, 2, -2, 2, 3, 7); `distance` is its depth in front of the eye.
struct Seen {
    int x, y;
    double distance;
};

Seen Project(const Point &p, double rotatex, double rotatey)
{
    const double ay = rotatey * PI / 180, ax = rotatex * PI / 180;
    const double x = SCALE * p.x, y = SCALE * p.y, z = SCALE * p.z;
    const double x1 = x * std::cos(ay) + z * std::sin(ay);
    const double z1 = -x * std::sin(ay) + z * std::cos(ay);
    const double y2 = y * std::cos(ax) - z1 * std::sin(ax);
    const double z2 = y * std::sin(ax) + z1 * std::cos(ax) - 5.0;
    const double near_x = 3.0 * x1 / -z2, near_y = 3.0 * y2 / -z2; // on the near plane
    return {static_cast<int>(std::floor(250 + 250 * near_x / 2)),
            static_cast<int>(std::floor(250 + 250 * near_y / 2)), -z2};
}

// The middle of the front face in the first view: colour (1, 0.5, 0.5), 5 - 1.15 units away.
const Point FRONT_MIDDLE = {0.0, 0.0, 1.0};

bool Black(Rgb c)
{
    return c.r == 0 && c.g == 0 && c.b == 0;
}

// The same picture above the overlay, which takes the lowest 60 rows.
bool SameScene(const Frame &a, const Frame &b)
{
    const size_t overlay = 60 * static_cast<size_t>(a.width) * 3;
    return a.width == b.width && a.pixels.size() == b.pixels.size() && a.pixels.size() > overlay &&
           std::equal(a.pixels.begin() + overlay, a.pixels.end(), b.pixels.begin() + overlay);
}

// The four overlay lines, checked for their font and window positions: x = 2, baselines at
// y = 2, 16, 30, 44 from the bottom whatever the window's size.
Lines OverlayLines(const Frame &frame)
{
    Lines lines;
    for (size_t i = 0; i < frame.text.size(); ++i) {
        const session::TextLine &line = frame.text[i];
        EXPECT_EQ(line.font, "9_BY_15");
        EXPECT_TRUE(line.valid);
        EXPECT_DOUBLE_EQ(line.x, 2);
        EXPECT_DOUBLE_EQ(line.y, 2 + 14.0 * static_cast<double>(i));
        lines.push_back(line.text);
    }
    return lines;
}

// The overlay's start and end, as printed.
void PrintedRange(const Frame &frame, double *start, double *end)
{
    ASSERT_EQ(frame.text.size(), 4u);
    ASSERT_EQ(
        std::sscanf(frame.text[2].text.c_str(), "GL_FOG_START = %lf GL_FOG_END = %lf", start, end),
        2)
        << frame.text[2].text;
}

TEST(DistanceFog, WindowAndMenus)
{
    const Result run = RunProgram("distance_fog", "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.titles, Lines{"Mgla odleglosciowa"});
    EXPECT_EQ(run.window_width, 500);
    EXPECT_EQ(run.window_height, 500);
    EXPECT_EQ(run.display_mode, 0u | 2u | 16u); // RGB, DOUBLE, DEPTH
    EXPECT_EQ(run.callbacks,
              (Lines{"display", "reshape", "keyboard", "special", "mouse", "motion"}));

    // Each entry of a submenu is identified by the OpenGL enumerant it stands for.
    struct Submenu {
        const char *label;
        std::vector<std::pair<std::string, int>> entries;
    };
    const Submenu submenus[] = {
        {"Rodzaj mgly", {{"GL_LINEAR", 9729}, {"GL_EXP", 2048}, {"GL_EXP2", 2049}}},
        {"GL_FOG_HINT", {{"GL_FASTEST", 4353}, {"GL_DONT_CARE", 4352}, {"GL_NICEST", 4354}}},
        {"Aspekt obrazu", {{"Aspekt obrazu - cale okno", 619}, {"Aspekt obrazu 1:1", 620}}},
    };
    const std::vector<session::MenuEntry> &menu = run.RightMenu();
    ASSERT_EQ(menu.size(), 4u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(submenus[i].label);
        EXPECT_EQ(menu[i].label, submenus[i].label);
        ASSERT_TRUE(menu[i].submenu);
        std::vector<std::pair<std::string, int>> entries;
        for (const session::MenuEntry &entry : run.menus.at(menu[i].value))
            entries.push_back({entry.label, entry.value});
        EXPECT_EQ(entries, submenus[i].entries);
    }
    EXPECT_EQ(menu[3].label, "Wyjscie");
    EXPECT_EQ(menu[3].value, 621);
    EXPECT_FALSE(menu[3].submenu);
}

TEST(DistanceFog, ExitEntryAndUnknownIdentifiers)
{
    const Result run =
        RunProgram("distance_fog", "menu_id 0\nmenu_id 9728\nkey x\nmenu Wyjscie\nkey +");
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.script_done);
    EXPECT_EQ(run.chosen, (std::vector<int>{0, 9728, 621}));
    EXPECT_EQ(run.out, "");
    // Identifiers of no entry, and keys of no binding, change nothing; the key redraws.
    const Frame &redrawn = run.FrameBefore(3);
    EXPECT_GT(redrawn.index, run.FrameBefore(0).index);
    EXPECT_TRUE(SamePixels(run.FrameBefore(0), redrawn));
    EXPECT_EQ(run.FrameBefore(0).Lines(), redrawn.Lines());
}

// Each menu choice and key changes the overlay, and the picture only where the equation in
// use reads what changed: the density does not enter the linear equation, nor the range the
// exponential ones.
TEST(DistanceFog, MenuChoicesAndKeysChangeTheStateAndThePicture)
{
    struct Stage {
        const char *step; // what leads to this stage
        FogState fog;
        Lines lines;
        bool same_picture; // as the stage before
    };
    const std::string linear = "GL_FOG_MODE = GL_LINEAR", exp = "GL_FOG_MODE = GL_EXP",
                      exp2 = "GL_FOG_MODE = GL_EXP2", dont_care = "GL_FOG_HINT = GL_DONT_CARE";
    const std::string d50 = "GL_FOG_DENSITY = 0.500000", d55 = "GL_FOG_DENSITY = 0.550000";
    const std::string r3 = "GL_FOG_START = 3.000000 GL_FOG_END = 5.000000",
                      r31 = "GL_FOG_START = 3.100000 GL_FOG_END = 5.100000";
    const Stage stages[] = {
        {"(start)", {LINEAR, 0.5, 3.0, 5.0}, {d50, dont_care, r3, linear}, false},
        {"key +", {LINEAR, 0.55, 3.0, 5.0}, {d55, dont_care, r3, linear}, true},
        {"special UP", {LINEAR, 0.55, 3.1, 5.1}, {d55, dont_care, r31, linear}, false},
        {"menu Rodzaj mgly > GL_EXP", {EXP, 0.55, 3.1, 5.1}, {d55, dont_care, r31, exp}, false},
        {"special DOWN", {EXP, 0.55, 3.0, 5.0}, {d55, dont_care, r3, exp}, true},
        {"key -", {EXP, 0.5, 3.0, 5.0}, {d50, dont_care, r3, exp}, false},
        {"menu Rodzaj mgly > GL_EXP2", {EXP2, 0.5, 3.0, 5.0}, {d50, dont_care, r3, exp2}, false},
        {"special UP", {EXP2, 0.5, 3.1, 5.1}, {d50, dont_care, r31, exp2}, true},
        {"key +", {EXP2, 0.55, 3.1, 5.1}, {d55, dont_care, r31, exp2}, false},
        {"menu GL_FOG_HINT > GL_NICEST",
         {EXP2, 0.55, 3.1, 5.1},
         {d55, "GL_FOG_HINT = GL_NICEST", r31, exp2},
         true},
        {"menu GL_FOG_HINT > GL_FASTEST",
         {EXP2, 0.55, 3.1, 5.1},
         {d55, "GL_FOG_HINT = GL_FASTEST", r31, exp2},
         true},
        {"menu Rodzaj mgly > GL_LINEAR",
         {LINEAR, 0.55, 3.1, 5.1},
         {d55, "GL_FOG_HINT = GL_FASTEST", r31, linear},
         false},
    };
    std::string script;
    for (size_t i = 1; i < std::size(stages); ++i)
        script += std::string(stages[i].step) + "\n";
    const Result run = RunProgram("distance_fog", script);
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.chosen, (std::vector<int>{2048, 2049, 4354, 4353, 9729}));

    const double distance = 5.0 - SCALE;
    for (size_t i = 0; i < std::size(stages); ++i) {
        SCOPED_TRACE(std::to_string(i) + ": " + stages[i].step);
        const Frame &frame = run.FrameBefore(i);
        EXPECT_EQ(OverlayLines(frame), stages[i].lines);
        const Rgb expected = Fogged(FRONT_MIDDLE, FogFactor(stages[i].fog, distance));
        EXPECT_TRUE(session::Near(frame.Pixel(250, 250), expected, 2))
            << frame.Pixel(250, 250).g << " for " << expected.g;
        if (i > 0) {
            EXPECT_EQ(SameScene(frame, run.FrameBefore(i - 1)), stages[i].same_picture);
        }
        EXPECT_EQ(frame.gl_error, 0u);
    }
}

TEST(DistanceFog, DensityStopsNearZeroPointZeroFive)
{
    // In GL_EXP, where the density shows: nine presses from 0.5 reach about 0.05, and no
    // further press changes the density or the picture.
    const Result run =
        RunProgram("distance_fog", "menu Rodzaj mgly > GL_EXP\n" + Repeat("key -", 12));
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.FrameBefore(9).text.at(0).text, "GL_FOG_DENSITY = 0.100000");
    const Frame &ninth = run.FrameBefore(10);
    EXPECT_EQ(ninth.text.at(0).text, "GL_FOG_DENSITY = 0.050000");
    EXPECT_EQ(run.LastFrame().text.at(0).text, "GL_FOG_DENSITY = 0.050000");
    EXPECT_TRUE(SamePixels(ninth, run.LastFrame()));
    const Rgb expected = Fogged(FRONT_MIDDLE, FogFactor({EXP, 0.05, 3, 5}, 5.0 - SCALE));
    EXPECT_TRUE(session::Near(run.LastFrame().Pixel(250, 250), expected, 2));
}

TEST(DistanceFog, ArrowsMoveTheRangeKeepingItsLength)
{
    const Result run =
        RunProgram("distance_fog", Repeat("special UP", 25) + Repeat("special DOWN", 60) +
                                       "special LEFT\nspecial RIGHT");
    ASSERT_TRUE(run.script_done) << run.ToString();
    struct Check {
        size_t frame_before;
        double start;
    };
    const Check checks[] = {{0, 3.0}, {25, 5.5}, {50, 3.0}, {85, -0.5}, {87, -0.5}};
    for (const Check &check : checks) {
        SCOPED_TRACE("before step " + std::to_string(check.frame_before));
        double start = 0, end = 0;
        PrintedRange(run.FrameBefore(check.frame_before), &start, &end);
        EXPECT_NEAR(start, check.start, 1e-4);
        EXPECT_NEAR(end - start, 2.0, 1e-4);
    }
    // The left and right arrows change neither the range nor the view.
    EXPECT_TRUE(SamePixels(run.FrameBefore(85), run.LastFrame()));
}

TEST(DistanceFog, NearCornerClearAndFarSideWhiteUnderTheFirstRange)
{
    // A drag of 188 pixels right and 147 up turns the cube by 45.12 degrees about Y and
    // -35.28 about X, so that the red corner (-1, -1, 1) points at the eye, about 3 units
    // from it; the corners two edges away from it on the visible faces are 5.66 units away.
    const Result run = RunProgram("distance_fog", "drag 100 300 288 153 1");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const double rotatex = -120.0 / 500 * 147, rotatey = 120.0 / 500 * 188;
    const FogState fog = {LINEAR, 0.5, 3.0, 5.0};
    struct Sample {
        const char *name;
        Point point;
        bool clear; // else pure fog colour
    };
    const Sample samples[] = {
        {"next to the red corner, front face", {-0.95, -0.95, 1.0}, true},
        {"next to the red corner, left face", {-1.0, -0.95, 0.95}, true},
        {"by the blue corner", {-1.0, 0.9, -0.9}, false},
        {"by the green corner", {0.9, -1.0, -0.9}, false},
    };
    const Frame &frame = run.LastFrame();
    for (const Sample &sample : samples) {
        SCOPED_TRACE(sample.name);
        const Seen seen = Project(sample.point, rotatex, rotatey);
        const double f = FogFactor(fog, seen.distance);
        if (sample.clear) {
            EXPECT_GT(f, 0.95);
        } else {
            EXPECT_EQ(f, 0.0);
        }
        const Rgb pixel = frame.Pixel(seen.x, seen.y);
        const Rgb expected = Fogged(sample.point, f);
        EXPECT_TRUE(session::Near(pixel, expected, 3))
            << "(" << pixel.r << ", " << pixel.g << ", " << pixel.b << ") for (" << expected.r
            << ", " << expected.g << ", " << expected.b << ")";
    }
}

// The overlay's glyphs, read from the pixels: only black on the white background, and each
// line's "GL_FOG_" where its raster position puts it (the G's left edge one pixel in, the
// underscore one row below the baseline, the capitals nine rows above it).
void ExpectBlackOverlay(const Frame &frame)
{
    int black = 0, other = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 430; ++x) {
            const Rgb c = frame.Pixel(x, y);
            black += Black(c);
            other += !Black(c) && !IsWhite(c);
        }
    }
    EXPECT_GT(black, 1000);
    EXPECT_EQ(other, 0);
    for (int line = 0; line < 4; ++line) {
        const int baseline = 2 + 14 * line;
        int left = 60, bottom = 500, top = -1;
        for (int y = baseline - 2; y < baseline + 12; ++y) {
            for (int x = 0; x < 60; ++x) {
                if (Black(frame.Pixel(x, y))) {
                    left = std::min(left, x);
                    bottom = std::min(bottom, y);
                    top = std::max(top, y);
                }
            }
        }
        EXPECT_EQ(left, 3) << "line " << line;
        EXPECT_EQ(bottom, baseline - 1) << "line " << line;
        EXPECT_EQ(top, baseline + 9) << "line " << line;
    }
}

TEST(DistanceFog, TextStaysBlackInEveryMode)
{
    // A window position lies 0 units from the eye. With the range moved behind the eye
    // (start -3, end -1) the linear factor there is 0: fogged text would be white.
    const Result run = RunProgram("distance_fog", "menu Rodzaj mgly > GL_EXP\n"
                                                  "menu Rodzaj mgly > GL_EXP2\n"
                                                  "menu Rodzaj mgly > GL_LINEAR\n" +
                                                      Repeat("special DOWN", 60) +
                                                      "menu Rodzaj mgly > GL_EXP\n"
                                                      "menu Rodzaj mgly > GL_EXP2\n");
    ASSERT_TRUE(run.script_done) << run.ToString();
    for (size_t step : {0, 1, 2, 63, 64, 65}) {
        SCOPED_TRACE("before step " + std::to_string(step));
        ExpectBlackOverlay(run.FrameBefore(step));
    }
    double start = 0, end = 0;
    PrintedRange(run.FrameBefore(63), &start, &end);
    EXPECT_NEAR(start, -3.0, 1e-4);
    // The whole cube lies beyond the range's end: pure fog colour.
    EXPECT_TRUE(IsWhite(run.FrameBefore(63).Pixel(250, 250)));
}

TEST(DistanceFog, AspectModesAndTheTextInAWideWindow)
{
    const Result run = RunProgram("distance_fog", "resize 800 400\n"
                                                  "menu Aspekt obrazu > Aspekt obrazu 1:1\n"
                                                  "reshape 0 400\n"
                                                  "reshape 400 0\n"
                                                  "resize 500 500\n"
                                                  "menu_id 619\n");
    ASSERT_TRUE(run.script_done) << run.ToString();
    // The front face, scaled by 1.15 and 3.85 units away: 0.448 of the volume's half-width
    // and half-height from the middle; stretched over the whole window, then square in the 1:1
    // mode.
    struct Extent {
        size_t frame_before;
        int left, right, bottom, top;
    };
    const Extent extents[] = {
        {1, 221, 578, 110, 289}, // 800 x 400, whole window
        {2, 310, 489, 110, 289}, // 800 x 400, 1:1
        {5, 138, 361, 138, 361}, // 500 x 500, 1:1
        {6, 138, 361, 138, 361}, // 500 x 500, whole window
    };
    for (const Extent &extent : extents) {
        SCOPED_TRACE("before step " + std::to_string(extent.frame_before));
        const Frame &frame = run.FrameBefore(extent.frame_before);
        int left = frame.width, right = -1, bottom = frame.height, top = -1;
        for (int y = 60; y < frame.height; ++y) { // above the overlay
            for (int x = 0; x < frame.width; ++x) {
                if (!IsWhite(frame.Pixel(x, y))) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    bottom = std::min(bottom, y);
                    top = std::max(top, y);
                }
            }
        }
        EXPECT_NEAR(left, extent.left, 1);
        EXPECT_NEAR(right, extent.right, 1);
        EXPECT_NEAR(bottom, extent.bottom, 1);
        EXPECT_NEAR(top, extent.top, 1);
        // The text keeps its window position.
        EXPECT_EQ(OverlayLines(frame).size(), 4u);
        ExpectBlackOverlay(frame);
    }
    for (const Frame &frame : run.frames)
        EXPECT_EQ(frame.gl_error, 0u) << "frame " << frame.index;
}

TEST(DistanceFog, StartUpCheck)
{
    const char *missing = "Brak rozszerzenia ARB_window_pos!\n";
    const char *bad_version = "B\305\202\304\231dny format wersji OpenGL\n";
    const std::vector<session::StartUpCase> cases = {
        {"1.4 takes the core path", "gl_version 1.4\nnull_proc glWindowPos2iARB", nullptr},
        {"1.3 with the extension takes the ARB path", "gl_version 1.3\nnull_proc glWindowPos2i",
         nullptr},
        {"1.3 without the extension", "gl_version 1.3\nremove_extension GL_ARB_window_pos",
         missing},
        {"no address for a promised core function", "null_proc glWindowPos2i", missing},
        {"no address for a promised extension function",
         "gl_version 1.3\nnull_proc glWindowPos2iARB", missing},
        {"a version that does not start with digits", "gl_version OpenGL 1.4", bad_version},
    };
    session::ExpectStartUp("distance_fog", cases, [](const Result &run) {
        EXPECT_EQ(OverlayLines(run.LastFrame()).size(), 4u);
    });
}

} // namespace
