/*
 * Checks the player record layout, the scaling of its figures, and the loading and saving of
 * single players, whole rosters and the free agent list. Records are built byte by byte from raw
 * stored figures, then compared with what decoding and encoding give. In the file tests a team's
 * roster slots hold record numbers as floats, and slot s decides which record row s of
 * RosterTables is read from and written to. Much of the checking is about what must stay
 * untouched: rows without a slot, records not named, and the file after a failed save.
 */
#include "data/player_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/program_end.h"
#include "tests/data_test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Values are numbered from 1 and take two bytes each after the 50 text bytes: value 1 is at 50,
// value 12 at 72 and value 71 at 190.
constexpr std::size_t ValueAt(int index) { return 50 + 2 * static_cast<std::size_t>(index - 1); }

// The 50 text bytes in layout order: first 8, last 11, position 3, nine ratings of 2,
// foul 4, dura 4, sta 2.
Bytes PlayerBytes(std::string_view texts50, std::vector<std::pair<int, int>> values) {
    Bytes b(playerRecordSize, 0);
    SetRaw(b, 0, texts50);
    for (auto [index, stored] : values) Set16(b, ValueAt(index), stored);
    return b;
}

std::string Texts(std::string first, std::string last) {
    // The resize calls pad a short name with spaces and cut a long one, so the result keeps to 50
    // bytes (8 + 11 + 3 + 18 + 4 + 4 + 2) and the values are not shifted.
    first.resize(8, ' ');
    last.resize(11, ' ');
    return first + last + "G-F" + "453728191164302933" + "0812" + "  40" + " 8";
}

// The name and most figures depend on n, so a record read from or written to the wrong place
// cannot pass for another. The figures are as stored, before scaling: value 43 of player 1 is 101,
// which decodes to 10.1.
Bytes Player(int n, int onRoster) {
    return PlayerBytes(Texts("P" + std::to_string(n), "Last" + std::to_string(n)),
                       {{1, onRoster}, {2, n % 3}, {3, -n}, {12, 40 + n}, {17, n}, {43, 100 + n}, {45, 10 + n},
                        {71, 200 + n}, {72, n}});
}

// The scale is what a value is multiplied by when stored: with 1000, 0.512 is kept as 512. Values
// not listed here are whole numbers.
TEST(PlayerRecordBytes, ScalesFollowTheValueTable) {
    for (int i = 1; i <= playerValueCount; ++i) {
        int expected = 1;
        for (int s : {21, 24, 27, 49, 52, 55}) if (i == s) expected = 1000;
        for (int s : {31, 32, 33, 35, 43, 59, 60, 61, 63, 71}) if (i == s) expected = 10;
        for (int s : {38, 41, 66, 69}) if (i == s) expected = 100;
        EXPECT_EQ(PlayerValueScale(i), expected) << i;
    }
}

TEST(PlayerRecordBytes, DecodesTextsAndValuesAndEncodesTheSameBytes) {
    std::vector<std::pair<int, int>> values{{1, 1}, {2, 3}, {12, 52}, {21, 512}, {38, 112}, {43, 128}, {66, 5}};
    // The values this system does not interpret must come back as they were, negatives included.
    for (int i = 3; i <= 11; ++i) values.emplace_back(i, -1000 * i);
    // Value 16 takes the lowest 16-bit figure, -32768; values 13 to 15 stay close to the highest.
    for (int i = 13; i <= 16; ++i) values.emplace_back(i, i == 16 ? -32768 : 32767 - i);
    const Bytes bytes = PlayerBytes(Texts("Larry", "Bird"), values);
    PlayerArrays player = DecodePlayer(bytes);
    EXPECT_EQ(player.text[playerText::firstName], "Larry   ");
    EXPECT_EQ(player.text[playerText::lastName], "Bird       ");
    EXPECT_EQ(player.text[playerText::position], "G-F");
    EXPECT_EQ(player.text[playerText::fgRating], "45");
    EXPECT_EQ(player.text[playerText::bkRating], "33");
    EXPECT_EQ(player.text[playerText::foulRating], "0812");
    EXPECT_EQ(player.text[playerText::duraRating], "  40");
    EXPECT_EQ(player.text[playerText::staRating], " 8");
    EXPECT_EQ(player.values[playerValue::stealRating], 52.0f);
    // The comparison is exact, so decoding must give the float nearest to 0.512, not merely
    // something close.
    EXPECT_EQ(player.values[21], 0.512f);
    EXPECT_EQ(player.values[38], 1.12f);
    EXPECT_EQ(player.values[43], 12.8f);
    EXPECT_EQ(player.values[66], 0.05f);
    EXPECT_EQ(player.values[3], -3000.0f);
    EXPECT_EQ(player.values[16], -32768.0f);
    // Nonzero filler exposes any byte the encoder leaves unwritten.
    Bytes out(playerRecordSize, 0xAA);
    EncodePlayer(player, out);
    EXPECT_EQ(out, bytes);
}

// The ratings taken alone must be what the whole decode gives, for whole records and for
// records cut short anywhere (the steal rating's two bytes included), which read as zero-padded.
TEST(PlayerRecordBytes, RatingsAloneAgreeWithTheWholeDecodeAtEveryLength) {
    const Bytes bytes = PlayerBytes(Texts("Larry", "Bird"), {{11, 7}, {12, -300}, {13, 9}});
    // The cuts fall after the steal rating (74 bytes), between its two bytes (73), before it (72),
    // after the texts (50), one byte into the last name (9) and at nothing. At 73 bytes the -300
    // loses its high byte and reads as 212.
    for (std::size_t length : {playerRecordSize, ValueAt(13), ValueAt(12) + 1, ValueAt(12), std::size_t{50},
                               std::size_t{9}, std::size_t{0}}) {
        const std::span<const std::uint8_t> cut(bytes.data(), length);
        const PlayerArrays whole = DecodePlayer(cut);
        PlayerRatings ratings;
        // Old content is put in first, so a text or rating that a short record fails to overwrite
        // would show.
        ratings.texts.fill('x');
        ratings.stealRating = 99.0f;
        DecodePlayerRatings(cut, ratings);
        for (int t = 1; t <= playerTextCount; ++t)
            EXPECT_EQ(RatingsText(ratings, t), whole.text[static_cast<std::size_t>(t)]) << length << " text " << t;
        EXPECT_EQ(ratings.stealRating, whole.values[playerValue::stealRating]) << length;
    }
}

struct PlayerFileTest : ::testing::Test {
    DataFolder data;
    Bytes File() const { return ReadBytes(data.Host("PLAYERS.DAT")); }
    // Records below firstOnRoster are stored with onRoster 0, which makes them free agents; a
    // number above count makes the whole pool free.
    void WritePool(int count, int firstOnRoster = 1) {
        std::vector<Bytes> records;
        for (int n = 1; n <= count; ++n) records.push_back(Player(n, n >= firstOnRoster ? 1 : 0));
        WriteBytes(data.Host("PLAYERS.DAT"), Concat(records));
    }
};

TEST_F(PlayerFileTest, AveragesAreRoundedOnTheWayOutAndOtherValuesSurvive) {
    WritePool(3);
    PlayerArrays buffer;
    LoadPlayer(data.files, data.dataPath, buffer, 2);
    EXPECT_EQ(buffer.values[3], -2.0f);
    // Both averages are exact halves once scaled, and halves go to the even number: 1.125 becomes
    // 112.5 and is stored as 112, while 12.75 becomes 127.5 and is stored as 128.
    buffer.values[16 + statPos::stealAvg] = 1.125f;
    buffer.values[44 + statPos::pointsAvg] = 12.75f;
    SavePlayer(data.files, data.dataPath, buffer, 2);

    Bytes expected = Player(2, 1);
    Set16(expected, ValueAt(38), 112);
    Set16(expected, ValueAt(71), 128);
    Bytes file = File();
    // Value 3 is still -2 and the rest of the record is unchanged, so the save alters the two
    // averages and nothing else.
    EXPECT_EQ(RecordOf(file, playerRecordSize, 2), expected);
    EXPECT_EQ(RecordOf(file, playerRecordSize, 1), Player(1, 1));
    EXPECT_EQ(RecordOf(file, playerRecordSize, 3), Player(3, 1));

    PlayerArrays back;
    LoadPlayer(data.files, data.dataPath, back, 2);
    EXPECT_EQ(back.values[38], 1.12f);
    EXPECT_EQ(back.values[71], 12.8f);
}

TEST_F(PlayerFileTest, OverflowEndsTheProgramBeforeTheRecordIsWritten) {
    WritePool(1);
    PlayerArrays buffer = DecodePlayer(Player(1, 1));
    // This is value 69, with scale 100, and 40000 does not fit in 16 bits. The report must name
    // the file and that value's number.
    buffer.values[44 + statPos::blockAvg] = 400.0f;   // 40000 hundredths
    try {
        SavePlayer(data.files, data.dataPath, buffer, 1);
        FAIL() << "stored 40000";
    } catch (const ProgramEnd& end) {
        std::string all;
        for (const auto& line : end.report) all += line + "\n";
        EXPECT_NE(all.find("Overflow"), std::string::npos) << all;
        EXPECT_NE(all.find("PLAYERS.DAT"), std::string::npos) << all;
        EXPECT_NE(all.find("playerValues 69"), std::string::npos) << all;
    }
    // The whole record has to be encoded before writing starts, or part of it would have reached
    // the file.
    EXPECT_EQ(File(), Player(1, 1));
}

struct PlayerRosterTest : PlayerFileTest {
    TeamArrays team;
    RosterTables roster;
    // Its figures and names match no record in the pool, so a row that still equals it was not
    // loaded.
    PlayerArrays marker = DecodePlayer(PlayerBytes(Texts("Marker", "Untouched"), {{1, 7}, {72, 9}}));
    void SetUp() override {
        WritePool(25);
        // Roster slot s is team value 16 + s, so slots 1 to 9 name records 11 to 19 and slot
        // numbers never equal record numbers.
        for (int s = 1; s <= 9; ++s) team.teamValues[static_cast<std::size_t>(16 + s)] = static_cast<float>(10 + s);
        roster.rows.fill(marker);
    }
};

TEST_F(PlayerRosterTest, NineSlotsReadNineRecordsAndLeaveTheOtherRows) {
    LoadRoster(data.files, data.dataPath, roster, team);
    for (int s = 1; s <= 9; ++s) {
        Bytes row(playerRecordSize, 0);
        EncodePlayer(roster.rows[static_cast<std::size_t>(s)], row);
        EXPECT_EQ(row, Player(10 + s, 1)) << s;
    }
    // Slots 10 to 19 name no record, so these rows keep what they held; a caller cannot take a
    // row's content as proof that its slot is filled.
    for (int s = 10; s <= 19; ++s) {
        EXPECT_EQ(roster.rows[static_cast<std::size_t>(s)].text, marker.text) << s;
        EXPECT_EQ(roster.rows[static_cast<std::size_t>(s)].values, marker.values) << s;
    }
}

TEST_F(PlayerRosterTest, SaveWritesOnlyTheNineNamedRecords) {
    const Bytes before = File();
    LoadRoster(data.files, data.dataPath, roster, team);
    // All rows are changed, those without a slot too, so a save that went by rows and not by slots
    // would write more than nine records.
    for (auto& row : roster.rows) row.text[playerText::position] = "C  ";
    SaveRoster(data.files, data.dataPath, roster, team);
    Bytes after = File();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t r = 1; r <= 25; ++r) {
        Bytes expected = RecordOf(before, playerRecordSize, r);
        // The position follows the two names, 8 + 11 bytes in.
        if (r >= 11 && r <= 19) SetRaw(expected, 19, "C  ");
        EXPECT_EQ(RecordOf(after, playerRecordSize, r), expected) << r;
    }
}

TEST_F(PlayerRosterTest, ZeroedSeasonKeepsActualStatsNamesAndRatings) {
    LoadRoster(data.files, data.dataPath, roster, team);
    ZeroRosterSeason(roster);
    // The rows that no slot filled are zeroed as well: the marker's value 72 was 9.
    for (int s = 10; s <= 19; ++s) EXPECT_EQ(roster.rows[static_cast<std::size_t>(s)].values[72], 0.0f);
    SaveRoster(data.files, data.dataPath, roster, team);
    Bytes after = File();
    for (std::size_t r = 11; r <= 19; ++r) {
        Bytes expected = Player(static_cast<int>(r), 1);
        Set16(expected, ValueAt(2), 0);
        // Value 2 and values 45 to 72 go to zero. The block before them, such as value 43, and the
        // texts must come back as stored.
        for (int i = 45; i <= 72; ++i) Set16(expected, ValueAt(i), 0);
        EXPECT_EQ(RecordOf(after, playerRecordSize, r), expected) << r;
    }
}

TEST_F(PlayerRosterTest, CorruptSlotsDoNotReachOutsideThePool) {
    team.teamValues[17] = -3.0f;       // names no record: row 1 stays
    team.teamValues[18] = 40000.0f;    // past any pool: reads as zero bytes
    // Not a number must count as an empty slot, which is why row 3 keeps the marker.
    team.teamValues[19] = std::nanf("");
    team.teamValues[20] = 30.0f;       // past the end of this file
    LoadRoster(data.files, data.dataPath, roster, team);
    EXPECT_EQ(roster.rows[1].text, marker.text);
    EXPECT_EQ(roster.rows[2].text[playerText::lastName], std::string(11, '\0'));
    EXPECT_EQ(roster.rows[2].values[1], 0.0f);
    EXPECT_EQ(roster.rows[3].text, marker.text);
    EXPECT_EQ(roster.rows[4].text[playerText::firstName], std::string(8, '\0'));
    // Slot 5 still names record 15, so the bad slots before it do not end the load.
    EXPECT_EQ(roster.rows[5].text[playerText::lastName], "Last15     ");
    // Reading record 30 of a 25-record file must not lengthen it.
    EXPECT_EQ(File().size(), 25 * playerRecordSize);

    const Bytes before = File();
    // Slot 2 still holds 40000, which cannot be saved to, so the program ends with the file as it
    // was.
    EXPECT_THROW(SaveRoster(data.files, data.dataPath, roster, team), ProgramEnd);
    EXPECT_EQ(File(), before);

    // With the two numbers past the file emptied, the -3 and the not-a-number slot remain; saving
    // passes over both, and the file keeps its 25 records.
    team.teamValues[18] = 0.0f;
    team.teamValues[20] = 0.0f;
    SaveRoster(data.files, data.dataPath, roster, team);
    EXPECT_EQ(File().size(), before.size());
}

// Counting stops at the first empty slot: 12, 0, 3 counts as 1 although slot 3 is filled. A full
// roster must stop at 19.
TEST(PlayerRosterCount, CountsLeadingSlotsThatNameARecord) {
    struct Case { std::vector<int> slots; int count; };
    const Case cases[] = {
        {{}, 0},
        {{12, 40, 3}, 3},
        {{12, 0, 3}, 1},
        {{0, 5}, 0},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, 19},
    };
    for (const Case& c : cases) {
        TeamArrays team;
        team.teamValues[36] = 5.0f;   // the value after slot 19 is not a slot
        for (std::size_t i = 0; i < c.slots.size(); ++i)
            team.teamValues[17 + i] = static_cast<float>(c.slots[i]);
        EXPECT_EQ(RosterCount(team), c.count) << c.slots.size();
    }
}

TEST_F(PlayerFileTest, FreeAgentsAreListedInRecordOrderWithProgress) {
    std::vector<Bytes> records;
    // Players 2 and 5 are on a roster. The seventh record, all zeros, has onRoster 0 and is
    // therefore listed like the others, with its zero-byte name kept.
    for (int n = 1; n <= 6; ++n) records.push_back(Player(n, n == 2 || n == 5 ? 1 : 0));
    records.push_back(PlayerBytes(std::string(50, '\0'), {}));   // no name, onRoster 0
    WriteBytes(data.Host("PLAYERS.DAT"), Concat(records));
    FreeAgentList list;
    // Old content in an entry the load will use must be replaced.
    list.entries[5].lastName = "Stale";
    std::vector<std::string> shown;
    LoadFreeAgentList(data.files, data.dataPath, 7, list, [&](const std::string& name) { shown.push_back(name); });
    ASSERT_EQ(list.freeAgentCount, 5);
    EXPECT_TRUE(list.loaded);
    const int expectedRecords[] = {1, 3, 4, 6, 7};
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(list.entries[static_cast<std::size_t>(n)].recordNo, expectedRecords[n - 1]);
    EXPECT_EQ(list.entries[1].firstName, "P1      ");
    EXPECT_EQ(list.entries[1].lastName, "Last1      ");
    EXPECT_EQ(list.entries[5].lastName, std::string(11, '\0'));
    EXPECT_EQ(shown, (std::vector<std::string>{"Last1      ", "Last3      ", "Last4      ", "Last6      ",
                                               std::string(11, '\0')}));
}

TEST_F(PlayerFileTest, FreeAgentScanStopsAtThePoolSize) {
    WritePool(5, 99);
    FreeAgentList list;
    // A pool size of 0 gives an empty list that still counts as loaded. The empty callback shows
    // that progress reporting is optional.
    LoadFreeAgentList(data.files, data.dataPath, 0, list, {});
    EXPECT_EQ(list.freeAgentCount, 0);
    EXPECT_TRUE(list.loaded);
    LoadFreeAgentList(data.files, data.dataPath, 3, list, {});
    // The file has five free agents, but the pool size passed in ends the scan at three.
    EXPECT_EQ(list.freeAgentCount, 3);
    EXPECT_EQ(list.entries[3].recordNo, 3);
    EXPECT_EQ(list.entries[4].recordNo, 0);
}

TEST_F(PlayerFileTest, FreeAgentListHoldsAtMost400) {
    WritePool(410, 999);
    FreeAgentList list;
    int calls = 0;
    LoadFreeAgentList(data.files, data.dataPath, 410, list, [&](const std::string&) { ++calls; });
    EXPECT_EQ(list.freeAgentCount, 400);
    // Progress is reported for listed players alone: the last ten free agents do not fit and cause
    // no call.
    EXPECT_EQ(calls, 400);
    EXPECT_EQ(list.entries[400].recordNo, 400);
    EXPECT_EQ(list.entries[400].lastName, "Last400    ");
}

TEST(PlayerStealRating, WordsByRange) {
    struct Case { float rating; const char* word; };
    // Each word begins at its lower bound: 60, 45, 30 and 20. Ratings below 20, negatives
    // included, give Pr.
    const Case cases[] = {{99, "Ex"}, {60, "Ex"}, {59, "Vg"}, {45, "Vg"}, {44, "Av"}, {30, "Av"},
                          {29, "Fr"}, {20, "Fr"}, {19, "Pr"}, {0, "Pr"}, {-1, "Pr"}};
    for (const Case& c : cases) {
        EXPECT_EQ(StealRatingWord(c.rating), c.word) << c.rating;
        EXPECT_EQ(StealRatingText(c.rating), c.word) << c.rating;
    }
}

}  // namespace
