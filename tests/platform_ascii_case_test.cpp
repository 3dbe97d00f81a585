#include "platform/ascii_case.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AsciiCase, OnlyTheLettersAToZChange) {
    EXPECT_EQ(UpperAscii("c:\\hxl3\\data1\\ Game.exp"), "C:\\HXL3\\DATA1\\ GAME.EXP");
    EXPECT_EQ(UpperAscii("`az{@AZ[09"), "`AZ{@AZ[09");
    // Code page 437 letters above 127 (here e acute and a umlaut) stay as they are.
    EXPECT_EQ(UpperAscii(std::string("\x82\x84y")), std::string("\x82\x84Y"));
    EXPECT_EQ(UpperAscii(""), "");
    EXPECT_EQ(UpperAscii('q'), 'Q');
}

}  // namespace
