// Small helpers of the program tests: the extent of the pixels of a frame that pass a test,
// and the aspect submenu every program with aspect modes has.
#pragma once

#include "pixels.h"
#include "session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace test_helpers {

using session::DifferingPixels;
using session::LargestDifference;
using session::Repeat;

// The smallest box that holds all the pixels found, and how many there are.

struct Extent {
    int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;
    int count = 0;

    double CentreX() const
    {
        return (left + right + 1) / 2.0;
    }
    double CentreY() const
    {
        return (bottom + top + 1) / 2.0;
    }
};

// Rows below `first_row` are left out.
template <typename Test>
Extent FindPixels(const session::Frame &frame, Test test, int first_row = 0)
{
    Extent extent;
    for (int y = first_row; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if (test(frame.Pixel(x, y))) {
                extent.left = std::min(extent.left, x);
                extent.right = std::max(extent.right, x);
                extent.bottom = std::min(extent.bottom, y);
                extent.top = std::max(extent.top, y);
                ++extent.count;
            }
        }
    }
    return extent;
}

// Exactly that colour.
inline bool Is(session::Rgb colour, session::Rgb expected)
{
    return session::Near(colour, expected, 0);
}

inline bool IsWhite(session::Rgb colour)
{
    return Is(colour, {255, 255, 255});
}

// The pixels of exactly one colour.
inline Extent PixelsOf(const session::Frame &frame, session::Rgb colour)
{
    return FindPixels(frame, [colour](session::Rgb c) { return Is(c, colour); });
}

// Everything that is not the white background.
inline Extent NotWhitePixels(const session::Frame &frame)
{
    return FindPixels(frame, [](session::Rgb c) { return !IsWhite(c); });
}

// Whether any pixel within `reach` pixels of (x, y), across or diagonally, passes `test`.
template <typename Test>
bool Within(const session::Frame &frame, int x, int y, int reach, Test test)
{
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < frame.width && ny < frame.height &&
                test(frame.Pixel(nx, ny)))
                return true;
        }
    }
    return false;
}

// Two captured frames of the same size and the same pixels.
inline bool SamePixels(const session::Frame &a, const session::Frame &b)
{
    return !a.pixels.empty() && a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// The first frame drawn by step `step` of the script (counted from 0).
inline const session::Frame &FrameOf(const session::Result &run, size_t step)
{
    return run.frames.at(run.steps.at(step).first_frame);
}

// A square frame `b` against `a` turned a quarter turn anticlockwise about the window's
// centre: the number of pixels of either that pass `test` with no pixel that passes it within
// one pixel of the same place in the other; where `tolerance` is not negative, that pixel
// must also be within `tolerance` of the first one's colour. Rasterization may move an edge
// by a pixel when the picture is turned, no further.
template <typename Test>
int QuarterTurnMismatches(const session::Frame &a, const session::Frame &b, Test test,
                          int tolerance)
{
    EXPECT_EQ(a.width, a.height);
    EXPECT_EQ(b.width, a.width);
    EXPECT_EQ(b.height, a.height);
    const int last = a.width - 1;
    const auto matched = [&](const session::Frame &other, int x, int y, session::Rgb colour) {
        return Within(other, x, y, 1, [&](session::Rgb c) {
            return test(c) && (tolerance < 0 || session::Near(c, colour, tolerance));
        });
    };
    int mismatches = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            // (x, y) of `a` lands on (last - y, x) of `b`; (x, y) of `b` came from (y, last - x).
            const session::Rgb in_a = a.Pixel(x, y), in_b = b.Pixel(x, y);
            mismatches += test(in_a) && !matched(b, last - y, x, in_a);
            mismatches += test(in_b) && !matched(a, y, last - x, in_b);
        }
    }
    return mismatches;
}

// The view turns about the screen's X axis, then about the turned object's Y axis: after a
// quarter turn about X, which lays the object's Y axis along the line of sight, a turn about
// Y spins the picture in the window. So a quarter turn about Y more (`about_y`, after
// `about_x`) must show the picture of `about_x` alone turned a quarter turn anticlockwise,
// where the projection is symmetric about the line of sight in a square window: the pixels
// that pass `test`, and where `tolerance` is not negative their colours. Had the turn about Y come
// first, it would spin the object about its own tilted axis instead.
template <typename Test>
void ExpectTurnsComposeXThenY(const std::string &program, const std::string &about_x,
                              const std::string &about_y, Test test, int tolerance = -1)
{
    const session::Result tilted = session::RunProgram(program, about_x);
    const session::Result turned = session::RunProgram(program, about_x + about_y);
    ASSERT_TRUE(tilted.script_done) << tilted.ToString();
    ASSERT_TRUE(turned.script_done) << turned.ToString();
    const session::Frame &profile = tilted.LastFrame();
    EXPECT_GT(FindPixels(profile, test).count, 500);
    EXPECT_EQ(QuarterTurnMismatches(profile, turned.LastFrame(), test, tolerance), 0);
}

// The panning programs draw their object at depth 60 in a square window, the view 24 units
// across there, and shift it in eye space before they scale it: a drag moves the object's
// centre by 22 units across the whole window, the same on screen at every scale, and "+" and
// "-" grow and shrink it about that centre wherever it has been moved. At scale 1 the order of
// the shift and the scale cannot show, so the drag is made at other scales, and the scale
// changed after it. A drag of a quarter of the window rightwards and 15 % of it upwards moves
// the centre 5.5 units right and 3.3 up; every shape's origin must lie there, and the
// pixels that pass `test` (the object, of radius `radius` at scale 1) round it.
template <typename Test>
void ExpectDragFollowsThePointerAtEveryScale(const std::string &program, int window, double radius,
                                             Test test)
{
    struct Case {
        const char *name;
        const char *before, *after; // steps before and after the drag
        double scale;
    };
    const Case cases[] = {
        {"at scale 1", "", "", 1.0},
        {"shrunk to 0.5 first", "key - * 5\n", "", 0.5},
        {"grown to 1.5 first", "key + * 5\n", "", 1.5},
        {"grown to 1.5 afterwards", "", "\nkey + * 5", 1.5},
    };
    const double unit = window / 24.0; // pixels a unit at the object's depth
    const int middle = window / 2;
    const std::string drag = "drag " + std::to_string(middle) + " " + std::to_string(middle) + " " +
                             std::to_string(middle + window / 4) + " " +
                             std::to_string(middle - window * 15 / 100) + " 4";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const session::Result run =
            session::RunProgram(program, std::string(c.before) + drag + c.after);
        ASSERT_TRUE(run.script_done) << run.ToString();
        const session::Frame &frame = run.LastFrame();
        ASSERT_FALSE(frame.shape_origins.empty());
        for (const session::Point &origin : frame.shape_origins) {
            EXPECT_NEAR(origin.x, 5.5, 1e-4);
            EXPECT_NEAR(origin.y, 3.3, 1e-4);
            EXPECT_NEAR(origin.z, -60, 1e-4);
        }
        const Extent object = FindPixels(frame, test);
        EXPECT_NEAR(object.CentreX(), middle + 5.5 * unit, 1);
        EXPECT_NEAR(object.CentreY(), middle + 3.3 * unit, 1);
        EXPECT_NEAR(object.right - object.left + 1, 2 * radius * c.scale * unit, 2);
        EXPECT_NEAR(object.top - object.bottom + 1, 2 * radius * c.scale * unit, 2);
    }
}

// The "Aspekt obrazu" submenu: its two entries in order, with the program's identifiers.
inline void ExpectAspectMenu(const std::vector<session::MenuEntry> &menu, int full_window,
                             int aspect_1_1)
{
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].label, "Aspekt obrazu - cale okno");
    EXPECT_EQ(menu[0].value, full_window);
    EXPECT_FALSE(menu[0].submenu);
    EXPECT_EQ(menu[1].label, "Aspekt obrazu 1:1");
    EXPECT_EQ(menu[1].value, aspect_1_1);
    EXPECT_FALSE(menu[1].submenu);
}

// A program that asks for an accumulation buffer runs when its window has one; a window
// without one would show a wrong picture, so the program says so and ends instead.
inline void ExpectAccumulationBufferRequired(const std::string &program)
{
    const std::vector<session::StartUpCase> cases = {
        {"with an accumulation buffer", "", nullptr},
        {"without one", "no_accumulation_buffer", "Brak bufora akumulacji!\n"},
    };
    session::ExpectStartUp(program, cases, [](const session::Result &run) {
        EXPECT_GT(NotWhitePixels(run.frames.front()).count, 0);
    });
}

} // namespace test_helpers
