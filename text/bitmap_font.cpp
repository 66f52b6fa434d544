// Bitmap font: text drawn with glBitmap from a font of the program's own, an 8 x 16 bitmap font
// with the Polish letters. The window names the selected code page, in that font, and below
// it charts all the codes from 32 to 255 in seven rows of 32. The menu switches between the
// font's Windows-1250 and ISO 8859-2 arrangements; the glyphs themselves are the same, only
// their codes differ (text/glyph_tables.cpp draws every shape).
//
// Every glyph is one glBitmap call a frame: no display lists.

#include <GL/freeglut.h>

#include <cstdlib>

#include "common/glut_text.h"
#include "text/glyph_tables.h"

namespace {

// Menu identifiers.
enum { CODEPAGE_CP1250, CODEPAGE_ISO8859_2, EXIT };

int codepage = CODEPAGE_CP1250;

const GlyphTable &SelectedTable()
{
    return codepage == CODEPAGE_ISO8859_2 ? font_iso8859_2 : font_cp1250;
}

// Draws `text` from the current raster position, one glyph every 8 pixels. Codes below the
// table's first (control characters) are skipped.
void DrawBitmapString(const GlyphTable &table, const char *text)
{
    for (const unsigned char *c = reinterpret_cast<const unsigned char *>(text); *c != '\0'; ++c) {
        if (*c >= FIRST_CODE)
            glBitmap(GLYPH_WIDTH, GLYPH_HEIGHT, 0, 0, 8, 0, table[*c - FIRST_CODE].rows);
    }
}

void Display()
{
    glClearColor(1.0, 1.0, 1.0, 1.0);
    glClear(GL_COLOR_BUFFER_BIT);

    // The colour at the time of glRasterPos becomes the raster colour of the bitmaps.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(0.0, 0.0, 0.0);

    // Glyph rows are single bytes, not padded to four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    const GlyphTable &table = SelectedTable();
    glRasterPos2i(30, 170);
    DrawBitmapString(table, codepage == CODEPAGE_ISO8859_2 ? "ISO8859-2" : "CP1250");

    // The chart: row i holds the codes 32 + 32 i to 63 + 32 i, a glyph every 10 pixels.
    for (int i = 0; i < 7; ++i) {
        glRasterPos2i(30, 150 - 20 * i);
        for (int j = 0; j < 32; ++j)
            glBitmap(GLYPH_WIDTH, GLYPH_HEIGHT, 0, 0, 10, 0, table[32 * i + j].rows);
    }

    glFlush();
    glutSwapBuffers();
}

// One unit is one pixel, from the lower-left corner. A window with no width or height shows
// nothing, and a volume of no width or height is an error to OpenGL: the projection then
// stays the identity.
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
    case CODEPAGE_CP1250:
    case CODEPAGE_ISO8859_2:
        codepage = value;
        Display();
        break;
    case EXIT:
        exit(0);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
    glutInitWindowSize(400, 200);
    CreateWindowUtf8("Fonty bitmapowe");

    glutDisplayFunc(Display);
    glutReshapeFunc(Reshape);

    glutCreateMenu(Menu);
    glutAddMenuEntry("CP1250", CODEPAGE_CP1250);
    glutAddMenuEntry("ISO8859-2", CODEPAGE_ISO8859_2);
    glutAddMenuEntry(GlutText("Wyjście").bytes, EXIT);
    glutAttachMenu(GLUT_RIGHT_BUTTON);

    glutMainLoop();
    return 0;
}
