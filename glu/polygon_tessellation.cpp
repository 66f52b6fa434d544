// Polygon tessellation: a polygon entered with the mouse, one vertex per left click, decomposed
// by the GLU tessellator in every frame. The interior comes out filled green (or, in the
// boundary-only mode, as green line loops), the outline as entered is drawn black, and every
// vertex carries its number. Three lines at the bottom name the primitive type the tessellator
// produced last, the boundary-only setting and the winding rule. The polygon may cross itself;
// the tessellator then asks for a new vertex at every crossing.
//
// Mouse: a left click adds a vertex where it is (at most 2000).
// Menu: the winding rule, the boundary-only toggle, "Usuń wierzchołki" to start again.

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

#include "common/glut_text.h"
#include "common/platform.h"
#include "common/text_overlay.h"

namespace {

// Menu identifiers: the winding entries and the boundary toggle carry GLU's own values
// (100130 to 100134 and 100141), so the two of our own are numbered from 0.
enum { DELETE_VERTICES = 0, EXIT = 1 };

const int MAX_VERTICES = 2000;

// The entered polygon in window pixels, origin at the lower left, z always 0. A record is both
// the coordinates and the vertex data handed to the tessellator, which hands it back to
// glVertex3dv.
GLdouble vertices[MAX_VERTICES][3];
int vertex_count = 0;

GLdouble winding = GLU_TESS_WINDING_ODD;
GLdouble boundary_only = GL_FALSE;

// The type of the last primitive the tessellator began, in this frame or an earlier one.
GLenum tess_type = 0;

// A vertex the tessellator made at a crossing. The coordinates come first, so the record's
// address is the vertex data the tessellator passes to glVertex3dv. The records of one
// tessellation are chained together and freed once it has ended: the tessellator may use them
// until gluTessEndPolygon returns, and not after.
struct CombinedVertex {
    GLdouble coords[3];
    CombinedVertex *next;
};
CombinedVertex *combined_vertices = nullptr;

struct NamedValue {
    int value;
    const char *text;
};

// The primitive types the tessellator begins, and the winding rules, by GLU's and OpenGL's
// names: the text lines and the winding submenu's entries.
const NamedValue PRIMITIVE_TYPES[] = {
    {GL_TRIANGLE_FAN, "GL_TRIANGLE_FAN"},
    {GL_TRIANGLE_STRIP, "GL_TRIANGLE_STRIP"},
    {GL_TRIANGLES, "GL_TRIANGLES"},
    {GL_LINE_LOOP, "GL_LINE_LOOP"},
};

const NamedValue WINDING_RULES[] = {
    {GLU_TESS_WINDING_ODD, "GLU_TESS_WINDING_ODD"},
    {GLU_TESS_WINDING_NONZERO, "GLU_TESS_WINDING_NONZERO"},
    {GLU_TESS_WINDING_POSITIVE, "GLU_TESS_WINDING_POSITIVE"},
    {GLU_TESS_WINDING_NEGATIVE, "GLU_TESS_WINDING_NEGATIVE"},
    {GLU_TESS_WINDING_ABS_GEQ_TWO, "GLU_TESS_WINDING_ABS_GEQ_TWO"},
};

// The text of `value` in `table`, or null when the table does not name it.
template <size_t N> const char *TextOf(const NamedValue (&table)[N], int value)
{
    for (const NamedValue &named : table) {
        if (named.value == value)
            return named.text;
    }
    return nullptr;
}

void APIENTRY TessBegin(GLenum type)
{
    glBegin(type);
    tess_type = type;
}

void APIENTRY TessError(GLenum error)
{
    char line[256];
    std::snprintf(line, sizeof line, "Błąd kafelkowania: %s\n",
                  reinterpret_cast<const char *>(gluErrorString(error)));
    TellUser(line);
    exit(0);
}

// The neighbouring vertices and their weights would interpolate colours or texture
// coordinates; these vertices have coordinates only.
void APIENTRY TessCombine(GLdouble coords[3], void *[4], GLfloat[4], void **out)
{
    CombinedVertex *vertex =
        new CombinedVertex{{coords[0], coords[1], coords[2]}, combined_vertices};
    combined_vertices = vertex;
    *out = vertex->coords;
}

void FreeCombinedVertices()
{
    while (combined_vertices != nullptr) {
        CombinedVertex *next = combined_vertices->next;
        delete combined_vertices;
        combined_vertices = next;
    }
}

void Display()
{
    glClearColor(1.0, 1.0, 1.0, 1.0);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glColor3f(0.0, 1.0, 0.0);

    // The tessellator draws as it goes: each primitive it makes reaches OpenGL through the
    // begin, vertex and end callbacks before gluTessEndPolygon returns.
    GLUtesselator *tess = gluNewTess();
    gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(glVertex3dv));
    gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(TessBegin));
    gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(glEnd));
    gluTessCallback(tess, GLU_TESS_ERROR, reinterpret_cast<_GLUfuncptr>(TessError));
    gluTessCallback(tess, GLU_TESS_COMBINE, reinterpret_cast<_GLUfuncptr>(TessCombine));
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, winding);
    gluTessProperty(tess, GLU_TESS_BOUNDARY_ONLY, boundary_only);

    // One contour through all the vertices in the order they were entered.
    gluTessBeginPolygon(tess, nullptr);
    gluTessBeginContour(tess);
    for (int i = 0; i < vertex_count; ++i)
        gluTessVertex(tess, vertices[i], vertices[i]);
    gluTessEndContour(tess);
    gluTessEndPolygon(tess);
    FreeCombinedVertices();
    gluDeleteTess(tess);

    glColor3f(0.0, 0.0, 0.0);

    // The outline as entered, unless the tessellator's own output was the boundary.
    if (tess_type != GL_LINE_LOOP) {
        glBegin(GL_LINE_LOOP);
        for (int i = 0; i < vertex_count; ++i)
            glVertex3dv(vertices[i]);
        glEnd();
    }

    for (int i = 0; i < vertex_count; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%i", i + 1);
        DrawString(static_cast<float>(vertices[i][0] + 2), static_cast<float>(vertices[i][1] + 2),
                   number);
    }

    char line[64];
    if (const char *type = TextOf(PRIMITIVE_TYPES, tess_type)) {
        std::snprintf(line, sizeof line, "GLU_TESS_BEGIN = %s", type);
        DrawString(2, 2, line);
    }
    std::snprintf(line, sizeof line, "GLU_TESS_BOUNDARY_ONLY = %s",
                  boundary_only == GL_TRUE ? "GL_TRUE" : "GL_FALSE");
    DrawString(2, 16, line);
    if (const char *rule = TextOf(WINDING_RULES, static_cast<int>(winding))) {
        std::snprintf(line, sizeof line, "GLU_TESS_WINDING_RULE = %s", rule);
        DrawString(2, 30, line);
    }

    glFlush();
    glutSwapBuffers();
}

// One unit is one pixel, with the origin at the lower-left corner. A window with no width or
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

// A left click adds a vertex, in pixels from the window's lower-left corner. Once the list is
// full a click changes nothing and draws nothing.
void MouseButton(int button, int state, int x, int y)
{
    if (button != GLUT_LEFT_BUTTON || state != GLUT_DOWN || vertex_count >= MAX_VERTICES)
        return;
    GLdouble *vertex = vertices[vertex_count++];
    vertex[0] = x;
    vertex[1] = glutGet(GLUT_WINDOW_HEIGHT) - y;
    vertex[2] = 0.0;
    Display();
}

void Menu(int value)
{
    switch (value) {
    case GLU_TESS_WINDING_ODD:
    case GLU_TESS_WINDING_NONZERO:
    case GLU_TESS_WINDING_POSITIVE:
    case GLU_TESS_WINDING_NEGATIVE:
    case GLU_TESS_WINDING_ABS_GEQ_TWO:
        winding = value;
        Display();
        break;
    case GLU_TESS_BOUNDARY_ONLY:
        boundary_only = boundary_only == GL_FALSE ? GL_TRUE : GL_FALSE;
        Display();
        break;
    case DELETE_VERTICES:
        vertex_count = 0;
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
    glutInitWindowSize(500, 500);
    CreateWindowUtf8("Podział wielokątów");

    glutDisplayFunc(Display);
    glutReshapeFunc(Reshape);
    glutMouseFunc(MouseButton);

    const int winding_menu = glutCreateMenu(Menu);
    for (const NamedValue &entry : WINDING_RULES)
        glutAddMenuEntry(entry.text, entry.value);

    glutCreateMenu(Menu);
    glutAddSubMenu("GLU_TESS_WINDING_RULE", winding_menu);
    glutAddMenuEntry("GLU_TESS_BOUNDARY_ONLY: GL_TRUE/GL_FALSE", GLU_TESS_BOUNDARY_ONLY);
    glutAddMenuEntry(GlutText("Usuń wierzchołki").bytes, DELETE_VERTICES);
    glutAddMenuEntry(GlutText("Wyjście").bytes, EXIT);
    glutAttachMenu(GLUT_RIGHT_BUTTON);

    glutMainLoop();
    return 0;
}
