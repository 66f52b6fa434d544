// The gallery's sessions: every program of the build has one, a script of the harness's own
// steps in docs/gallery/PROGRAM.session, and each runs to its end under the scripted session,
// cleanly, with the picture saved; a frame-rate readout in it shows a rate.

#include "session.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string SUFFIX = ".session";

// The programs that have a session file in the gallery's folder.
std::set<std::string> ProgramsWithSessions()
{
    std::set<std::string> programs;
    DIR *folder = opendir(GALLERY_DIR);
    if (folder == nullptr)
        return programs;
    while (const dirent *entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.size() > SUFFIX.size() &&
            name.compare(name.size() - SUFFIX.size(), SUFFIX.size(), SUFFIX) == 0)
            programs.insert(name.substr(0, name.size() - SUFFIX.size()));
    }
    closedir(folder);
    return programs;
}

std::string ReadSession(const std::string &program)
{
    std::ifstream file(std::string(GALLERY_DIR) + "/" + program + SUFFIX);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(GallerySessions, CoverEveryProgramAndNothingElse)
{
    const std::vector<std::string> listed = session::ListedNames(LESSON_PROGRAMS);
    EXPECT_EQ(ProgramsWithSessions(), std::set<std::string>(listed.begin(), listed.end()));
}

using EveryGallerySession = testing::TestWithParam<std::string>;

TEST_P(EveryGallerySession, RunsToItsEndAndSavesThePicture)
{
    const std::string program = GetParam();
    const std::string script = ReadSession(program);
    ASSERT_FALSE(script.empty()) << program << " has no gallery session";
    const std::string picture = testing::TempDir() + "gallery-" + program + ".png";
    std::remove(picture.c_str());
    const session::Result run = session::RunProgram(program, script + "\nsave " + picture + "\n");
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
