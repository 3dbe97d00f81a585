/*
 * Checks the fixed-length team record of TEAM.DAT from single bytes up to the list of team cities.
 * Expected records are laid out by hand with TeamBytes, so the decoder and encoder are compared
 * with bytes they did not produce. The fixture tests then save, load, search and delete through
 * the drive table and compare the resulting file or arrays. The city list tests prepare 40 records
 * whose city names carry their record number, so a wrong lookup shows in the text.
 */
#include "data/team_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/program_end.h"
#include "tests/data_test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Values count from 1 and follow the 27 bytes of text (12 + 3 + 12), two bytes each: value 1 is at
// byte 27, value 16 at 57, value 78 at 181.
constexpr std::size_t ValueAt(int index) { return 27 + 2 * static_cast<std::size_t>(index - 1); }

// The stored integers go in already scaled, so a percentage of 0.457 is passed as 457. Bytes not
// named stay zero, and names27 must bring its own padding.
Bytes TeamBytes(std::string_view names27, std::vector<std::pair<int, int>> values) {
    Bytes b(teamRecordSize, 0);
    SetRaw(b, 0, names27);
    for (auto [index, stored] : values) Set16(b, ValueAt(index), stored);
    return b;
}

// Value 78 set to 1 is what makes the free record search pass over a record.
Bytes UsedTeam() { return TeamBytes("Used        USDUsed        ", {{78, 1}}); }

TEST(TeamRecordBytes, ScalesFollowTheValueTable) {
    for (int i = 1; i <= teamValueCount; ++i) {
        int expected = 1;
        // Thousandths suit figures such as percentages, tenths the averages at 55 and 76; a value
        // in neither group is stored as a whole number.
        for (int s : {7, 16, 39, 42, 45, 60, 63, 66}) if (i == s) expected = 1000;
        if (i == 55 || i == 76) expected = 10;
        EXPECT_EQ(TeamValueScale(i), expected) << i;
    }
}

TEST(TeamRecordBytes, DecodesTextsAndScaledValuesAndEncodesTheSameBytes) {
    // The stored figures include both ends of the 16-bit range: -32768 in thousandths reads as
    // -32.768 and 32767 in tenths as 3276.7.
    const Bytes bytes = TeamBytes("Boston      BOSCeltics     ",
                                  {{1, 20}, {6, -1}, {7, 457}, {8, 600}, {9, 400}, {16, 1000}, {17, 11}, {35, 312},
                                   {39, 455}, {55, 1012}, {60, -32768}, {76, 32767}, {77, -5}, {78, 1}});
    TeamArrays team = DecodeTeam(bytes);
    EXPECT_EQ(team.teamText[1], "Boston      ");
    EXPECT_EQ(team.teamText[2], "BOS");
    EXPECT_EQ(team.teamText[3], "Celtics     ");
    EXPECT_EQ(team.teamValues[1], 20.0f);
    EXPECT_EQ(team.teamValues[6], -1.0f);
    EXPECT_EQ(team.teamValues[7], 0.457f);
    EXPECT_EQ(team.teamValues[16], 1.0f);
    EXPECT_EQ(team.teamValues[35], 312.0f);
    EXPECT_EQ(team.teamValues[55], 101.2f);
    EXPECT_EQ(team.teamValues[60], -32.768f);
    EXPECT_EQ(team.teamValues[76], 3276.7f);
    EXPECT_EQ(team.teamValues[78], 1.0f);
    // Filled with 0xAA beforehand, so a byte that EncodeTeam left unwritten would differ from the
    // expected record.
    Bytes out(teamRecordSize, 0xAA);
    EncodeTeam(team, out);
    EXPECT_EQ(out, bytes);
}

struct TeamFileTest : ::testing::Test {
    DataFolder data;
    TeamArrays team;
    Bytes File() const { return ReadBytes(data.Host("TEAM.DAT")); }
};

// Halves go to the even neighbour: 101.25 x 10 = 1012.5 is stored as 1012, 99.75 x 10 = 997.5 as
// 998, and 2.5 as 2. Off a half the nearest wins: 0.4567 x 1000 = 456.7 becomes 457.
TEST_F(TeamFileTest, PercentageAndAverageAreRoundedOnTheWayOut) {
    team.teamText = {"", "Utah", "UTA", "Jazz"};
    team.teamValues[16] = 0.4567f;
    team.teamValues[55] = 101.25f;
    team.teamValues[76] = 99.75f;
    team.teamValues[1] = 2.5f;
    SaveTeam(data.files, data.dataPath, team, 2);
    Bytes file = File();
    ASSERT_EQ(file.size(), 2 * teamRecordSize);
    // Saving record 2 into a file that did not exist yet leaves record 1 as zero bytes.
    EXPECT_EQ(RecordOf(file, teamRecordSize, 1), Bytes(teamRecordSize, 0));
    Bytes second = RecordOf(file, teamRecordSize, 2);
    // The short texts are padded with spaces to 12, 3 and 12 characters on saving.
    EXPECT_EQ(std::string(second.begin(), second.begin() + 27), "Utah        UTAJazz        ");
    EXPECT_EQ(Get16(second, ValueAt(16)), 457);
    EXPECT_EQ(Get16(second, ValueAt(55)), 1012);
    EXPECT_EQ(Get16(second, ValueAt(76)), 998);
    EXPECT_EQ(Get16(second, ValueAt(1)), 2);

    TeamArrays back;
    LoadTeam(data.files, data.dataPath, back, 2);
    EXPECT_EQ(back.teamValues[16], 0.457f);
    EXPECT_EQ(back.teamValues[55], 101.2f);
    EXPECT_EQ(back.teamText[1], "Utah        ");
}

TEST_F(TeamFileTest, RecordPastTheEndReadsAsZeroBytes) {
    WriteBytes(data.Host("TEAM.DAT"), UsedTeam());
    // Old contents show that a load past the end overwrites the arrays instead of leaving them
    // alone.
    team.teamText[1] = "Stale";
    team.teamValues[78] = 1.0f;
    LoadTeam(data.files, data.dataPath, team, 9);
    // The texts come back as zero characters at full width, not as spaces or empty strings, which
    // sets a never written record apart from a deleted one.
    EXPECT_EQ(team.teamText[1], std::string(12, '\0'));
    EXPECT_EQ(team.teamText[2], std::string(3, '\0'));
    EXPECT_EQ(team.teamValues[78], 0.0f);
    // Reading record 9 must not lengthen the file.
    EXPECT_EQ(File().size(), teamRecordSize);
}

TEST_F(TeamFileTest, FigureThatDoesNotFitEndsTheProgramAndWritesNothing) {
    WriteBytes(data.Host("TEAM.DAT"), UsedTeam());
    struct Case { int index; float value; };
    // The limit applies after scaling: 33.0 at value 16 becomes 33000 and 3300.0 at value 55 also
    // 33000, both above 32767. Values 36 and 37 have scale 1 and exceed the range directly.
    const Case cases[] = {{36, 40000.0f}, {16, 33.0f}, {55, 3300.0f}, {37, -32769.0f}, {78, std::nanf("")}};
    for (const Case& c : cases) {
        TeamArrays t;
        t.teamValues[static_cast<std::size_t>(c.index)] = c.value;
        try {
            SaveTeam(data.files, data.dataPath, t, 1);
            // Reached only if SaveTeam returns, that is, if the figure was accepted.
            ADD_FAILURE() << "stored value " << c.index;
        } catch (const ProgramEnd& end) {
            std::string all;
            for (const auto& line : end.report) all += line + "\n";
            EXPECT_NE(all.find("Overflow"), std::string::npos) << all;
            EXPECT_NE(all.find("TEAM.DAT"), std::string::npos) << all;
            EXPECT_NE(all.find("teamValues " + std::to_string(c.index)), std::string::npos) << all;
        }
        // The record on disk must survive each refused save, so the range check has to come before
        // any write.
        EXPECT_EQ(File(), UsedTeam());
    }
}

TEST_F(TeamFileTest, FreeRecordSearch) {
    // The file is built as used records, then freed ones, then used ones again: {3, 1, 5} gives
    // nine records with the gap at 4.
    struct Case { int used; int firstFree; int recordsAfterGap; int expectedRecord; bool found; };
    const Case cases[] = {
        {0, 0, 0, 1, true},      // empty file
        {10, 0, 0, 11, true},    // past the end counts as free
        {3, 1, 5, 4, true},      // a freed record in the middle comes first
        {150, 0, 0, 151, false}, // the pool is full
    };
    for (const Case& c : cases) {
        std::vector<Bytes> records(static_cast<std::size_t>(c.used), UsedTeam());
        // A freed record still holds 600 and 400 at values 8 and 9; it counts as free because
        // value 78 is zero.
        for (int i = 0; i < c.firstFree; ++i) records.push_back(TeamBytes("Deleted", {{8, 600}, {9, 400}}));
        for (int i = 0; i < c.recordsAfterGap; ++i) records.push_back(UsedTeam());
        WriteBytes(data.Host("TEAM.DAT"), Concat(records));
        FreeTeamResult result = FindFreeTeamRecord(data.files, data.dataPath);
        EXPECT_EQ(result.freeTeamFound, c.found) << c.used;
        EXPECT_EQ(result.freeTeamRecord, c.expectedRecord) << c.used;
    }
}

TEST_F(TeamFileTest, DeletedTeamReadsBackEmptyWith600And400) {
    team = DecodeTeam(TeamBytes("Boston      BOSCeltics     ", {{1, 5}, {8, 1}, {9, 2}, {17, 4}, {40, 9}, {78, 1}}));
    // Clearing works on the arrays only; the record in the file changes with the SaveTeam that
    // follows.
    ClearTeamForDelete(team);
    SaveTeam(data.files, data.dataPath, team, 1);
    // The names become spaces and values 8 and 9 return to 600 and 400, whatever they held before.
    EXPECT_EQ(File(), TeamBytes(std::string(27, ' '), {{8, 600}, {9, 400}}));
    TeamArrays back;
    LoadTeam(data.files, data.dataPath, back, 1);
    EXPECT_EQ(back.teamText[1], std::string(12, ' '));
    EXPECT_EQ(back.teamText[3], std::string(12, ' '));
    for (int i = 1; i <= teamValueCount; ++i)
        EXPECT_EQ(back.teamValues[static_cast<std::size_t>(i)], i == 8 ? 600.0f : i == 9 ? 400.0f : 0.0f) << i;
}

TEST(TeamSeason, ZeroingClearsLeaguePlayOnly) {
    TeamArrays team;
    team.teamText = {"", "Boston      ", "BOS", "Celtics     "};
    // Each value gets a different figure that is not zero, so both a missed clearing and a wrongly
    // changed value are noticed.
    for (int i = 1; i <= teamValueCount; ++i) team.teamValues[static_cast<std::size_t>(i)] = static_cast<float>(i) + 0.5f;
    TeamArrays before = team;
    ZeroTeamSeason(team);
    EXPECT_EQ(team.teamText, before.teamText);
    for (int i = 1; i <= teamValueCount; ++i) {
        // Values 1 to 9, 17 to 35 and 78 must survive: a new season keeps the roster and the
        // in-use mark.
        bool cleared = (i >= 10 && i <= 16) || (i >= 36 && i <= 77);
        EXPECT_EQ(team.teamValues[static_cast<std::size_t>(i)], cleared ? 0.0f : before.teamValues[static_cast<std::size_t>(i)])
            << i;
    }
}

struct TeamCityListTest : TeamFileTest {
    LeagueTables tables;
    void SetUp() override {
        std::vector<Bytes> records;
        for (int r = 1; r <= 40; ++r) {
            std::string city = "City" + std::to_string(r);
            // The text must fill exactly 12 characters, or the abbreviation and nickname after it
            // would move out of place.
            city.resize(12, ' ');
            records.push_back(TeamBytes(city + "CTYNick        ", {{78, 1}}));
        }
        WriteBytes(data.Host("TEAM.DAT"), Concat(records));
        tables.leagueTable[2] = EmptyLeagueSlot();
    }
};

TEST_F(TeamCityListTest, EntriesFollowTheLeagueTeamOrder) {
    LeagueRecord& league = tables.leagueTable[2];
    league.teamCount = 3;
    league.teamRecord[1] = 7;
    league.teamRecord[2] = 2;
    league.teamRecord[3] = 39;
    league.teamRecord[4] = 5;   // beyond teamCount
    // Left over from an earlier league; entries after the last team have to be emptied.
    tables.teamCityList[4] = "Stale";
    LoadTeamCityList(data.files, data.dataPath, tables, 2);
    EXPECT_EQ(tables.teamCityList[1], "City7       ");
    EXPECT_EQ(tables.teamCityList[2], "City2       ");
    EXPECT_EQ(tables.teamCityList[3], "City39      ");
    for (int k = 4; k <= 30; ++k) EXPECT_EQ(tables.teamCityList[static_cast<std::size_t>(k)], "") << k;
}

TEST_F(TeamCityListTest, CorruptTeamCountAndEntriesStayInsideTheList) {
    LeagueRecord& league = tables.leagueTable[2];
    // More teams than the 30 entries the list is checked for, so the count itself must not steer
    // the loop past the end.
    league.teamCount = 40;
    for (int k = 1; k <= 30; ++k) league.teamRecord[static_cast<std::size_t>(k)] = k;
    league.teamRecord[2] = -7;
    league.teamRecord[3] = 0;
    // A positive number past the end of the file reads as a zero-filled record, hence 12 zero
    // characters, while zero and negative numbers give an empty entry.
    league.teamRecord[4] = 32767;
    LoadTeamCityList(data.files, data.dataPath, tables, 2);
    EXPECT_EQ(tables.teamCityList[1], "City1       ");
    EXPECT_EQ(tables.teamCityList[2], "");
    EXPECT_EQ(tables.teamCityList[3], "");
    EXPECT_EQ(tables.teamCityList[4], std::string(12, '\0'));
    EXPECT_EQ(tables.teamCityList[30], "City30      ");

    // A negative count means no teams, and City1 from the call before must be gone.
    league.teamCount = -1;
    LoadTeamCityList(data.files, data.dataPath, tables, 2);
    EXPECT_EQ(tables.teamCityList[1], "");
    LoadTeamCityList(data.files, data.dataPath, tables, 9);
    EXPECT_EQ(tables.teamCityList[1], "");
}

}  // namespace
