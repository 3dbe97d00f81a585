/*
 * Checks how figures and texts become the bytes of the data files and come back from them. On
 * saving, ScaleToStored multiplies a float by its scale and rounds it to a 16-bit integer, which
 * PutInt16 lays down low byte first; on loading, GetInt16 and StoredToValue go the other way. A
 * figure that does not fit gives no value, and StoreOrOverflow turns that into the end of the
 * program. Together the tests fix the rounding so that an integer loaded and saved again stays the
 * same.
 */
#include "data/codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/program_end.h"

namespace {

TEST(CodecInt16, LittleEndianTwosComplement) {
    struct Case { std::vector<std::uint8_t> bytes; std::int16_t value; };
    // The low byte comes first: 0x58, 0x02 is 2 * 256 + 88 = 600. The largest and smallest values
    // of the type are in the list as well.
    const Case cases[] = {
        {{0x00, 0x00}, 0},        {{0x01, 0x00}, 1},          {{0x00, 0x01}, 256},
        {{0x52, 0x00}, 82},       {{0xFF, 0xFF}, -1},         {{0xFE, 0xFF}, -2},
        {{0xFF, 0x7F}, 32767},    {{0x00, 0x80}, -32768},     {{0x58, 0x02}, 600},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetInt16(c.bytes, 0), c.value);
        // The value is written at offset 1 of four marked bytes, so a write that strays to either
        // side would show.
        std::vector<std::uint8_t> out(4, 0xAA);
        PutInt16(out, 1, c.value);
        EXPECT_EQ(out, (std::vector<std::uint8_t>{0xAA, c.bytes[0], c.bytes[1], 0xAA})) << c.value;
    }
}

TEST(CodecText, WrittenPaddedOrCutAndReadAtFullWidth) {
    std::vector<std::uint8_t> bytes(8, 'x');
    PutText(bytes, 1, 5, "Ab");
    EXPECT_EQ(GetText(bytes, 0, 8), "xAb   xx");
    // The field is five bytes wide, so only "Bosto" is kept, and the x on either side must
    // survive.
    PutText(bytes, 1, 5, "Boston Celtics");
    EXPECT_EQ(GetText(bytes, 0, 8), "xBostoxx");
    PutText(bytes, 1, 5, "");
    EXPECT_EQ(GetText(bytes, 1, 5), "     ");
}

TEST(CodecText, BytesComeBackAsStoredZerosAndHighCharactersIncluded) {
    const std::vector<std::uint8_t> bytes{'A', 0x00, 0x82, 0xFE, 0x00};
    std::string text = GetText(bytes, 0, 5);
    ASSERT_EQ(text.size(), 5u);
    // The length 5 is given because a string built from the bare literal would end at its first
    // zero byte.
    EXPECT_EQ(text, std::string("A\0\x82\xFE\0", 5));
    std::vector<std::uint8_t> out(5, ' ');
    PutText(out, 0, 5, text);
    EXPECT_EQ(out, bytes);
}

TEST(CodecScale, RoundsToNearestWithHalvesToEven) {
    struct Case { float value; int scale; std::int16_t stored; };
    // Exact halves go to the even neighbour: 101.25 * 10 = 1012.5 becomes 1012, while 12.75 * 10 =
    // 127.5 becomes 128. The limits apply after rounding, so 32767.4 and -32768.5 still fit.
    const Case cases[] = {
        {0.4567f, 1000, 457}, {101.25f, 10, 1012},  {1.125f, 100, 112},  {12.75f, 10, 128},
        {0.5f, 1, 0},         {1.5f, 1, 2},         {2.5f, 1, 2},        {-0.5f, 1, 0},
        {-1.5f, 1, -2},       {-2.5f, 1, -2},       {2.4999f, 1, 2},     {2.5001f, 1, 3},
        {-0.4567f, 1000, -457}, {0.0f, 1000, 0},    {32767.0f, 1, 32767}, {-32768.0f, 1, -32768},
        {32.767f, 1000, 32767}, {-3276.8f, 10, -32768}, {32767.4f, 1, 32767}, {-32768.5f, 1, -32768},
        // Negatives between integers round towards the nearer one, not towards zero.
        {-0.3f, 1, 0},        {-0.7f, 1, -1},       {-1.25f, 1, -1},     {-1.75f, 1, -2},
        {-3.5f, 1, -4},       {-32767.5f, 1, -32768}, {-0.0f, 1, 0},     {32766.5f, 1, 32766},
    };
    for (const Case& c : cases) {
        auto stored = ScaleToStored(c.value, c.scale);
        ASSERT_TRUE(stored.has_value()) << c.value << " x" << c.scale;
        EXPECT_EQ(*stored, c.stored) << c.value << " x" << c.scale;
    }
}

TEST(CodecScale, LoadedValueIsStoredOverScaleInSinglePrecision) {
    // Exact comparison is right here: one single-precision division of two whole numbers gives the
    // float nearest to the quotient, which is also what the literal stands for.
    EXPECT_EQ(StoredToValue(457, 1000), 0.457f);
    EXPECT_EQ(StoredToValue(1012, 10), 101.2f);
    EXPECT_EQ(StoredToValue(112, 100), 1.12f);
    EXPECT_EQ(StoredToValue(128, 10), 12.8f);
    EXPECT_EQ(StoredToValue(-1, 1), -1.0f);
    EXPECT_EQ(StoredToValue(-32768, 1000), -32.768f);
}

TEST(CodecScale, EveryStoredIntegerSurvivesALoadAndASave) {
    for (int scale : {1, 10, 100, 1000}) {
        // The counter is an int because a 16-bit one could never pass 32767, and the loop would
        // not end.
        for (int s = -32768; s <= 32767; ++s) {
            auto stored = static_cast<std::int16_t>(s);
            auto again = ScaleToStored(StoredToValue(stored, scale), scale);
            ASSERT_TRUE(again.has_value()) << s << " x" << scale;
            ASSERT_EQ(*again, stored) << s << " x" << scale;
        }
    }
}

TEST(CodecScale, FiguresThatDoNotFitAreRefusedNotWrapped) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case { float value; int scale; };
    // 32767.5 rounds to the even 32768 and is one too many, although -32768.5 fits at the other
    // end. The scaled figure is what counts: 33 * 1000 = 33000 is refused. A NaN compares false
    // with everything, so a range check has to be written so that it fails too.
    const Case cases[] = {
        {40000.0f, 1}, {32767.5f, 1}, {32768.0f, 1}, {-32769.0f, 1}, {-32768.6f, 1},
        {33.0f, 1000}, {3276.8f, 10}, {400.0f, 100}, {-32.769f, 1000},
        {std::nanf(""), 1}, {inf, 10}, {-inf, 1}, {std::numeric_limits<float>::max(), 1000},
    };
    for (const Case& c : cases) EXPECT_FALSE(ScaleToStored(c.value, c.scale).has_value()) << c.value << " x" << c.scale;
}

TEST(CodecScale, StoreOrOverflowEndsTheProgramNamingFileAndField) {
    EXPECT_EQ(StoreOrOverflow(0.4567f, 1000, "TEAM.DAT", "teamValues 7"), 457);
    try {
        StoreOrOverflow(40000.0f, 1, "TEAM.DAT", "teamValues 36");
        FAIL() << "no overflow";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, exitFileError);
        // The report is joined into one text, so the test asks only that the error, file, field
        // and figure appear, and not on which line.
        std::string all;
        for (const auto& line : end.report) all += line + "\n";
        EXPECT_NE(all.find("Error 6: Overflow"), std::string::npos) << all;
        EXPECT_NE(all.find("TEAM.DAT"), std::string::npos) << all;
        EXPECT_NE(all.find("teamValues 36"), std::string::npos) << all;
        EXPECT_NE(all.find("40000"), std::string::npos) << all;
    }
    EXPECT_THROW(StoreOrOverflow(std::nanf(""), 10, "PLAYERS.DAT", "playerValues 43"), ProgramEnd);
}

TEST(CodecRecordNumber, ListEntriesBelowOneNameNoRecord) {
    struct Case { float value; long recordNo; };
    // The value is compared with 1 before it is rounded, so 0.9 gives 0 and not 1. From 1 on,
    // halves go to the even number: 2.5 gives 2 and 3.5 gives 4. Figures that are too large all
    // give one number just past the largest listed one, so they cannot be mistaken for a listed
    // record.
    const Case cases[] = {
        {0.0f, 0}, {-1.0f, 0}, {-40000.0f, 0}, {0.9f, 0}, {std::nanf(""), 0},
        {1.0f, 1}, {1.4f, 1}, {2.5f, 2}, {3.5f, 4}, {150.0f, 150}, {32767.0f, 32767},
        {40000.0f, largestListedRecordNo + 1}, {std::numeric_limits<float>::infinity(), largestListedRecordNo + 1},
    };
    for (const Case& c : cases) EXPECT_EQ(ListedRecordNo(c.value), c.recordNo) << c.value;
}

}  // namespace
