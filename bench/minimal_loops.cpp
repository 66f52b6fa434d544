// The minimal loops of the benchmark: each draws one path of a frame-rate program, making the
// same OpenGL calls on the same data, with nothing else in its frame (no text, no state that
// the path does not need set again, no measuring). The benchmark compares a program's rate
// with its path's loop. MINIMAL_LOOP names the loop; "renderer" prints the renderer's name.

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The frame-rate programs' window.
const int WINDOW_SIZE = 500;

// fullscreen_antialiasing: the torus through n jittered projections into the accumulation
// buffer, or once.
int jitter_radius = 0;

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

void Frustum(float dx, float dy)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-2.0 + dx, 2.0 + dx, -2.0 + dy, 2.0 + dy, 3.0, 7.0);
}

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
        glClear(GL_ACCUM_BUFFER_BIT);
        for (int i = -r; i <= r; ++i) {
            for (int j = -r; j <= r; ++j) {
                Frustum(px * step * j, py * step * i);
                Torus();
                glAccum(GL_ACCUM, 1.0f / n);
            }
        }
        glAccum(GL_RETURN, 1.0);
    }
    glutSwapBuffers();
}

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
void Antialiasing3x3() { jitter_radius = 1; AntialiasingSetUp(); }
void Antialiasing5x5() { jitter_radius = 2; AntialiasingSetUp(); }
void Antialiasing7x7() { jitter_radius = 3; AntialiasingSetUp(); }

const unsigned ANTIALIASING_MODE = GLUT_RGB | GLUT_DOUBLE | GLUT_ACCUM | GLUT_DEPTH | GLUT_MULTISAMPLE;

const Loop LOOPS[] = {
    {"renderer", GLUT_RGB | GLUT_DOUBLE, NoSetUp, Renderer},
    {"antialiasing_plain", ANTIALIASING_MODE, AntialiasingSetUp, AntialiasingFrame},
    {"antialiasing_3x3", ANTIALIASING_MODE, Antialiasing3x3, AntialiasingFrame},
    {"antialiasing_5x5", ANTIALIASING_MODE, Antialiasing5x5, AntialiasingFrame},
    {"antialiasing_7x7", ANTIALIASING_MODE, Antialiasing7x7, AntialiasingFrame},
};

const Loop *chosen = nullptr;

void Display()
{
    chosen->frame();
}

} // namespace

int main(int argc, char *argv[])
{
    const char *name = std::getenv("MINIMAL_LOOP");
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
    chosen->set_up();
    glutMainLoop();
    return 0;
}
