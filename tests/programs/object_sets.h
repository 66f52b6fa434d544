// What the object submenu of the programs that offer one must hold and draw: each entry's label
// as GLUT shows it and the GLUT call, with its arguments, that choosing it draws.
#pragma once

#include "session.h"
#include "test_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace object_sets {

struct Entry {
    const char *label; // as shown: the Polish letters without their diacritics
    const char *call;
};

// transformations and clipping.
const Entry WIRE[9] = {
    {"Kula", "glutWireSphere(1, 20, 10)"},
    {"Stozek", "glutWireCone(1, 2, 20, 10)"},
    {"Szescian", "glutWireCube(1)"},
    {"Torus", "glutWireTorus(0.2, 1, 10, 20)"},
    {"Dwunastoscian", "glutWireDodecahedron()"},
    {"Czajnik", "glutWireTeapot(1)"},
    {"Osmioscian", "glutWireOctahedron()"},
    {"Czworoscian", "glutWireTetrahedron()"},
    {"Dwudziestoscian", "glutWireIcosahedron()"},
};

// spotlight.
const Entry SOLID[9] = {
    {"Kula", "glutSolidSphere(1, 50, 40)"},
    {"Czajnik", "glutSolidTeapot(1)"},
    {"Stozek", "glutSolidCone(1, 1, 50, 40)"},
    {"Torus", "glutSolidTorus(0.3, 1, 40, 50)"},
    {"Szescian", "glutSolidCube(1)"},
    {"Dwunastoscian", "glutSolidDodecahedron()"},
    {"Osmioscian", "glutSolidOctahedron()"},
    {"Czworoscian", "glutSolidTetrahedron()"},
    {"Dwudziestoscian", "glutSolidIcosahedron()"},
};

// The submenu holds the set's entries in order, numbered from `base`.
inline void ExpectEntries(const std::vector<session::MenuEntry> &menu, const Entry (&set)[9],
                          int base)
{
    ASSERT_EQ(menu.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(menu[i].label, set[i].label) << i;
        EXPECT_EQ(menu[i].value, base + i) << i;
        EXPECT_FALSE(menu[i].submenu) << i;
    }
}

// A script that chooses every entry of the "Obiekt" submenu in turn, by its label.
inline std::string ChooseEach(const Entry (&set)[9])
{
    std::string script;
    for (const Entry &entry : set)
        script += std::string("menu Obiekt > ") + entry.label + "\n";
    return script;
}

// The menus of the programs that draw the wire set: "Aspekt obrazu" with its two entries (0, 1),
// "Obiekt" with the wire set (2 to 10), "Wyjscie" (11).
inline void ExpectWireProgramMenus(const session::Result &run)
{
    const std::vector<session::MenuEntry> &menu = run.RightMenu();
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0].label, "Aspekt obrazu");
    EXPECT_TRUE(menu[0].submenu);
    EXPECT_EQ(menu[1].label, "Obiekt");
    EXPECT_TRUE(menu[1].submenu);
    EXPECT_EQ(menu[2].label, "Wyjscie");
    EXPECT_EQ(menu[2].value, 11);
    EXPECT_FALSE(menu[2].submenu);
    test_helpers::ExpectAspectMenu(run.menus.at(menu[0].value), 0, 1);
    ExpectEntries(run.menus.at(menu[1].value), WIRE, 2);
}

// Choosing each object of `set` in turn draws it: a frame draws `Shapes(call)` with the
// object's call, from the first object at start on. The identifier past the menu's last one,
// `past_last`, and -1 draw nothing new.
template <typename Shapes>
void ExpectEachObjectDrawn(const std::string &program, const Entry (&set)[9], int past_last,
                           Shapes shapes)
{
    const session::Result run =
        session::RunProgram(program, "capture off\n" + ChooseEach(set) + "menu_id " +
                                         std::to_string(past_last) + "\nmenu_id -1");
    ASSERT_TRUE(run.script_done) << run.ToString();
    ASSERT_EQ(run.steps.size(), 11u);
    ASSERT_GT(run.steps[0].first_frame, 0u);
    for (size_t i = 0; i < run.steps[0].first_frame; ++i)
        EXPECT_EQ(run.frames[i].shapes, shapes(set[0].call));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(run.FrameBefore(i + 1).shapes, shapes(set[i].call)) << set[i].label;
    EXPECT_EQ(run.frames.size(), run.steps[9].first_frame);
}

} // namespace object_sets
