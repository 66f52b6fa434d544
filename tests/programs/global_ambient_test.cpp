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

// The ambient colour the overlay prints, red, green, blue and alpha.
struct Ambient {
    double rgba[4];
};

Ambient PrintedAmbient(const Frame &frame)
{
    Ambient ambient = {};
    EXPECT_EQ(frame.text.size(), 1u);
    if (frame.text.empty())
        return ambient;
    const std::string &line = frame.text[0].text;
    EXPECT_EQ(std::sscanf(line.c_str(), "AMBIENT: R=%lf G=%lf B=%lf A=%lf", &ambient.rgba[0],
                          &ambient.rgba[1], &ambient.rgba[2], &ambient.rgba[3]),
              4)
        << line;
    return ambient;
}

// A face lit by the global ambient light alone: ambient times the face's colour (components
// 0 or 1), each channel clamped to 0..1 and stored in 8 bits.
Rgb Lit(const Ambient &ambient, Rgb colour)
{
    const int face[3] = {colour.r, colour.g, colour.b};
    int value[3];
    for (int i = 0; i < 3; ++i) {
        const double lit = std::min(1.0, std::max(0.0, ambient.rgba[i] * face[i]));
        value[i] = static_cast<int>(std::lround(255 * lit));
    }
    return {value[0], value[1], value[2]};
}

std::string Text(Rgb c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

TEST(GlobalAmbient, WindowAndMenu)
{
    const Result run = RunProgram("global_ambient", "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.titles, Lines{"Globalne swiatlo otaczajace"});
    EXPECT_EQ(run.window_width, 500);
    EXPECT_EQ(run.window_height, 500);
    EXPECT_EQ(run.display_mode, 0u | 2u | 16u); // RGB, DOUBLE, DEPTH
    EXPECT_EQ(run.callbacks,
              (Lines{"display", "reshape", "keyboard", "special", "mouse", "motion"}));
    const std::vector<session::MenuEntry> &menu = run.RightMenu();
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].label, "Aspekt obrazu");
    ASSERT_TRUE(menu[0].submenu);
    test_helpers::ExpectAspectMenu(run.menus.at(menu[0].value), 0, 1);
    EXPECT_EQ(menu[1].label, "Wyjscie");
    EXPECT_EQ(menu[1].value, 2);
}

TEST(GlobalAmbient, StartUpLineAtTheLowerLeftCorner)
{
    const Result run = RunProgram("global_ambient", "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const Frame &frame = run.LastFrame();
    ASSERT_EQ(frame.text.size(), 1u);
    const session::TextLine &line = frame.text[0];
    EXPECT_EQ(line.text, "AMBIENT: R=0.200000 G=0.200000 B=0.200000 A=1.000000");
    EXPECT_EQ(line.font, "9_BY_15");
    EXPECT_TRUE(line.valid);
    EXPECT_NEAR(line.x, 0, 0.01);
    EXPECT_NEAR(line.y, 0, 0.01);
    // Drawn in black: the "A" starts at the left edge.
    int black = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 9; ++x)
            black += session::Near(frame.Pixel(x, y), {0, 0, 0}, 0);
    EXPECT_GT(black, 10);
    EXPECT_EQ(frame.gl_error, 0u);
}

// Each face in turn is brought to face the eye, and the middle of the window shows it lit by
// the ambient colour the overlay reports, negative components included.
TEST(GlobalAmbient, EveryFaceIsItsColourTimesTheAmbient)
{
    // Drags of 375 pixels turn the cube by 90 degrees (120 degrees per 500 pixels): right
    // about Y, down about X.
    struct Face {
        const char *step; // what brings the face to the front, from the one before
        const char *name;
        Rgb colour;
    };
    const Face faces[] = {
        {nullptr, "red, z = +1", {1, 0, 0}},
        {"drag 0 250 375 250 1", "blue, x = -1", {0, 0, 1}},
        {"drag 0 250 375 250 1", "yellow, z = -1", {1, 1, 0}},
        {"drag 0 250 375 250 1", "cyan, x = +1", {0, 1, 1}},
        {"drag 0 250 375 250 1", "red again", {1, 0, 0}},
        {"drag 250 0 250 375 1", "magenta, y = +1", {1, 0, 1}},
        {"drag 250 375 250 -375 1", "green, y = -1", {0, 1, 0}},
    };
    struct Setting {
        const char *keys;
        const char *line;
    };
    const Setting settings[] = {
        {"", "AMBIENT: R=0.200000 G=0.200000 B=0.200000 A=1.000000"},
        // Green below zero is black on every face; red and blue rise.
        {"RRRRgggggBBBBBBBBBB", "AMBIENT: R=0.400000 G=-0.050000 B=0.700000 A=1.000000"},
        {"rrrrrrGGGGbbbbb", "AMBIENT: R=-0.100000 G=0.400000 B=-0.050000 A=1.000000"},
    };
    for (const Setting &setting : settings) {
        SCOPED_TRACE(setting.line);
        std::string script;
        for (const char *key = setting.keys; *key != '\0'; ++key)
            script += std::string("key ") + *key + "\n";
        const size_t first_face_step = std::string(setting.keys).size();
        for (const Face &face : faces) {
            if (face.step != nullptr)
                script += std::string(face.step) + "\n";
        }
        const Result run = RunProgram("global_ambient", script);
        ASSERT_TRUE(run.script_done) << run.ToString();
        for (size_t i = 0; i < std::size(faces); ++i) {
            SCOPED_TRACE(faces[i].name);
            const Frame &frame = run.FrameBefore(first_face_step + i);
            ASSERT_EQ(frame.text.size(), 1u);
            EXPECT_EQ(frame.text[0].text, setting.line);
            const Rgb expected = Lit(PrintedAmbient(frame), faces[i].colour);
            const Rgb pixel = frame.Pixel(250, 250);
            EXPECT_TRUE(session::Near(pixel, expected, 1))
                << Text(pixel) << " for " << Text(expected);
            EXPECT_EQ(frame.gl_error, 0u);
        }
    }
}

TEST(GlobalAmbient, ArrowKeysTurnTheCubeByOneDegree)
{
    // Ninety presses of the up arrow bring the face y = -1 (green) to the front.
    const Result run = RunProgram("global_ambient", "capture off\n" + Repeat("special UP", 89) +
                                                        "capture on\nspecial UP\n");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const Rgb pixel = run.LastFrame().Pixel(250, 250);
    const Rgb expected = Lit({{0.2, 0.2, 0.2, 1.0}}, {0, 1, 0});
    EXPECT_TRUE(session::Near(pixel, expected, 1)) << Text(pixel) << " for " << Text(expected);
}

// From 0.2 a component rises to about 1 (sixteen steps) or falls to about -1 (twenty-four
// steps), and stops there; the other components keep 0.2.
TEST(GlobalAmbient, ComponentsStopAtOneAndMinusOne)
{
    struct Case {
        char key;
        int component; // 0 red, 1 green, 2 blue
        int presses;   // to the stop
        double before_stop, stop;
    };
    const Case cases[] = {
        {'R', 0, 16, 0.95, 1.0},
        {'r', 0, 24, -0.95, -1.0},
        {'G', 1, 16, 0.95, 1.0},
        {'b', 2, 24, -0.95, -1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("key ") + c.key);
        const Result run =
            RunProgram("global_ambient", Repeat(std::string("key ") + c.key, c.presses + 5));
        ASSERT_TRUE(run.script_done) << run.ToString();
        struct Check {
            size_t frame_before;
            double value;
        };
        const Check checks[] = {
            {static_cast<size_t>(c.presses - 1), c.before_stop},
            {static_cast<size_t>(c.presses), c.stop},
            {static_cast<size_t>(c.presses + 5), c.stop},
        };
        for (const Check &check : checks) {
            const Frame &frame = run.FrameBefore(check.frame_before);
            const Ambient ambient = PrintedAmbient(frame);
            for (int i = 0; i < 4; ++i) {
                const double expected = i == c.component ? check.value : i == 3 ? 1.0 : 0.2;
                EXPECT_EQ(ambient.rgba[i], expected)
                    << "component " << i << " after " << check.frame_before << " presses";
            }
        }
        // The red face at the stop: full red, or black.
        const Rgb pixel = run.LastFrame().Pixel(250, 250);
        const Rgb expected = Lit(PrintedAmbient(run.LastFrame()), {1, 0, 0});
        EXPECT_TRUE(session::Near(pixel, expected, 1)) << Text(pixel) << " for " << Text(expected);
    }
}

TEST(GlobalAmbient, TextStaysOnTheBottomEdgeInTheOneToOneMode)
{
    // In an 800 x 400 window the 1:1 volume runs from -4 to 4 across, so -2 is 200 pixels in.
    const Result run =
        RunProgram("global_ambient", "resize 800 400\n"
                                     "menu Aspekt obrazu > Aspekt obrazu 1:1\n"
                                     "menu Aspekt obrazu > Aspekt obrazu - cale okno\n");
    ASSERT_TRUE(run.script_done) << run.ToString();
    struct Check {
        size_t frame_before;
        double x;
    };
    for (const Check &check : {Check{1, 0.0}, Check{2, 200.0}, Check{3, 0.0}}) {
        const Frame &frame = run.FrameBefore(check.frame_before);
        ASSERT_EQ(frame.text.size(), 1u);
        EXPECT_TRUE(frame.text[0].valid);
        EXPECT_NEAR(frame.text[0].x, check.x, 0.01) << "before step " << check.frame_before;
        EXPECT_NEAR(frame.text[0].y, 0, 0.01);
    }
}

// After a quarter turn about X a quarter turn about Y turns the cube in the window, the same
// face, in its own colour, towards the eye; the text in the corner, black, stays where it is.
TEST(GlobalAmbient, TurnsAboutBothAxesComposeXThenY)
{
    test_helpers::ExpectTurnsComposeXThenY(
        "global_ambient", Repeat("special DOWN", 90), Repeat("special RIGHT", 90),
        [](Rgb c) {
            return !test_helpers::IsWhite(c) && !test_helpers::Is(c, {0, 0, 0});
        },
        0);
}

} // namespace
