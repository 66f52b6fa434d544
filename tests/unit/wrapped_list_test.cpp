#include "fundamentals/wrapped_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Wrap(const char *heading, const std::string &list, int width)
{
    std::vector<std::string> lines;
    WrapList(heading, list.c_str(), width, [&](const char *line) { lines.push_back(line); });
    return lines;
}

using Lines = std::vector<std::string>;

TEST(WrapList, BreaksBeforeAWordThatWouldReachTheRightEdge)
{
    const std::string w30(30, 'a'), w33(33, 'b'), w34(34, 'c'), w52(52, 'd'), x64(64, 'x');
    struct Case {
        const char *name;
        std::string list;
        int width;
        Lines expected;
    };
    const Case cases[] = {
        {"trailing space", "GL_one GL_two ", 600, {"H: GL_one GL_two "}},
        {"no trailing space", "GL_one GL_two", 600, {"H: GL_one GL_two"}},
        {"one word", "GL_one", 600, {"H: GL_one"}},
        {"empty list draws not even the heading", "", 600, {}},
        {"word wider than the window",
         std::string(70, 'w'),
         600,
         {"H: ", "  " + std::string(70, 'w')}},
        // A continued line holds 66 characters before its trailing space in 600 pixels
        // (66 * 9 = 594), not 67 (603).
        {"continued line of exactly 66",
         x64 + " " + w30 + " " + w33 + " ",
         600,
         {"H: ", "  " + x64 + " ", "  " + w30 + " " + w33 + " "}},
        {"67 do not",
         x64 + " " + w30 + " " + w34 + " ",
         600,
         {"H: ", "  " + x64 + " ", "  " + w30 + " ", "  " + w34 + " "}},
        {"zero width puts every word on its own line", "a b", 0, {"H: ", "  a ", "  b"}},
        {"a word at the edge goes to the next line",
         w52 + " " + w52,
         500,
         {"H: " + w52 + " ", "  " + w52}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Wrap("H: ", c.list, c.width), c.expected);
    }
}

TEST(WrapList, HeadingAloneWhenTheFirstWordDoesNotFitBesideIt)
{
    // "GL_EXTENSIONS: " is 15 characters: a 51-character word fits in 600 pixels
    // ((15 + 51) * 9 = 594), a 52-character one does not (603).
    const std::string w51(51, 'a'), w52(52, 'b');
    EXPECT_EQ(Wrap("GL_EXTENSIONS: ", w51, 600), Lines{"GL_EXTENSIONS: " + w51});
    EXPECT_EQ(Wrap("GL_EXTENSIONS: ", w52, 600), (Lines{"GL_EXTENSIONS: ", "  " + w52}));
}

TEST(WrapList, NarrowerWindowsGiveMoreLinesNeverWiderThanTheWindow)
{
    std::string list;
    for (int i = 0; i < 200; ++i)
        list += "GL_EXT_feature_" + std::to_string(i) + " ";
    size_t previous_count = 0;
    for (int width : {2000, 1000, 600, 300}) {
        SCOPED_TRACE(width);
        const Lines lines = Wrap("GL_EXTENSIONS: ", list, width);
        EXPECT_GT(lines.size(), previous_count);
        previous_count = lines.size();
        std::string joined;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string &line = lines[i];
            // Each line but its trailing space fits, and none is empty of words.
            EXPECT_LT((line.size() - 1) * 9, static_cast<size_t>(width)) << line;
            joined += i == 0 ? line.substr(15) : line.substr(2);
        }
        EXPECT_EQ(joined, list); // every word once, in order
    }
}

TEST(WrapList, AVeryWideWindowNeverOverflowsTheLine)
{
    // Longer than the line buffer: the line ends early instead of overflowing.
    std::string list;
    for (int i = 0; i < 1000; ++i)
        list += "GL_word" + std::to_string(i) + " ";
    const Lines lines = Wrap("GL_EXTENSIONS: ", list, 1 << 30);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LT(lines[i].size(), 2048u);
        joined += i == 0 ? lines[i].substr(15) : lines[i].substr(2);
    }
    EXPECT_EQ(joined, list);
    // A single word longer than the buffer is cut rather than written past it.
    const Lines cut = Wrap("H: ", std::string(5000, 'q'), 1 << 30);
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[1], "  " + std::string(2045, 'q'));
}

} // namespace
