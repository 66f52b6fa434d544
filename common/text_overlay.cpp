#include "common/text_overlay.h"

#include <GL/freeglut.h>

#include <cstring>

namespace {

// The characters go to GLUT as signed chars widened to int; GLUT skips the negative ones, so a
// byte above 127 draws nothing. Overlay texts are plain ASCII.
void DrawCharacters(const char *text)
{
    const size_t length = std::strlen(text);
    for (size_t i = 0; i < length; ++i)
        glutBitmapCharacter(GLUT_BITMAP_9_BY_15, text[i]);
}

} // namespace

void DrawString(PFNGLWINDOWPOS2IPROC window_pos, int x, int y, const char *text)
{
    window_pos(x, y);
    DrawCharacters(text);
}

void DrawString(int x, int y, const char *text)
{
    glRasterPos2i(x, y);
    DrawCharacters(text);
}

void DrawString(float x, float y, const char *text)
{
    glRasterPos2f(x, y);
    DrawCharacters(text);
}
