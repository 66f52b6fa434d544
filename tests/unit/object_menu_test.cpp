// The object menu's two sets: their labels in order, and the selector that draws an object only
// for an identifier inside the set. The GLUT call behind each entry is checked in the programs'
// tests, which record what the programs draw.
#include "common/object_menu.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(ObjectMenu, WireSetLabelsWithTheirDiacritics)
{
    const char *labels[OBJECT_COUNT] = {
        "Kula",    "Stożek",     "Sześcian",    "Torus",           "Dwunastościan",
        "Czajnik", "Ośmiościan", "Czworościan", "Dwudziestościan",
    };
    for (int i = 0; i < OBJECT_COUNT; ++i)
        EXPECT_STREQ(wire_objects[i].label, labels[i]) << i;
}

TEST(ObjectMenu, SolidSetLabelsInPlainAsciiAndItsOwnOrder)
{
    const char *labels[OBJECT_COUNT] = {
        "Kula",          "Czajnik",    "Stozek",      "Torus",           "Szescian",
        "Dwunastoscian", "Osmioscian", "Czworoscian", "Dwudziestoscian",
    };
    for (int i = 0; i < OBJECT_COUNT; ++i)
        EXPECT_STREQ(solid_objects[i].label, labels[i]) << i;
}

// A set whose entries note which of them was drawn.
std::vector<int> drawn;

template <int INDEX> void Note()
{
    drawn.push_back(INDEX);
}

const PrimitiveObject NOTING_SET[OBJECT_COUNT] = {
    {"0", Note<0>}, {"1", Note<1>}, {"2", Note<2>}, {"3", Note<3>}, {"4", Note<4>},
    {"5", Note<5>}, {"6", Note<6>}, {"7", Note<7>}, {"8", Note<8>},
};

TEST(ObjectMenu, DrawsTheObjectOfAnIdentifierInsideTheSetAndNothingElse)
{
    for (const int base : {0, 2, 9}) {
        for (int object = base - 3; object < base + OBJECT_COUNT + 3; ++object) {
            SCOPED_TRACE("base " + std::to_string(base) + ", object " + std::to_string(object));
            drawn.clear();
            DrawObject(NOTING_SET, base, object);
            if (object >= base && object < base + OBJECT_COUNT)
                EXPECT_EQ(drawn, std::vector<int>{object - base});
            else
                EXPECT_TRUE(drawn.empty());
        }
    }
    // Far outside, where a careless subtraction would overflow.
    for (const int object : {INT_MIN, INT_MIN + 1, INT_MAX}) {
        drawn.clear();
        DrawObject(NOTING_SET, 2, object);
        EXPECT_TRUE(drawn.empty()) << object;
    }
}

} // namespace
