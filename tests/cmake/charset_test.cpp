// The system's texts are written in UTF-8 and must reach the user as Shift-JIS.
#include <gtest/gtest.h>
#include <string>

TEST(Charset, JapaneseTextsAreShiftJis)
{
    EXPECT_EQ(std::string("表"), "\x95\x5C");
    EXPECT_EQ(std::string("ﾌｧｲﾙ書込ができない"),
              "\xCC\xA7\xB2\xD9\x8F\x91\x8D\x9E\x82\xAA\x82\xC5\x82\xAB\x82\xC8\x82\xA2");
    // Half-width katakana are single bytes A1h to DFh.
    EXPECT_EQ(std::string("ｵｰﾌﾟﾝ"), "\xB5\xB0\xCC\xDF\xDD");
    EXPECT_EQ(std::string("\a"), "\x07");
}
