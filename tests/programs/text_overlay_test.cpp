/*
 * Runs text_overlay_probe, resized to 400 x 300, and checks each drawn text line by its text: its
 * font, whether it is valid, and, for valid lines, where it starts. A local helper looks lines up
 * in a captured frame, and one test compares them with a table of expected cases.
 */
#include "session.h"

#include <gtest/gtest.h>

namespace {

// Returns the first line whose text matches exactly, or null; callers assert non-null before use.
const session::TextLine *FindLine(const session::Frame &frame, const std::string &text)
{
    for (const session::TextLine &line : frame.text) {
        if (line.text == text)
            return &line;
    }
    return nullptr;
}

TEST(DrawString, EachFormStartsItsLineWhereItSays)
{
    const session::Result run = session::RunProgram("text_overlay_probe", "resize 400 300");
    ASSERT_TRUE(run.script_done) << run.ToString();
    struct Case {
        const char *text;
        double x, y;
        bool valid;
    };
    const Case cases[] = {
        {"scene units", 0, 0, true},      // the near plane's lower-left corner
        {"window position", 2, 16, true}, // whatever the matrices
        {"pixels", 40, 100, true},
        {"below the window", 40, -20, false}, // outside the view volume: not drawn
    };
    // The frame before the resize and the last one must give the same lines and positions.
    for (const session::Frame *frame : {&run.FrameBefore(0), &run.LastFrame()}) {
        ASSERT_EQ(frame->text.size(), 4u); // the empty string draws nothing
        for (const Case &c : cases) {
            SCOPED_TRACE(c.text);
            const session::TextLine *line = FindLine(*frame, c.text);
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->font, "9_BY_15");
            EXPECT_EQ(line->valid, c.valid);
            // An invalid line's position is not compared.
            if (c.valid) {
                EXPECT_NEAR(line->x, c.x, 0.01);
                EXPECT_NEAR(line->y, c.y, 0.01);
            }
        }
    }
}

} // namespace
