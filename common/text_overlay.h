// Lines of text over the scene, in GLUT's 9 x 15 bitmap font. Each form places the raster
// position its own way and then draws the characters from there, left to right along the
// baseline; the raster colour is the current colour at the positioning call, so callers set the
// colour first. A position outside the view volume makes the raster position invalid and the
// line is not drawn.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

// Window-position form: at window pixel (x, y) from the lower-left corner, whatever the
// matrices, through the glWindowPos2i entry point the program fetched at start-up.
void DrawString(PFNGLWINDOWPOS2IPROC window_pos, int x, int y, const char *text);

// Raster-position form in pixels: glRasterPos2i, for a projection of gluOrtho2D(0, width, 0,
// height) and an identity modelview matrix, where object coordinates are window pixels.
void DrawString(int x, int y, const char *text);

// Raster-position form in scene units: glRasterPos2f under the current matrices.
void DrawString(float x, float y, const char *text);

// Window positions of the overlay lines of the window-position form: x = 2, and the baseline
// of line `index` (0 the lowest) at 2 + 14 * index.
const int OVERLAY_X = 2;
inline int OverlayLineY(int index)
{
    return 2 + 14 * index;
}
