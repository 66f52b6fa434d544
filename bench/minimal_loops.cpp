// The minimal loops of the benchmark: each draws one path of a frame-rate program, making the
// same OpenGL calls on the same data, with nothing else in its frame (no text, no state that
// the path does not need set again, no measuring). The benchmark compares a program's rate
// with its path's loop. MINIMAL_LOOP names the loop; "renderer" prints the renderer's name.

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "geometry/random_vertices.h"

namespace {

// The frame-rate programs' window.
const int WINDOW_SIZE = 500;

// ---------------------------------------------------------------------------------------------
// display_lists and vertex_arrays: the same random vertices, drawn vertex by vertex, from a
// display list or from vertex arrays, under the programs' projection and model-view matrix.

const int N = RANDOM_VERTEX_COUNT;

// display_lists keeps one array per component and passes scalars.
float x[N], y[N], z[N], r[N], g[N], b[N];
// vertex_arrays keeps packed triples and passes vectors.
float vertices[N][3], colors[N][3];

// The display list that a list path compiles in Geometry and ListFrame calls each frame; it stays
// 0 for every other loop.
GLuint list = 0;
// The primitive that ArrayFrame passes to glDrawArrays, set by the three array set-ups.
GLenum array_mode = GL_POINTS;
// The drawer that ImmediateFrame calls each frame; only Geometry sets it, so it stays null for the
// array and antialiasing loops, which never call ImmediateFrame.
void (*immediate)() = nullptr;

void ScalarPoints()
{
    glBegin(GL_POINTS);
    for (int i = 0; i < N; ++i) {
        glColor3f(r[i], g[i], b[i]);
        glVertex3f(x[i], y[i], z[i]);
    }
    glEnd();
}

// N / 2 segments from consecutive vertex pairs, each coloured by index k rather than by its first
// vertex: segment 3 joins vertices 6 and 7 in the colour r[3], g[3], b[3].
void ScalarLines()
{
    glBegin(GL_LINES);
    for (int k = 0; k < N / 2; ++k) {
        glColor3f(r[k], g[k], b[k]);
        glVertex3f(x[2 * k], y[2 * k], z[2 * k]);
        glVertex3f(x[2 * k + 1], y[2 * k + 1], z[2 * k + 1]);
    }
    glEnd();
}

// Every three consecutive vertices make one triangle, and each vertex carries its own colour.
void ScalarTriangles()
{
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < N; ++i) {
        glColor3f(r[i], g[i], b[i]);
        glVertex3f(x[i], y[i], z[i]);
    }
    glEnd();
}

// Points, lines and triangles all pass every vertex with its own colour.
void Vectors(GLenum mode)
{
    glBegin(mode);
    for (int i = 0; i < N; ++i) {
        glColor3fv(colors[i]);
        glVertex3fv(vertices[i]);
    }
    glEnd();
}
void VectorPoints() { Vectors(GL_POINTS); }
void VectorLines() { Vectors(GL_LINES); }
void VectorTriangles() { Vectors(GL_TRIANGLES); }

// Both layouts are filled from the same RandomVertex calls, so the scalar and the vector loops
// draw identical data for one seed.
void GeometrySetUp()
{
    srand(time(nullptr));
    for (int i = 0; i < N; ++i) {
        RandomVertex(vertices[i], colors[i]);
        x[i] = vertices[i][0], y[i] = vertices[i][1], z[i] = vertices[i][2];
        r[i] = colors[i][0], g[i] = colors[i][1], b[i] = colors[i][2];
    }
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // With the eye translated to z = -5, the origin lies midway between the near plane at 3 and
    // the far plane at 7.
    glFrustum(-2.0, 2.0, -2.0, 2.0, 3.0, 7.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0, 0.0, -5.0);
    glClearColor(1.0, 1.0, 1.0, 1.0);
}

void ImmediateFrame()
{
    glClear(GL_COLOR_BUFFER_BIT);
    immediate();
    glutSwapBuffers();
}

void ListFrame()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glCallList(list);
    glutSwapBuffers();
}

// Client state is enabled and disabled within the frame, and stride 0 reads the arrays as packed
// triples.
void ArrayFrame()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices);
    glColorPointer(3, GL_FLOAT, 0, colors);
    glDrawArrays(array_mode, 0, N);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glutSwapBuffers();
}

// Sets up the data and the drawer; a list path compiles the drawer into its list.
void Geometry(void (*drawer)(), bool compile)
{
    // The data must exist before compiling, because the list records the vertex values as they are
    // at compile time.
    GeometrySetUp();
    immediate = drawer;
    if (compile) {
        list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        drawer();
        glEndList();
    }
}

// Each drawer gets two set-ups: `name` draws it vertex by vertex every frame, and `name##List`
// replays it from a list compiled once.
#define GEOMETRY_LOOPS(name, drawer)                                                               \
    void name() { Geometry(drawer, false); }                                                       \
    void name##List() { Geometry(drawer, true); }
GEOMETRY_LOOPS(ScalarPointsSetUp, ScalarPoints)
GEOMETRY_LOOPS(ScalarLinesSetUp, ScalarLines)
GEOMETRY_LOOPS(ScalarTrianglesSetUp, ScalarTriangles)
GEOMETRY_LOOPS(VectorPointsSetUp, VectorPoints)
GEOMETRY_LOOPS(VectorLinesSetUp, VectorLines)
GEOMETRY_LOOPS(VectorTrianglesSetUp, VectorTriangles)
void PointsArraySetUp() { GeometrySetUp(); array_mode = GL_POINTS; }
void LinesArraySetUp() { GeometrySetUp(); array_mode = GL_LINES; }
void TrianglesArraySetUp() { GeometrySetUp(); array_mode = GL_TRIANGLES; }

// ---------------------------------------------------------------------------------------------

// fullscreen_antialiasing: the torus through n jittered projections into the accumulation
// buffer, or once.
int jitter_radius = 0;

// The rotations stay at zero because the loop has no mouse. Colour and depth are cleared on every
// pass, so each accumulated rendering starts afresh.
void Torus()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0, 0.0, -5.0);
    glRotatef(0.0, 1.0, 0.0, 0.0);
    glRotatef(0.0, 0.0, 1.0, 0.0);
    glColor4f(0.0, 128.0 / 255.0, 0.0, 1.0);
    glutSolidTorus(0.5, 1.5, 50, 40);
}

// The shift moves the 4 by 4 window at the near plane without resizing it.
void Frustum(float dx, float dy)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-2.0 + dx, 2.0 + dx, -2.0 + dy, 2.0 + dy, 3.0, 7.0);
}

// Radius 0 draws once. For r = 1, n = 9, step = 0.9, and px = 4 / 500 = 0.008 units per pixel at
// the near plane, so the shifts are -0.9, 0 and 0.9 of a pixel per axis. For r = 3, step = 0.3,
// giving shifts of 0.3, 0.6 and 0.9 pixels either side of centre.
void AntialiasingFrame()
{
    if (jitter_radius == 0) {
        Frustum(0, 0);
        Torus();
    } else {
        const int r = jitter_radius;
        const int n = (2 * r + 1) * (2 * r + 1);
        const float step = 0.9f / r;
        const float px = 4.0f / WINDOW_SIZE, py = 4.0f / WINDOW_SIZE;
        // The accumulation buffer is cleared once a frame, before the n weighted passes add into
        // it.
        glClear(GL_ACCUM_BUFFER_BIT);
        for (int i = -r; i <= r; ++i) {
            for (int j = -r; j <= r; ++j) {
                Frustum(px * step * j, py * step * i);
                Torus();
                glAccum(GL_ACCUM, 1.0f / n);
            }
        }
        // GL_RETURN writes the sum of the n passes, each weighted 1/n, back to the colour buffer.
        glAccum(GL_RETURN, 1.0);
    }
    glutSwapBuffers();
}

// This state is set once, because nothing in the frame changes it. GL_MULTISAMPLE is left at
// OpenGL's initial enabled state.
void AntialiasingSetUp()
{
    glClearColor(1.0, 1.0, 1.0, 1.0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_NORMALIZE);
}

// The swap gives the session a frame, since the benchmark's Run stops on a run with no frames.
void Renderer()
{
    std::printf("%s\n", reinterpret_cast<const char *>(glGetString(GL_RENDERER)));
    glutSwapBuffers();
}

struct Loop {
    const char *name;
    unsigned display_mode;
    void (*set_up)();
    void (*frame)();
};

void NoSetUp() {}
// The radius is set before the shared set-up; AntialiasingFrame reads it every frame.
void Antialiasing3x3() { jitter_radius = 1; AntialiasingSetUp(); }
void Antialiasing5x5() { jitter_radius = 2; AntialiasingSetUp(); }
void Antialiasing7x7() { jitter_radius = 3; AntialiasingSetUp(); }

// The same display mode as fullscreen_antialiasing's window, so both draw into like buffers.
const unsigned ANTIALIASING_MODE = GLUT_RGB | GLUT_DOUBLE | GLUT_ACCUM | GLUT_DEPTH | GLUT_MULTISAMPLE;
const unsigned GEOMETRY_MODE = GLUT_DOUBLE | GLUT_RGB;

const Loop LOOPS[] = {
    {"renderer", GLUT_RGB | GLUT_DOUBLE, NoSetUp, Renderer},
    {"display_lists_points", GEOMETRY_MODE, ScalarPointsSetUp, ImmediateFrame},
    {"display_lists_points_list", GEOMETRY_MODE, ScalarPointsSetUpList, ListFrame},
    {"display_lists_lines", GEOMETRY_MODE, ScalarLinesSetUp, ImmediateFrame},
    {"display_lists_lines_list", GEOMETRY_MODE, ScalarLinesSetUpList, ListFrame},
    {"display_lists_triangles", GEOMETRY_MODE, ScalarTrianglesSetUp, ImmediateFrame},
    {"display_lists_triangles_list", GEOMETRY_MODE, ScalarTrianglesSetUpList, ListFrame},
    {"vertex_arrays_points", GEOMETRY_MODE, VectorPointsSetUp, ImmediateFrame},
    {"vertex_arrays_points_list", GEOMETRY_MODE, VectorPointsSetUpList, ListFrame},
    {"vertex_arrays_points_array", GEOMETRY_MODE, PointsArraySetUp, ArrayFrame},
    {"vertex_arrays_lines", GEOMETRY_MODE, VectorLinesSetUp, ImmediateFrame},
    {"vertex_arrays_lines_list", GEOMETRY_MODE, VectorLinesSetUpList, ListFrame},
    {"vertex_arrays_lines_array", GEOMETRY_MODE, LinesArraySetUp, ArrayFrame},
    {"vertex_arrays_triangles", GEOMETRY_MODE, VectorTrianglesSetUp, ImmediateFrame},
    {"vertex_arrays_triangles_list", GEOMETRY_MODE, VectorTrianglesSetUpList, ListFrame},
    {"vertex_arrays_triangles_array", GEOMETRY_MODE, TrianglesArraySetUp, ArrayFrame},
    {"antialiasing_plain", ANTIALIASING_MODE, AntialiasingSetUp, AntialiasingFrame},
    {"antialiasing_3x3", ANTIALIASING_MODE, Antialiasing3x3, AntialiasingFrame},
    {"antialiasing_5x5", ANTIALIASING_MODE, Antialiasing5x5, AntialiasingFrame},
    {"antialiasing_7x7", ANTIALIASING_MODE, Antialiasing7x7, AntialiasingFrame},
};

const Loop *chosen = nullptr;

// Display is both the display and the idle callback, so frames follow one another without pause.
void Display()
{
    chosen->frame();
}

} // namespace

int main(int argc, char *argv[])
{
    const char *name = std::getenv("MINIMAL_LOOP");
    // No break, so a later loop with the same name would win. An unset MINIMAL_LOOP matches
    // nothing.
    for (const Loop &loop : LOOPS) {
        if (name != nullptr && std::strcmp(name, loop.name) == 0)
            chosen = &loop;
    }
    if (chosen == nullptr) {
        std::fprintf(stderr, "minimal_loops: MINIMAL_LOOP names no loop\n");
        return 2;
    }
    glutInit(&argc, argv);
    glutInitDisplayMode(chosen->display_mode);
    glutInitWindowSize(WINDOW_SIZE, WINDOW_SIZE);
    glutCreateWindow("minimal loop");
    glutDisplayFunc(Display);
    glutIdleFunc(Display);
    // The set-up runs after glutCreateWindow, because its OpenGL calls need the window's context.
    chosen->set_up();
    glutMainLoop();
    return 0;
}
