// The material table: the records that the programs rely on, the alpha and shininess rules
// that hold for every record, and the agreement of the two name columns.
#include "common/material_table.h"

#include <cstring>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

// EXPECT_FLOAT_EQ allows a few units in the last place, so literals written to six significant
// digits still match the stored floats.
void ExpectSameMaterial(const Material &actual, const Material &expected)
{
    for (int c = 0; c < 4; ++c) {
        EXPECT_FLOAT_EQ(actual.ambient[c], expected.ambient[c]) << "ambient " << c;
        EXPECT_FLOAT_EQ(actual.diffuse[c], expected.diffuse[c]) << "diffuse " << c;
        EXPECT_FLOAT_EQ(actual.specular[c], expected.specular[c]) << "specular " << c;
    }
    EXPECT_FLOAT_EQ(actual.shininess, expected.shininess) << "shininess";
}

// Replaces each Polish letter with a diacritic (two bytes in UTF-8) by its plain ASCII letter
// and copies every other byte unchanged.
std::string FoldPolish(const std::string &text)
{
    struct Fold {
        const char *utf8;
        char ascii;
    };
    // Each key is two bytes in UTF-8 and none begins another, so the first match found is the only
    // one possible.
    static const Fold folds[] = {
        {"ą", 'a'}, {"ć", 'c'}, {"ę", 'e'}, {"ł", 'l'}, {"ń", 'n'}, {"ó", 'o'},
        {"ś", 's'}, {"ź", 'z'}, {"ż", 'z'}, {"Ą", 'A'}, {"Ć", 'C'}, {"Ę", 'E'},
        {"Ł", 'L'}, {"Ń", 'N'}, {"Ó", 'O'}, {"Ś", 'S'}, {"Ź", 'Z'}, {"Ż", 'Z'},
    };
    std::string folded;
    std::size_t i = 0;
    while (i < text.size()) {
        bool replaced = false;
        for (const Fold &fold : folds) {
            const std::size_t length = std::strlen(fold.utf8);
            // compare stops at the end of the string, so a lone lead byte in the final position
            // fails to match and is copied unchanged.
            if (text.compare(i, length, fold.utf8) == 0) {
                folded += fold.ascii;
                i += length;
                replaced = true;
                break;
            }
        }
        // Bytes outside the table, both ASCII and any other multi-byte character, are copied one
        // at a time; for example, "Zażółć" becomes "Zazolc".
        if (!replaced) {
            folded += text[i];
            ++i;
        }
    }
    return folded;
}

bool IsPlainAscii(const std::string &text)
{
    for (char c : text) {
        // A byte above 0x7f belongs to a multi-byte UTF-8 sequence; the cast stops a signed char
        // from reading as negative.
        if (static_cast<unsigned char>(c) > 0x7f) {
            return false;
        }
    }
    return true;
}

} // namespace

// The enumerators are the menu positions, and MATERIAL_COUNT bounds every loop over the record
// table and both name columns below.
TEST(MaterialTable, HasNineteenEntriesInMenuOrder)
{
    EXPECT_EQ(MATERIAL_COUNT, 19);
    EXPECT_EQ(Brass, 0);
    EXPECT_EQ(Gold, 6);
    EXPECT_EQ(Graphite, 8);
    EXPECT_EQ(Emerald, 11);
    EXPECT_EQ(Ruby, 15);
    EXPECT_EQ(Turquoise, 16);
    EXPECT_EQ(BlackRubber, 18);
}

TEST(MaterialTable, TellingRecordsHoldTheirValues)
{
    struct Case {
        int index;
        const char *name;
        Material expected;
    };
    const Case cases[] = {
        {Brass,
         "Brass",
         {{0.329412f, 0.223529f, 0.027451f, 1.0f},
          {0.780392f, 0.568627f, 0.113725f, 1.0f},
          {0.992157f, 0.941176f, 0.807843f, 1.0f},
          27.8974f}},
        {Gold,
         "Gold",
         {{0.24725f, 0.1995f, 0.0745f, 1.0f},
          {0.75164f, 0.60648f, 0.22648f, 1.0f},
          {0.628281f, 0.555802f, 0.366065f, 1.0f},
          52.2f}},
        {Ruby,
         "Ruby",
         {{0.1745f, 0.01175f, 0.01175f, 0.55f},
          {0.61424f, 0.04136f, 0.04136f, 0.55f},
          {0.727811f, 0.626959f, 0.626959f, 0.55f},
          76.8f}},
        {BlackRubber,
         "BlackRubber",
         {{0.02f, 0.02f, 0.02f, 1.0f},
          {0.01f, 0.01f, 0.01f, 1.0f},
          {0.04f, 0.04f, 0.04f, 1.0f},
          10.0f}},
    };
    // SCOPED_TRACE puts the material's name on each failure, because ExpectSameMaterial itself
    // reports only which component differed.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSameMaterial(material_table[c.index], c.expected);
    }
}

// One alpha per record, shared by its three colours: the gems Emerald to Turquoise are
// translucent, everything else is opaque.
TEST(MaterialTable, EachRecordHasOneAlphaBelowOneOnlyForGems)
{
    // clang-format off
    const GLfloat alphas[MATERIAL_COUNT] = {
        1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,       // Brass .. PolishedCopper
        1.0f, 1.0f, 1.0f, 1.0f, 1.0f,             // Gold .. PolishedSilver
        0.55f, 0.95f, 0.82f, 0.922f, 0.55f, 0.8f, // Emerald .. Turquoise
        1.0f, 1.0f,                               // BlackPlastic, BlackRubber
    };
    // clang-format on
    for (int i = 0; i < MATERIAL_COUNT; ++i) {
        SCOPED_TRACE(material_names_ascii[i]);
        const Material &m = material_table[i];
        // The comparison is exact rather than near, so all three alphas must be the identical
        // float, such as 0.55f for both Emerald and Ruby.
        EXPECT_EQ(m.ambient[3], alphas[i]);
        EXPECT_EQ(m.diffuse[3], m.ambient[3]);
        EXPECT_EQ(m.specular[3], m.ambient[3]);
    }
}

// Both bounds are inclusive, so a shininess of exactly 9 or exactly 90 passes.
TEST(MaterialTable, ShininessLiesBetween9And90)
{
    for (int i = 0; i < MATERIAL_COUNT; ++i) {
        EXPECT_GE(material_table[i].shininess, 9.0f) << material_names_ascii[i];
        EXPECT_LE(material_table[i].shininess, 90.0f) << material_names_ascii[i];
    }
}

TEST(MaterialTable, ColourComponentsLieBetween0And1)
{
    for (int i = 0; i < MATERIAL_COUNT; ++i) {
        SCOPED_TRACE(material_names_ascii[i]);
        const Material &m = material_table[i];
        for (int c = 0; c < 4; ++c) {
            // The brace list copies the three values at component c, so one pair of checks covers
            // ambient, diffuse and specular alike.
            for (GLfloat value : {m.ambient[c], m.diffuse[c], m.specular[c]}) {
                EXPECT_GE(value, 0.0f) << "component " << c;
                EXPECT_LE(value, 1.0f) << "component " << c;
            }
        }
    }
}

TEST(MaterialTable, FoldPolishDropsEveryDiacritic)
{
    struct Case {
        const char *text;
        const char *folded;
    };
    // The mixed sentence shows that ASCII bytes, spaces included, pass through between replaced
    // letters, and an empty string folds to an empty string.
    const Case cases[] = {
        {"ąćęłńóśźż", "acelnoszz"},
        {"ĄĆĘŁŃÓŚŹŻ", "ACELNOSZZ"},
        {"Zażółć gęślą jaźń", "Zazolc gesla jazn"},
        {"Chrom", "Chrom"},
        {"", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FoldPolish(c.text), c.folded) << c.text;
    }
}

TEST(MaterialTable, TellingNamesInBothColumns)
{
    struct Case {
        int index;
        const char *utf8;
        const char *ascii;
    };
    const Case cases[] = {
        {Brass, "Mosiądz", "Mosiadz"},
        {Copper, "Miedź", "Miedz"},
        {Gold, "Złoto", "Zloto"},
        {Graphite, "Grafit (cyna z ołowiem)", "Grafit (cyna z olowiem)"},
        {Pearl, "Perła", "Perla"},
        {Ruby, "Rubin", "Rubin"},
        {BlackRubber, "Czarna guma", "Czarna guma"},
    };
    // EXPECT_STREQ compares characters, not pointers, so the tables may keep their strings
    // anywhere.
    for (const Case &c : cases) {
        EXPECT_STREQ(material_names[c.index], c.utf8);
        EXPECT_STREQ(material_names_ascii[c.index], c.ascii);
    }
}

TEST(MaterialTable, AsciiNamesAreUtf8NamesWithoutDiacritics)
{
    for (int i = 0; i < MATERIAL_COUNT; ++i) {
        // ASSERT ends the test at the first null entry, because the checks below build a
        // std::string from each pointer.
        ASSERT_NE(material_names[i], nullptr) << "entry " << i;
        ASSERT_NE(material_names_ascii[i], nullptr) << "entry " << i;
        EXPECT_TRUE(IsPlainAscii(material_names_ascii[i])) << material_names_ascii[i];
        // Folding each UTF-8 name must yield exactly its ASCII name, which ties the two columns
        // together; for example, "Miedź" folds to "Miedz".
        EXPECT_EQ(FoldPolish(material_names[i]), material_names_ascii[i]) << "entry " << i;
    }
}

TEST(MaterialTable, MenuNamesAreDistinct)
{
    // A set keeps one copy of each equal string, so any repeated name leaves it smaller than
    // MATERIAL_COUNT.
    std::set<std::string> utf8(material_names, material_names + MATERIAL_COUNT);
    std::set<std::string> ascii(material_names_ascii, material_names_ascii + MATERIAL_COUNT);
    EXPECT_EQ(utf8.size(), static_cast<std::size_t>(MATERIAL_COUNT));
    EXPECT_EQ(ascii.size(), static_cast<std::size_t>(MATERIAL_COUNT));
}
