// The two sets of object_menu.h. GLUT's arguments: sphere (radius, slices, stacks); cone (base
// radius, height, slices, stacks); cube (edge length); torus (inner radius, outer radius, sides,
// rings); teapot (size). The four regular solids have GLUT's own fixed sizes.
#include "common/object_menu.h"

#include <GL/freeglut.h>

#include "common/glut_text.h"

// clang-format off
const PrimitiveObject wire_objects[] = {
    {"Kula",            [] { glutWireSphere(1.0, 20, 10); }},
    {"Stożek",          [] { glutWireCone(1.0, 2.0, 20, 10); }},
    {"Sześcian",        [] { glutWireCube(1.0); }},
    {"Torus",           [] { glutWireTorus(0.2, 1.0, 10, 20); }},
    {"Dwunastościan",   [] { glutWireDodecahedron(); }},
    {"Czajnik",         [] { glutWireTeapot(1.0); }},
    {"Ośmiościan",      [] { glutWireOctahedron(); }},
    {"Czworościan",     [] { glutWireTetrahedron(); }},
    {"Dwudziestościan", [] { glutWireIcosahedron(); }},
};

// Finer tessellation for smooth shading, the teapot second, a cone of height 1 and a thicker
// torus tube.
const PrimitiveObject solid_objects[] = {
    {"Kula",            [] { glutSolidSphere(1.0, 50, 40); }},
    {"Czajnik",         [] { glutSolidTeapot(1.0); }},
    {"Stozek",          [] { glutSolidCone(1.0, 1.0, 50, 40); }},
    {"Torus",           [] { glutSolidTorus(0.3, 1.0, 40, 50); }},
    {"Szescian",        [] { glutSolidCube(1.0); }},
    {"Dwunastoscian",   [] { glutSolidDodecahedron(); }},
    {"Osmioscian",      [] { glutSolidOctahedron(); }},
    {"Czworoscian",     [] { glutSolidTetrahedron(); }},
    {"Dwudziestoscian", [] { glutSolidIcosahedron(); }},
};
// clang-format on

static_assert(sizeof(wire_objects) / sizeof(wire_objects[0]) == OBJECT_COUNT, "nine wire objects");
static_assert(sizeof(solid_objects) / sizeof(solid_objects[0]) == OBJECT_COUNT,
              "nine solid objects");

void AddObjectEntries(const PrimitiveObject objects[], int base)
{
    for (int i = 0; i < OBJECT_COUNT; ++i)
        glutAddMenuEntry(GlutText(objects[i].label).bytes, base + i);
}

void DrawObject(const PrimitiveObject objects[], int base, int object)
{
    // Compared before subtracting, so no identifier can overflow.
    if (object >= base && object - base < OBJECT_COUNT)
        objects[object - base].draw();
}
