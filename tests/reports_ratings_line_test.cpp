/*
 * Checks the one-line listing of a player's ratings, a fixed 79 columns that must sit under a
 * separate heading. A sample player with a different text in each field is laid out and compared
 * by column, then varied by steal rating, by texts too short or too long, and by zero bytes. The
 * last test sends players through the record format and demands that the short decoding of ratings
 * alone gives the same line as decoding the whole player.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "reports/ratings_line.h"

namespace {

// Text slots count from 1, so the first entry of the table is only filler. The steal rating is a
// number and not a text, which is why it is the parameter.
PlayerArrays RatedPlayer(float stealRating) {
    PlayerArrays player;
    const char* texts[] = {"", "Michael ", "Jordan     ", "G-F", "a1", "b2", "c3", "d4", "e5", "f6", "g7", "h8", "i9",
                           "FOUL", "DURA", "st"};
    for (int t = 1; t <= playerTextCount; ++t) player.text[static_cast<std::size_t>(t)] = texts[t];
    player.values[playerValue::stealRating] = stealRating;
    return player;
}

TEST(RatingsLine, EveryFieldEndsInTheColumnOfItsHeading) {
    const std::string line = RatingsLine(RatedPlayer(50));
    const std::string heading = "NAME          POS  PCT  PCT  PCT  OFF  DEF  TOT  PR  DR  BK STL  FOUL  DURA STA";
    EXPECT_EQ(line, "M.Jordan      G-F   a1   b2   c3   d4   e5   f6  g7  h8  i9  Vg  FOUL  DURA  st");
    ASSERT_EQ(line.size(), 79u);
    ASSERT_EQ(heading.size(), 79u);
    // Each rating lines up with the end of its heading word.
    auto endsAt = [&](const std::string& text, int column) { return line.substr(column - text.size(), text.size()) == text; };
    EXPECT_TRUE(endsAt("G-F", 17));
    // The six ratings are five columns apart and end in columns 22, 27, 32, 37, 42 and 47. The
    // heading must have a letter in each of these columns too.
    int column = 22;
    for (const char* rating : {"a1", "b2", "c3", "d4", "e5", "f6"}) {
        EXPECT_TRUE(endsAt(rating, column)) << rating;
        EXPECT_NE(heading[static_cast<std::size_t>(column - 1)], ' ') << column;
        column += 5;
    }
    EXPECT_TRUE(endsAt("g7", 51));
    EXPECT_TRUE(endsAt("h8", 55));
    EXPECT_TRUE(endsAt("i9", 59));
    EXPECT_TRUE(endsAt("Vg", 63));
    EXPECT_TRUE(endsAt("FOUL", 69));
    EXPECT_TRUE(endsAt("DURA", 75));
    EXPECT_TRUE(endsAt("st", 79));
}

struct StealCase {
    const char* name;
    float stealRating;
    const char* word;
};

class StealWord : public ::testing::TestWithParam<StealCase> {};

TEST_P(StealWord, ShowsInColumns62And63) {
    EXPECT_EQ(RatingsLine(RatedPlayer(GetParam().stealRating)).substr(61, 2), GetParam().word);
}

// 19 and 20 fix the edge between Pr and Fr, 59 and 60 the one between Vg and Ex. 44 is still Av,
// while the 50 of the sample player is already Vg.
INSTANTIATE_TEST_SUITE_P(RatingsLine, StealWord,
                         ::testing::Values(StealCase{"rating19", 19, "Pr"}, StealCase{"rating20", 20, "Fr"},
                                           StealCase{"rating44", 44, "Av"}, StealCase{"rating59", 59, "Vg"},
                                           StealCase{"rating60", 60, "Ex"}, StealCase{"negative", -7, "Pr"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RatingsLine, ARecordOfZeroBytesIsListedAtFullWidth) {
    PlayerArrays blank;
    for (int t = 1; t <= playerTextCount; ++t) blank.text[static_cast<std::size_t>(t)] = std::string(4, '\0');
    blank.text[playerText::lastName] = std::string(11, '\0');
    const std::string line = RatingsLine(blank);
    ASSERT_EQ(line.size(), 79u);
    // The explicit length is needed: without it the expected string would end at its leading zero
    // byte and be empty.
    EXPECT_EQ(line.substr(0, 2), std::string("\0.", 2));
    EXPECT_EQ(line.substr(61, 2), "Pr");
}

TEST(RatingsLine, ShortAndLongTextsAreHeldToTheirWidths) {
    PlayerArrays player = RatedPlayer(30);
    player.text[playerText::lastName] = "Ng";
    player.text[playerText::position] = "C";
    player.text[playerText::foulRating] = "TOOLONG";
    const std::string line = RatingsLine(player);
    EXPECT_EQ(line.size(), 79u);
    EXPECT_EQ(line.substr(0, 17), "M.Ng          C  ");
    // Columns 66 to 69 belong to this field. Its text is cut after four characters, so the fields
    // behind it keep their places.
    EXPECT_EQ(line.substr(65, 4), "TOOL");
}

// The listing of the pool lays out the ratings taken alone from the record: every line must be
// the one the whole player gives, zero bytes and texts cut to their width included.
TEST(RatingsLine, RatingsTakenFromTheRecordGiveTheSameLine) {
    PlayerArrays cut = RatedPlayer(30);
    cut.text[playerText::lastName] = "Ng";
    cut.text[playerText::foulRating] = "TOOLONG";
    std::vector<std::uint8_t> zeros(playerRecordSize, 0);
    std::vector<std::vector<std::uint8_t>> records{zeros};
    for (const PlayerArrays& player : {RatedPlayer(61), RatedPlayer(-7), cut}) {
        std::vector<std::uint8_t> bytes(playerRecordSize);
        EncodePlayer(player, bytes);
        records.push_back(bytes);
    }
    std::string fromRatings = "kept";   // appended after what the buffer holds
    for (const std::vector<std::uint8_t>& bytes : records) {
        PlayerRatings ratings;
        DecodePlayerRatings(bytes, ratings);
        // One buffer serves all records, so it is emptied and given its prefix again, or the
        // previous line would remain in front of the next.
        fromRatings.clear();
        fromRatings += "kept";
        AppendRatingsLine(fromRatings, ratings);
        // The expected line comes from the encoded bytes and not from the original player, so both
        // sides see the texts as the record holds them.
        EXPECT_EQ(fromRatings, "kept" + RatingsLine(DecodePlayer(bytes)));
    }
}

}  // namespace
