// The reliability checks, on every program of the build: the build hands the list of
// programs over, so a new program gets these tests as soon as it is added.

#include "reliability.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// OpenGL errors that a program provokes by its own design, where it hands OpenGL a value
// that OpenGL rejects. A program's soak may end frames with these errors and with no others.
struct GlErrorAllowance {
    const char *program;
    unsigned error;
    const char *why;
};

const std::vector<GlErrorAllowance> GL_ERROR_ALLOWANCES = {};

std::vector<unsigned> AllowedErrors(const std::string &program)
{
    std::vector<unsigned> errors;
    for (const GlErrorAllowance &allowance : GL_ERROR_ALLOWANCES) {
        if (program == allowance.program)
            errors.push_back(allowance.error);
    }
    return errors;
}

// Programs whose resident memory settles only after more frames than the usual warm-up,
// through the OpenGL implementation's own one-time growth, not the program's.
struct MemoryWarmUp {
    const char *program;
    int frames;
    const char *why;
};

const std::vector<MemoryWarmUp> MEMORY_WARM_UPS = {
    {"gl_info", 2100,
     "Mesa's drawing of its bitmap text grows the process once by about 1 MB, some hundreds to "
     "two thousand frames in (the more text a frame holds, the sooner); it stays flat after "
     "that, over 20,000 frames as far as measured"},
    {"modelling_stack", 500,
     "Mesa's drawing of GLUT's wire cubes, 92 a frame, grows the process once by about 1 MB some "
     "180 frames in; it stays flat after that, over 20,000 frames as far as measured"},
    {"mipmaps_1d", 1500,
     "Mesa's generation of mipmap levels (GL_GENERATE_MIPMAP, on every frame's upload of the "
     "bottom rectangle's texture) grows the process once by about 1 MB some 800 frames in; "
     "without that rectangle it does not grow, and with it it stays flat after that, over "
     "20,000 frames as far as measured"},
};

int WarmUpFrames(const std::string &program)
{
    for (const MemoryWarmUp &warm_up : MEMORY_WARM_UPS) {
        if (program == warm_up.program)
            return warm_up.frames;
    }
    return reliability::WARM_UP_FRAMES;
}

// Window limits of the programs' own, "W H" or "0" for none.
struct WindowLimit {
    const char *program;
    const char *limit;
    const char *why;
};

// Programs that do something else in the memory run's small window than in their own, and
// the limit they keep instead.
const std::vector<WindowLimit> MEMORY_WINDOW_LIMITS = {
    {"blend_equation", "500 46",
     "reads back a pixel of each of its 23 rows of swatches, from x = 180 to 20 pixels short of "
     "the right edge: in a narrower or lower window those pixels lie outside it and OpenGL "
     "writes nothing into the program's buffer. Its own width, and two pixels a row"},
    {"gl_info", "600 32",
     "wraps its extension lists to the window's width: in a narrow window every name stands "
     "on a line of its own. Its own width"},
    {"nurbs_curve", "0",
     "picks the control point under a drag at fixed pixels, from (50, 50) to (450, 450): in a "
     "small window no drag could reach one"},
};

// Programs that draw their scene many times a frame: the random session drives them in a
// window no larger than this, where a frame takes the same passes over fewer pixels, so that
// their soak takes about as long as the others'.
const std::vector<WindowLimit> SOAK_WINDOW_LIMITS = {
    {"fullscreen_antialiasing", "32",
     "the accumulation modes draw the torus 9, 25 or 49 times a frame and pass every "
     "rendering through the accumulation buffer"},
    {"motion_blur", "32",
     "every frame passes the window through the accumulation buffer up to three times, and "
     "the third blur method draws the torus 16 times"},
};

session::Options LimitedOptions(const std::vector<WindowLimit> &limits, const std::string &program)
{
    session::Options options;
    for (const WindowLimit &limit : limits) {
        if (program == limit.program)
            options.setup.push_back(std::string("window_limit ") + limit.limit);
    }
    return options;
}

using EveryProgram = testing::TestWithParam<std::string>;

TEST_P(EveryProgram, SurvivesTheRandomSessionCleanly)
{
    for (const std::string &finding :
         reliability::Soak(GetParam(), AllowedErrors(GetParam()),
                           LimitedOptions(SOAK_WINDOW_LIMITS, GetParam())))
        ADD_FAILURE() << finding;
}

TEST_P(EveryProgram, KeepsItsResidentMemoryFlat)
{
    for (const std::string &finding :
         reliability::MemoryGrowth(GetParam(), WarmUpFrames(GetParam()),
                                   LimitedOptions(MEMORY_WINDOW_LIMITS, GetParam())))
        ADD_FAILURE() << finding;
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryProgram,
                         testing::ValuesIn(session::ListedNames(LESSON_PROGRAMS)),
                         [](const testing::TestParamInfo<std::string> &info) {
                             return info.param;
                         });

} // namespace
