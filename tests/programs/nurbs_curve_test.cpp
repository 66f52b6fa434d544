#include "session.h"
#include "test_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using session::Frame;
using session::Result;
using session::Rgb;
using session::RunProgram;
using Lines = std::vector<std::string>;
using Points = std::array<std::pair<int, int>, 5>;

const Rgb RED = {255, 0, 0};
const Rgb BLACK = {0, 0, 0};

// The control points at start, in pixels from the window's lower-left corner.
const Points START = {{{50, 50}, {250, 250}, {50, 450}, {450, 50}, {450, 450}}};

// The five red squares, 10 x 10 pixels round the control points, and no other red.
void ExpectSquaresAt(const Frame &frame, const Points &points)
{
    EXPECT_EQ(test_helpers::PixelsOf(frame, RED).count, 5 * 100);
    for (const auto &[x, y] : points) {
        int red = 0;
        for (int row = y - 5; row < y + 5; ++row) {
            for (int column = x - 5; column < x + 5; ++column)
                red += session::Near(frame.Pixel(column, row), RED, 0);
        }
        EXPECT_EQ(red, 100) << "square at (" << x << ", " << y << ")";
    }
}

// The black pixels above the text line: the curve.
std::set<std::pair<int, int>> CurvePixels(const Frame &frame)
{
    std::set<std::pair<int, int>> pixels;
    for (int y = 20; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if (session::Near(frame.Pixel(x, y), BLACK, 0))
                pixels.insert({x, y});
        }
    }
    return pixels;
}

std::string ToleranceLine(const char *value)
{
    return std::string("GLU_SAMPLING_TOLERANCE = ") + value;
}

TEST(NurbsCurve, WindowAndMenu)
{
    const Result run = RunProgram("nurbs_curve", "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.titles, Lines{"Krzywa NURBS"});
    EXPECT_EQ(run.window_width, 500);
    EXPECT_EQ(run.window_height, 500);
    EXPECT_EQ(run.display_mode, 2u); // GLUT_RGB | GLUT_DOUBLE
    EXPECT_EQ(run.callbacks, (Lines{"display", "reshape", "keyboard", "mouse", "motion"}));
    ASSERT_EQ(run.RightMenu().size(), 1u);
    EXPECT_EQ(run.RightMenu()[0].label, "Wyjscie");
    EXPECT_EQ(run.RightMenu()[0].value, 0);
}

TEST(NurbsCurve, DrawsTheCurveFromTheFirstPointToTheLastWithTheSquaresOver)
{
    const Result run = RunProgram("nurbs_curve", "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const Frame &frame = run.LastFrame();
    ExpectSquaresAt(frame, START);
    ASSERT_EQ(frame.text.size(), 1u);
    EXPECT_EQ(frame.text[0].text, ToleranceLine("20.000000"));
    EXPECT_EQ(frame.text[0].font, "9_BY_15");
    EXPECT_DOUBLE_EQ(frame.text[0].x, 2);
    EXPECT_DOUBLE_EQ(frame.text[0].y, 2);
    // The curve leaves the first point towards the second, at 45 degrees, and reaches the
    // last from straight below, coming from the fourth.
    const std::set<std::pair<int, int>> curve = CurvePixels(frame);
    EXPECT_TRUE(curve.count({57, 57}) || curve.count({57, 58}) || curve.count({58, 57}));
    EXPECT_TRUE(curve.count({449, 440}) || curve.count({450, 440}));
    EXPECT_EQ(frame.gl_error, 0u);
}

// A line 2 pixels wide covers 2 pixels across for every pixel it runs along its major axis
// (across or up, whichever it goes further in), so the curve covers twice its length
// measured that way: the Bezier curve of the five points, summed over fine steps. The
// sampled polyline cuts the bends a little short, and where the curve crosses itself and
// runs under the end squares it covers fewer pixels.
TEST(NurbsCurve, CurveIsTwoPixelsWide)
{
    const auto bezier = [](double t) {
        const double weights[5] = {std::pow(1 - t, 4), 4 * t * std::pow(1 - t, 3),
                                   6 * t * t * (1 - t) * (1 - t), 4 * std::pow(t, 3) * (1 - t),
                                   std::pow(t, 4)};
        double x = 0, y = 0;
        for (int i = 0; i < 5; ++i) {
            x += weights[i] * START[i].first;
            y += weights[i] * START[i].second;
        }
        return std::make_pair(x, y);
    };
    double length = 0;
    const int steps = 10000;
    for (int i = 0; i < steps; ++i) {
        const auto [x0, y0] = bezier(static_cast<double>(i) / steps);
        const auto [x1, y1] = bezier(static_cast<double>(i + 1) / steps);
        length += std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    }
    const Result run = RunProgram("nurbs_curve", "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_NEAR(static_cast<double>(CurvePixels(run.LastFrame()).size()), 2 * length, 0.1 * length);
}

TEST(NurbsCurve, ToleranceStepsByTenAndStaysAtLeastTen)
{
    const Result run = RunProgram("nurbs_curve", "key -\nkey -\nkey +\nkey +");
    ASSERT_TRUE(run.script_done) << run.ToString();
    const char *const expected[] = {"10.000000", "10.000000", "20.000000", "30.000000"};
    for (size_t step = 0; step < 4; ++step) {
        const Frame &frame = step + 1 < 4 ? run.FrameBefore(step + 1) : run.LastFrame();
        EXPECT_EQ(frame.Lines(), Lines{ToleranceLine(expected[step])}) << "after key " << step;
    }

    // A tolerance of 200 pixels draws the curve from fewer, longer segments.
    const Result coarse = RunProgram("nurbs_curve", session::Repeat("key +", 18));
    ASSERT_TRUE(coarse.script_done) << coarse.ToString();
    EXPECT_EQ(coarse.LastFrame().Lines(), Lines{ToleranceLine("200.000000")});
    EXPECT_NE(CurvePixels(coarse.LastFrame()), CurvePixels(coarse.frames.front()));
}

TEST(NurbsCurve, DraggingMovesOnlyAPickedPoint)
{
    struct Case {
        const char *name;
        const char *script; // window coordinates, y from the top
        Points points;      // where the squares end
    };
    Points moved = START;
    moved[1] = {280, 270};
    const Case cases[] = {
        {"point 1 by (+30, -20)", "drag 250 250 280 230 3", moved},
        {"away from the squares", "drag 150 100 250 200 3", START},
        {"point 0, where the curve starts", "drag 50 450 100 400 3", START},
        {"point 4, where the curve ends", "drag 450 50 400 100 3", START},
        {"the text's corner", "drag 2 498 100 400 3", START},
        {"the middle button",
         "press middle 250 250\nmove 280 230\nrelease middle 280 230\nmove 290 220", START},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Result run = RunProgram("nurbs_curve", c.script);
        ASSERT_TRUE(run.script_done) << run.ToString();
        ExpectSquaresAt(run.LastFrame(), c.points);
        EXPECT_EQ(run.LastFrame().gl_error, 0u);
    }
}

TEST(NurbsCurve, MotionOnOrBeyondTheBorderIsIgnoredAndThePointJumpsBack)
{
    const Result run = RunProgram("nurbs_curve", "press left 250 250\n"
                                                 "move 300 250\n"
                                                 "move 600 100\n"
                                                 "move 0 250\n"
                                                 "move 300 500\n"
                                                 "move 500 250\n"
                                                 "move 490 480\n"
                                                 "move 310 240\n"
                                                 "release left 310 240");
    ASSERT_TRUE(run.script_done) << run.ToString();
    Points moved = START;
    moved[1] = {300, 250};
    ExpectSquaresAt(run.FrameBefore(2), moved);
    // Beyond the window and onto its four borders: nothing moves and nothing is drawn.
    EXPECT_EQ(run.steps[2].first_frame, run.steps[6].first_frame);
    // Back inside: the point jumps by the whole way from (300, 250).
    moved[1] = {490, 20};
    ExpectSquaresAt(run.FrameBefore(7), moved);
    moved[1] = {310, 260};
    ExpectSquaresAt(run.LastFrame(), moved);
}

TEST(NurbsCurve, APickShowsNoBlankFrame)
{
    const Result run = RunProgram("nurbs_curve", "press left 250 250\nrelease left 250 250\n"
                                                 "press left 150 100\nrelease left 150 100");
    ASSERT_TRUE(run.script_done) << run.ToString();
    // The pick swaps no buffers of its own: the one frame of each press and release is the
    // redisplay it posts, drawn whole. (A swap in the pick would show a back buffer that
    // nothing was drawn into; here Mesa happens to keep the last frame there.)
    for (size_t step = 0; step < 4; ++step) {
        const size_t next = step + 1 < 4 ? run.steps[step + 1].first_frame : run.frames.size();
        EXPECT_EQ(next - run.steps[step].first_frame, 1u) << run.steps[step].line;
    }
    for (size_t i = run.steps[0].first_frame; i < run.frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const Frame &frame = run.frames[i];
        ExpectSquaresAt(frame, START);
        EXPECT_EQ(frame.Lines(), Lines{ToleranceLine("20.000000")});
        EXPECT_GT(CurvePixels(frame).size(), 500u);
        EXPECT_EQ(frame.gl_error, 0u);
    }
}

} // namespace
