// The gallery's sessions: every program of the build has one, and each runs to its end under
// the scripted session, cleanly, with the picture saved; a frame-rate readout in it shows a rate.

#include "session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> Split(const std::string &text, const std::string &separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos;
         start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

std::string Trim(const std::string &text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The table's lines: program -> steps field, and the number of lines each program has.
struct Table {
    std::map<std::string, std::string> steps;
    std::map<std::string, int> lines;
    std::vector<std::string> malformed;
};

Table ReadTable()
{
    Table table;
    std::ifstream file(GALLERY_SESSIONS);
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> fields = Split(line, " | ");
        if (fields.size() != 3 || Trim(fields[1]).empty()) {
            table.malformed.push_back(line);
            continue;
        }
        table.steps[fields[0]] = fields[2];
        ++table.lines[fields[0]];
    }
    return table;
}

// The session script of a steps field, as scripts/gallery writes it: ";" between steps.
std::string Script(const std::string &steps)
{
    std::string script;
    for (const std::string &step : Split(steps, ";"))
        script += Trim(step) + "\n";
    return script;
}

TEST(GallerySessions, CoverEveryProgramOnceAndNothingElse)
{
    const Table table = ReadTable();
    EXPECT_TRUE(table.malformed.empty()) << table.malformed.front();
    std::map<std::string, int> expected;
    for (const std::string &program : session::ListedNames(LESSON_PROGRAMS))
        expected[program] = 1;
    EXPECT_EQ(table.lines, expected);
}

using EveryGallerySession = testing::TestWithParam<std::string>;

TEST_P(EveryGallerySession, RunsToItsEndAndSavesThePicture)
{
    const std::string program = GetParam();
    const Table table = ReadTable();
    const auto found = table.steps.find(program);
    ASSERT_NE(found, table.steps.end()) << program << " has no gallery session";
    const std::string picture = testing::TempDir() + "gallery-" + program + ".png";
    std::remove(picture.c_str());
    const session::Result run =
        session::RunProgram(program, Script(found->second) + "save " + picture + "\n");
    EXPECT_TRUE(run.script_done) << run.ToString();
    EXPECT_EQ(run.harness_error, "");
    EXPECT_TRUE(run.exited && run.status == 0) << run.ToString();
    EXPECT_EQ(access(picture.c_str(), R_OK), 0) << "no picture saved";
    for (const session::Frame &frame : run.frames)
        EXPECT_EQ(frame.gl_error, 0u) << "frame " << frame.index;
    // A frame-rate readout in the picture shows a rate: the session ran a whole period.
    ASSERT_FALSE(run.frames.empty());
    for (const std::string &line : run.LastFrame().Lines())
        EXPECT_NE(line, "FPS:") << "the session ends before the first measuring period does";
    std::remove(picture.c_str());
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryGallerySession,
                         testing::ValuesIn(session::ListedNames(LESSON_PROGRAMS)),
                         [](const testing::TestParamInfo<std::string> &info) {
                             return info.param;
                         });

} // namespace
