// One-dimensional texture: the same grey ramp, black on the left to white on the right, in
// three internal formats and widths on three rectangles: 256 GL_RGB texels at the top, 128
// GL_LUMINANCE texels in the middle and 64 GL_INTENSITY texels at the bottom. At the start
// a rectangle is about 236 pixels wide, so the top texture is squeezed a little (the
// minification filter acts on it) and the other two are stretched (the magnification filter
// acts on them). Under GL_NEAREST the stretched ramps show their texels as bands of grey;
// under GL_LINEAR neighbouring texels are blended into a smooth ramp.
//
// There is no texture object: each rectangle's display list loads its image into the one
// default 1D texture and then draws, so every frame loads the three images again. The filters
// and the wrap mode are parameters of that one texture. GL_LINEAR blends the texels at the
// ends of the texture with the texels beyond them, which the default wrap mode GL_REPEAT
// takes from the other end; so once linear magnification is chosen the wrap mode is set to
// GL_CLAMP_TO_EDGE (core since OpenGL 1.2, before that the SGIS_texture_edge_clamp
// extension), and it stays so.
//
// Menu: the magnification and minification filters, each GL_NEAREST or GL_LINEAR; the
// aspect mode.
// Keys: "+" and "-" stretch and squeeze the rectangles horizontally.

#include <GL/freeglut.h>
#include <GL/glext.h>

#include <cstdlib>

#include "common/glut_text.h"
#include "common/startup_check.h"
#include "common/view.h"
#include "texturing/textured_quad.h"

namespace {

// Menu identifiers.
enum { TOGGLE_MAG_FILTER, TOGGLE_MIN_FILTER, FULL_WINDOW, ASPECT_1_1, EXIT };

const double SCALE_STEP = 0.05;

float scale_x = 1.05f;
GLenum mag_filter = GL_NEAREST;
GLenum min_filter = GL_NEAREST;
int aspect = FULL_WINDOW;

GLuint quad_list = 0;
GLuint rgb_list = 0;
GLuint luminance_list = 0;
GLuint intensity_list = 0;

void Display()
{
    glClearColor(1.0, 1.0, 1.0, 1.0);
    glClear(GL_COLOR_BUFFER_BIT);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0, 0.0, -5.0);
    glScalef(scale_x, 1.0, 1.0);

    glEnable(GL_TEXTURE_1D);
    // The images were unpacked when the lists were built, so this no longer changes them (and
    // a single row of texels does not depend on the alignment anyway).
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, mag_filter);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, min_filter);
    if (mag_filter == GL_LINEAR)
        glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);

    // The default texture environment, GL_MODULATE with the default white colour, shows the
    // texels as they are.
    glCallList(rgb_list);
    glCallList(luminance_list);
    glCallList(intensity_list);

    glFlush();
    glutSwapBuffers();
}

void Reshape(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();

    // In the 1:1 mode a window of zero width or height gets no projection call and the
    // matrix stays the identity.
    ViewVolume volume;
    if (AspectVolume(aspect == ASPECT_1_1, 2.0, width, height, &volume))
        glFrustum(volume.left, volume.right, volume.bottom, volume.top, 3.0, 7.0);

    Display();
}

void Keyboard(unsigned char key, int, int)
{
    if (key == '+')
        StepUp(&scale_x, SCALE_STEP);
    else if (key == '-')
        StepDown(&scale_x, SCALE_STEP);
    Display();
}

GLenum OtherFilter(GLenum filter)
{
    return filter == GL_NEAREST ? GL_LINEAR : GL_NEAREST;
}

void Menu(int value)
{
    switch (value) {
    case TOGGLE_MAG_FILTER:
        mag_filter = OtherFilter(mag_filter);
        Display();
        break;
    case TOGGLE_MIN_FILTER:
        min_filter = OtherFilter(min_filter);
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

// The three textures are built one after another in one buffer, each recorded into its
// rectangle's display list before the next overwrites part of the buffer.
void BuildLists()
{
    quad_list = BuildQuadList();

    RequireTextureWidth(256);

    // 256 RGB texels: texel i is the grey (i, i, i).
    GLubyte buffer[256 * 3];
    for (int i = 0; i < 256; ++i)
        buffer[3 * i] = buffer[3 * i + 1] = buffer[3 * i + 2] = static_cast<GLubyte>(i);

    rgb_list = glGenLists(1);
    glNewList(rgb_list, GL_COMPILE);
    glTexImage1D(GL_TEXTURE_1D, 0, GL_RGB, 256, 0, GL_RGB, GL_UNSIGNED_BYTE, buffer);
    glPushMatrix();
    glTranslatef(0.0, 2.0, 0.0);
    glCallList(quad_list);
    glPopMatrix();
    glEndList();

    // 128 luminance texels, one byte each, in the first 128 bytes: 0, 2, ..., 254.
    for (int i = 0; i < 128; ++i)
        buffer[i] = static_cast<GLubyte>(2 * i);

    luminance_list = glGenLists(1);
    glNewList(luminance_list, GL_COMPILE);
    glTexImage1D(GL_TEXTURE_1D, 0, GL_LUMINANCE, 128, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, buffer);
    glCallList(quad_list);
    glEndList();

    // 64 RGB texels in the first 192 bytes, with red 0, 4, ..., 252; green and blue keep
    // what the steps above left there. GL_INTENSITY keeps only the red component, which it
    // uses as luminance and alpha alike.
    for (int i = 0; i < 64; ++i)
        buffer[3 * i] = static_cast<GLubyte>(4 * i);

    intensity_list = glGenLists(1);
    glNewList(intensity_list, GL_COMPILE);
    glTexImage1D(GL_TEXTURE_1D, 0, GL_INTENSITY, 64, 0, GL_RGB, GL_UNSIGNED_BYTE, buffer);
    glPushMatrix();
    glTranslatef(0.0, -2.0, 0.0);
    glCallList(quad_list);
    glPopMatrix();
    glEndList();
}

// GL_CLAMP_TO_EDGE: core since OpenGL 1.2, before that the SGIS_texture_edge_clamp extension.
// No entry point is needed.
void ExtensionSetup()
{
    const int version = OpenGLVersion();
    if (FeatureOffered(version, 12, {"GL_SGIS_texture_edge_clamp"}) == NOT_OFFERED)
        StartupFailure({"Brak rozszerzenia GL_SGIS_texture_edge_clamp!"});
}

} // namespace

int main(int argc, char *argv[])
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
    glutInitWindowSize(500, 500);
    CreateWindowUtf8("Tekstura 1D");

    glutDisplayFunc(Display);
    glutReshapeFunc(Reshape);
    glutKeyboardFunc(Keyboard);

    const int aspect_menu = glutCreateMenu(Menu);
    AddAspectEntries(FULL_WINDOW, ASPECT_1_1);

    glutCreateMenu(Menu);
    glutAddMenuEntry(GlutText("Filtr powiększający: GL_NEAREST/GL_LINEAR").bytes,
                     TOGGLE_MAG_FILTER);
    glutAddMenuEntry(GlutText("Filtr pomniejszający: GL_NEAREST/GL_LINEAR").bytes,
                     TOGGLE_MIN_FILTER);
    glutAddSubMenu(GlutText("Aspekt obrazu").bytes, aspect_menu);
    glutAddMenuEntry(GlutText("Wyjście").bytes, EXIT);
    glutAttachMenu(GLUT_RIGHT_BUTTON);

    // The lists come first here; the extension check follows them.
    BuildLists();
    ExtensionSetup();

    glutMainLoop();
    return 0;
}
