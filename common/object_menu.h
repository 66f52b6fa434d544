// The object menu: nine GLUT primitives that a program offers in its "Obiekt" submenu and draws
// centred on the origin of the current modelview coordinates, in GLUT's own orientation (the
// cone's and the torus's axes along Z, the teapot upright along Y). The programs that show
// wireframes use the wire set, the lit program the solid set; the sets differ in their order,
// their tessellation and the cone's and torus's proportions.
//
// An object's menu identifier is the program's base identifier plus its index in the set, and
// the program keeps the identifier of the chosen object; the sphere, first in both sets, is the
// one shown at start.
#pragma once

// One entry: its menu text (UTF-8) and the GLUT call that draws it.
struct PrimitiveObject {
    const char *label;
    void (*draw)();
};

const int OBJECT_COUNT = 9;

// The bounds are left open here so that each definition's own entry count is checked against
// OBJECT_COUNT where the entries are written.
extern const PrimitiveObject wire_objects[];  // Polish labels with diacritics
extern const PrimitiveObject solid_objects[]; // plain ASCII labels

// Adds the set's entries to the current menu, in order, with the identifiers base to base + 8.
void AddObjectEntries(const PrimitiveObject objects[], int base);

// Draws the object whose menu identifier is `object` in a set numbered from `base`; draws
// nothing for an identifier outside the set.
void DrawObject(const PrimitiveObject objects[], int base, int object);
