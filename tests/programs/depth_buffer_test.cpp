// depth_buffer: the cross-section window cut by the depth-only square, the closed cube without
// it or from behind, the wireframes broken without polygon offset, and the sphere's turn of
// 0.2 degrees on every frame, whatever draws the frame.
#include "session.h"
#include "test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace {

using session::Frame;
using session::Result;
using session::Rgb;
using session::RunProgram;
using test_helpers::DifferingPixels;
using test_helpers::Extent;
using test_helpers::FindPixels;
using test_helpers::Is;
using test_helpers::LargestDifference;
using test_helpers::PixelsOf;
using test_helpers::Repeat;
using test_helpers::Within;

const Rgb WHITE = {255, 255, 255};
const Rgb BLACK = {0, 0, 0};
const Rgb RED = {255, 0, 0};
const Rgb YELLOW = {255, 255, 0};
const Rgb BLUE = {0, 0, 255};

const char *const SECTION_ENTRY = "menu Plaszczyzna przekroju: rysowana/nierysowana";
const char *const OFFSET_ENTRY = "menu Przesuniecie wartosci glebi: wlacz/wylacz";

// Half the side, in pixels of the 500 x 500 window, of a square of half-side `half` facing the
// viewer at z = `z` in the cube's model space: the scene is scaled by 1.15 and moved 5 units
// away, and the frustum is 4 units across at its near plane, 3 units away.
double ScreenHalf(double half, double z)
{
    return 250.0 * 3.0 * 1.15 * half / (5.0 - 1.15 * z) / 2.0;
}

// The pixels whose centres lie inside a square of half-side `half` pixels round the middle.
int FirstInside(double half)
{
    return static_cast<int>(std::ceil(250.0 - half - 0.5));
}
int LastInside(double half)
{
    return static_cast<int>(std::floor(250.0 + half - 0.5));
}

bool IsOneOf(Rgb c, const std::vector<Rgb> &colours)
{
    for (const Rgb &colour : colours) {
        if (Is(c, colour))
            return true;
    }
    return false;
}

// Pixels of none of the colours given, at least `margin` pixels in from the picture's outline
// (from the nearest white pixel). Where a face of the cube lies almost edge-on, its slope makes
// the polygon offset large, and an inner wall in the same plane as a neighbouring face can win
// single pixels along the outline; those are left out by a margin of 3.
int OtherPixels(const Frame &frame, const std::vector<Rgb> &colours, int margin = 0)
{
    const auto near_outline = [&](int x, int y) {
        return Within(frame, x, y, margin - 1, [](Rgb c) { return Is(c, WHITE); });
    };
    int count = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x)
            count += !IsOneOf(frame.Pixel(x, y), colours) && !near_outline(x, y);
    }
    return count;
}

// The cube closed: its faces red, its edges black, nothing of its inside.
void ExpectClosedCube(const Frame &frame)
{
    EXPECT_EQ(OtherPixels(frame, {WHITE, RED, BLACK}, 3), 0);
    EXPECT_GT(PixelsOf(frame, RED).count, 30000);
    EXPECT_EQ(frame.gl_error, 0u);
}

TEST(DepthBuffer, WindowMenuAndCallbacks)
{
    const Result run = RunProgram("depth_buffer", "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.titles, std::vector<std::string>{"Bufor Z"});
    EXPECT_EQ(run.window_width, 500);
    EXPECT_EQ(run.window_height, 500);
    EXPECT_EQ(run.display_mode, 0u | 2u | 16u); // GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH
    // No keyboard callback; the display callback is also the idle callback.
    EXPECT_EQ(run.callbacks, (std::vector<std::string>{"display", "reshape", "special", "mouse",
                                                       "motion", "idle"}));

    const std::vector<session::MenuEntry> &menu = run.RightMenu();
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0].label, "Plaszczyzna przekroju: rysowana/nierysowana");
    EXPECT_EQ(menu[1].label, "Przesuniecie wartosci glebi: wlacz/wylacz");
    EXPECT_EQ(menu[2].label, "Wyjscie");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(menu[i].value, i);
        EXPECT_FALSE(menu[i].submenu);
    }
}

TEST(DepthBuffer, SectionShowsTheSphereAndTheBackWallThroughAWindowFramedByRed)
{
    const Result run = RunProgram("depth_buffer", "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const Frame &frame = run.LastFrame();
    EXPECT_EQ(frame.gl_error, 0u);

    // The window: the square of half-side 0.6 at z = 1.001. The back wall, 1.15 units behind
    // the front face, fills all of it.
    const double hole = ScreenHalf(0.6, 1.001);
    ASSERT_LT(hole, ScreenHalf(1.0, -1.0));
    const Extent inside = FindPixels(frame, [](Rgb c) { return Is(c, BLUE) || Is(c, YELLOW); });
    EXPECT_EQ(inside.left, FirstInside(hole));
    EXPECT_EQ(inside.bottom, FirstInside(hole));
    EXPECT_EQ(inside.right, LastInside(hole));
    EXPECT_EQ(inside.top, LastInside(hole));

    // Inside it only the blue wall and the yellow sphere with its black lines, the sphere in
    // the middle, about 0.575 units across at the cube's centre.
    int others = 0;
    for (int y = FirstInside(hole); y <= LastInside(hole); ++y) {
        for (int x = FirstInside(hole); x <= LastInside(hole); ++x) {
            const Rgb c = frame.Pixel(x, y);
            others += !Is(c, BLUE) && !Is(c, YELLOW) && !Is(c, BLACK);
        }
    }
    EXPECT_EQ(others, 0);
    const Extent sphere = PixelsOf(frame, YELLOW);
    EXPECT_NEAR(sphere.CentreX(), 250, 2);
    EXPECT_NEAR(sphere.CentreY(), 250, 2);
    EXPECT_NEAR((sphere.right - sphere.left + 1) / 2.0, 250 * 3 * 0.575 / 5 / 2, 3);
    EXPECT_GT(PixelsOf(frame, BLUE).count, 10000);

    // Round it the cube's front face, red up to the black edges at its outline.
    const double face = ScreenHalf(1.0, 1.0);
    int not_red = 0;
    for (int y = FirstInside(face) + 1; y < LastInside(face); ++y) {
        for (int x = FirstInside(face) + 1; x < LastInside(face); ++x) {
            const bool in_hole =
                std::abs(x + 0.5 - 250) < hole + 1 && std::abs(y + 0.5 - 250) < hole + 1;
            not_red += !in_hole && !Is(frame.Pixel(x, y), RED);
        }
    }
    EXPECT_EQ(not_red, 0);
    const Extent cube = FindPixels(frame, [](Rgb c) { return !Is(c, WHITE); });
    EXPECT_NEAR(cube.left, FirstInside(face), 1);
    EXPECT_NEAR(cube.right, LastInside(face), 1);
    EXPECT_NEAR(cube.bottom, FirstInside(face), 1);
    EXPECT_NEAR(cube.top, LastInside(face), 1);
}

TEST(DepthBuffer, CubeIsClosedWithoutTheSectionAndFromBehind)
{
    struct Case {
        const char *name;
        std::string script;
    };
    const Case cases[] = {
        {"section off", SECTION_ENTRY},
        // Half a turn about Y takes the square round to the far side; the back wall, seen from
        // outside now, is culled rather than drawn over the offset back face.
        {"from behind", "capture off\n" + Repeat("special LEFT", 179) + "capture on\nspecial LEFT"},
        {"from below", "capture off\n" + Repeat("special UP", 119) + "capture on\nspecial UP"},
        {"section off and on again, turned aside by a drag",
         std::string(SECTION_ENTRY) + "\ndrag 100 250 400 250 3\n" + SECTION_ENTRY + "\n" +
             SECTION_ENTRY},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Result run = RunProgram("depth_buffer", c.script);
        ASSERT_TRUE(run.script_done) << run.ToString();
        ExpectClosedCube(run.LastFrame());
    }
}

TEST(DepthBuffer, TurnedAsideTheWindowShowsTheInnerSideWalls)
{
    // Turned right and up, the window shows the top wall in cyan and the right wall in dark
    // green beside the back wall.
    const Result run =
        RunProgram("depth_buffer", "capture off\n" + Repeat("special RIGHT", 20) +
                                       Repeat("special UP", 14) + "capture on\nspecial UP");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const Frame &frame = run.LastFrame();
    EXPECT_GT(PixelsOf(frame, {0, 255, 255}).count, 1000);
    EXPECT_GT(PixelsOf(frame, {0, 128, 0}).count, 1000);
    EXPECT_EQ(PixelsOf(frame, {0, 255, 0}).count, 0);
    EXPECT_GT(PixelsOf(frame, BLUE).count, 100);
    EXPECT_GT(PixelsOf(frame, YELLOW).count, 1000);
}

// The black pixels inside a square of half-side `half` pixels round the middle.
int BlackPixelsWithin(const Frame &frame, double half)
{
    int count = 0;
    for (int y = FirstInside(half); y <= LastInside(half); ++y) {
        for (int x = FirstInside(half); x <= LastInside(half); ++x)
            count += Is(frame.Pixel(x, y), BLACK);
    }
    return count;
}

TEST(DepthBuffer, WithoutPolygonOffsetTheLinesOfTheSolidsAreBroken)
{
    // The offset off, then on again (the sphere turns by only 0.2 degrees between the two).
    // Under GL_LESS a line drawn over the face it borders, at the same depth, is hidden where
    // the face's depth comes out a little nearer: the sphere's lines, seen through the window,
    // and the cube's edges, with the cube turned so that they cross its faces.
    struct Case {
        const char *name;
        std::string script;
        double half;  // of the square counted, in pixels round the middle
        double ratio; // at most this many black pixels without the offset as with it
    };
    const Case cases[] = {
        {"sphere", "", ScreenHalf(0.6, 1.001), 0.7},
        {"cube",
         std::string(SECTION_ENTRY) + "\ncapture off\n" + Repeat("special RIGHT", 15) +
             Repeat("special UP", 10) + "capture on\n",
         250, 0.85},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Result run =
            RunProgram("depth_buffer", c.script + OFFSET_ENTRY + "\n" + OFFSET_ENTRY);
        ASSERT_TRUE(run.script_done) << run.ToString();
        const Frame &off = run.FrameBefore(run.steps.size() - 1);
        const int broken = BlackPixelsWithin(off, c.half);
        const int whole = BlackPixelsWithin(run.LastFrame(), c.half);
        EXPECT_LT(broken, whole * c.ratio)
            << broken << " black pixels without the offset, " << whole << " with it";
        EXPECT_GT(broken, 0);
        EXPECT_EQ(off.gl_error, 0u);
    }
}

TEST(DepthBuffer, SphereTurnsOnEveryFrameWhateverDrawsIt)
{
    // Frames drawn by the idle callback alone, and the same number drawn by a redisplay, both
    // menu toggles twice, an arrow there and back, another special key, a drag that does not
    // move and a reshape: the state is the same at the end, and so is the picture.
    const Result idle = RunProgram("depth_buffer", "idle 25");
    const Result mixed = RunProgram("depth_buffer", std::string("idle 2\n") + "redisplay 2\n" +
                                                        SECTION_ENTRY + "\n" + SECTION_ENTRY +
                                                        "\n" + OFFSET_ENTRY + "\n" + OFFSET_ENTRY +
                                                        "\n"
                                                        "special LEFT\nspecial RIGHT\nspecial F1\n"
                                                        "press left 100 100\nmove 100 100\n"
                                                        "release left 100 100\n"
                                                        "reshape 500 500\nidle 2\n");
    ASSERT_TRUE(idle.script_done) << idle.ToString();
    ASSERT_TRUE(mixed.script_done) << mixed.ToString();
    // Every input that asks for a picture draws exactly one frame (the idle and redisplay
    // steps one each time): the press and the release ask for none, the motion of a drag for
    // one even where it goes nowhere.
    const size_t drawn[] = {2, 2, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 2};
    ASSERT_EQ(mixed.steps.size(), std::size(drawn));
    for (size_t step = 0; step < mixed.steps.size(); ++step) {
        const size_t next =
            step + 1 < mixed.steps.size() ? mixed.steps[step + 1].first_frame : mixed.frames.size();
        EXPECT_EQ(next - mixed.steps[step].first_frame, drawn[step]) << mixed.steps[step].line;
    }
    ASSERT_LT(mixed.frames.size(), idle.frames.size());
    const size_t last = mixed.frames.size() - 1;
    EXPECT_EQ(LargestDifference(mixed.frames[last], idle.frames[last]), 0)
        << DifferingPixels(mixed.frames[last], idle.frames[last]) << " pixels differ";
    // A frame more or less is another picture.
    EXPECT_GT(DifferingPixels(mixed.frames[last], idle.frames[last + 1]), 0);
    EXPECT_GT(DifferingPixels(mixed.frames[last], idle.frames[last - 1]), 0);
}

TEST(DepthBuffer, SphereTurnsByAFifthOfADegreeAFrame)
{
    // 1800 frames make a whole turn: a frame looks like the one 1800 frames before it, and
    // unlike the one 900 frames, half a turn, before it. Frame i (from 0) shows the sphere
    // turned by 0.2 (i + 1) degrees.
    const Result run = RunProgram("depth_buffer", "idle 3\ncapture off\nidle 895\ncapture on\n"
                                                  "idle 5\ncapture off\nidle 895\ncapture on\n"
                                                  "idle 5");
    ASSERT_TRUE(run.script_done) << run.ToString();
    int compared = 0;
    for (const Frame &frame : run.frames) {
        if (frame.pixels.empty() || frame.index < 1800)
            continue;
        const Frame &turn = run.frames[frame.index - 1800];
        const Frame &half_turn = run.frames[frame.index - 900];
        if (turn.pixels.empty() || half_turn.pixels.empty())
            continue;
        SCOPED_TRACE(frame.index);
        ++compared;
        EXPECT_LE(DifferingPixels(frame, turn), 20);
        EXPECT_GT(DifferingPixels(frame, half_turn), 500);
    }
    EXPECT_GE(compared, 3);
}

TEST(DepthBuffer, ArrowsAndDragTurnTheCubeAlike)
{
    // With the section off the picture depends on the view alone. Thirty presses of the right
    // arrow and a drag across a quarter of the 500-pixel width (120 degrees a width) both turn
    // the cube by 30 degrees about Y; so do thirty presses of the down arrow and a drag down
    // a quarter of the height, about X.
    struct Case {
        const char *keys;
        const char *drag;
    };
    const Case cases[] = {
        {"special RIGHT", "drag 100 250 225 250 5"},
        {"special DOWN", "drag 250 100 250 225 5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        const Result keys =
            RunProgram("depth_buffer", std::string(SECTION_ENTRY) + "\ncapture off\n" +
                                           Repeat(c.keys, 29) + "capture on\n" + c.keys);
        const Result drag =
            RunProgram("depth_buffer", std::string(SECTION_ENTRY) + "\n" + c.drag + "\nidle 1");
        ASSERT_TRUE(keys.script_done) << keys.ToString();
        ASSERT_TRUE(drag.script_done) << drag.ToString();
        ExpectClosedCube(keys.LastFrame());
        EXPECT_EQ(LargestDifference(keys.LastFrame(), drag.LastFrame()), 0);
        // Not the unturned cube.
        EXPECT_GT(DifferingPixels(keys.LastFrame(), keys.FrameBefore(1)), 1000);
    }
}

TEST(DepthBuffer, FrustumIgnoresTheWindowsShape)
{
    // The front face, 2 * 112 pixels across in the 500 x 500 window, is stretched with the
    // window.
    const Result run =
        RunProgram("depth_buffer", std::string(SECTION_ENTRY) + "\nresize 600 300\nidle 1");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const Frame &frame = run.LastFrame();
    ASSERT_EQ(frame.width, 600);
    ASSERT_EQ(frame.height, 300);
    const double face = ScreenHalf(1.0, 1.0) / 500;
    const Extent cube = FindPixels(frame, [](Rgb c) { return !Is(c, WHITE); });
    EXPECT_NEAR(cube.CentreX(), 300, 1);
    EXPECT_NEAR(cube.CentreY(), 150, 1);
    EXPECT_NEAR(cube.right - cube.left + 1, 2 * face * 600, 2);
    EXPECT_NEAR(cube.top - cube.bottom + 1, 2 * face * 300, 2);
    ExpectClosedCube(frame);
}

TEST(DepthBuffer, ExitEntryEndsTheProgramWithStatusZero)
{
    const Result run = RunProgram("depth_buffer", "menu Wyjscie\npump");
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.script_done);
    EXPECT_EQ(run.chosen, std::vector<int>{2});
    EXPECT_EQ(run.out, "");
}

// The view turns about the screen's X axis, then about the cube's own Y axis: without the
// section the cube is closed and looks the same from all four sides, so after a turn about X
// a quarter turn about Y changes nothing on the screen. (Turned about Y first, it would show
// the cube tipped sideways.) F1 draws as many frames without turning, so the sphere inside
// has turned as far in both.
TEST(DepthBuffer, TurnAboutYAfterATurnAboutXIsAboutTheCubesOwnAxis)
{
    const std::string tip = std::string(SECTION_ENTRY) + "\n" + Repeat("special DOWN", 30);
    const Result tipped = RunProgram("depth_buffer", tip + Repeat("special F1", 90));
    const Result turned = RunProgram("depth_buffer", tip + Repeat("special RIGHT", 90));
    ASSERT_TRUE(tipped.script_done) << tipped.ToString();
    ASSERT_TRUE(turned.script_done) << turned.ToString();
    EXPECT_GT(PixelsOf(tipped.LastFrame(), RED).count, 10000);
    // The edges of the faces that trade places may fall a pixel apart: some 30 pixels.
    EXPECT_LT(DifferingPixels(tipped.LastFrame(), turned.LastFrame()), 200);
}

} // namespace
