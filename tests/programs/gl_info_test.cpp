#include "session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using session::Result;
using session::RunProgram;
using session::TextLine;
using Lines = std::vector<std::string>;

bool StartsWith(const std::string &text, const std::string &prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The lines of a frame, checked for the layout every line shares: the left edge, the 9 x 15
// font, baselines from height - 15 down by 16, drawn only while on the window.
Lines CheckedLines(const session::Frame &frame)
{
    Lines lines;
    for (size_t i = 0; i < frame.text.size(); ++i) {
        const TextLine &line = frame.text[i];
        const double y = frame.height - 15.0 - 16.0 * static_cast<double>(i);
        EXPECT_EQ(line.font, "9_BY_15");
        EXPECT_EQ(line.valid, y >= 0) << line.text;
        if (line.valid) {
            EXPECT_DOUBLE_EQ(line.x, 0);
            EXPECT_DOUBLE_EQ(line.y, y);
        }
        lines.push_back(line.text);
    }
    return lines;
}

TEST(GlInfo, WindowAndMenu)
{
    const Result run = RunProgram("gl_info", "");
    ASSERT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.titles, Lines{"Wersja OpenGL"});
    EXPECT_EQ(run.window_width, 600);
    EXPECT_EQ(run.window_height, 600);
    EXPECT_EQ(run.callbacks, (Lines{"display", "reshape"}));
    ASSERT_EQ(run.RightMenu().size(), 1u);
    EXPECT_EQ(run.RightMenu()[0].label, "Wyjscie");
    EXPECT_EQ(run.RightMenu()[0].value, 0);
}

TEST(GlInfo, ListsTheStringsWithWrappedExtensions)
{
    const std::string x64(64, 'x'), w30(30, 'a'), w33(33, 'b');
    struct Case {
        const char *name;
        std::string extensions, glu_extensions;
        Lines gl_lines, glu_lines; // the wrapped lists as drawn
    };
    const Case cases[] = {
        {"trailing space and none",
         "GL_one GL_two ",
         "GLU_a GLU_b",
         {"GL_EXTENSIONS: GL_one GL_two "},
         {"GLU_EXTENSIONS: GLU_a GLU_b"}},
        {"empty lists draw no heading", "", "", {}, {}},
        {"66 characters to a continued line, a heading alone",
         x64 + " " + w30 + " " + w33 + " " + w30 + "b" + " " + w33,
         "GLU_a",
         {"GL_EXTENSIONS: ", "  " + x64 + " ", "  " + w30 + " " + w33 + " ", "  " + w30 + "b ",
          "  " + w33},
         {"GLU_EXTENSIONS: GLU_a"}},
        {"a word wider than the window",
         std::string(80, 'w'),
         "",
         {"GL_EXTENSIONS: ", "  " + std::string(80, 'w')},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Result run = RunProgram("gl_info", "gl_version 2.1 Test Version\n"
                                                 "gl_extensions \"" +
                                                     c.extensions +
                                                     "\"\n"
                                                     "glu_extensions \"" +
                                                     c.glu_extensions + "\"");
        ASSERT_TRUE(run.script_done) << run.ToString();
        const Lines lines = CheckedLines(run.LastFrame());
        ASSERT_EQ(lines.size(), 4 + c.gl_lines.size() + c.glu_lines.size());
        EXPECT_TRUE(StartsWith(lines[0], "GL_VENDOR: ")) << lines[0];
        EXPECT_TRUE(StartsWith(lines[1], "GL_RENDERER: ")) << lines[1];
        EXPECT_EQ(lines[2], "GL_VERSION: 2.1 Test Version");
        size_t at = 3;
        for (const std::string &line : c.gl_lines)
            EXPECT_EQ(lines[at++], line);
        EXPECT_TRUE(StartsWith(lines[at++], "GLU_VERSION: 1.")) << lines[at - 1];
        for (const std::string &line : c.glu_lines)
            EXPECT_EQ(lines[at++], line);
    }
}

TEST(GlInfo, ReflowsTheRealListWhenTheWindowIsResized)
{
    const Result run = RunProgram("gl_info", "resize 300 600\nresize 900 200");
    ASSERT_TRUE(run.script_done) << run.ToString();
    size_t previous = 0;
    for (const session::Frame *frame : {&run.FrameBefore(1), &run.FrameBefore(0)}) {
        // 300 pixels wide, then 600: fewer lines as the window widens.
        const Lines lines = CheckedLines(*frame);
        if (previous != 0) {
            EXPECT_LT(lines.size(), previous);
        }
        previous = lines.size();
        for (const std::string &line : lines) {
            // A line of a list is wider than the window only when it holds a single word (the
            // vendor, renderer and version lines are not wrapped).
            const bool in_list = StartsWith(line, "  ") || StartsWith(line, "GL_EXTENSIONS: ") ||
                                 StartsWith(line, "GLU_EXTENSIONS: ");
            if (in_list && (line.size() - 1) * 9 >= static_cast<size_t>(frame->width)) {
                EXPECT_EQ(line.find(' ', 2), line.size() - 1) << line;
            }
        }
    }
    // A 200-pixel-high window shows eleven lines; the rest fall below the bottom edge and
    // are not drawn.
    const Lines short_window = CheckedLines(run.LastFrame());
    EXPECT_GT(short_window.size(), 12u);
    // Black text on white.
    int black = 0;
    for (int y = 575; y < 600; ++y)
        for (int x = 0; x < 100; ++x)
            black += session::Near(run.FrameBefore(0).Pixel(x, y), {0, 0, 0}, 0);
    EXPECT_GT(black, 50);
}

} // namespace

namespace {

TEST(GlInfo, ZeroSizedReshapeIsNoOpenGLError)
{
    // A window system never sends these sizes; a volume of no width or height would be an
    // error to OpenGL, and the listing must come back once the window has a size.
    const Result run = RunProgram("gl_info", "reshape 0 600\nreshape 600 0\nresize 500 400");
    ASSERT_TRUE(run.script_done) << run.ToString();
    for (const session::Frame &frame : run.frames)
        EXPECT_EQ(frame.gl_error, 0u) << "frame " << frame.index;
    const Lines lines = CheckedLines(run.LastFrame());
    ASSERT_GT(lines.size(), 4u);
    EXPECT_TRUE(StartsWith(lines[0], "GL_VENDOR: "));
}

} // namespace
