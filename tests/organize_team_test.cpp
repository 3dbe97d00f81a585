/*
 * Exercises the team operations New, Move, Delete and Rename and the team lookup, and checks that
 * the league, division and team files stay in step with each other and with the tables in memory.
 * Keys are queued first, then either the Team menu or a single operation runs and uses them up.
 * Successful operations are checked record by record, by what changed and by what had to stay.
 * Refused ones and those on damaged files run through case tables that compare the bytes of all
 * three files before and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "data/codec.h"
#include "organize/team_maintenance.h"
#include "organize/organize_menus.h"
#include "tests/league_builder.h"

namespace {

const std::string dataPath = "C:\\DATA\\";

// Numbers the cities from firstNumber on: Teams("B", 2, 4) gives B4 and B5. The callers continue
// the count over the divisions, so the number in a city name is also its team record. No player
// count is given, which leaves the teams empty.
std::vector<TeamSpec> Teams(const std::string& prefix, int count, int firstNumber = 1) {
    std::vector<TeamSpec> teams;
    for (int i = 0; i < count; ++i) teams.push_back({prefix + std::to_string(firstNumber + i)});
    return teams;
}

// text may not be longer than width, because the unsigned subtraction would wrap.
std::string Padded(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }

int Value(const TeamArrays& team, int index) {
    return static_cast<int>(team.teamValues[static_cast<std::size_t>(index)]);
}

// The three data files as bytes, to prove that a refused operation wrote nothing.
struct DataFiles {
    std::vector<std::uint8_t> league, division, team;
    // Compares the three byte vectors member by member, so a single differing byte or a changed
    // file length counts as a difference.
    bool operator==(const DataFiles&) const = default;
};

DataFiles Snapshot(const ShellFixture& f) {
    return {ReadBytes(f.DataDir() / "LEAGUE.DAT"), ReadBytes(f.DataDir() / "DIVISON.DAT"),
            ReadBytes(f.DataDir() / "TEAM.DAT")};
}

// Every row 25 the program showed while it waited for a key.
struct Row25Log {
    std::vector<std::string> rows;
    // The hook keeps a pointer to this object, so the log has to live through the run and must not
    // be copied or moved. It also replaces a hook set earlier.
    explicit Row25Log(ShellFixture& f) {
        f.keys.onWait = [this](const ScreenBuffer& s) { rows.push_back(RowText(s, 25)); };
    }
    bool ShowedMessage(const std::string& message) const {
        std::string shown = message + "...  Press [RETURN] to Continue";
        // rfind with start 0 tests position 0 alone, which makes it a prefix test; blanks after
        // the message do not matter.
        return std::any_of(rows.begin(), rows.end(), [&](const std::string& r) { return r.rfind(shown, 0) == 0; });
    }
    // Counts key waits, not messages: a prompt that stays up for three keys is counted three
    // times.
    int CountStartingWith(const std::string& text) const {
        return static_cast<int>(
            std::count_if(rows.begin(), rows.end(), [&](const std::string& r) { return r.rfind(text, 0) == 0; }));
    }
};

void TypeNames(ShellFixture& f, const std::string& city, const std::string& abbreviation, const std::string& nickname) {
    f.TypeLine(city);
    f.TypeLine(abbreviation);
    f.TypeLine(nickname);
}

// The highlight starts on the first team, so position 13 takes 12 Downs and a Return.
void PickTeamAt(ShellFixture& f, int position) {
    for (int i = 1; i < position; ++i) f.Type(keyDown);
    f.Type(keyReturn);
}

// Rewrites a 16-bit field of a record in one of the data files and reloads the league tables
// as start-up does, as if the file had come that way.
void PatchInt16(ShellFixture& f, const std::string& file, std::size_t recordSize, int record, std::size_t offset,
                int value) {
    std::vector<std::uint8_t> bytes = ReadBytes(f.DataDir() / file);
    // Records count from 1 and offsets from 0: record 2 with offset 13 is the field at recordSize
    // + 13.
    std::size_t at = recordSize * static_cast<std::size_t>(record - 1) + offset;
    // A failed ASSERT leaves this helper only; the test that called it goes on.
    ASSERT_LE(at + 2, bytes.size());
    PutInt16(bytes, at, static_cast<std::int16_t>(value));
    WriteBytes(f.DataDir() / file, bytes);
    // The operations work on the loaded tables, which would still hold the values from before the
    // patch.
    LoadLeagues(f.files, dataPath, f.app.leagues);
    LoadDivisions(f.files, dataPath, f.app.leagues, 1);
    LoadTeamCityList(f.files, dataPath, f.app.leagues, 1);
}

// Keys left over mean that an operation asked less than the test expected, which the results on
// disk alone might not show.
void ExpectScriptUsedUp(const ShellFixture& f) {
    EXPECT_TRUE(f.keys.script.empty());
    EXPECT_TRUE(f.keys.pending.empty());
}

// ---------------------------------------------------------------------------------------------
// New

TEST(OrganizeTeam, NewFromTeamMenuTakesFirstFreeRecordAndWritesAllThreeFiles) {
    ShellFixture f;
    // A1, A2 and B3 take records 1 to 3, so 4 is the first free one.
    BuildOrganization(f, {{"ALPHA", {{"EAST", Teams("A", 2)}, {"WEST", Teams("B", 1, 3)}}}});
    // Record 4 is free but not blank: its figures are the new team's starting values.
    TeamArrays leftover;
    leftover.teamValues[3] = 50;   // actual wins
    SaveTeam(f.files, dataPath, leftover, 4);

    f.Choose(2);   // New
    f.Choose(2);   // WEST
    TypeNames(f, "Boston", "BOS", "Celtics");
    f.Choose(7);   // Done
    RunTeamMenu(f.app);
    ExpectScriptUsedUp(f);

    TeamArrays team = ReadTeam(f, 4);
    EXPECT_EQ(team.teamText[1], Padded("Boston", 12));
    EXPECT_EQ(team.teamText[2], "BOS");
    EXPECT_EQ(team.teamText[3], Padded("Celtics", 12));
    EXPECT_EQ(Value(team, teamValue::inUse), 1);
    EXPECT_EQ(Value(team, teamValue::value8), 600);
    EXPECT_EQ(Value(team, teamValue::value9), 400);
    // The figure put into the free record is still there: New sets the names and its own marks
    // without blanking the rest.
    EXPECT_EQ(Value(team, 3), 50);
    EXPECT_EQ(Value(ReadTeam(f, 5), teamValue::inUse), 0);   // nothing beyond it was touched

    LeagueTables onDisk = ReadLeagues(f);
    EXPECT_EQ(onDisk.leagueTable[1].teamCount, 4);
    EXPECT_EQ(onDisk.leagueTable[1].teamRecord[4], 4);
    EXPECT_EQ(onDisk.leagueTable[1].teamRecord[5], 0);
    DivisionRecord east = ReadDivision(f, 1);
    DivisionRecord west = ReadDivision(f, 2);
    EXPECT_EQ(east.teamCount, 2);
    EXPECT_EQ(west.teamCount, 2);
    EXPECT_EQ(west.teamRecord[1], 3);
    EXPECT_EQ(west.teamRecord[2], 4);
    // The new entry is held as typed, while cities loaded from the file carry blanks up to 12
    // characters.
    EXPECT_EQ(f.app.leagues.teamCityList[4], "Boston");
    // The Team menu redraws the panel: the new city is fourth in the team list.
    EXPECT_EQ(f.At(11, 35, 7), "Boston ");
    // Team k of the list is on row 7 + k, so B3 stays on row 10 and Boston follows on row 11.
    EXPECT_EQ(f.At(10, 35, 3), "B3 ");
}

TEST(OrganizeTeam, EntryLineShowsLabelsAndBracketsFieldByField) {
    ShellFixture f;
    std::vector<std::string> rows;
    f.keys.onWait = [&](const ScreenBuffer& s) { rows.push_back(RowText(s, 25)); };
    TypeNames(f, "ABCDEFGHIJKLMN", "NYKX", "Knicks 2");   // city and abbreviation run over their lengths
    EnterTeamNames(f.app);

    EXPECT_EQ(f.app.team.teamText[1], "ABCDEFGHIJKL");
    EXPECT_EQ(f.app.team.teamText[2], "NYK");
    EXPECT_EQ(f.app.team.teamText[3], "Knicks 2");
    // While the city is typed only its brackets are up.
    const std::string& first = rows.front();
    EXPECT_EQ(first.substr(0, 12), "City Name: [");
    // substr counts from 0 and the screen from 1: index 24 is column 25, directly behind the 12
    // cells of the city field in columns 13 to 24.
    EXPECT_EQ(first.substr(24, 1), "]");
    EXPECT_EQ(first.substr(26, 19), "City Abbrevation:  ");
    EXPECT_EQ(first.substr(48, 1), " ");
    EXPECT_EQ(first.substr(50, 16), "Team Nickname:  ");
    EXPECT_EQ(first.substr(78, 1), " ");
    // The first wait of the abbreviation (15 city keys: 14 letters and Return).
    const std::string& second = rows[15];
    EXPECT_EQ(second.substr(11, 14), " ABCDEFGHIJKL ");
    EXPECT_EQ(second.substr(44, 5), "[   ]");
    // The nickname field, brackets at 66 and 79.
    const std::string& third = rows[20];
    EXPECT_EQ(third.substr(44, 5), " NYK ");
    EXPECT_EQ(third.substr(65, 14), "[            ]");
    // All brackets gone at the end.
    EXPECT_EQ(f.At(25, 1, 79), "City Name:  ABCDEFGHIJKL  City Abbrevation:  NYK  Team Nickname:  " + Padded("Knicks 2", 12) + " ");
}

TEST(OrganizeTeam, NewTakesEmptyNamesAsTyped) {
    ShellFixture f;
    BuildOrganization(f, {{"ALPHA", {{"EAST", Teams("A", 1)}}}});
    f.Choose(1);
    TypeNames(f, "", "", "");
    CreateTeam(f.app);
    ExpectScriptUsedUp(f);
    TeamArrays team = ReadTeam(f, 2);
    // Empty entries are accepted and reach the file as blanks of the full field width, while the
    // list in memory keeps the empty text.
    EXPECT_EQ(team.teamText[1], std::string(12, ' '));
    EXPECT_EQ(team.teamText[2], std::string(3, ' '));
    EXPECT_EQ(team.teamText[3], std::string(12, ' '));
    EXPECT_EQ(Value(team, teamValue::inUse), 1);
    EXPECT_EQ(ReadLeagues(f).leagueTable[1].teamCount, 2);
    EXPECT_EQ(ReadDivision(f, 1).teamRecord[2], 2);
    EXPECT_EQ(f.app.leagues.teamCityList[2], "");
}

// ---------------------------------------------------------------------------------------------
// Refusals at the limits: a notice, nothing written, nothing more asked.

struct RefusalCase {
    const char* name;
    std::function<void(ShellFixture&)> build;
    void (*operation)(Organizer&);
    // Everything asked before the refusal; the Return for the message itself is added by the test.
    std::function<void(ShellFixture&)> keysBeforeMessage;
    const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class OrganizeTeamRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(OrganizeTeamRefusals, ShowNoticeAndWriteNothing) {
    const RefusalCase& c = GetParam();
    ShellFixture f;
    c.build(f);
    DataFiles before = Snapshot(f);
    // The byte comparison covers the files, so the city list in memory is kept separately.
    std::vector<std::string> cities(f.app.leagues.teamCityList.begin(), f.app.leagues.teamCityList.end());
    Row25Log log(f);
    c.keysBeforeMessage(f);
    f.Type(keyReturn);   // the message
    c.operation(f.app);
    ExpectScriptUsedUp(f);
    EXPECT_TRUE(log.ShowedMessage(c.message)) << c.message;
    EXPECT_EQ(f.keys.beeps, 1);
    EXPECT_TRUE(Snapshot(f) == before);
    EXPECT_EQ(std::vector<std::string>(f.app.leagues.teamCityList.begin(), f.app.leagues.teamCityList.end()), cities);
}

// EAST is full with 12 teams while the league has 13, so the division limit is met on its own.
void BuildTwelveAndOne(ShellFixture& f) {
    BuildOrganization(f, {{"ALPHA", {{"EAST", Teams("A", 12)}, {"WEST", Teams("B", 1, 13)}}}});
}
// 12 + 12 + 6 teams reach the league limit of 30 with room left in D3, so the league notice can be
// told from the division notice.
void BuildThirty(ShellFixture& f) {
    BuildOrganization(f, {{"ALPHA", {{"D1", Teams("A", 12)}, {"D2", Teams("B", 12, 13)}, {"D3", Teams("C", 6, 25)}}}});
}
// Records 3 to 150 are taken by teams of leagues that this file does not show; the league and
// its division still have room.
void BuildFullPool(ShellFixture& f) {
    BuildOrganization(f, {{"ALPHA", {{"EAST", Teams("A", 2)}}}});
    TeamArrays taken;
    taken.teamValues[teamValue::inUse] = 1;
    // These 148 records and the two built ones make up the 150 of the pool, so New finds no free
    // one.
    for (int r = 3; r <= teamRecordPool; ++r) SaveTeam(f.files, dataPath, taken, r);
}
void BuildNoDivisions(ShellFixture& f) { BuildOrganization(f, {{"ALPHA", {}}}); }
void BuildOneDivision(ShellFixture& f) { BuildOrganization(f, {{"ALPHA", {{"EAST", Teams("A", 3)}}}}); }
// Two divisions keep the notice about needing two out of the way, so that the lack of teams is
// what Move reports.
void BuildNoTeams(ShellFixture& f) { BuildOrganization(f, {{"ALPHA", {{"EAST", {}}, {"WEST", {}}}}}); }
// A1 is empty and A2 has two players; the delete case picks the second.
void BuildWithPlayers(ShellFixture& f) {
    BuildOrganization(f, {{"ALPHA", {{"EAST", {{"A1"}, {"A2", 2}}}}}});
}

void NoKeys(ShellFixture&) {}
void ChooseDivision(ShellFixture& f, int d) { f.Choose(d); }

// Where two limits apply the case also fixes their order: with D1 full and the league full, the
// division notice wins.
INSTANTIATE_TEST_SUITE_P(
    OrganizeTeam, OrganizeTeamRefusals,
    ::testing::Values(
        RefusalCase{"newThirteenthInDivision", BuildTwelveAndOne, CreateTeam, [](ShellFixture& f) { ChooseDivision(f, 1); },
                    "*** NOTICE *** Division Is Full"},
        RefusalCase{"newThirtyFirstInLeague", BuildThirty, CreateTeam, [](ShellFixture& f) { ChooseDivision(f, 3); },
                    "*** NOTICE *** League Is Full"},
        RefusalCase{"newFullDivisionOfFullLeague", BuildThirty, CreateTeam,
                    [](ShellFixture& f) { ChooseDivision(f, 1); }, "*** NOTICE *** Division Is Full"},
        // No division bar: the notice comes before the division is asked.
        RefusalCase{"newPoolOfHundredFiftyInUse", BuildFullPool, CreateTeam, NoKeys,
                    "*** NOTICE *** Team Data File Is Full"},
        RefusalCase{"newWithoutDivisions", BuildNoDivisions, CreateTeam, NoKeys,
                    "*** NOTICE *** No Divisions In This League"},
        RefusalCase{"moveWithOneDivision", BuildOneDivision, MoveTeam, NoKeys,
                    "*** NOTICE *** Two Divisions Must Be Present"},
        RefusalCase{"moveWithoutTeams", BuildNoTeams, MoveTeam, NoKeys, "*** ERROR *** No Teams In This League"},
        RefusalCase{"moveIntoFullDivision", BuildTwelveAndOne, MoveTeam,
                    [](ShellFixture& f) {
                        // Team 13 is B13, the only one in WEST; the target is the full EAST.
                        PickTeamAt(f, 13);
                        f.Type(keyReturn);   // "[RETURN] to Continue"
                        ChooseDivision(f, 1);
                    },
                    "*** NOTICE *** Division Is Full"},
        // Counted before the team leaves: its own full division is refused too.
        RefusalCase{"moveWithinFullDivision", BuildTwelveAndOne, MoveTeam,
                    [](ShellFixture& f) {
                        PickTeamAt(f, 4);
                        f.Type(keyReturn);
                        ChooseDivision(f, 1);
                    },
                    "*** NOTICE *** Division Is Full"},
        RefusalCase{"deleteWithoutDivisions", BuildNoDivisions, DeleteTeam, NoKeys,
                    "*** NOTICE *** No Divisions In This League"},
        RefusalCase{"deleteWithoutTeams", BuildNoTeams, DeleteTeam, NoKeys, "*** ERROR *** No Teams In This League"},
        RefusalCase{"deleteTeamWithPlayers", BuildWithPlayers, DeleteTeam, [](ShellFixture& f) { PickTeamAt(f, 2); },
                    "*** NOTICE *** Team Still Contains Players"},
        RefusalCase{"renameWithoutDivisions", BuildNoDivisions, RenameTeam, NoKeys,
                    "*** NOTICE *** No Divisions In This League"},
        RefusalCase{"renameWithoutTeams", BuildNoTeams, RenameTeam, NoKeys, "*** ERROR *** No Teams In This League"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Move

struct MoveCase {
    const char* name;
    int team;       // position in the league's team list
    int target;     // division chosen
    // Record numbers in list order. Their sizes are the expected counts too, and positions behind
    // them must be zero.
    std::vector<int> east, west;   // division lists afterwards
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class OrganizeTeamMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(OrganizeTeamMoves, ChangeOnlyTheDivisionLists) {
    const MoveCase& c = GetParam();
    ShellFixture f;
    BuildOrganization(f, {{"ALPHA", {{"EAST", Teams("A", 3)}, {"WEST", Teams("B", 1, 4)}}}});
    auto league = ReadBytes(f.DataDir() / "LEAGUE.DAT");
    auto teams = ReadBytes(f.DataDir() / "TEAM.DAT");
    Row25Log log(f);
    f.Choose(3);   // Move
    PickTeamAt(f, c.team);
    f.Type(keyReturn);
    f.Choose(c.target);
    f.Choose(7);
    RunTeamMenu(f.app);
    ExpectScriptUsedUp(f);

    // Walks all 12 positions, so a record left behind the new end of the shortened list would be
    // found.
    auto expectList = [](const DivisionRecord& d, const std::vector<int>& list) {
        EXPECT_EQ(d.teamCount, static_cast<int>(list.size()));
        for (std::size_t p = 0; p < 12; ++p)
            EXPECT_EQ(d.teamRecord[p + 1], p < list.size() ? list[p] : 0) << "position " << p + 1;
    };
    expectList(ReadDivision(f, 1), c.east);
    expectList(ReadDivision(f, 2), c.west);
    // The table in memory must agree with the file, or the next operation would work on the old
    // list.
    expectList(f.app.leagues.divisionTable[1], c.east);
    // The league's order, and so the team list, stays as it was.
    EXPECT_EQ(ReadBytes(f.DataDir() / "LEAGUE.DAT"), league);
    EXPECT_EQ(ReadBytes(f.DataDir() / "TEAM.DAT"), teams);
    EXPECT_EQ(f.app.leagues.teamCityList[2], Padded("A2", 12));
    EXPECT_EQ(f.keys.beeps, 0);
    // One wait per key of the pick: team 4 needs three Downs and a Return, which makes 4.
    EXPECT_EQ(log.CountStartingWith("Select a team to move"), c.team);
    std::string from = c.team <= 3 ? "EAST       " : "WEST       ";
    EXPECT_EQ(log.CountStartingWith("Team currently in:  " + from + " ...Select New Division   [RETURN] to Continue"), 1);
}

// A moved team goes to the end of its new list. The third case moves team 1 into its own division,
// where it leaves its old place and is added at the end: {1, 2, 3} becomes {2, 3, 1}.
INSTANTIATE_TEST_SUITE_P(OrganizeTeam, OrganizeTeamMoves,
                         ::testing::Values(MoveCase{"middleOfEastToWest", 2, 2, {1, 3}, {4, 2}},
                                           MoveCase{"westToEast", 4, 1, {1, 2, 3, 4}, {}},
                                           MoveCase{"ownDivisionGoesToItsEnd", 1, 1, {2, 3, 1}, {4}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Delete

TEST(OrganizeTeam, DeleteFifthOfEightClosesEveryGapAndNewReusesTheRecord) {
    ShellFixture f;
    // T1 to T3 are in EAST and T4 to T8 in WEST, so the fifth team leaves a gap in the middle of
    // the league list and also inside the WEST list.
    BuildOrganization(f, {{"ALPHA", {{"EAST", Teams("T", 3)}, {"WEST", Teams("T", 5, 4)}}}});
    f.Choose(4);   // Delete
    PickTeamAt(f, 5);
    f.Choose(7);
    RunTeamMenu(f.app);
    ExpectScriptUsedUp(f);

    TeamArrays freed = ReadTeam(f, 5);
    for (int t = 1; t <= 3; ++t) EXPECT_EQ(freed.teamText[static_cast<std::size_t>(t)].find_first_not_of(' '), std::string::npos);
    // A deleted record goes back to its starting values and not to plain zeros: 8 and 9 hold 600
    // and 400.
    for (int i = 1; i <= teamValueCount; ++i)
        EXPECT_EQ(Value(freed, i), i == 8 ? 600 : i == 9 ? 400 : 0) << "value " << i;

    const LeagueRecord league = ReadLeagues(f).leagueTable[1];
    EXPECT_EQ(league.teamCount, 7);
    const std::vector<int> leagueOrder{1, 2, 3, 4, 6, 7, 8};
    // Looks at all 30 entries: the three behind record 5 move up and the last place they leave is
    // zero.
    for (std::size_t k = 1; k <= 30; ++k) EXPECT_EQ(league.teamRecord[k], k <= 7 ? leagueOrder[k - 1] : 0);
    DivisionRecord west = ReadDivision(f, 2);
    EXPECT_EQ(west.teamCount, 4);
    const std::vector<int> westOrder{4, 6, 7, 8};
    for (std::size_t p = 1; p <= 12; ++p) EXPECT_EQ(west.teamRecord[p], p <= 4 ? westOrder[p - 1] : 0);
    EXPECT_EQ(ReadDivision(f, 1).teamCount, 3);
    // The city list shifts together with the league's records, so position 5 now names record 6.
    EXPECT_EQ(f.app.leagues.teamCityList[5], Padded("T6", 12));
    EXPECT_EQ(f.app.leagues.teamCityList[7], Padded("T8", 12));
    EXPECT_EQ(f.app.leagues.teamCityList[8], "");
    // The panel is redrawn without the team.
    EXPECT_EQ(f.At(12, 35, 2), "T6");
    EXPECT_EQ(f.At(15, 35, 2), "  ");

    // The freed record is the first free one, so New takes it.
    f.Choose(1);
    TypeNames(f, "Reborn", "REB", "Again");
    // Called directly and not through the menu, so the first key is already the choice of division
    // 1.
    CreateTeam(f.app);
    ExpectScriptUsedUp(f);
    EXPECT_EQ(ReadTeam(f, 5).teamText[1], Padded("Reborn", 12));
    EXPECT_EQ(Value(ReadTeam(f, 5), teamValue::inUse), 1);
    // The record number is reused, not the place: record 5 is now eighth in the league and fourth
    // in EAST.
    EXPECT_EQ(ReadLeagues(f).leagueTable[1].teamRecord[8], 5);
    EXPECT_EQ(ReadDivision(f, 1).teamRecord[4], 5);
    EXPECT_EQ(f.app.leagues.teamCityList[8], "Reborn");
}

TEST(OrganizeTeam, DeletingTheOnlyTeamLeavesEmptyLists) {
    ShellFixture f;
    BuildOrganization(f, {{"ALPHA", {{"EAST", Teams("A", 1)}}}});
    f.Type(keyReturn);
    DeleteTeam(f.app);
    ExpectScriptUsedUp(f);
    EXPECT_EQ(ReadLeagues(f).leagueTable[1].teamCount, 0);
    EXPECT_EQ(ReadLeagues(f).leagueTable[1].teamRecord[1], 0);
    EXPECT_EQ(ReadDivision(f, 1).teamCount, 0);
    EXPECT_EQ(ReadDivision(f, 1).teamRecord[1], 0);
    EXPECT_EQ(Value(ReadTeam(f, 1), teamValue::inUse), 0);
}

// A full list has nothing behind its last entry to move up, so entry 30 of the league and entry 12
// of the division have to be cleared separately.
TEST(OrganizeTeam, DeleteInFullListsEmptiesTheirLastEntries) {
    ShellFixture f;
    BuildThirty(f);
    f.Type(keyReturn);   // team 1, first of a division of 12
    DeleteTeam(f.app);
    ExpectScriptUsedUp(f);
    const LeagueRecord league = ReadLeagues(f).leagueTable[1];
    EXPECT_EQ(league.teamRecord[29], 30);
    EXPECT_EQ(league.teamRecord[30], 0);
    DivisionRecord first = ReadDivision(f, 1);
    EXPECT_EQ(first.teamRecord[11], 12);
    EXPECT_EQ(first.teamRecord[12], 0);
    EXPECT_EQ(f.app.leagues.teamCityList[29], Padded("C30", 12));
    EXPECT_EQ(f.app.leagues.teamCityList[30], "");
}

// ---------------------------------------------------------------------------------------------
// Rename

TEST(OrganizeTeam, RenameShowsPreviousNameAndUpdatesTheTeamListAtOnce) {
    ShellFixture f;
    BuildOrganization(f, {{"ALPHA", {{"EAST", Teams("A", 2)}, {"WEST", Teams("B", 1, 3)}}}});
    DataFiles before = Snapshot(f);
    Row25Log log(f);
    f.Choose(5);   // Rename
    PickTeamAt(f, 2);
    f.Type(keyReturn);   // after the previous name
    TypeNames(f, "Chicago", "CHI", "Bulls");
    f.Choose(7);
    RunTeamMenu(f.app);
    ExpectScriptUsedUp(f);

    const std::string previous = "Previous Team Name: " + std::string(" ") + Padded("A2", 12) + " [A2 ]" + "  " +
                                 Padded("NICK2", 12) + "    [RETURN] to Continue";
    EXPECT_EQ(log.CountStartingWith(previous), 1);
    TeamArrays team = ReadTeam(f, 2);
    EXPECT_EQ(team.teamText[1], Padded("Chicago", 12));
    EXPECT_EQ(team.teamText[2], "CHI");
    EXPECT_EQ(team.teamText[3], Padded("Bulls", 12));
    EXPECT_EQ(Value(team, teamValue::inUse), 1);
    EXPECT_EQ(Value(team, teamValue::value8), 600);
    EXPECT_EQ(f.app.leagues.teamCityList[2], "Chicago");
    EXPECT_EQ(f.At(9, 35, 8), "Chicago ");
    // Only the team file changes.
    DataFiles after = Snapshot(f);
    EXPECT_EQ(after.league, before.league);
    EXPECT_EQ(after.division, before.division);
    // Makes sure that the comparison is not passed by a rename that wrote nothing.
    EXPECT_NE(after.team, before.team);
}

// ---------------------------------------------------------------------------------------------
// FindTeamDivision

TEST(OrganizeTeam, FindTeamDivisionGivesDivisionAndPosition) {
    ShellFixture f;
    BuildOrganization(f, {{"ALPHA", {{"EAST", Teams("A", 2)}, {"WEST", Teams("B", 3, 3)}}}});
    // The argument is a team record, not a list position. WEST lists 3, 4 and 5, so record 4 is
    // second there.
    TeamPlace place = FindTeamDivision(f.app, 4);
    EXPECT_EQ(place.division, 2);
    EXPECT_EQ(place.position, 2);
    EXPECT_EQ(FindTeamDivision(f.app, 1).division, 1);
    // Division 0 means not found.
    EXPECT_EQ(FindTeamDivision(f.app, 9).division, 0);
    // A stale entry past a division's count does not count as listed.
    f.app.leagues.divisionTable[1].teamRecord[7] = 9;
    EXPECT_EQ(FindTeamDivision(f.app, 9).division, 0);
}

// ---------------------------------------------------------------------------------------------
// Corrupt files: refused with an error before anything is written.

struct CorruptCase {
    const char* name;
    std::function<void(ShellFixture&)> corrupt;
    std::vector<void (*)(Organizer&)> operations;
    int pickedTeam;   // 0: refused before any team is picked
    const char* message;
};

void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

class OrganizeTeamCorruptFiles : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(OrganizeTeamCorruptFiles, AreRefusedBeforeAnythingIsWritten) {
    const CorruptCase& c = GetParam();
    // A new fixture for each operation, so that none meets what another left behind.
    for (auto operation : c.operations) {
        ShellFixture f;
        BuildOrganization(f, {{"ALPHA", {{"EAST", Teams("A", 3)}, {"WEST", Teams("B", 2, 4)}}}});
        c.corrupt(f);
        // Taken after the damage, so the bytes must stay exactly as damaged: a refusal repairs
        // nothing.
        DataFiles before = Snapshot(f);
        Row25Log log(f);
        if (c.pickedTeam > 0) PickTeamAt(f, c.pickedTeam);
        f.Type(keyReturn);
        operation(f.app);
        ExpectScriptUsedUp(f);
        EXPECT_TRUE(log.ShowedMessage(c.message)) << c.message;
        // The text "...  Press [RETURN] to Continue" adds 31 characters, so 48 + 31 = 79 still
        // fits on a row of 80.
        EXPECT_LE(std::string(c.message).size(), 48u);
        EXPECT_TRUE(Snapshot(f) == before);
    }
}

// Byte offsets from 0 within a record. The lists are 16-bit fields in a row, so entry k is at the
// start plus 2 * (k - 1); the + 2 in the cases is the second entry.
constexpr std::size_t leagueTeamCountAt = 13, leagueDivisionCountAt = 11, leagueDivisionRecordAt = 15,
                      leagueTeamRecordAt = 34, divisionTeamCountAt = 13, divisionTeamRecordAt = 15;

// Several cases sit just past a limit: 31 teams in a league, 13 in a division, team record 151,
// division record 31. Others use zero or a negative number. With pickedTeam 0 the refusal comes
// before the team list is offered.
INSTANTIATE_TEST_SUITE_P(
    OrganizeTeam, OrganizeTeamCorruptFiles,
    ::testing::Values(
        CorruptCase{"leagueTeamCount31",
                    [](ShellFixture& f) { PatchInt16(f, "LEAGUE.DAT", leagueRecordSize, 1, leagueTeamCountAt, 31); },
                    {CreateTeam, MoveTeam, DeleteTeam, RenameTeam}, 0, "*** ERROR *** Bad Team Count In League"},
        CorruptCase{"leagueTeamCountNegative",
                    [](ShellFixture& f) { PatchInt16(f, "LEAGUE.DAT", leagueRecordSize, 1, leagueTeamCountAt, -2); },
                    {CreateTeam}, 0, "*** ERROR *** Bad Team Count In League"},
        CorruptCase{"divisionCount9",
                    [](ShellFixture& f) { PatchInt16(f, "LEAGUE.DAT", leagueRecordSize, 1, leagueDivisionCountAt, 9); },
                    {CreateTeam, MoveTeam, DeleteTeam, RenameTeam}, 0, "*** ERROR *** Bad Division Count In League"},
        CorruptCase{"divisionTeamCount13",
                    [](ShellFixture& f) { PatchInt16(f, "DIVISON.DAT", divisionRecordSize, 2, divisionTeamCountAt, 13); },
                    {CreateTeam, MoveTeam, DeleteTeam, RenameTeam}, 0, "*** ERROR *** Bad Team Count In Division"},
        CorruptCase{"divisionTeamCountNegative",
                    [](ShellFixture& f) { PatchInt16(f, "DIVISON.DAT", divisionRecordSize, 1, divisionTeamCountAt, -1); },
                    {CreateTeam, MoveTeam, DeleteTeam, RenameTeam}, 0, "*** ERROR *** Bad Team Count In Division"},
        CorruptCase{"leagueListsRecordZero",
                    [](ShellFixture& f) { PatchInt16(f, "LEAGUE.DAT", leagueRecordSize, 1, leagueTeamRecordAt + 2, 0); },
                    {CreateTeam, MoveTeam, DeleteTeam, RenameTeam}, 0, "*** ERROR *** Bad Team Record Number In List"},
        // 40000 does not fit a 16-bit signed field: it reads back negative.
        CorruptCase{"divisionListsRecord40000",
                    [](ShellFixture& f) {
                        // -25536 is 40000 - 65536, the signed reading of the same 16 bits.
                        PatchInt16(f, "DIVISON.DAT", divisionRecordSize, 2, divisionTeamRecordAt + 2, -25536);
                    },
                    {CreateTeam, MoveTeam, DeleteTeam, RenameTeam}, 0, "*** ERROR *** Bad Team Record Number In List"},
        CorruptCase{"divisionListsRecord151",
                    [](ShellFixture& f) { PatchInt16(f, "DIVISON.DAT", divisionRecordSize, 1, divisionTeamRecordAt, 151); },
                    {CreateTeam, MoveTeam, DeleteTeam, RenameTeam}, 0, "*** ERROR *** Bad Team Record Number In List"},
        CorruptCase{"divisionWithoutRecord",
                    [](ShellFixture& f) {
                        // The count still says two divisions while the second names record 0, so
                        // the count check passes and the record check has to catch it.
                        PatchInt16(f, "LEAGUE.DAT", leagueRecordSize, 1, leagueDivisionRecordAt + 2, 0);
                    },
                    {CreateTeam, MoveTeam, DeleteTeam, RenameTeam}, 0, "*** ERROR *** Bad Division Record Number"},
        // Record 31 lies past the pool of 30: a save would grow the division file beyond it.
        CorruptCase{"divisionRecordPastPool",
                    [](ShellFixture& f) {
                        PatchInt16(f, "LEAGUE.DAT", leagueRecordSize, 1, leagueDivisionRecordAt + 2, 31);
                    },
                    {CreateTeam, MoveTeam, DeleteTeam, RenameTeam}, 0, "*** ERROR *** Bad Division Record Number"},
        // Team 2 of the league names record 99, which no division lists.
        CorruptCase{"teamInNoDivision",
                    [](ShellFixture& f) { PatchInt16(f, "LEAGUE.DAT", leagueRecordSize, 1, leagueTeamRecordAt + 2, 99); },
                    {MoveTeam, DeleteTeam}, 2, "*** ERROR *** Team Is Not In Any Division"},
        // Record 2 claims to be free although the league lists it.
        CorruptCase{"freeRecordStillListed",
                    [](ShellFixture& f) {
                        // The names take 12 + 3 + 12 = 27 bytes and the values follow from index 1
                        // with 2 bytes each up to this one. Record 2 would now be the first free
                        // one, and without the refusal New would hand it out a second time.
                        PatchInt16(f, "TEAM.DAT", teamRecordSize, 2, 27 + 2 * (teamValue::inUse - 1), 0);
                    },
                    {CreateTeam}, 0, "*** ERROR *** Free Team Record Is Still Listed"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
