/*
 * Start-up checks that read the current OpenGL context through glGetString and glGetIntegerv, so a
 * window must have been created and made current before any of them is called. A failure joins its
 * lines, adds the software-OpenGL hint for the renderer, tells the user and exits.
 */
#include "common/startup_check.h"

#include "common/software_opengl.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <string>

bool ParseGLVersion(const char *text, int *version)
{
    int major = 0, minor = 0;
    if (text == nullptr || std::sscanf(text, "%d.%d", &major, &minor) != 2)
        return false;
    *version = major * 10 + minor;
    return true;
}

int OpenGLVersion(const char *bad_format_message)
{
    int version = 0;
    if (!ParseGLVersion(reinterpret_cast<const char *>(glGetString(GL_VERSION)), &version))
        StartupFailure({bad_format_message});
    return version;
}

FeaturePath FeatureOffered(int version, int core_version,
                           std::initializer_list<const char *> extensions)
{
    // Reaching the core version takes the core path without asking about extensions: version 15
    // against core 14 gives CORE.
    if (version >= core_version)
        return CORE;
    for (const char *extension : extensions) {
        if (!glutExtensionSupported(extension))
            return NOT_OFFERED;
    }
    return EXTENSION;
}

bool HasAccumulationBuffer()
{
    GLint red_bits = 0;
    glGetIntegerv(GL_ACCUM_RED_BITS, &red_bits);
    // The red component's bits stand for the whole buffer here; zero means the window came without
    // one.
    return red_bits > 0;
}

void StartupFailure(std::initializer_list<const char *> lines)
{
    std::string text;
    for (const char *line : lines)
        text.append(line).append("\n");
    const char *software_line =
        SoftwareOpenGLLine(reinterpret_cast<const char *>(glGetString(GL_RENDERER)));
    if (software_line != nullptr)
        text.append(software_line).append("\n");
    TellUser(text.c_str());
    std::exit(0);
}
