/*
 * Drives the Import menu through scripted keys and checks what it leaves in the data files. A test
 * queues its whole key sequence first, and RunImportMenu then consumes it, so the keys must match
 * the waits one for one. What appears on screen is caught by the onWait hook, which sees the
 * screen at each key wait. Expected results come from applying games to a copy of the data bytes
 * taken before the run, so a stray write shows up as well as a missing one. The later tests call
 * the checks directly to pin down limits and rounding.
 */
#include "import/import_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/import_test_support.h"

namespace {

using namespace importtest;

// The name is used as given, including its case, so a test can place a file whose name the menu
// has to match or leave out.
void WriteExport(ShellFixture& f, const std::string& hostName, const std::string& text) {
    WriteFileText(f.DataDir() / hostName, text);
}

// "Begin" and the typed name.
void Begin(ShellFixture& f, const std::string& typed) {
    f.Choose(2);
    f.TypeLine(typed);
}
// Update and Decline answer the bar shown for a single game, not the Import menu.
void Update(ShellFixture& f) { f.Choose(1); }
void Decline(ShellFixture& f) { f.Choose(2); }
// Choices on the Import menu go by position: 1 lists the export files, 2 begins an import, 3
// deletes a file and 4 leaves, which lets RunImportMenu return.
void Done(ShellFixture& f) { f.Choose(4); }

TEST(ImportMenu, UpdatesTheAcceptedGameAndSkipsTheDeclinedOne) {
    ShellFixture f;
    BuildTwoTeams(f);
    GameExportRecord first = Game(2, 1, 98, 100);
    GameExportRecord second = Game(1, 2, 110, 90);
    WriteExport(f, "GAMES.EXP", ExportText({first, second}));
    // Has to be read before the menu runs, since the run changes the same files.
    DataBytes expected = ReadDataBytes(f);
    ApplyGame(expected, first);

    std::vector<std::string> prompts, processing;
    // The hook fires at other waits too, such as those of the menu and the name field, so the word
    // on row 25 picks out the bar of a game.
    f.keys.onWait = [&](const ScreenBuffer& s) {
        if (TextAt(s, 25, 1, 6) == "Update") {
            prompts.push_back(RowText(s, 23).substr(0, 60));
            processing.push_back(TextAt(s, 7, 27, 25));
        }
    };
    Begin(f, "GAMES");
    Update(f);
    Decline(f);
    Done(f);
    RunImportMenu(f.app);

    // Comparing all the bytes also shows that the declined game left no trace.
    EXPECT_EQ(ReadDataBytes(f), expected);
    // Each city with its full twelve stored characters; a prompt per game, one every key wait of its bar.
    ASSERT_FALSE(prompts.empty());
    EXPECT_EQ(prompts.front(), "Next game to be processed:  ROADVILLE     VS.  HOMETOWN     ");
    EXPECT_EQ(prompts.back(), "Next game to be processed:  HOMETOWN      VS.  ROADVILLE    ");
    EXPECT_EQ(processing[0], "PROCESSING IMPORT FILE...");

    // The stored figures, worked out by hand: a home win 100-98 and a road loss.
    TeamArrays home = ReadTeam(f, 1);
    TeamArrays road = ReadTeam(f, 2);
    EXPECT_EQ(home.teamValues[10], 1);   // homeWins
    EXPECT_EQ(home.teamValues[12], 1);   // wins
    EXPECT_EQ(home.teamValues[15], 0);   // losses
    EXPECT_EQ(home.teamValues[16], 1);   // winPct
    EXPECT_EQ(road.teamValues[14], 1);   // awayLosses
    EXPECT_EQ(road.teamValues[15], 1);
    EXPECT_EQ(road.teamValues[16], 0);
    // The one game raises both of these counters by 1, just as a team that meets itself raises the
    // first by 2.
    EXPECT_EQ(home.teamValues[36], 1);
    EXPECT_EQ(home.teamValues[57], 1);
    EXPECT_EQ(home.teamValues[54], 100);        // offense points
    EXPECT_EQ(home.teamValues[75], 98);         // defense points
    EXPECT_FLOAT_EQ(home.teamValues[39], 0.452f);   // 38 of 84 = .4524 stored as 452
    EXPECT_EQ(home.teamValues[55], 100);
    EXPECT_EQ(home.teamText[1], "HOMETOWN    ");
    PlayerArrays visitor1 = ReadPlayer(f, 5);
    // The builder left 2 games and 20 points, so one game with 11 points gives 3 and 31.
    EXPECT_EQ(visitor1.values[45], 3);           // games
    EXPECT_EQ(visitor1.values[70], 20 + 11);     // points
    EXPECT_FLOAT_EQ(visitor1.values[71], 10.3f); // 31 / 3 = 10.33 stored as 103
    EXPECT_EQ(visitor1.values[72], 11);          // highGame: 11 beats the 0 the builder left
    // Names are kept at a fixed width of 11, filled up with blanks, and an update must not trim
    // them.
    EXPECT_EQ(visitor1.text[playerText::lastName], BuiltLastName(5) + std::string(11 - BuiltLastName(5).size(), ' '));
    PlayerArrays freeAgent = ReadPlayer(f, 9);
    EXPECT_EQ(freeAgent.values[45], 0);
}

TEST(ImportMenu, PlayerListedTwiceIsUpdatedTwiceInRowOrder) {
    ShellFixture f;
    BuildTwoTeams(f);
    // Player 5 stands in visitor row 1 and home row 3.
    GameExportRecord game = Game(2, 1, 98, 100, {5, 6}, {1, 2, 5});
    WriteExport(f, "TWICE.EXP", ExportText({game}));
    DataBytes expected = ReadDataBytes(f);
    ApplyGame(expected, game);
    Begin(f, "TWICE");
    Update(f);
    Done(f);
    RunImportMenu(f.app);
    EXPECT_EQ(ReadDataBytes(f), expected);
    PlayerArrays twice = ReadPlayer(f, 5);
    // Each listing adds a game of its own, although both rows belong to the same match.
    EXPECT_EQ(twice.values[45], 4);               // 2 + 2 games
    EXPECT_EQ(twice.values[70], 20 + 11 + 23);    // visitor row 1 scores 11, home row 3 scores 23
    // The high game is the better of the two rows, not their sum: 23 replaces the 11 set by the
    // visitor row.
    EXPECT_EQ(twice.values[72], 23);
}

// A file imported again is offered game by game with the notice of the first import and No
// first: Return alone skips the game; choosing Update still counts it twice.
TEST(ImportMenu, SameFileTwiceWarnsForEveryGameAndAnyCaseFindsIt) {
    ShellFixture f;
    BuildTwoTeams(f);
    GameExportRecord first = Game(2, 1, 98, 100);
    GameExportRecord second = Game(1, 2, 110, 90);
    WriteExport(f, "ABCDEF.EXP", ExportText({first, second}));
    DataBytes expected = ReadDataBytes(f);
    ApplyGame(expected, first);
    ApplyGame(expected, second);
    // The repeated game is added last, in the order the keys below accept the games, so that
    // running figures build up in the same sequence.
    ApplyGame(expected, first);

    std::vector<std::string> notices;
    f.keys.onWait = [&](const ScreenBuffer& s) {
        // A bar may wait more than once, as when Left comes before Return, so notices can hold
        // several copies for one game; the checks use just the first, the last and a minimum size.
        if (TextAt(s, 25, 1, 6) != "Update") return;
        notices.push_back(RowText(s, 24));
    };
    Begin(f, "abcdefgh");   // the field takes six characters
    Update(f);
    Update(f);
    Begin(f, "AbCdEf");
    f.Type(keyLeft);   // the bar opens on No: Left, Return takes Update
    f.Type(keyReturn);
    f.Type(keyReturn);   // Return alone: the second game is not counted again
    Done(f);
    RunImportMenu(f.app);

    EXPECT_EQ(ReadDataBytes(f), expected);
    EXPECT_EQ(ReadTeam(f, 1).teamValues[12], 3);   // both games once, the first again
    EXPECT_TRUE(std::filesystem::exists(f.DataDir() / "ABCDEF.EXP"));   // never deleted or changed
    // Two imports of two games open four bars, and each waits at least once.
    ASSERT_GE(notices.size(), 4u);
    // The very first game has not been imported before, so the whole notice row is blank.
    EXPECT_EQ(notices[0], std::string(80, ' '));
    // The first ten characters of the archive's time are the date, the part the notice shows.
    const std::string today = ArchiveTimeNow().substr(0, 10);
    // The text up to the date is 32 characters and the date 10 more.
    EXPECT_EQ(notices.back().substr(0, 32 + 10), "*** NOTICE *** Imported Before, " + today) << notices.back();
    // The notice also names the place of the earlier import. The last bar belongs to the file's
    // second game, hence Game 2.
    EXPECT_NE(notices.back().find(", From ABCDEF.EXP Game 2"), std::string::npos) << notices.back();
}

TEST(ImportMenu, EmptyFileImportsNothingAndAsksNothing) {
    ShellFixture f;
    BuildTwoTeams(f);
    WriteExport(f, "EMPTY.EXP", "");
    DataBytes before = ReadDataBytes(f);
    MessageLog log;
    log.Watch(f);
    Begin(f, "EMPTY");
    Done(f);   // the next key after the name is asked by the Import menu again
    RunImportMenu(f.app);
    EXPECT_EQ(ReadDataBytes(f), before);
    EXPECT_TRUE(log.messages.empty());
}

TEST(ImportMenu, MissingFileOrEmptyNameDoesNotExist) {
    for (const std::string typed : {"NONE", ""}) {
        // Each name gets a fixture of its own, so keys and files of the first round cannot leak
        // into the second.
        ShellFixture f;
        BuildTwoTeams(f);
        WriteExport(f, ".EXP", ExportText({Game(2, 1, 98, 100)}));   // what an empty name would name
        DataBytes before = ReadDataBytes(f);
        MessageLog log;
        log.Watch(f);
        Begin(f, typed);
        // Answers the error message; without it the message would take the key meant for the menu.
        f.Type(keyReturn);
        Done(f);
        RunImportMenu(f.app);
        EXPECT_EQ(log.messages, std::vector<std::string>{"*** ERROR *** File Does Not Exist"}) << typed;
        EXPECT_EQ(ReadDataBytes(f), before);
    }
}

TEST(ImportMenu, NamePromptSitsOnRow25) {
    ShellFixture f;
    BuildTwoTeams(f);
    // An empty file is enough: the import ends without asking about a game, and only the name
    // prompt matters here.
    WriteExport(f, "X.EXP", "");
    std::string prompt;
    f.keys.onWait = [&](const ScreenBuffer& s) {
        // Keeps the first sight of the prompt, before a typed letter shows in the field. The 33
        // characters take in the brackets and the six blanks between them.
        if (TextAt(s, 25, 1, 5) == "Enter" && prompt.empty()) prompt = TextAt(s, 25, 1, 33);
    };
    f.Choose(2);
    f.keys.TypeText("X");
    f.Type(keyReturn);
    Done(f);
    RunImportMenu(f.app);
    EXPECT_EQ(prompt, "Enter import filename:  [      ] ");
}

TEST(ImportMenu, DirectoryListsTheExportFilesInColumns) {
    ShellFixture f;
    BuildTwoTeams(f);
    // Gives the main screen a recognisable first row, so the test can tell that it was put back
    // after the listing.
    f.app.setup.openingScreen[1] = "BACKGROUND LINE 1";
    // The names are out of order and one is in lower case, so the listing has to sort them and
    // show them in capitals.
    for (const char* name : {"G.EXP", "B.EXP", "a.exp", "D.EXP", "E.EXP", "F.EXP", "C.EXP"}) WriteExport(f, name, "");
    WriteExport(f, "NOTES.TXT", "");
    WriteExport(f, "LONGNAME1.EXP", "");   // not a DOS name
    std::vector<std::string> rows;
    std::string promptRow;
    f.keys.onWait = [&](const ScreenBuffer& s) {
        if (TextAt(s, 25, 23, 32) == "<<<Press [RETURN] to Continue>>>") {
            rows = {RowText(s, 1), RowText(s, 2), RowText(s, 3)};
            promptRow = RowText(s, 25);
        }
        // The size test lets this run once, after the listing: at the menu's first wait rows is
        // still empty, and after this push it holds 4.
        if (TextAt(s, 25, 1, 9) == "Directory" && rows.size() == 3) rows.push_back(RowText(s, 1));
    };
    f.Choose(1);
    f.Type(keyReturn);
    Done(f);
    RunImportMenu(f.app);
    ASSERT_EQ(rows.size(), 4u);
    // Five columns of 16 fill the 80 characters: each name takes 5 and is followed by 11 blanks.
    EXPECT_EQ(rows[0], std::string("A.EXP           B.EXP           C.EXP           D.EXP           E.EXP") + std::string(11, ' '));
    // The sixth and seventh names go on to a second row: 16 + 5 characters, then 59 blanks.
    EXPECT_EQ(rows[1], "F.EXP           G.EXP" + std::string(59, ' '));
    EXPECT_EQ(rows[2], std::string(80, ' '));
    EXPECT_EQ(rows[3].substr(0, 17), "BACKGROUND LINE 1");   // the main screen is back
}

TEST(ImportMenu, DirectoryWithoutExportFiles) {
    ShellFixture f;
    BuildTwoTeams(f);
    WriteExport(f, "NOTES.TXT", "");
    std::string found;
    f.keys.onWait = [&](const ScreenBuffer& s) {
        // Joins the message and the first row into one value, so a single comparison shows both
        // the message and that no file name was listed.
        if (TextAt(s, 25, 23, 32) == "<<<Press [RETURN] to Continue>>>") found = TextAt(s, 7, 32, 15) + "|" + RowText(s, 1);
    };
    f.Choose(1);
    f.Type(keyReturn);
    Done(f);
    RunImportMenu(f.app);
    EXPECT_EQ(found, "No Files Found!|" + std::string(80, ' '));
}

TEST(ImportMenu, DelFileContinueStopAndMissing) {
    ShellFixture f;
    BuildTwoTeams(f);
    WriteExport(f, "KEEP.EXP", "");
    WriteExport(f, "GONE.EXP", "");
    MessageLog log;
    std::string prompt;
    f.keys.onWait = [&](const ScreenBuffer& s) {
        if (TextAt(s, 25, 1, 5) == "Enter" && prompt.empty()) prompt = TextAt(s, 25, 1, 47);
        // The hook is already in use for the prompt, so it hands each screen to the log itself
        // instead of going through Watch.
        log.Note(s);
    };
    f.Choose(3);
    f.TypeLine("keep");
    f.Choose(2);   // Stop
    f.Choose(3);
    f.TypeLine("gone");
    f.Choose(1);   // Continue
    f.Choose(3);
    f.TypeLine("gone");
    // The question is asked before the file is looked for, so even a missing name needs Continue,
    // and the error follows with its own Return.
    f.Choose(1);   // no longer there
    f.Type(keyReturn);
    Done(f);
    RunImportMenu(f.app);
    EXPECT_EQ(prompt, "Enter import filename to be deleted:  [      ] ");
    EXPECT_TRUE(std::filesystem::exists(f.DataDir() / "KEEP.EXP"));
    EXPECT_FALSE(std::filesystem::exists(f.DataDir() / "GONE.EXP"));
    EXPECT_EQ(log.messages, std::vector<std::string>{"*** ERROR *** File Does Not Exist"});
}

TEST(ImportMenu, NoLeaguesOrNoTeamsKeepTheMenuClosed) {
    {
        ShellFixture f;
        MessageLog log;
        log.Watch(f);
        f.Type(keyReturn);   // only the message: a menu would run out of keys
        RunImportMenu(f.app);
        EXPECT_EQ(log.messages, std::vector<std::string>{"*** ERROR *** No Leagues Exist"});
    }
    {
        ShellFixture f;
        // A league and a division exist here but hold no team, which gets past the first refusal
        // and meets the second.
        BuildOrganization(f, {LeagueSpec{"ALPHA", {DivisionSpec{"EAST", {}}}}});
        MessageLog log;
        log.Watch(f);
        f.Type(keyReturn);
        RunImportMenu(f.app);
        EXPECT_EQ(log.messages, std::vector<std::string>{"*** NOTICE *** No Teams In This League"});
    }
}

// ---- files that cannot be imported whole

struct BrokenCase {
    const char* name;
    // Builds the file's text from two good games, so a case spoils just the part it is about.
    std::string (*text)(const GameExportRecord& a, const GameExportRecord& b);
    std::string keys;   // per wait: U update, M a message's Return
    std::vector<std::string> messages;
    // Tells whether game 1 must show up in the data files; the next field does the same for game
    // 2. The expected bytes are built from these two.
    bool firstApplied;
    bool secondApplied;
};

// Found by the test library through the type's namespace, so a failing case is printed by name.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

GameExportRecord GameA() { return Game(2, 1, 98, 100); }
GameExportRecord GameB() { return Game(1, 2, 104, 97); }

// Works on the values as text, because some cases put in something that is no number. The position
// counts from 0 and must lie inside the game.
std::string Replaced(const GameExportRecord& game, std::size_t at, const std::string& value) {
    std::vector<std::string> values = GameValues(game);
    values[at] = value;
    return ExportLines(values);
}

// Flat positions in a game: 0 the visitors' number, 1..19 their line, then 12 rows of 26.
constexpr std::size_t visitorRowValue(int row, int item) { return 20 + static_cast<std::size_t>((row - 1) * 26 + item - 1); }
// The visitors take 1 + 19 + 12 * 26 = 332 values, so the home side repeats the same layout 332
// further on. Its team number is at 332, its line ends at 332 + 19 = 351, and row 12 item 26 is at
// 663, the last value of a game.
constexpr std::size_t homeRowValue(int row, int item) { return 332 + visitorRowValue(row, item); }

class ImportBrokenFile : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(ImportBrokenFile, LeavesTheFilesAsTheyShouldBe) {
    const BrokenCase& c = GetParam();
    ShellFixture f;
    BuildTwoTeams(f);
    GameExportRecord a = GameA(), b = GameB();
    WriteExport(f, "BROKEN.EXP", c.text(a, b));
    DataBytes expected = ReadDataBytes(f);
    // Game 1 is applied ahead of game 2, as the file offers them.
    if (c.firstApplied) ApplyGame(expected, a);
    if (c.secondApplied) ApplyGame(expected, b);

    MessageLog log;
    log.Watch(f);
    Begin(f, "broken");
    // A key that does not suit its wait would shift the ones after it, so the string has to list
    // the waits in their exact order.
    for (char k : c.keys) {
        if (k == 'U') Update(f);
        else f.Type(keyReturn);
    }
    Done(f);
    RunImportMenu(f.app);
    EXPECT_EQ(log.messages, c.messages);
    EXPECT_EQ(ReadDataBytes(f), expected);
    // The longest messages expected here have 44 characters with a one-digit game number, so 48
    // leaves room for five digits.
    for (const std::string& m : log.messages) EXPECT_LE(m.size(), 48u);
}

// Two kinds of trouble are told apart. Text that cannot be read as a game, be it cut short, not a
// number or out of range, ends the import: in game 1 the keys are just "M" and neither game is
// applied. A game that reads well but is refused is only skipped: the keys are "MU" and game 2 is
// still offered and applied. In both kinds a game accepted earlier stays applied.
INSTANTIATE_TEST_SUITE_P(
    Import, ImportBrokenFile,
    ::testing::Values(
        BrokenCase{"endsInsideSecondGame",
                   [](auto& a, auto& b) { return ExportText({a}) + ExportText({b}).substr(0, 500); }, "UM",
                   {"*** ERROR *** Game 2: File Ends Inside Game"}, true, false},
        BrokenCase{"endsAfterTheHomeNumber",
                   [](auto& a, auto& b) {
                       std::vector<std::string> v = GameValues(b);
                       // Keeps positions 0 to 332, so the text stops right after the home team's
                       // number, with the home line still to come.
                       v.resize(333);
                       return ExportText({a}) + ExportLines(v);
                   },
                   "UM", {"*** ERROR *** Game 2: File Ends Inside Game"}, true, false},
        BrokenCase{"textInSecondGame", [](auto& a, auto& b) { return ExportText({a}) + Replaced(b, 400, "1O"); }, "UM",
                   {"*** ERROR *** Game 2: Text Instead Of Number"}, true, false},
        BrokenCase{"textInLastValueOfFirstGame",
                   [](auto& a, auto& b) { return Replaced(a, 663, "x") + ExportText({b}); }, "M",
                   {"*** ERROR *** Game 1: Text Instead Of Number"}, false, false},
        BrokenCase{"nanInFirstGame", [](auto& a, auto& b) { return Replaced(a, 7, "nan") + ExportText({b}); }, "M",
                   {"*** ERROR *** Game 1: Number Out Of Range"}, false, false},
        BrokenCase{"hugeInSecondGame", [](auto& a, auto& b) { return ExportText({a}) + Replaced(b, 9, "1e40"); }, "UM",
                   {"*** ERROR *** Game 2: Number Out Of Range"}, true, false},
        BrokenCase{"visitorNumberZero", [](auto& a, auto& b) { return Replaced(a, 0, "0") + ExportText({b}); }, "MU",
                   {"*** ERROR *** Game 1 Skipped: Bad Team No."}, false, true},
        BrokenCase{"homeNumber151", [](auto& a, auto& b) { return Replaced(a, 332, "151") + ExportText({b}); }, "MU",
                   {"*** ERROR *** Game 1 Skipped: Bad Team No."}, false, true},
        BrokenCase{"homeTeamNotInUse", [](auto& a, auto& b) { return ExportText({a}) + Replaced(b, 332, "3"); }, "UM",
                   {"*** ERROR *** Game 2 Skipped: Bad Team No."}, true, false},
        BrokenCase{"playerNumberNegative",
                   [](auto& a, auto& b) { return Replaced(a, visitorRowValue(3, 26), "-1") + ExportText({b}); }, "MU",
                   {"*** ERROR *** Game 1 Skipped: Bad Player No."}, false, true},
        BrokenCase{"playerBeyondThePool",
                   [](auto& a, auto& b) { return ExportText({a}) + Replaced(b, homeRowValue(12, 26), "11"); }, "UM",
                   {"*** ERROR *** Game 2 Skipped: Bad Player No."}, true, false},
        BrokenCase{"playerNumberRoundsToZero",
                   [](auto& a, auto& b) { return Replaced(a, homeRowValue(1, 26), "0.4") + ExportText({b}); }, "MU",
                   {"*** ERROR *** Game 1 Skipped: Bad Player No."}, false, true},
        // Only the last player listed would overflow: the teams must stay untouched as well.
        BrokenCase{"lastPlayerPointsOverflow",
                   [](auto& a, auto& b) { return Replaced(a, homeRowValue(4, 20), "32750") + ExportText({b}); }, "MU",
                   {"*** ERROR *** Game 1 Skipped: Figure Too Big"}, false, true},
        // 1401 blocks fit, but 1401 / 4 games stored x100 does not.
        BrokenCase{"scaledAverageOverflows",
                   [](auto& a, auto& b) { return ExportText({a}) + Replaced(b, visitorRowValue(2, 19), "1400"); }, "UM",
                   {"*** ERROR *** Game 2 Skipped: Figure Too Big"}, true, false},
        // Field goals made with none attempted: no game has them.
        BrokenCase{"teamFieldGoalsMadeWithNoneAttempted",
                   [](auto& a, auto& b) { return Replaced(a, 3, "0") + ExportText({b}); }, "MU",
                   {"*** ERROR *** Game 1 Skipped: Impossible No."}, false, true},
        BrokenCase{"teamPointsNegative",
                   [](auto& a, auto& b) { return ExportText({a}) + Replaced(b, 332 + 19, "-2"); }, "UM",
                   {"*** ERROR *** Game 2 Skipped: Impossible No."}, true, false},
        BrokenCase{"playerAttemptsNegative",
                   [](auto& a, auto& b) { return Replaced(a, homeRowValue(3, 10), "-1") + ExportText({b}); }, "MU",
                   {"*** ERROR *** Game 1 Skipped: Impossible No."}, false, true},
        // 15 three-pointers made of 3 attempted.
        BrokenCase{"playerMadeMoreThanAttempted",
                   [](auto& a, auto& b) { return Replaced(a, visitorRowValue(4, 6), "15") + ExportText({b}); }, "MU",
                   {"*** ERROR *** Game 1 Skipped: Impossible No."}, false, true},
        // Stored even for a player who did not play, so refused for him too.
        BrokenCase{"injuryGamesNegativeForAPlayerWhoDidNotPlay",
                   [](auto& a, auto& b) {
                       // Two figures have to change together, so the record is altered rather than
                       // a single value of its text.
                       GameExportRecord g = a;
                       g.homePlayerRows[2][playerLine::played] = 0;
                       g.homePlayerRows[2][playerLine::injuryGames] = -1;
                       return ExportText({g}) + ExportText({b});
                   },
                   "MU", {"*** ERROR *** Game 1 Skipped: Impossible No."}, false, true},
        BrokenCase{"teamPointsOverflow",
                   [](auto& a, auto& b) { return Replaced(a, 332 + 19, "40000") + ExportText({b}); }, "MU",
                   {"*** ERROR *** Game 1 Skipped: Figure Too Big"}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A player listed twice counts twice in the check as well: each half fits, the sum does not.
TEST(ImportMenu, OverflowOfAPlayerListedTwiceIsFoundBeforeAnythingIsWritten) {
    ShellFixture f;
    BuildTwoTeams(f);
    GameExportRecord game = Game(2, 1, 98, 100, {5, 6}, {1, 5});
    // Both rows belong to player 5. Together 16400 + 16400 = 32800 is above 32767, the most a
    // signed 16-bit integer holds, though either row alone fits.
    game.visitorPlayerRows[1][playerLine::minutes] = 16400;
    game.homePlayerRows[2][playerLine::minutes] = 16400;
    EXPECT_EQ(CheckImportedGame(f.files, "C:\\DATA\\", 10, game), GameRefusal::figureTooLarge);
    // Now the sum is 32700, which leaves room for the minutes already stored.
    game.homePlayerRows[2][playerLine::minutes] = 16300;
    EXPECT_EQ(CheckImportedGame(f.files, "C:\\DATA\\", 10, game), GameRefusal::none);
}

TEST(ImportMenu, ATeamMeetingItselfIsCheckedAndCountedTwice) {
    ShellFixture f;
    BuildTwoTeams(f);
    GameExportRecord game = Game(1, 1, 98, 100, {1}, {2});
    WriteExport(f, "SELF.EXP", ExportText({game}));
    DataBytes expected = ReadDataBytes(f);
    // Applied once, although the one record changes the same team twice, first from one side and
    // then from the other.
    ApplyGame(expected, game);
    Begin(f, "SELF");
    Update(f);
    Done(f);
    RunImportMenu(f.app);
    EXPECT_EQ(ReadDataBytes(f), expected);
    TeamArrays team = ReadTeam(f, 1);
    // Both sides of the game count for team 1, so a single match adds two.
    EXPECT_EQ(team.teamValues[36], 2);
    EXPECT_EQ(team.teamValues[10], 1);   // the home side won
    EXPECT_EQ(team.teamValues[14], 1);   // the road side lost
}

TEST(ImportMenu, CheckRefusesTeamsAndPlayersByNumber) {
    ShellFixture f;
    BuildTwoTeams(f);
    struct Case {
        int visitor, home;
        // A float, since an export file can hold a player number with a fraction, and how that is
        // rounded is part of what is checked.
        float player;
        GameRefusal expected;
    };
    // With 10 players, 10.5 rounds to the even 10 and passes, while 10.6 becomes 11 and is
    // refused. -0.2 rounds to 0 but is not itself 0, so it is a bad number rather than an empty
    // row.
    for (Case c : {Case{2, 1, 8, GameRefusal::none}, Case{2, 1, 10, GameRefusal::none}, Case{-1, 1, 8, GameRefusal::badTeamNumber},
                   Case{2, 150, 8, GameRefusal::badTeamNumber}, Case{2, 1, 10.5f, GameRefusal::none},
                   Case{2, 1, 10.6f, GameRefusal::badPlayerNumber}, Case{2, 1, -0.2f, GameRefusal::badPlayerNumber}}) {
        // The number under test goes into the second visitor row, behind a valid player 5.
        GameExportRecord game = Game(c.visitor, c.home, 98, 100, {5, c.player});
        EXPECT_EQ(CheckImportedGame(f.files, "C:\\DATA\\", 10, game), c.expected)
            << c.visitor << " " << c.home << " " << c.player;
    }
}

}  // namespace

namespace {

// The figures of rows that are not counted do not matter: a row whose player did not play (his
// injury games aside) and an empty row.
TEST(ImportMenu, FiguresOfRowsThatDoNotCountAreNotChecked) {
    GameExportRecord game = Game(2, 1, 98, 100);
    // This alone takes the row out of the count, so the negative points and the extra free throws
    // below must pass.
    game.visitorPlayerRows[2][playerLine::played] = 0;
    game.visitorPlayerRows[2][playerLine::points] = -7;
    game.visitorPlayerRows[2][playerLine::freeThrowsMade] = 9;
    game.homePlayerRows[10][playerLine::minutes] = -1;   // row 10 is empty (player record 0)
    game.homePlayerRows[10][playerLine::injuryGames] = -1;
    game.visitorTeamLine[teamLine::fieldGoalPct] = -1;   // not used
    EXPECT_EQ(CheckGameFigures(game), GameRefusal::none);
    // Nothing but the played mark changes; the -7 points left in the row now count, and the same
    // game is refused.
    game.visitorPlayerRows[2][playerLine::played] = 1;
    EXPECT_EQ(CheckGameFigures(game), GameRefusal::impossibleFigure);
}

}  // namespace
