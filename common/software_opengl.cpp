#include "common/software_opengl.h"

#include <cstring>

// The build names the folder once, for the zip's layout and for this line.
const char *const SOFTWARE_OPENGL_FOLDER = LESSONS_SOFTWARE_OPENGL_FOLDER;

const char *SoftwareOpenGLLine(const char *renderer)
{
    if (renderer == nullptr || std::strcmp(renderer, "GDI Generic") != 0)
        return nullptr;
    return "Windows daje tu tylko swój OpenGL 1.1 (GDI Generic): tę lekcję uruchomisz z "
           "folderu " LESSONS_SOFTWARE_OPENGL_FOLDER " obok tego programu, na programowym "
           "OpenGL (wolniej).";
}
