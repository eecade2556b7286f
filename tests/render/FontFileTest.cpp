// The font file the app names (the browser's packed font) is opened instead of fontconfig's
// choice. The choice is made once a process, so each case runs in a process of its own.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "render/FontLibrary.h"

using engine::FontLibrary;
using ::testing::AllOf;
using ::testing::ExitedWithCode;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

std::string packedFont() {
    return engine::Resources::pathOf(FontLibrary::kPackedFont).string();
}

// Says on stderr what the process chose and whether text can be drawn with it, and leaves.
[[noreturn]] void sayChoiceAndLeave() {
    const auto& chosen = FontLibrary::chosen();
    FontLibrary fonts;
    std::fprintf(stderr, "chosen: %s, kana %d, opens at 40 px %d\n",
                 chosen ? chosen->path.c_str() : "none", chosen && chosen->coversKana ? 1 : 0,
                 fonts.font(40, 0) ? 1 : 0);
    std::exit(0);
}

// A fresh process for each case: a forked one would inherit the parent's choice.
class FontFileTest : public ::testing::Test {
  protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(FontFileTest, TheNamedFileIsOpenedInsteadOfFontconfigsChoice) {
    const std::string file = packedFont();
    EXPECT_EXIT(
        {
            FontLibrary::useFile(file);
            sayChoiceAndLeave();
        },
        ExitedWithCode(0),
        AllOf(HasSubstr("chosen: " + file + ", kana 1, opens at 40 px 1"),
              HasSubstr("text font: the file given (" + file + ")")));
}

TEST_F(FontFileTest, ANamedFileThatDoesNotOpenDrawsNoTextAndIsNamed) {
    EXPECT_EXIT(
        {
            FontLibrary::useFile("/nowhere/Font.ttf");
            sayChoiceAndLeave();
        },
        ExitedWithCode(0),
        AllOf(HasSubstr("cannot open the font /nowhere/Font.ttf"),
              HasSubstr("chosen: none, kana 0, opens at 40 px 0")));
}

// Fonts already opened came from the first choice; a second one would mix them.
TEST_F(FontFileTest, AFileNamedAfterTheChoiceIsRefused) {
    const std::string file = packedFont();
    EXPECT_EXIT(
        {
            FontLibrary::chosen();
            FontLibrary::useFile(file);
            sayChoiceAndLeave();
        },
        ExitedWithCode(0),
        AllOf(HasSubstr("the font " + file + " was named after the font was chosen"),
              Not(HasSubstr("chosen: " + file))));
}

}  // namespace
