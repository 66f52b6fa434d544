// Every program on the OpenGL that Windows offers where it has no graphics driver: its own
// generic implementation, GL_RENDERER "GDI Generic", OpenGL 1.1 with the three extensions it
// lists. A lesson either runs there, or its start-up check stops it with its own message and
// one more line that names the folder of the programs beside the software OpenGL. Under a
// driver's renderer, the same check says the same without that line: a driver that lacks what
// a lesson needs gains nothing from the software folder.

#include "common/software_opengl.h"
#include "session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using session::Result;

const char *const GENERIC_SETUP = "gl_version 1.1.0\n"
                                  "gl_renderer GDI Generic\n"
                                  "gl_extensions \"GL_WIN_swap_hint GL_EXT_bgra "
                                  "GL_EXT_paletted_texture\"\n";
// The same OpenGL as a graphics driver's renderer.
const char *const DRIVER_RENDERER = "gl_renderer Intel(R) HD Graphics 4000\n";

// The lessons that need more than OpenGL 1.1 gives: a later version or an extension.
const std::vector<std::string> NEED_MORE_THAN_1_1 = {
    "transpose_matrix", "spotlight",  "distance_fog", "volumetric_fog",
    "blend_equation",   "texture_1d", "mipmaps_1d",
};

using OnGenericOpenGL = testing::TestWithParam<std::string>;

TEST_P(OnGenericOpenGL, RunsOrNamesTheSoftwareFolder)
{
    const std::string &program = GetParam();
    const Result generic = session::RunProgram(program, GENERIC_SETUP);
    EXPECT_TRUE(generic.exited);
    EXPECT_EQ(generic.status, 0) << generic.ToString();

    const bool needs_more = std::count(NEED_MORE_THAN_1_1.begin(), NEED_MORE_THAN_1_1.end(),
                                       program) != 0;
    if (!needs_more) {
        // It runs (one that leaves out a path of its own, indexed_vertex_arrays, says so).
        EXPECT_TRUE(generic.script_done) << generic.ToString();
        EXPECT_FALSE(generic.frames.empty());
        EXPECT_EQ(generic.out.find(SOFTWARE_OPENGL_FOLDER), std::string::npos) << generic.out;
        return;
    }

    // Stopped before its main loop, with its own message and then the line.
    EXPECT_FALSE(generic.reached_main_loop);
    EXPECT_TRUE(generic.frames.empty());
    const Result driver =
        session::RunProgram(program, std::string(GENERIC_SETUP) + DRIVER_RENDERER);
    EXPECT_FALSE(driver.reached_main_loop);
    EXPECT_EQ(driver.status, 0) << driver.ToString();
    ASSERT_NE(driver.out, "") << "no message of its own";
    EXPECT_EQ(driver.out.find(SOFTWARE_OPENGL_FOLDER), std::string::npos) << driver.out;
    EXPECT_EQ(generic.out, driver.out + SoftwareOpenGLLine("GDI Generic") + "\n");
}

INSTANTIATE_TEST_SUITE_P(Programs, OnGenericOpenGL,
                         testing::ValuesIn(session::ListedNames(LESSON_PROGRAMS)),
                         [](const testing::TestParamInfo<std::string> &info) {
                             return info.param;
                         });

} // namespace
