// The values and names of material_table.h. Each colour is red, green, blue, alpha.
#include "common/material_table.h"

#include <GL/freeglut.h>

#include "common/glut_text.h"

// Aggregate initialisation fills each Material in field order, so a record's arrays are ambient,
// diffuse and specular, then the single shininess. Reordering Material's fields would silently
// reassign these numbers. The number in each record's comment is its index and matches the
// MaterialIndex enumerator; for example, Gold at 6 is the record the transparency program's opaque
// spheres draw with.
const Material material_table[] = {
    {// 0 Brass
     {0.329412f, 0.223529f, 0.027451f, 1.0f},
     {0.780392f, 0.568627f, 0.113725f, 1.0f},
     {0.992157f, 0.941176f, 0.807843f, 1.0f},
     27.8974f},
    {// 1 Bronze
     {0.2125f, 0.1275f, 0.054f, 1.0f},
     {0.714f, 0.4284f, 0.18144f, 1.0f},
     {0.393548f, 0.271906f, 0.166721f, 1.0f},
     25.6f},
    {// 2 PolishedBronze
     {0.25f, 0.148f, 0.06475f, 1.0f},
     {0.4f, 0.2368f, 0.1036f, 1.0f},
     {0.774597f, 0.458561f, 0.200621f, 1.0f},
     76.8f},
    {// 3 Chrome
     {0.25f, 0.25f, 0.25f, 1.0f},
     {0.4f, 0.4f, 0.4f, 1.0f},
     {0.774597f, 0.774597f, 0.774597f, 1.0f},
     76.8f},
    {// 4 Copper
     {0.19125f, 0.0735f, 0.0225f, 1.0f},
     {0.7038f, 0.27048f, 0.0828f, 1.0f},
     {0.256777f, 0.137622f, 0.086014f, 1.0f},
     12.8f},
    {// 5 PolishedCopper
     {0.2295f, 0.08825f, 0.0275f, 1.0f},
     {0.5508f, 0.2118f, 0.066f, 1.0f},
     {0.580594f, 0.223257f, 0.06957f, 1.0f},
     51.2f},
    {// 6 Gold
     {0.24725f, 0.1995f, 0.0745f, 1.0f},
     {0.75164f, 0.60648f, 0.22648f, 1.0f},
     {0.628281f, 0.555802f, 0.366065f, 1.0f},
     52.2f},
    {// 7 PolishedGold
     {0.24725f, 0.2245f, 0.0645f, 1.0f},
     {0.34615f, 0.3143f, 0.0903f, 1.0f},
     {0.797357f, 0.723991f, 0.208006f, 1.0f},
     83.2f},
    {// 8 Graphite
     {0.105882f, 0.058824f, 0.113725f, 1.0f},
     {0.427451f, 0.470588f, 0.541176f, 1.0f},
     {0.333333f, 0.333333f, 0.521569f, 1.0f},
     9.84615f},
    {// 9 Silver
     {0.19225f, 0.19225f, 0.19225f, 1.0f},
     {0.50754f, 0.50754f, 0.50754f, 1.0f},
     {0.508273f, 0.508273f, 0.508273f, 1.0f},
     51.2f},
    {// 10 PolishedSilver
     {0.23125f, 0.23125f, 0.23125f, 1.0f},
     {0.2775f, 0.2775f, 0.2775f, 1.0f},
     {0.773911f, 0.773911f, 0.773911f, 1.0f},
     89.6f},
    {// 11 Emerald
     {0.0215f, 0.1745f, 0.0215f, 0.55f},
     {0.07568f, 0.61424f, 0.07568f, 0.55f},
     {0.633f, 0.727811f, 0.633f, 0.55f},
     76.8f},
    {// 12 Jade
     {0.135f, 0.2225f, 0.1575f, 0.95f},
     {0.54f, 0.89f, 0.63f, 0.95f},
     {0.316228f, 0.316228f, 0.316228f, 0.95f},
     12.8f},
    {// 13 Obsidian
     {0.05375f, 0.05f, 0.06625f, 0.82f},
     {0.18275f, 0.17f, 0.22525f, 0.82f},
     {0.332741f, 0.328634f, 0.346435f, 0.82f},
     38.4f},
    {// 14 Pearl
     {0.25f, 0.20725f, 0.20725f, 0.922f},
     {1.0f, 0.829f, 0.829f, 0.922f},
     {0.296648f, 0.296648f, 0.296648f, 0.922f},
     11.264f},
    {// 15 Ruby
     {0.1745f, 0.01175f, 0.01175f, 0.55f},
     {0.61424f, 0.04136f, 0.04136f, 0.55f},
     {0.727811f, 0.626959f, 0.626959f, 0.55f},
     76.8f},
    {// 16 Turquoise
     {0.1f, 0.18725f, 0.1745f, 0.8f},
     {0.396f, 0.74151f, 0.69102f, 0.8f},
     {0.297254f, 0.30829f, 0.306678f, 0.8f},
     12.8f},
    {// 17 BlackPlastic
     {0.0f, 0.0f, 0.0f, 1.0f},
     {0.01f, 0.01f, 0.01f, 1.0f},
     {0.5f, 0.5f, 0.5f, 1.0f},
     32.0f},
    {// 18 BlackRubber
     {0.02f, 0.02f, 0.02f, 1.0f},
     {0.01f, 0.01f, 0.01f, 1.0f},
     {0.04f, 0.04f, 0.04f, 1.0f},
     10.0f},
};

// Source files are UTF-8, so these literals carry the Polish letters as UTF-8 bytes.
const char *const material_names[] = {
    "Mosiądz",
    "Brąz",
    "Polerowany brąz",
    "Chrom",
    "Miedź",
    "Polerowana miedź",
    "Złoto",
    "Polerowane złoto",
    "Grafit (cyna z ołowiem)",
    "Srebro",
    "Polerowane srebro",
    "Szmaragd",
    "Jadeit",
    "Obsydian",
    "Perła",
    "Rubin",
    "Turkus",
    "Czarny plastik",
    "Czarna guma",
};

// This array has the same order and count as material_names and differs only where a Polish letter
// is replaced by its base letter, as "Złoto" becomes "Zloto". Either array can be passed to
// AddMaterialEntries.
const char *const material_names_ascii[] = {
    "Mosiadz",
    "Braz",
    "Polerowany braz",
    "Chrom",
    "Miedz",
    "Polerowana miedz",
    "Zloto",
    "Polerowane zloto",
    "Grafit (cyna z olowiem)",
    "Srebro",
    "Polerowane srebro",
    "Szmaragd",
    "Jadeit",
    "Obsydian",
    "Perla",
    "Rubin",
    "Turkus",
    "Czarny plastik",
    "Czarna guma",
};

// Each array's own entry count must match the enumeration; a missing entry would otherwise
// shift every later material or name by one.
static_assert(sizeof(material_table) / sizeof(material_table[0]) == MATERIAL_COUNT,
              "one material per MaterialIndex enumerator");
// These checks work because the arrays are defined here with bounds deduced from their
// initialisers, so an extra or missing name fails the build rather than misaligning every later
// menu entry.
static_assert(sizeof(material_names) / sizeof(material_names[0]) == MATERIAL_COUNT,
              "one name per MaterialIndex enumerator");
static_assert(sizeof(material_names_ascii) / sizeof(material_names_ascii[0]) == MATERIAL_COUNT,
              "one ASCII name per MaterialIndex enumerator");

// The four calls go straight to glMaterial for the given face. Inside glNewList, as in the
// transparency program's display lists, they are recorded into the list and take effect each time
// the list is called. Shininess uses glMaterialf because it is a single value.
void ApplyMaterial(GLenum face, const Material &material)
{
    glMaterialfv(face, GL_AMBIENT, material.ambient);
    glMaterialfv(face, GL_DIFFUSE, material.diffuse);
    glMaterialfv(face, GL_SPECULAR, material.specular);
    glMaterialf(face, GL_SHININESS, material.shininess);
}

// `names` must hold at least MATERIAL_COUNT entries, since the loop reads exactly that many. Each
// name passes through GlutText, so Polish letters outside Latin-1 lose their diacritic in the
// menu. With base 100, Brass gets identifier 100 and BlackRubber 118.
void AddMaterialEntries(const char *const names[], int base)
{
    // Entry i gets identifier base + i, so subtracting base from a chosen menu value gives the
    // material's index in material_table.
    for (int i = 0; i < MATERIAL_COUNT; ++i)
        glutAddMenuEntry(GlutText(names[i]).bytes, base + i);
}
