// Volumetric fog: fog that belongs to the landscape rather than to the distance from the eye.
// Every vertex of a generated terrain carries its own fog coordinate, and OpenGL takes the
// fog coordinate from a vertex array (GL_FOG_COORDINATE_SOURCE = GL_FOG_COORDINATE, core
// since OpenGL 1.4, before that the EXT_fog_coord extension) instead of computing the eye
// distance. Valleys and the far rows fill with fog while the peaks stay clear, and the fog
// stays on the landscape when the viewer moves. The menu switches the fog equation and the
// fog hint; two lines at the bottom print both as OpenGL reports them.
//
// Keys: the left and right arrows move the viewpoint sideways, the up and down arrows
// forwards and backwards over the rows, half a unit a press and without limit.

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

#include "common/glut_text.h"
#include "common/startup_check.h"
#include "common/text_overlay.h"
#include "fog/fog_choices.h"
#include "fog/terrain.h"

namespace {

// Menu identifiers: the fog entries carry the OpenGL enumerants themselves, which leaves 0
// free for the exit entry.
enum { EXIT = 0 };

// Fog colour, also the clear colour, so that fully fogged land melts into the sky.
const GLfloat fog_colour[4] = {0.9, 0.9, 0.9, 1.0};
// The density matters only to GL_EXP and GL_EXP2, the start and end only to GL_LINEAR.
const GLfloat FOG_DENSITY = 0.02;
const GLfloat FOG_START = 1.0;
const GLfloat FOG_END = 100.0;

int fog_mode = GL_LINEAR;
int fog_hint = GL_DONT_CARE;

// Offset of the landscape from its starting place, moved by the arrow keys.
const double VIEW_STEP = 0.5;
float view_x = 0.0;
float view_z = 0.0;

const int TEXTURE_SIZE = 256;

// Entry points fetched at start-up: the core functions or the extensions'.
PFNGLWINDOWPOS2IPROC glWindowPos2i = nullptr;
PFNGLFOGCOORDPOINTERPROC glFogCoordPointer = nullptr;

void Display()
{
    glClearColor(fog_colour[0], fog_colour[1], fog_colour[2], fog_colour[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The eye 10 units above the landscape's zero level at its front edge, looking along -z
    // over the rows.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0, -10.0, 0.0);
    glTranslatef(view_x, 0.0, view_z);

    // OpenGL's default light shines from the viewer; the material follows the current
    // colour, which stays OpenGL's initial white.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);

    // The fog factor comes from each vertex's own fog coordinate, not from its distance.
    glEnable(GL_FOG);
    glHint(GL_FOG_HINT, fog_hint);
    glFogi(GL_FOG_MODE, fog_mode);
    glFogfv(GL_FOG_COLOR, fog_colour);
    glFogf(GL_FOG_DENSITY, FOG_DENSITY);
    glFogf(GL_FOG_START, FOG_START);
    glFogf(GL_FOG_END, FOG_END);
    glFogi(GL_FOG_COORDINATE_SOURCE, GL_FOG_COORDINATE);

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_FOG_COORDINATE_ARRAY);
    glVertexPointer(4, GL_FLOAT, 0, terrain_vertices);
    glNormalPointer(GL_FLOAT, 0, terrain_normals);
    glFogCoordPointer(GL_FLOAT, 0, terrain_fog_coords);

    // The whole landscape in one call.
    glDrawElements(GL_TRIANGLES, triangle_count * 3, GL_UNSIGNED_INT, terrain_indices);

    // The text is drawn as it is: fog, lighting and the texture stay on.
    char text[64];
    std::snprintf(text, sizeof text, "GL_FOG_HINT = %s", ReportedFogChoice(GL_FOG_HINT, FOG_HINTS));
    DrawString(glWindowPos2i, OVERLAY_X, OverlayLineY(0), text);
    std::snprintf(text, sizeof text, "GL_FOG_MODE = %s", ReportedFogChoice(GL_FOG_MODE, FOG_MODES));
    DrawString(glWindowPos2i, OVERLAY_X, OverlayLineY(1), text);

    glFlush();
    glutSwapBuffers();
}

void Reshape(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A 90-degree vertical field of view. A window of no height has no aspect ratio: the
    // projection then stays the identity until the window has a height again.
    if (height > 0)
        gluPerspective(90.0, static_cast<GLdouble>(width) / height, 1.0, 200.0);
    Display();
}

void SpecialKeys(int key, int, int)
{
    switch (key) {
    case GLUT_KEY_LEFT:
        view_x = static_cast<float>(view_x + VIEW_STEP);
        break;
    case GLUT_KEY_RIGHT:
        view_x = static_cast<float>(view_x - VIEW_STEP);
        break;
    case GLUT_KEY_UP:
        view_z = static_cast<float>(view_z + VIEW_STEP);
        break;
    case GLUT_KEY_DOWN:
        view_z = static_cast<float>(view_z - VIEW_STEP);
        break;
    }
    glutPostRedisplay();
}

void Menu(int value)
{
    switch (value) {
    case GL_LINEAR:
    case GL_EXP:
    case GL_EXP2:
        fog_mode = value;
        Display();
        break;
    case GL_FASTEST:
    case GL_DONT_CARE:
    case GL_NICEST:
        fog_hint = value;
        Display();
        break;
    case EXIT:
        exit(0);
    }
}

// Both features are core from OpenGL 1.4; before that the window position is checked first,
// so an implementation that lacks both reports only the first.
void ExtensionSetup()
{
    const int version = OpenGLVersion();
    FetchEntryPoint(&glWindowPos2i, FeatureOffered(version, 14, {"GL_ARB_window_pos"}),
                    "glWindowPos2i", "glWindowPos2iARB");
    if (glWindowPos2i == nullptr)
        StartupFailure({"Brak rozszerzenia ARB_window_pos!"});
    FetchEntryPoint(&glFogCoordPointer, FeatureOffered(version, 14, {"GL_EXT_fog_coord"}),
                    "glFogCoordPointer", "glFogCoordPointerEXT");
    if (glFogCoordPointer == nullptr)
        StartupFailure({"Brak rozszerzenia EXT_fog_coord!"});
}

// Texel i is (10, 150 - i, 50), the green wrapping round past texel 150. No texture
// coordinate is ever given, so every fragment samples texel 0 and the default modulation
// tints the lit white landscape by (10, 150, 50).
void BuildTexture()
{
    GLubyte texels[TEXTURE_SIZE][3];
    for (int i = 0; i < TEXTURE_SIZE; ++i) {
        texels[i][0] = 10;
        texels[i][1] = static_cast<GLubyte>((150 - i + 256) % 256);
        texels[i][2] = 50;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage1D(GL_TEXTURE_1D, 0, 3, TEXTURE_SIZE, 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
    glEnable(GL_TEXTURE_1D);
}

} // namespace

int main(int argc, char *argv[])
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(500, 500);
    CreateWindowUtf8("Mgła objętościowa");

    glutDisplayFunc(Display);
    glutReshapeFunc(Reshape);
    glutSpecialFunc(SpecialKeys);

    const int mode_menu = CreateFogChoiceMenu(Menu, FOG_MODES);
    const int hint_menu = CreateFogChoiceMenu(Menu, FOG_HINTS);
    glutCreateMenu(Menu);
    glutAddSubMenu(GlutText("GL_FOG_HINT").bytes, hint_menu);
    glutAddSubMenu(GlutText("Rodzaj mgły").bytes, mode_menu);
    glutAddMenuEntry(GlutText("Wyjście").bytes, EXIT);
    glutAttachMenu(GLUT_RIGHT_BUTTON);

    ExtensionSetup();
    BuildTexture();
    GenerateTerrain();

    glutMainLoop();
    return 0;
}
