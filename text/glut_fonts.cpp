// GLUT bitmap fonts: the character codes 32 to 255 of one of GLUT's seven bitmap fonts, in
// seven rows of 32 drawn with glutBitmapCharacter, the first row at the bottom. The font is
// chosen from the "Czcionka" submenu and named in the window title; until then the window is
// empty. Codes above 127 are passed like all others and show whatever the font holds there.
//
// No keys and no mouse control beyond the menu.

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

#include "common/glut_text.h"

namespace {

// GLUT's bitmap fonts under their own names, in menu order; a font's menu identifier is its
// index here.
struct FontEntry {
    const char *name;
    void *font;
};

const FontEntry FONTS[] = {
    {"GLUT_BITMAP_9_BY_15", GLUT_BITMAP_9_BY_15},
    {"GLUT_BITMAP_8_BY_13", GLUT_BITMAP_8_BY_13},
    {"GLUT_BITMAP_TIMES_ROMAN_10", GLUT_BITMAP_TIMES_ROMAN_10},
    {"GLUT_BITMAP_TIMES_ROMAN_24", GLUT_BITMAP_TIMES_ROMAN_24},
    {"GLUT_BITMAP_HELVETICA_10", GLUT_BITMAP_HELVETICA_10},
    {"GLUT_BITMAP_HELVETICA_12", GLUT_BITMAP_HELVETICA_12},
    {"GLUT_BITMAP_HELVETICA_18", GLUT_BITMAP_HELVETICA_18},
};
const int FONT_COUNT = sizeof FONTS / sizeof FONTS[0];

// Menu identifiers: the seven fonts 0 to 6, then the exit entry.
enum { EXIT = FONT_COUNT };

// The chart: seven rows of 32 codes from 32 on, rows 24 units apart.
const int FIRST_CODE = 32;
const int ROWS = 7;
const int CODES_PER_ROW = 32;
const int ROW_SPACING = 24;

void *font = nullptr; // none until one is chosen

void Display()
{
    glClearColor(1.0, 1.0, 1.0, 1.0);
    glClear(GL_COLOR_BUFFER_BIT);

    // The colour current when the raster position is set becomes the colour of the bitmaps.
    glColor3f(0.0, 0.0, 0.0);
    if (font != nullptr) {
        for (int row = 0; row < ROWS; ++row) {
            glRasterPos2i(1, ROW_SPACING * row + 1);
            const int first = FIRST_CODE + CODES_PER_ROW * row;
            for (int code = first; code < first + CODES_PER_ROW; ++code)
                glutBitmapCharacter(font, code);
        }
    }

    glFlush();
    glutSwapBuffers();
}

void Reshape(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();

    // One unit a pixel, or a hair over: the volume spans width - 1 units over width pixels. A
    // window one pixel wide or high would make the volume empty, which OpenGL refuses; it
    // keeps the identity.
    if (width > 1 && height > 1)
        gluOrtho2D(0, width - 1, 0, height - 1);

    Display();
}

void Menu(int value)
{
    if (value >= 0 && value < FONT_COUNT) {
        font = FONTS[value].font;
        char title[64];
        snprintf(title, sizeof title, "Czcionki bitmapowe - %s", FONTS[value].name);
        SetWindowTitleUtf8(title);
        Display();
    } else if (value == EXIT) {
        exit(0);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
    glutInitWindowSize(550, 200);
    CreateWindowUtf8("Czcionki bitmapowe");

    glutDisplayFunc(Display);
    glutReshapeFunc(Reshape);

    const int font_menu = glutCreateMenu(Menu);
    for (int i = 0; i < FONT_COUNT; ++i)
        glutAddMenuEntry(FONTS[i].name, i);

    glutCreateMenu(Menu);
    glutAddSubMenu(GlutText("Czcionka").bytes, font_menu);
    glutAddMenuEntry(GlutText("Wyjście").bytes, EXIT);
    glutAttachMenu(GLUT_RIGHT_BUTTON);

    glutMainLoop();
    return 0;
}
