// The reference of the start-up benchmark: the least a GLUT program can do, a window that
// draws one triangle. A lesson's start-up is measured against it.

#include <GL/freeglut.h>

namespace {

void Display()
{
    glClearColor(1.0, 1.0, 1.0, 1.0);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(0.0, 0.0, 0.0);
    glBegin(GL_TRIANGLES);
    glVertex2f(-0.5, -0.5);
    glVertex2f(0.5, -0.5);
    glVertex2f(0.0, 0.5);
    glEnd();
    glFlush();
    glutSwapBuffers();
}

} // namespace

int main(int argc, char *argv[])
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
    glutInitWindowSize(500, 500);
    glutCreateWindow("bare window");
    glutDisplayFunc(Display);
    glutMainLoop();
    return 0;
}
