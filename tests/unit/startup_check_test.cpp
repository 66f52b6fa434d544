/*
 * Checks that ParseGLVersion reads the leading "major.minor" of a version string into major * 10 +
 * minor. It must return false for text that does not begin with digits, a dot and digits, and for
 * a null pointer.
 */
#include "common/startup_check.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseGLVersion, ReadsMajorAndMinorFromTheStartOfTheString)
{
    struct Case {
        const char *text;
        bool parsed;
        int version;
    };
    const Case cases[] = {
        {"1.5.0 vendor text", true, 15},
        {"4.6.0", true, 46},
        {"1.1", true, 11},
        {"2.1 Mesa 7.0", true, 21},
        {"4.5 (Compatibility Profile) Mesa 22.3.6", true, 45},
        {"1.10", true, 20}, // major * 10 + minor, as the programs compare it
        {"Mesa 1.4", false, 0},
        {"OpenGL ES 2.0", false, 0},
        {"", false, 0},
        {"3", false, 0},
        {"3.", false, 0},
        {".5", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        int version = -1;
        EXPECT_EQ(ParseGLVersion(c.text, &version), c.parsed);
        // The -1 the output starts as must survive every failed parse, so a failure never writes
        // it.
        EXPECT_EQ(version, c.parsed ? c.version : -1);
    }
    int version = -1;
    EXPECT_FALSE(ParseGLVersion(nullptr, &version));
    EXPECT_EQ(version, -1);
}

} // namespace
