// Display lists: how much faster 30,000 random coloured vertices are drawn from a display list
// than vertex by vertex between glBegin and glEnd, as points, line segments or triangles. Each
// list is compiled from the very function that draws the same primitives immediately, so both
// ways give the same picture. The program redraws without pause and shows the frame rate,
// measured over periods of 250 frames, in the lower left corner.
//
// The coordinates and colours are kept in six separate arrays, one per component, and passed
// to OpenGL as scalars; each line segment has one colour.
//
// Menu: "Test" chooses the primitive and the way it is drawn.

#include <GL/freeglut.h>

#include <cstdlib>
#include <ctime>

#include "common/frame_rate.h"
#include "common/glut_text.h"
#include "common/named_colours.h"
#include "common/text_overlay.h"
#include "common/view.h"
#include "geometry/random_vertices.h"

namespace {

// Menu identifiers: the tests, then the frame's entries.
enum MenuEntry {
    POINTS,
    POINTS_LIST,
    LINES,
    LINES_LIST,
    TRIANGLES,
    TRIANGLES_LIST,
    FULL_WINDOW,
    ASPECT_1_1,
    EXIT
};

const int VERTEX_COUNT = RANDOM_VERTEX_COUNT;
const int MEASURED_FRAMES = 250;

// Vertex i is (x[i], y[i], z[i]); colour i is (r[i], g[i], b[i]).
GLfloat x[VERTEX_COUNT], y[VERTEX_COUNT], z[VERTEX_COUNT];
GLfloat r[VERTEX_COUNT], g[VERTEX_COUNT], b[VERTEX_COUNT];

int test = POINTS;
int aspect = FULL_WINDOW;
GLuint lists = 0; // lists + 0 points, + 1 line segments, + 2 triangles
FrameRateMeter frame_rate = {MEASURED_FRAMES, 0, 0, "FPS:"};

// Point i in colour i.
void DrawPoints()
{
    glBegin(GL_POINTS);
    for (int i = 0; i < VERTEX_COUNT; ++i) {
        glColor3f(r[i], g[i], b[i]);
        glVertex3f(x[i], y[i], z[i]);
    }
    glEnd();
}

// Segment k joins vertices 2k and 2k + 1, all in colour k.
void DrawLines()
{
    glBegin(GL_LINES);
    for (int k = 0; k < VERTEX_COUNT / 2; ++k) {
        glColor3f(r[k], g[k], b[k]);
        glVertex3f(x[2 * k], y[2 * k], z[2 * k]);
        glVertex3f(x[2 * k + 1], y[2 * k + 1], z[2 * k + 1]);
    }
    glEnd();
}

// Triangle k has vertices 3k, 3k + 1 and 3k + 2, each in its own colour.
void DrawTriangles()
{
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < VERTEX_COUNT; ++i) {
        glColor3f(r[i], g[i], b[i]);
        glVertex3f(x[i], y[i], z[i]);
    }
    glEnd();
}

void Display()
{
    // The period runs from before this frame's scene ...
    BeginMeasuredFrame(frame_rate, MonotonicMilliseconds);

    glClearColor(1.0, 1.0, 1.0, 1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The data's cube [-2, 2]^3 spans eye depths 3 to 7, the near and far planes. The window
    // has no depth buffer, so the depth test passes everything: later primitives cover earlier.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0, 0.0, -5.0);
    glEnable(GL_DEPTH_TEST);

    switch (test) {
    case POINTS:
        DrawPoints();
        break;
    case POINTS_LIST:
        glCallList(lists);
        break;
    case LINES:
        DrawLines();
        break;
    case LINES_LIST:
        glCallList(lists + 1);
        break;
    case TRIANGLES:
        DrawTriangles();
        break;
    case TRIANGLES_LIST:
        glCallList(lists + 2);
        break;
    }

    // The text on the near plane, at the lower left corner of the view volume.
    glLoadIdentity();
    glTranslatef(0.0, 0.0, -3.0);
    glColor3fv(named_colours[Black]);

    // ... to after the scene of its last frame.
    EndMeasuredFrame(frame_rate, MonotonicMilliseconds);
    DrawString(-2.0f, -2.0f, frame_rate.text);

    glFlush();
    glutSwapBuffers();
}

void Reshape(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();

    // In the 1:1 mode a window of zero width or height gets no projection call.
    ViewVolume volume;
    if (AspectVolume(aspect == ASPECT_1_1, 2.0, width, height, &volume))
        glFrustum(volume.left, volume.right, volume.bottom, volume.top, 3.0, 7.0);

    Display();
}

void Menu(int value)
{
    switch (value) {
    case POINTS:
    case POINTS_LIST:
    case LINES:
    case LINES_LIST:
    case TRIANGLES:
    case TRIANGLES_LIST:
        test = value;
        Display();
        break;
    case FULL_WINDOW:
    case ASPECT_1_1:
        aspect = value;
        Reproject(Reshape);
        break;
    case EXIT:
        exit(0);
    }
}

// The random vertices, once, and the three lists compiled from the immediate drawers.
void GenerateData()
{
    srand(static_cast<unsigned>(time(nullptr)));
    for (int i = 0; i < VERTEX_COUNT; ++i) {
        GLfloat position[3], colour[3];
        RandomVertex(position, colour);
        x[i] = position[0];
        y[i] = position[1];
        z[i] = position[2];
        r[i] = colour[0];
        g[i] = colour[1];
        b[i] = colour[2];
    }

    lists = glGenLists(3);
    glNewList(lists, GL_COMPILE);
    DrawPoints();
    glEndList();
    glNewList(lists + 1, GL_COMPILE);
    DrawLines();
    glEndList();
    glNewList(lists + 2, GL_COMPILE);
    DrawTriangles();
    glEndList();
}

} // namespace

int main(int argc, char *argv[])
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
    glutInitWindowSize(500, 500);
    CreateWindowUtf8("Listy wyświetlania");

    glutDisplayFunc(Display);
    glutReshapeFunc(Reshape);

    const int test_menu = glutCreateMenu(Menu);
    // Named with its enumeration: Windows' headers declare a POINTS type of their own.
    glutAddMenuEntry(GlutText("Punkty bez listy wyświetlania").bytes, MenuEntry::POINTS);
    glutAddMenuEntry(GlutText("Punkty z listą wyświetlania").bytes, POINTS_LIST);
    glutAddMenuEntry(GlutText("Odcinki bez listy wyświetlania").bytes, LINES);
    glutAddMenuEntry(GlutText("Odcinki z listą wyświetlania").bytes, LINES_LIST);
    glutAddMenuEntry(GlutText("Trójkąty bez listy wyświetlania").bytes, TRIANGLES);
    glutAddMenuEntry(GlutText("Trójkąty z listą wyświetlania").bytes, TRIANGLES_LIST);

    const int aspect_menu = glutCreateMenu(Menu);
    AddAspectEntries(FULL_WINDOW, ASPECT_1_1);

    glutCreateMenu(Menu);
    glutAddSubMenu(GlutText("Test").bytes, test_menu);
    glutAddSubMenu(GlutText("Aspekt obrazu").bytes, aspect_menu);
    glutAddMenuEntry(GlutText("Wyjście").bytes, EXIT);
    glutAttachMenu(GLUT_RIGHT_BUTTON);

    GenerateData();

    glutIdleFunc(Display);
    glutMainLoop();
    return 0;
}
