#include "common/software_opengl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SoftwareOpenGLLine, OnlyWindowsGenericRendererGetsTheLine)
{
    const std::string line = SoftwareOpenGLLine("GDI Generic");
    EXPECT_NE(line.find(std::string("folderu ") + SOFTWARE_OPENGL_FOLDER + " "), std::string::npos)
        << line;
    EXPECT_NE(line.find("GDI Generic"), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << "one line: " << line;

    // Drivers that lack what a lesson needs, Mesa's own renderers (the software folder's
    // softpipe among them), near misses of the generic name, and no renderer at all.
    const char *const others[] = {
        "softpipe",
        "llvmpipe (LLVM 15.0.6, 256 bits)",
        "Intel(R) HD Graphics 4000",
        "GDI Generic ",
        "gdi generic",
        "GDI",
        "",
    };
    for (const char *renderer : others) {
        SCOPED_TRACE(renderer);
        EXPECT_EQ(SoftwareOpenGLLine(renderer), nullptr);
    }
    EXPECT_EQ(SoftwareOpenGLLine(nullptr), nullptr);
}

} // namespace
