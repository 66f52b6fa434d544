// Vertex arrays: 30,000 random coloured vertices drawn three ways, as points, line segments or
// triangles: vertex by vertex between glBegin and glEnd, from a display list compiled from that
// very code, and from vertex arrays with one glDrawArrays call. All three give the same
// picture. The program redraws without pause and shows the frame rate, measured over periods
// of 250 frames, in the lower left corner.
//
// The positions and colours are packed in two arrays of three floats a vertex, which serve
// glVertex3fv and glColor3fv as well as the vertex and colour arrays.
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
    POINTS_ARRAY,
    LINES,
    LINES_LIST,
    LINES_ARRAY,
    TRIANGLES,
    TRIANGLES_LIST,
    TRIANGLES_ARRAY,
    FULL_WINDOW,
    ASPECT_1_1,
    EXIT
};

const int VERTEX_COUNT = RANDOM_VERTEX_COUNT;
const int MEASURED_FRAMES = 250;

GLfloat vertices[VERTEX_COUNT][3]; // x, y, z
GLfloat colors[VERTEX_COUNT][3];   // r, g, b of vertex i

int test = POINTS;
int aspect = FULL_WINDOW;
GLuint lists = 0; // lists + 0 points, + 1 line segments, + 2 triangles
FrameRateMeter frame_rate = {MEASURED_FRAMES, 0, 0, "FPS:"};

// The immediate drawers: every vertex in its own colour, vertex i of the arrays in order, so
// segment k joins vertices 2k and 2k + 1 and triangle k has vertices 3k to 3k + 2.
void DrawVertices(GLenum mode)
{
    glBegin(mode);
    for (int i = 0; i < VERTEX_COUNT; ++i) {
        glColor3fv(colors[i]);
        glVertex3fv(vertices[i]);
    }
    glEnd();
}

void DrawPoints()
{
    DrawVertices(GL_POINTS);
}

void DrawLines()
{
    DrawVertices(GL_LINES);
}

void DrawTriangles()
{
    DrawVertices(GL_TRIANGLES);
}

// The same vertices from client memory in one call: tightly packed, so the stride is 0.
void DrawArrays(GLenum mode)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices);
    glColorPointer(3, GL_FLOAT, 0, colors);
    glDrawArrays(mode, 0, VERTEX_COUNT);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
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
    case POINTS_ARRAY:
        DrawArrays(GL_POINTS);
        break;
    case LINES_ARRAY:
        DrawArrays(GL_LINES);
        break;
    case TRIANGLES_ARRAY:
        DrawArrays(GL_TRIANGLES);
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
    if (value >= POINTS && value <= TRIANGLES_ARRAY) {
        test = value;
        Display();
        return;
    }
    switch (value) {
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
    for (int i = 0; i < VERTEX_COUNT; ++i)
        RandomVertex(vertices[i], colors[i]);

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
    CreateWindowUtf8("Tablice wierzchołków");

    glutDisplayFunc(Display);
    glutReshapeFunc(Reshape);

    const int test_menu = glutCreateMenu(Menu);
    // Named with its enumeration: Windows' headers declare a POINTS type of their own.
    glutAddMenuEntry(GlutText("Punkty bez listy wyświetlania").bytes, MenuEntry::POINTS);
    glutAddMenuEntry(GlutText("Punkty z listą wyświetlania").bytes, POINTS_LIST);
    glutAddMenuEntry(GlutText("Punkty z tablicami wierzchołków").bytes, POINTS_ARRAY);
    glutAddMenuEntry(GlutText("Odcinki bez listy wyświetlania").bytes, LINES);
    glutAddMenuEntry(GlutText("Odcinki z listą wyświetlania").bytes, LINES_LIST);
    glutAddMenuEntry(GlutText("Odcinki z tablicami wierzchołków").bytes, LINES_ARRAY);
    glutAddMenuEntry(GlutText("Trójkąty bez listy wyświetlania").bytes, TRIANGLES);
    glutAddMenuEntry(GlutText("Trójkąty z listą wyświetlania").bytes, TRIANGLES_LIST);
    glutAddMenuEntry(GlutText("Trójkąty z tablicami wierzchołków").bytes, TRIANGLES_ARRAY);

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
