// Small helpers of the program tests: the extent of the pixels of a frame that pass a test,
// and the aspect submenu every program with aspect modes has.
#pragma once

#include "session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace test_helpers {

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

// The largest difference of any channel of any pixel between two frames of one size.
inline int LargestDifference(const session::Frame &a, const session::Frame &b)
{
    EXPECT_EQ(a.pixels.size(), b.pixels.size());
    int largest = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        largest = std::max(largest, std::abs(a.pixels[i] - b.pixels[i]));
    return largest;
}

// The number of pixels that differ in any channel between two frames of one size.
inline int DifferingPixels(const session::Frame &a, const session::Frame &b)
{
    EXPECT_EQ(a.pixels.size(), b.pixels.size());
    int count = 0;
    for (size_t i = 0; i + 2 < a.pixels.size() && i + 2 < b.pixels.size(); i += 3)
        count += a.pixels[i] != b.pixels[i] || a.pixels[i + 1] != b.pixels[i + 1] ||
                 a.pixels[i + 2] != b.pixels[i + 2];
    return count;
}

// A square frame `b` against `a` turned a quarter turn anticlockwise about the window's
// centre: the number of pixels of either that pass `test` with no pixel that passes it
// within one pixel of the same place in the other. Rasterization may move an edge by a pixel
// when the picture is turned, no further.
template <typename Test>
int QuarterTurnMismatches(const session::Frame &a, const session::Frame &b, Test test)
{
    EXPECT_EQ(a.width, a.height);
    EXPECT_EQ(b.width, a.width);
    EXPECT_EQ(b.height, a.height);
    const int last = a.width - 1;
    int mismatches = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            // (x, y) of `a` lands on (last - y, x) of `b`; (x, y) of `b` came from (y, last - x).
            if (test(a.Pixel(x, y)) && !Within(b, last - y, x, 1, test))
                ++mismatches;
            if (test(b.Pixel(x, y)) && !Within(a, y, last - x, 1, test))
                ++mismatches;
        }
    }
    return mismatches;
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

} // namespace test_helpers
