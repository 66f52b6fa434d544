// What the two one-dimensional texture programs share: the rectangle every texture is drawn
// on, and the start-up test that the implementation takes textures as wide as theirs.
#pragma once

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

#include "common/platform.h"

// A display list of one rectangle 3 units wide and 1.4 high round the origin, with texture
// coordinate 0 along its left edge and 1 along its right edge: the whole texture is spread
// across it once, left to right.
inline GLuint BuildQuadList()
{
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glBegin(GL_QUADS);
    glTexCoord1f(1.0);
    glVertex2f(1.5, 0.7);
    glTexCoord1f(0.0);
    glVertex2f(-1.5, 0.7);
    glTexCoord1f(0.0);
    glVertex2f(-1.5, -0.7);
    glTexCoord1f(1.0);
    glVertex2f(1.5, -0.7);
    glEnd();
    glEndList();
    return list;
}

// Unless GL_MAX_TEXTURE_SIZE reaches `width` texels, tells the user "Rozmiar tekstur mniejszy
// od <width>" (with no line feed) and ends the program with status 0.
inline void RequireTextureWidth(int width)
{
    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    if (max_size < width) {
        char line[64];
        std::snprintf(line, sizeof line, "Rozmiar tekstur mniejszy od %d", width);
        TellUser(line);
        std::exit(0);
    }
}
