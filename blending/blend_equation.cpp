// Blend equation and logic operations: a chart of what one opaque red rectangle becomes when
// it is drawn over two known colours, the blue backdrop on the left and the green clear colour
// on the right, once with each of the five blend equations and once with each of the sixteen
// logical pixel operations. Beside every swatch the program prints the bytes that it reads
// back from the frame buffer at the swatch's bottom-left (over blue) and bottom-right (over
// green) pixels, each in the byte complement of the colour it reports, so that the text stands
// out on the swatch it describes.
//
// The chart is drawn in window pixels: gluOrtho2D over the window and an identity modelview
// matrix. The row "DEST" sets no blend equation of its own and is drawn with the one left
// current: on the very first draw OpenGL's initial GL_FUNC_ADD, which shows the same sum as the
// row "ADD"; on every later draw GL_FUNC_REVERSE_SUBTRACT, left by the row "REVERSE_SUBTRACT",
// which with the factors GL_ONE, GL_ONE leaves the destination colours unchanged.
//
// No keys and no mouse; the chart follows the window's size.

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

#include "common/glut_text.h"
#include "common/named_colours.h"
#include "common/startup_check.h"
#include "common/text_overlay.h"

namespace {

// Menu identifiers.
enum { EXIT };

const int ROW_COUNT = 23;

const char *const ROW_LABELS[ROW_COUNT] = {
    "SOURCE",
    "DEST",
    "ADD",
    "MIN",
    "MAX",
    "SUBTRACT",
    "REVERSE_SUBTRACT",
    "CLEAR",
    "SET",
    "COPY",
    "COPY_INVERTED",
    "NOOP",
    "INVERT",
    "AND",
    "NAND",
    "OR",
    "NOR",
    "XOR",
    "EQUIV",
    "AND_REVERSE",
    "AND_INVERTED",
    "OR_REVERSE",
    "OR_INVERTED",
};

// Rows 2 to 6, the blend equations.
const int FIRST_EQUATION_ROW = 2;
const GLenum BLEND_EQUATIONS[] = {
    GL_FUNC_ADD, GL_MIN, GL_MAX, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT,
};

// Rows 7 to 22, the logic operations: the first twelve in complementary pairs, then the four
// that invert one operand.
const int FIRST_LOGIC_OP_ROW = 7;
const GLenum LOGIC_OPS[] = {
    GL_CLEAR,       GL_SET,          GL_COPY,       GL_COPY_INVERTED, GL_NOOP, GL_INVERT,
    GL_AND,         GL_NAND,         GL_OR,         GL_NOR,           GL_XOR,  GL_EQUIV,
    GL_AND_REVERSE, GL_AND_INVERTED, GL_OR_REVERSE, GL_OR_INVERTED,
};

static_assert(FIRST_EQUATION_ROW + sizeof BLEND_EQUATIONS / sizeof BLEND_EQUATIONS[0] ==
              FIRST_LOGIC_OP_ROW);
static_assert(FIRST_LOGIC_OP_ROW + sizeof LOGIC_OPS / sizeof LOGIC_OPS[0] == ROW_COUNT);

// The swatch column runs from x = 180 to 20 pixels short of the right edge; labels start at
// x = 10, the left readout at 210, the right one 140 pixels from the right edge.
const int SWATCH_LEFT = 180;
const int SWATCH_RIGHT_MARGIN = 20;
const int LABEL_X = 10;
const int LEFT_READOUT_X = 210;
const int RIGHT_READOUT_MARGIN = 140;
const int GLYPH_HEIGHT = 15; // GLUT_BITMAP_9_BY_15

// Entry point fetched at start-up: the core function or the extension's.
PFNGLBLENDEQUATIONPROC glBlendEquation = nullptr;

void DrawSwatch(int row, int width, int height, int row_height)
{
    glRecti(SWATCH_LEFT, height - (row + 1) * row_height, width - SWATCH_RIGHT_MARGIN,
            height - row * row_height);
}

// Reads the pixel at (x, y) from the back buffer and prints its bytes at (text_x, text_y) in
// their complement. A pixel outside the window is left undefined by OpenGL and, here, not
// written at all: it then reads as black.
void DrawReadout(int x, int y, int text_x, int text_y)
{
    GLubyte rgb[3] = {0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    char text[32];
    std::snprintf(text, sizeof text, "(%2X,%2X,%2X)", rgb[0], rgb[1], rgb[2]);
    glColor3ub(255 - rgb[0], 255 - rgb[1], 255 - rgb[2]);
    DrawString(text_x, text_y, text);
}

void Display()
{
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    if (width == 0 || height == 0)
        return;

    glClearColor(0.0, 1.0, 0.0, 1.0);
    glClear(GL_COLOR_BUFFER_BIT);

    // The backdrop ends in the middle of the swatch column, so every swatch is half over blue
    // and half over green.
    glColor3fv(named_colours[Blue]);
    glRecti(0, 0, (width - 200) / 2 + 180, height);

    const int row_height = height / ROW_COUNT;

    glColor3fv(named_colours[Red]);
    DrawSwatch(0, width, height, row_height);

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    DrawSwatch(1, width, height, row_height);
    for (int row = FIRST_EQUATION_ROW; row < FIRST_LOGIC_OP_ROW; ++row) {
        glBlendEquation(BLEND_EQUATIONS[row - FIRST_EQUATION_ROW]);
        DrawSwatch(row, width, height, row_height);
    }

    // The logic operation takes the place of blending while it is enabled.
    glBlendFunc(GL_ONE, GL_ZERO);
    glEnable(GL_COLOR_LOGIC_OP);
    for (int row = FIRST_LOGIC_OP_ROW; row < ROW_COUNT; ++row) {
        glLogicOp(LOGIC_OPS[row - FIRST_LOGIC_OP_ROW]);
        DrawSwatch(row, width, height, row_height);
    }
    glDisable(GL_COLOR_LOGIC_OP);
    glDisable(GL_BLEND);

    // The first baseline centres a glyph cell in the top row.
    int y = height - (row_height - GLYPH_HEIGHT) / 2 - GLYPH_HEIGHT;
    for (int row = 0; row < ROW_COUNT; ++row) {
        glColor3fv(named_colours[White]);
        DrawString(LABEL_X, y, ROW_LABELS[row]);
        const int bottom = height - (row + 1) * row_height;
        DrawReadout(SWATCH_LEFT, bottom, LEFT_READOUT_X, y);
        DrawReadout(width - SWATCH_RIGHT_MARGIN - 1, bottom, width - RIGHT_READOUT_MARGIN, y);
        y -= row_height;
    }

    glFlush();
    glutSwapBuffers();
}

// One unit is one pixel, with the origin at the bottom-left corner. A window with no width or
// height shows nothing, and a volume of no width or height is an error to OpenGL: the
// projection then stays the identity.
void Reshape(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (width > 0 && height > 0)
        gluOrtho2D(0, width, 0, height);
    Display();
}

void Menu(int value)
{
    switch (value) {
    case EXIT:
        exit(0);
    }
}

// The blend equations and the logic operations on RGBA colours are core from OpenGL 1.4; before
// that they come as three extensions, all of which the chart needs.
void ExtensionSetup()
{
    const int version = OpenGLVersion();
    const FeaturePath path = FeatureOffered(
        version, 14, {"GL_EXT_blend_minmax", "GL_EXT_blend_logic_op", "GL_EXT_blend_subtract"});
    FetchEntryPoint(&glBlendEquation, path, "glBlendEquation", "glBlendEquationEXT");
    if (glBlendEquation == nullptr)
        StartupFailure({"Brak rozszerzenia EXT_blend_minmax!",
                        "Brak rozszerzenia EXT_blend_logic_op!",
                        "Brak rozszerzenia EXT_blend_subtract!"});
}

} // namespace

int main(int argc, char *argv[])
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(500, 600);
    CreateWindowUtf8("Równanie mieszania kolorów");

    glutDisplayFunc(Display);
    glutReshapeFunc(Reshape);

    glutCreateMenu(Menu);
    glutAddMenuEntry(GlutText("Wyjście").bytes, EXIT);
    glutAttachMenu(GLUT_RIGHT_BUTTON);

    ExtensionSetup();

    glutMainLoop();
    return 0;
}
