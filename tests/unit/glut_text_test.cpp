#include "common/glut_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(GlutText, KeepsLatin1AndDropsOtherPolishDiacritics)
{
    struct Case {
        const char *utf8;
        const char *latin1;
    };
    const Case cases[] = {
        {"Wyjście", "Wyjscie"},
        {"Równanie", "R\xF3wnanie"},
        {"ÓSEMKA", "\xD3SEMKA"},
        {"Aspekt obrazu - całe okno", "Aspekt obrazu - cale okno"},
        {"Sześcian 1", "Szescian 1"},
        {"ąćęłńóśźż", "aceln\xF3szz"},
        {"ĄĆĘŁŃÓŚŹŻ", "ACELN\xD3SZZ"},
        {"GL_EXP2 1:1", "GL_EXP2 1:1"},
        {"", ""},
        {"°C ü", "\260C \374"}, // other Latin-1 letters stay as they are
        {"€ ω 😀", "? ? ?"},     // the rest cannot be shown
        {"a\xC3", "a?"},        // cut short
        {"\xC3(", "?("},        // a lead byte without its continuation
        {"\xC0\xAF", "?"},      // an overlong "/"
        {"\x80x", "?x"},        // a stray continuation byte
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(std::string(GlutText(c.utf8).bytes), c.latin1);
    }
}

TEST(GlutText, CutsATextTooLongForTheBuffer)
{
    std::string long_text;
    for (int i = 0; i < 300; ++i)
        long_text += "ś";
    const GlutString converted = GlutText(long_text.c_str());
    EXPECT_EQ(std::strlen(converted.bytes), sizeof converted.bytes - 1);
    EXPECT_EQ(std::string(converted.bytes), std::string(sizeof converted.bytes - 1, 's'));
}

TEST(GlutUtf8, KeepsTheTextAndCutsOnlyBetweenCharacters)
{
    EXPECT_EQ(std::string(GlutUtf8("Mgła gęsta żółć").bytes), "Mgła gęsta żółć");
    EXPECT_EQ(std::string(GlutUtf8("").bytes), "");
    // 127 two-byte letters fill 254 bytes; a 128th would leave no room for the NUL, and a
    // three-byte "€" after 254 bytes does not fit whole either.
    std::string letters;
    for (int i = 0; i < 127; ++i)
        letters += "ś";
    EXPECT_EQ(std::string(GlutUtf8((letters + "ś").c_str()).bytes), letters);
    EXPECT_EQ(std::string(GlutUtf8((letters + "€").c_str()).bytes), letters);
    EXPECT_EQ(std::string(GlutUtf8((letters + "x").c_str()).bytes), letters + "x");
}

} // namespace
