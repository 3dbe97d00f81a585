/*
 * Drives the standings report from its menu with a prepared key script and compares what reaches
 * the screen or the printer file with known figures. A test builds a small league, writes win-loss
 * figures into the saved team records, queues the keys and then calls ShowStandings, which comes
 * back once Done is chosen. StandingsRun collects the screens seen at key waits, so pages that are
 * gone by the end can still be checked. The queued keys have to match the pauses: a missing Return
 * would let a page or message use up keys meant for the menu.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "reports/standings.h"
#include "shell/screen_toolkit.h"
#include "tests/league_builder.h"

namespace {

const std::string dataPath = "C:\\DATA\\";
const std::string noPowerMessage = "*** ERROR *** No Power To Printer...  Press [RETURN] to Continue";
const std::string pressReturn = "<<<Press [RETURN] to Continue>>>";

// The index just before each group in teamValues. A group's seven values sit at offset + 1 to
// offset + 7, so the actual season takes 1 to 7 and the league 10 to 16.
constexpr int actualGroup = 0;
constexpr int leagueGroup = 9;

// One WinLossGroup as the team record holds it; the percentage in stored thousandths.
struct Record {
    // Totals and percentage are not derived from the home and away figures, so a test can store
    // values that disagree with each other.
    int homeWins, awayWins, wins, homeLosses, awayLosses, losses, pctThousandths;
};

// Reads the record before saving it, so the other group and the remaining values survive.
// BuildOrganization has to run first, as it makes the records.
void SetRecord(ShellFixture& f, int teamRecord, int groupOffset, const Record& r) {
    TeamArrays team = ReadTeam(f, teamRecord);
    const int figures[7] = {r.homeWins, r.awayWins, r.wins, r.homeLosses, r.awayLosses, r.losses, 0};
    // The seventh figure is only filler: the loop stops at 6, and the percentage goes in
    // separately, 667 becoming 0.667.
    for (int n = 1; n <= 6; ++n) team.teamValues[static_cast<std::size_t>(groupOffset + n)] = static_cast<float>(figures[n - 1]);
    team.teamValues[static_cast<std::size_t>(groupOffset + 7)] = static_cast<float>(r.pctThousandths) / 1000.0f;
    SaveTeam(f.files, dataPath, team, teamRecord);
}

struct StandingsRun : ShellFixture {
    std::vector<ScreenBuffer> pages;   // the screen at each Return pause of a screen report
    std::vector<ScreenBuffer> waits;   // the screen at every key wait

    StandingsRun() {
        // Recognisable text in rows 1 to 24 lets a test see whether the main screen was drawn
        // again.
        for (int r = 1; r <= 24; ++r) app.setup.openingScreen[static_cast<std::size_t>(r)] = "BACKGROUND " + std::to_string(r);
        app.printer.target = (dir.path / "LPT1.TXT").string();
        // The handler holds this object's address, so a StandingsRun must stay where it was built
        // and not be copied or moved.
        keys.onWait = [this](const ScreenBuffer& screen) {
            waits.push_back(screen);
            // The pause text at row 25, column 23 marks a finished page. Menus and error messages
            // end up in waits alone.
            if (TextAt(screen, 25, 23, static_cast<int>(pressReturn.size())) == pressReturn) pages.push_back(screen);
        };
    }
    std::string Printed() { return ReadFileText(dir.path / "LPT1.TXT"); }
    // Counts key waits, not separate messages: the text must begin row 25, and a message still up
    // at a second wait counts twice.
    int MessagesShown(const std::string& text) const {
        int n = 0;
        for (const ScreenBuffer& s : waits) n += RowText(s, 25).compare(0, text.size(), text) == 0;
        return n;
    }
};

// The league of the golden file: EAST lists its teams worst first, so the ranking has to move
// them; WEST has a leader with a worse win-loss difference than the runner-up.
void BuildGoldenLeague(StandingsRun& f) {
    // Team records are numbered through the league in this order, Phila 1 to Seattle 5, and the
    // SetRecord calls below rely on it.
    BuildOrganization(f, {LeagueSpec{"PRO", {DivisionSpec{"EAST", {{"Phila"}, {"New York"}, {"Boston"}}},
                                             DivisionSpec{"WEST", {{"Denver"}, {"Seattle"}}}}}});
    SetRecord(f, 1, leagueGroup, {1, 0, 1, 2, 3, 5, 167});
    // New York and Boston tie at 0.667. Boston goes first because it has two losses against one.
    SetRecord(f, 2, leagueGroup, {2, 0, 2, 0, 1, 1, 667});
    SetRecord(f, 3, leagueGroup, {3, 1, 4, 1, 1, 2, 667});
    // Denver at 1.000 leads Seattle at 0.909, which puts Seattle ((1 - 10) + (1 - 0)) / 2 = -4.0
    // games behind.
    SetRecord(f, 4, leagueGroup, {1, 0, 1, 0, 0, 0, 1000});
    SetRecord(f, 5, leagueGroup, {6, 4, 10, 0, 1, 1, 909});
    // The actual season holds figures found nowhere in the golden file, so reading the wrong group
    // shows up at once.
    for (int t = 1; t <= 5; ++t) SetRecord(f, t, actualGroup, {9, 9, 9, 9, 9, 9, 500});
}

TEST(Standings, PrintedLeagueReportMatchesTheGoldenFile) {
    StandingsRun f;
    BuildGoldenLeague(f);
    f.Choose(2);   // League
    f.Choose(2);   // Printer
    f.Choose(3);   // Done
    PrintAt(f.console, "MAIN SCREEN", 1, 1);
    ShowStandings(f.app);
    std::string golden = ReadFileText(std::filesystem::path(HXL_SOURCE_DIR) / "tests" / "golden" / "standings_league.txt");
    // Without this check an empty golden text would match a report that printed nothing.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(f.Printed(), golden);
    EXPECT_EQ(f.At(1, 1, 11), "MAIN SCREEN");   // a printed report leaves the main screen alone
    EXPECT_TRUE(f.keys.script.empty());
    // The last wait is the standings menu again.
    EXPECT_EQ(RowText(f.waits.back(), 25).substr(0, 30), "Actual      League      Done  ");
}

TEST(Standings, APrinterWithoutPowerShowsTheMessageForEveryLineAndFinishes) {
    StandingsRun f;
    BuildGoldenLeague(f);
    f.app.printer.target = (f.dir.path / "NOFOLDER" / "LPT1.TXT").string();
    // EAST: 8 heading lines and 3 teams, WEST: 8 and 2, then the form feed.
    const int outputSteps = 8 + 3 + 8 + 2 + 1;
    f.Choose(2);
    f.Choose(2);
    // Each failed step waits for its own Return, 22 in all. One too few and the last message would
    // swallow a key meant for choosing Done.
    for (int i = 0; i < outputSteps; ++i) f.Type(keyReturn);
    f.Choose(3);
    ShowStandings(f.app);
    EXPECT_EQ(f.MessagesShown(noPowerMessage), outputSteps);
    EXPECT_EQ(f.keys.beeps, outputSteps);
    EXPECT_TRUE(f.keys.script.empty());
    EXPECT_EQ(RowText(f.waits.back(), 25).substr(0, 30), "Actual      League      Done  ");
    EXPECT_FALSE(std::filesystem::exists(f.dir.path / "NOFOLDER"));
}

TEST(Standings, ScreenPageShowsTheDivisionRankedInBold) {
    StandingsRun f;
    BuildGoldenLeague(f);
    f.Choose(2);   // League
    f.Choose(1);   // Screen
    // One Return for each division page, EAST and then WEST.
    f.Type(keyReturn);
    f.Type(keyReturn);
    f.Choose(3);
    ShowStandings(f.app);
    ASSERT_EQ(f.pages.size(), 2u);
    const ScreenBuffer& east = f.pages[0];
    EXPECT_EQ(TextAt(east, 3, 32, 22), "DIVISION:  EAST       ");
    EXPECT_EQ(TextAt(east, 5, 44, 26), "HOME RECORD    AWAY RECORD");
    EXPECT_EQ(TextAt(east, 6, 9, 59), "TEAM          W    L   PCT.   GB      W    L         W    L");
    EXPECT_EQ(TextAt(east, 7, 9, 59), "Boston        4    2  0.667   0.0     3    1         1    1");
    EXPECT_EQ(TextAt(east, 8, 9, 59), "New York      2    1  0.667   0.5     2    0         0    1");
    // Games behind the leader Boston: ((4 - 1) + (5 - 2)) / 2 = 3.0.
    EXPECT_EQ(TextAt(east, 9, 9, 59), "Phila         1    5  0.167   3.0     1    2         0    3");
    EXPECT_EQ(RowText(east, 10), std::string(80, ' '));
    const std::uint8_t normal = Attr(7, 1), bold = Attr(14, 1);
    EXPECT_EQ(CellAt(east, 3, 32).attr, normal);
    EXPECT_EQ(CellAt(east, 6, 62).attr, normal);
    // These are the columns where the fields start, so column 22 is the blank in front of the
    // one-digit win count, and it must be bold too.
    for (int col : {9, 22, 27, 31, 38, 46, 51, 61, 66}) EXPECT_EQ(CellAt(east, 7, col).attr, bold) << col;
    EXPECT_EQ(TextAt(f.pages[1], 8, 38, 4), "-4.0");

    // Back at the menu the main screen is drawn again.
    EXPECT_EQ(f.At(1, 1, 12), "BACKGROUND 1");
    EXPECT_EQ(f.At(8, 21, 3), "PRO");
    EXPECT_EQ(f.AttrAt(8, 21), bold);
}

TEST(Standings, ActualReadsTheRealSeasonGroup) {
    StandingsRun f;
    BuildOrganization(f, {LeagueSpec{"PRO", {DivisionSpec{"EAST", {{"Phila"}, {"Boston"}}}}}});
    SetRecord(f, 1, actualGroup, {20, 21, 41, 10, 31, 41, 500});
    SetRecord(f, 2, actualGroup, {30, 20, 50, 11, 21, 32, 610});
    // A report that took the league group by mistake would show Phila at 2-0 and 1.000.
    SetRecord(f, 1, leagueGroup, {1, 1, 2, 0, 0, 0, 1000});
    f.Choose(1);   // Actual
    f.Choose(1);
    f.Type(keyReturn);
    f.Choose(3);
    ShowStandings(f.app);
    ASSERT_EQ(f.pages.size(), 1u);
    EXPECT_EQ(TextAt(f.pages[0], 7, 9, 59), "Boston       50   32  0.610   0.0    30   11        20   21");
    // ((50 - 41) + (41 - 32)) / 2 = 9.0 games behind.
    EXPECT_EQ(TextAt(f.pages[0], 8, 9, 59), "Phila        41   41  0.500   9.0    20   10        21   31");
}

TEST(Standings, TiesGoToMoreLossesAndTheStoredPercentageIsShown) {
    StandingsRun f;
    // FourTwo and TwoOne tie at 0.667, ZeroTwo and ZeroOne at zero, and in both pairs two losses
    // go before one. Odd falls between the pairs at its stored 0.250, although 3 wins in 4 games
    // would be 0.750 and lead the division.
    BuildOrganization(f, {LeagueSpec{"PRO", {DivisionSpec{"MID", {{"TwoOne"}, {"ZeroOne"}, {"FourTwo"}, {"ZeroTwo"}, {"Odd"}}}}}});
    SetRecord(f, 1, leagueGroup, {2, 0, 2, 1, 0, 1, 667});
    SetRecord(f, 2, leagueGroup, {0, 0, 0, 1, 0, 1, 0});
    SetRecord(f, 3, leagueGroup, {4, 0, 4, 2, 0, 2, 667});
    SetRecord(f, 4, leagueGroup, {0, 0, 0, 2, 0, 2, 0});
    // 3-1 whose stored percentage says .250: it is ranked and shown by what is stored.
    SetRecord(f, 5, leagueGroup, {3, 0, 3, 1, 0, 1, 250});
    f.Choose(2);
    f.Choose(1);
    f.Type(keyReturn);
    f.Choose(3);
    ShowStandings(f.app);
    ASSERT_EQ(f.pages.size(), 1u);
    std::vector<std::string> names;
    for (int row = 7; row <= 11; ++row) names.push_back(TextAt(f.pages[0], row, 9, 12));
    EXPECT_EQ(names, (std::vector<std::string>{"FourTwo     ", "TwoOne      ", "Odd         ", "ZeroTwo     ",
                                               "ZeroOne     "}));
    EXPECT_EQ(TextAt(f.pages[0], 9, 31, 5), "0.250");
    EXPECT_EQ(TextAt(f.pages[0], 9, 22, 7), " 3    1");
    EXPECT_EQ(TextAt(f.pages[0], 9, 38, 4), " 0.0");   // ((4 - 3) + (1 - 2)) / 2 behind FourTwo
    EXPECT_EQ(TextAt(f.pages[0], 8, 38, 4), " 0.5");   // ((4 - 2) + (1 - 2)) / 2
}

TEST(Standings, OneTeamAndEmptyDivisionsOnTheScreen) {
    StandingsRun f;
    BuildOrganization(f, {LeagueSpec{"PRO", {DivisionSpec{"ALONE", {{"Solo"}}}, DivisionSpec{"NONE", {}}}}});
    SetRecord(f, 1, leagueGroup, {5, 2, 7, 1, 3, 4, 636});
    f.Choose(2);
    f.Choose(1);
    f.Type(keyReturn);
    // A division without teams still gets its headings and its own pause, hence the second Return.
    f.Type(keyReturn);
    f.Choose(3);
    ShowStandings(f.app);
    ASSERT_EQ(f.pages.size(), 2u);
    EXPECT_EQ(TextAt(f.pages[0], 7, 38, 4), " 0.0");   // the leader of a one-team division
    const ScreenBuffer& empty = f.pages[1];
    EXPECT_EQ(TextAt(empty, 3, 32, 22), "DIVISION:  NONE       ");
    EXPECT_EQ(TextAt(empty, 6, 9, 4), "TEAM");
    // Row 25 is left out because it holds the pause text.
    for (int row = 7; row <= 24; ++row) EXPECT_EQ(RowText(empty, row), std::string(80, ' ')) << row;
}

TEST(Standings, ALeagueWithoutDivisionsGetsTheNoticeOnEitherDevice) {
    StandingsRun f;
    BuildOrganization(f, {LeagueSpec{"EMPTY", {}}});
    f.Choose(1);
    f.Choose(2);        // Printer
    f.Type(keyReturn);  // the notice
    f.Choose(2);
    f.Choose(1);        // Screen
    f.Type(keyReturn);
    f.Choose(3);
    ShowStandings(f.app);
    EXPECT_EQ(f.MessagesShown("*** NOTICE *** No Division In This League...  Press [RETURN] to Continue"), 2);
    EXPECT_TRUE(f.pages.empty());
    // The notice takes the place of the whole report, so not even a form feed reaches the printer
    // file.
    EXPECT_FALSE(std::filesystem::exists(f.dir.path / "LPT1.TXT"));
    EXPECT_TRUE(f.keys.script.empty());
}

TEST(Standings, ACorruptTeamCountIsCutToTwelveAndAMissingSlotReadsAsZeros) {
    StandingsRun f;
    std::vector<TeamSpec> teams;
    for (int t = 1; t <= 14; ++t) teams.push_back({"Team" + std::to_string(t)});
    // Two divisions so that records 13 and 14 exist; the first division then claims all 14.
    BuildOrganization(f, {LeagueSpec{"PRO", {DivisionSpec{"BIG", std::vector<TeamSpec>(teams.begin(), teams.begin() + 12)},
                                             DivisionSpec{"REST", {teams[12], teams[13]}}}}});
    for (int t = 1; t <= 14; ++t) SetRecord(f, t, leagueGroup, {t, 0, t, 0, 0, 0, 10 * t});
    DivisionRecord& big = f.app.leagues.divisionTable[1];
    big.teamCount = 14;
    big.teamRecord[13] = 13;
    big.teamRecord[14] = 14;
    big.teamRecord[5] = 0;   // a slot naming no record
    // Saved as well, so the table in memory and the division file agree on the damaged entry.
    SaveDivisions(f.files, dataPath, f.app.leagues, 1);
    f.Choose(2);
    f.Choose(2);
    f.Choose(3);
    ShowStandings(f.app);
    std::string printed = f.Printed();
    // Cut before REST, where Team13 and Team14 are printed rightfully.
    std::string bigPart = printed.substr(0, printed.find("DIVISION:  REST"));
    EXPECT_NE(bigPart.find("Team12      "), std::string::npos);
    EXPECT_EQ(bigPart.find("Team13"), std::string::npos);
    EXPECT_EQ(bigPart.find("Team14"), std::string::npos);
    // Team5 would have stood in the slot that now names record 0. The blank after the 5 keeps the
    // match to the whole name.
    EXPECT_EQ(bigPart.find("Team5 "), std::string::npos);
    // The empty slot ranks last with all zeros; its name is the record's zero bytes.
    std::string zeroLine = std::string(12, '\0') + "  0    0  0.000  6.0      0    0         0    0\r\n";
    // Team12 leads at 12-0, so Team1 at 1-0 is (12 - 1) / 2 = 5.5 behind and the empty slot 12 / 2
    // = 6.0. The percentage 0.010 is the stored 10 thousandths.
    EXPECT_NE(bigPart.find("Team1         1    0  0.010  5.5"), std::string::npos);
    EXPECT_NE(bigPart.find(zeroLine), std::string::npos);
}

}  // namespace
