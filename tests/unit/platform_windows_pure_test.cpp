/*
 * Tests two Windows helpers that need no window: one turns a wglGetProcAddress answer into an
 * entry point or null, and the other rewrites line ends in text for console output and for a
 * message box.
 */
#include "common/platform_windows_pure.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(EntryPointFromWglAnswer, TakesTheAnswersThatMeanNoneAsMissing)
{
    // wglGetProcAddress answers some unknown names with 1, 2, 3 or -1 rather than null.
    for (const std::intptr_t none : {0, 1, 2, 3, -1}) {
        SCOPED_TRACE(none);
        EXPECT_EQ(EntryPointFromWglAnswer(reinterpret_cast<void *>(none)), nullptr);
    }
    // Any other pointer, such as the address of a local, comes back unchanged.
    int function_stand_in = 0;
    EXPECT_EQ(EntryPointFromWglAnswer(&function_stand_in), &function_stand_in);
    // The values 4 and -2 lie just outside the answers taken as none, so only exactly 0 to 3 and
    // -1 count as missing.
    for (const std::intptr_t address : {4, -2}) {
        SCOPED_TRACE(address);
        EXPECT_EQ(EntryPointFromWglAnswer(reinterpret_cast<void *>(address)),
                  reinterpret_cast<void *>(address));
    }
}

TEST(WindowsText, LineEndsForOutputAndTheBox)
{
    struct Case {
        const char *text;
        const char *output;
        const char *box;
    };
    // Output gains \r before every \n, while the box text loses only its trailing line feeds, so
    // inner ones stay and "\n\n" becomes empty.
    const Case cases[] = {
        {"", "", ""},
        {"Rozmiar tekstur mniejszy od 256", "Rozmiar tekstur mniejszy od 256",
         "Rozmiar tekstur mniejszy od 256"},
        {"Błędny format wersji OpenGL\n", "Błędny format wersji OpenGL\r\n",
         "Błędny format wersji OpenGL"},
        {"Brak rozszerzenia EXT_blend_minmax!\nBrak rozszerzenia EXT_blend_subtract!\n",
         "Brak rozszerzenia EXT_blend_minmax!\r\nBrak rozszerzenia EXT_blend_subtract!\r\n",
         "Brak rozszerzenia EXT_blend_minmax!\nBrak rozszerzenia EXT_blend_subtract!"},
        {"\n\n", "\r\n\r\n", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WithWindowsLineEnds(c.text), c.output);
        EXPECT_EQ(BoxText(c.text), c.box);
    }
}

} // namespace
