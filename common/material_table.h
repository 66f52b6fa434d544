// The material table: 19 named surface materials for the fixed-function lighting model, shared
// by the programs that light an object. A material's number is its index in material_table and
// in both name columns, and the material menus list the entries in this order.
//
// Within a record the three alpha values are equal: 1 for the metals and the two black
// materials, below 1 for the six gems (Emerald to Turquoise), which only shows when the program
// blends (the translucent ruby spheres draw at 0.55 opacity).
//
// Gold, Silver and Turquoise are also colour names (named_colours.h); no program uses both
// tables, and a source that included both headers would not compile.
#pragma once

#include <GL/gl.h>

// One material: red, green, blue, alpha reflectances and the specular exponent (9 to 90 in
// this table, inside the 0 to 128 that OpenGL accepts).
struct Material {
    GLfloat ambient[4];
    GLfloat diffuse[4];
    GLfloat specular[4];
    GLfloat shininess;
};

enum MaterialIndex {
    Brass,          // 0
    Bronze,         // 1
    PolishedBronze, // 2
    Chrome,         // 3
    Copper,         // 4
    PolishedCopper, // 5
    Gold,           // 6
    PolishedGold,   // 7
    Graphite,       // 8
    Silver,         // 9
    PolishedSilver, // 10
    Emerald,        // 11
    Jade,           // 12
    Obsidian,       // 13
    Pearl,          // 14
    Ruby,           // 15
    Turquoise,      // 16
    BlackPlastic,   // 17
    BlackRubber,    // 18
    MATERIAL_COUNT  // 19
};

// The bounds are left open here so that each definition's own entry count is checked against
// MATERIAL_COUNT where the entries are written.
extern const Material material_table[];

// Menu texts: the Polish names in UTF-8 with diacritics, and the same names spelt in plain
// ASCII (the diacritics dropped: "Mosiądz" / "Mosiadz") for the builds with ASCII texts.
extern const char *const material_names[];
extern const char *const material_names_ascii[];

// Sends the ambient, diffuse and specular arrays and the shininess of `material` for `face`
// (GL_FRONT, GL_BACK or GL_FRONT_AND_BACK), in that order. The emission term is left as it is.
void ApplyMaterial(GLenum face, const Material &material);

// Adds one entry per material to the current menu, in table order, with the given names
// (material_names or material_names_ascii) and the identifiers base to base + 18.
void AddMaterialEntries(const char *const names[], int base);
