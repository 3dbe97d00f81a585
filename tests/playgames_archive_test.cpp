// playgames box and playgames archive, on archives that `season --update` and `game --update`
// wrote, or that a test wrote from their games with the archive's own writer of an entry.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <sstream>

#include "data/player_file.h"
#include "data/team_file.h"
#include "import/game_archive.h"
#include "import/game_check.h"
#include "tests/playgames_support.h"

namespace {

using namespace playtest;
namespace fs = std::filesystem;

// The host's path, for tests that read, cut or write the archive's bytes themselves. Only league 1
// is covered.
fs::path ArchivePath(const ShellFixture& f) { return f.DataDir() / "ARCHIVE" / "LEAGUE1.ARC"; }

// The games stay in the order the reader hands them over, so game n is found at index n - 1. Check
// the size before indexing.
std::vector<ArchivedGame> ArchivedGames(ShellFixture& f) {
    std::vector<ArchivedGame> games;
    ReadGameArchive(f.files, ArchiveFileName(DataPath(f.app), 1), [&](const ArchivedGame& entry) { games.push_back(entry); });
    return games;
}

// Replaces the whole archive. The entries are taken as they stand, so a test that changes a game
// has to renew its note.identity first.
void WriteArchive(const ShellFixture& f, const std::vector<ArchivedGame>& games) {
    std::string text;
    for (const ArchivedGame& entry : games) text += ArchiveEntryText(entry);
    WriteFileText(ArchivePath(f), text);
}

// Cuts the file in the middle of its last game's ARCHIVED line.
void CutInsideLastLine(const ShellFixture& f) {
    // The last ARCHIVED line belongs to the last game, so every game before it stays whole.
    const std::string text = ReadFileText(ArchivePath(f));
    const std::size_t line = text.rfind("ARCHIVED,");
    const std::size_t end = text.find('\n', line);
    // With the line starting at byte 1000 and its line feed at 1080, the file is cut to 1040
    // bytes: half a line and no line end.
    fs::resize_file(ArchivePath(f), line + (end - line) / 2);
}

// The answer is all that standard input holds, so an empty string means end of input at the first
// read.
RunResult PlayAnswering(ShellFixture& f, const std::vector<std::string>& args, const std::string& answer) {
    std::istringstream in(answer);
    std::ostringstream out, err;
    const int status = RunPlaygames(f.files, args, in, out, err);
    return {status, out.str(), err.str()};
}

// Blank lines are kept as empty strings, but the line feed at the end of the text adds no further
// line: "a\n\n" gives "a" and "".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Splits at runs of white space of any length, so the padding between columns does not matter to
// the parsers below.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Joins the words from index from up to, but not including, to, which must not pass the end. For
// 5, New, York, 101 the range 1 to 3 gives "New York".
std::string Joined(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t k = from; k < to; ++k) text += (text.empty() ? "" : " ") + words[k];
    return text;
}

// Reads the team's file at each call, so it gives the name as it is now, after a rename too. The
// blanks that pad the stored name are cut off; for a name of blanks only, npos + 1 wraps to 0 and
// the result is empty.
std::string City(ShellFixture& f, int teamRecord) {
    TeamArrays team;
    LoadTeam(f.files, DataPath(f.app), team, teamRecord);
    std::string city = team.teamText[teamText::cityName];
    return city.substr(0, city.find_last_not_of(" ") + 1);
}

int Points(const TeamGameLine& line) { return static_cast<int>(line[teamLine::points]); }

// Every file under the data folder with its bytes, the lock file too: a reader makes none.
std::map<std::string, std::vector<std::uint8_t>> EveryFile(const ShellFixture& f) {
    // Keyed by the path relative to the data folder, so comparing two of these maps finds files
    // added, removed or changed. Empty folders do not show.
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(f.DataDir()))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), f.DataDir()).string()] = ReadBytes(entry.path());
    return files;
}

// The demo league with two days of its season applied: games 1 to 4 are day 1, 5 to 8 day 2.
class PlaygamesArchive : public testing::Test {
protected:
    void SetUp() override {
        InstallDemo(f);
        // The fixed seed makes the run repeatable.
        RunResult season = Play(f, {"season", "--league", "1", "--days", "2", "--update", "--seed", "7"});
        ASSERT_EQ(season.status, 0) << season.err;
        games = ArchivedGames(f);
        // The tests rely on exactly eight games: they index up to game 8 and expect the next one
        // played to be game 9. A fatal failure here keeps the test body from running.
        ASSERT_EQ(games.size(), 8u);
    }

    ShellFixture f;
    // Read once at the end of SetUp. A test that plays another game has to read the archive again.
    std::vector<ArchivedGame> games;
};

TEST_F(PlaygamesArchive, AnArchivedGameShowsThePlayedBoxScoreUnderTheNamesTheLeagueFilesHoldNow) {
    RunResult played = Play(f, {"game", "1", "2", "--update", "--seed", "5"});
    ASSERT_EQ(played.status, 0) << played.err;
    games = ArchivedGames(f);
    ASSERT_EQ(games.size(), 9u);
    // Refers into games, so games must not be assigned again while this is in use.
    const ArchivedGame& archived = games.back();

    // The box of the game as it was played, less its periods, which the archive does not keep,
    // and the injury marks, which it cannot tell.
    std::vector<std::string> expected = Lines(played.out);
    // The erase below needs at least five lines to be there.
    ASSERT_GT(expected.size(), 6u);
    expected.erase(expected.begin() + 1, expected.begin() + 5);
    for (std::string& line : expected)
        if (line.ends_with(" inj")) line.resize(line.size() - 4);
    // In note.when the first 10 characters are the date and the time starts at 11; the one between
    // them is replaced by a blank in the heading.
    expected.insert(expected.begin(), {"League 1 game 9, archived " + archived.note.when.substr(0, 10) + " " +
                                           archived.note.when.substr(11) + ", from playgames single game (seed 5)",
                                       ""});

    // The team and the first player of the visitors renamed since: the figures stay the archive's.
    TeamArrays team;
    LoadTeam(f.files, DataPath(f.app), team, 1);
    const std::string oldCity = City(f, 1);
    team.teamText[teamText::cityName] = "Newtown";
    SaveTeam(f.files, DataPath(f.app), team, 1);
    PlayerArrays player;
    // The record number comes from the archived row itself, so the player renamed is one who
    // stands in this box score.
    const int firstRecord = static_cast<int>(RowPlayerRecord(archived.game.visitorPlayerRows[1]));
    LoadPlayer(f.files, DataPath(f.app), player, firstRecord);
    std::string last = player.text[playerText::lastName];
    last = last.substr(0, last.find_last_not_of(" ") + 1);
    player.text[playerText::lastName] = "Renamed";
    SavePlayer(f.files, DataPath(f.app), player, firstRecord);
    // The box score shows a player as the first letter of the first name, a full stop, a blank and
    // the last name.
    const std::string oldName = player.text[playerText::firstName].substr(0, 1) + ". " + last;
    const std::string newName = player.text[playerText::firstName].substr(0, 1) + ". Renamed";
    for (std::string& line : expected) {
        // The name fills a column of 15 characters. "J. Renamed" has 10, so 5 blanks follow and
        // the figures keep their place. Asking for a blank after the old name keeps a longer name
        // with the same beginning from matching.
        if (line.rfind(oldName + " ", 0) == 0) line = (newName + std::string(15, ' ')).substr(0, 15) + line.substr(15);
        // A line may hold the city more than once, and each replacement can change its length, so
        // the search starts anew every time. Unlike the player's name, the city is not padded
        // here.
        for (std::size_t at = line.find(oldCity + " "); at != std::string::npos; at = line.find(oldCity + " "))
            line.replace(at, oldCity.size(), "Newtown");
    }

    RunResult box = Play(f, {"box", "--league", "1", "--game", "9"});
    ASSERT_EQ(box.status, 0) << box.err;
    EXPECT_EQ(box.err, "");
    EXPECT_EQ(Lines(box.out), expected) << box.out;
    // The comparison above would also pass if neither side had taken up the new names; these two
    // lines make sure they are really shown.
    EXPECT_NE(box.out.find("Newtown "), std::string::npos);
    EXPECT_NE(box.out.find(newName + " "), std::string::npos);
}

// The results list of a day or a date: GAME, the visitor's city and points, "at", the home
// team's city and points; then a box score for each game listed, in the same order.
struct ResultRow {
    int sequence = 0;
    std::string visitor, home;
    int visitorPoints = 0, homePoints = 0;
    bool operator==(const ResultRow&) const = default;
};

// Reads the list back from the printed text. Without a heading that holds GAME the result is
// empty, and a row that does not fit empties it too, so the caller's comparison fails instead of
// reading past the words.
std::vector<ResultRow> ListedResults(const std::string& out) {
    std::vector<ResultRow> rows;
    std::vector<std::string> lines = Lines(out);
    std::size_t k = 0;
    while (k < lines.size() && lines[k].find(" GAME ") == std::string::npos) ++k;
    // The first step skips the heading itself; the list ends at the first empty line, before the
    // box scores.
    for (++k; k < lines.size() && !lines[k].empty(); ++k) {
        std::vector<std::string> w = Words(lines[k]);
        std::size_t at = 0;
        while (at < w.size() && w[at] != "at") ++at;
        // Before "at" there must be the game number, at least one word of the city and the points;
        // after it, at least one word and the points.
        if (at < 3 || at + 3 > w.size()) return {};
        // For "5 New York 101 at Boston 99" at is 4: words 1 and 2 are the visitor, word 3 its
        // points, word 5 the home team and the last word its points.
        rows.push_back({std::stoi(w[0]), Joined(w, 1, at - 1), Joined(w, at + 1, w.size() - 1), std::stoi(w[at - 1]),
                        std::stoi(w.back())});
    }
    return rows;
}

// The fixed beginning has 14 characters, and stoi stops at the comma after the number, so "League
// 1 game 9, archived" gives 9. The title of a list has a comma after "League 1" and is not
// counted.
std::vector<int> BoxScoresShown(const std::string& out) {
    std::vector<int> shown;
    for (const std::string& line : Lines(out))
        if (line.rfind("League 1 game ", 0) == 0) shown.push_back(std::stoi(line.substr(14)));
    return shown;
}

TEST_F(PlaygamesArchive, ADayAndADateListTheirGamesThenShowEachBoxScore) {
    // A game of no season day shares the date with the season's games but not the day.
    ASSERT_EQ(Play(f, {"game", "3", "4", "--update", "--seed", "9"}).status, 0);
    games = ArchivedGames(f);
    const std::string date = games.front().note.when.substr(0, 10);
    struct Pick {
        std::vector<std::string> option;
        std::vector<int> sequences;
        std::string title;
    };
    // Game 9 belongs to no season day, so only the pick by date may show it.
    for (const Pick& pick : {Pick{{"--day", "2"}, {5, 6, 7, 8}, "League 1, day 2: 4 games"},
                             Pick{{"--day", "1"}, {1, 2, 3, 4}, "League 1, day 1: 4 games"},
                             Pick{{"--date", date}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, "League 1, " + date + ": 9 games"}}) {
        SCOPED_TRACE(pick.option[0]);
        std::vector<std::string> args = {"box", "--league", "1"};
        args.insert(args.end(), pick.option.begin(), pick.option.end());
        RunResult run = Play(f, args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Lines(run.out).front(), pick.title);
        std::vector<ResultRow> expected;
        for (int sequence : pick.sequences) {
            const GameExportRecord& game = games[static_cast<std::size_t>(sequence - 1)].game;
            expected.push_back({sequence, City(f, game.visitorTeamRecord), City(f, game.homeTeamRecord),
                                Points(game.visitorTeamLine), Points(game.homeTeamLine)});
        }
        EXPECT_EQ(ListedResults(run.out), expected) << run.out;
        // The box scores must be the same games in the same order as the list, with none repeated.
        EXPECT_EQ(BoxScoresShown(run.out), pick.sequences);
    }
}

// GAME, DATE, "vs" or "at" and the opponent's city, the team's score first, W or L, record.
struct LogRow {
    int sequence = 0;
    std::string date, where, opponent, score, result, record;
    bool operator==(const LogRow&) const = default;
};

// Works as ListedResults does: it starts after the heading, stops at an empty line and gives an
// empty list for a row that does not fit.
std::vector<LogRow> ListedLog(const std::string& out) {
    std::vector<LogRow> rows;
    std::vector<std::string> lines = Lines(out);
    std::size_t k = 0;
    while (k < lines.size() && lines[k].find(" GAME ") == std::string::npos) ++k;
    for (++k; k < lines.size() && !lines[k].empty(); ++k) {
        std::vector<std::string> w = Words(lines[k]);
        // Number, date, vs or at, one word of the city, score, result and record are the least a
        // row can have.
        if (w.size() < 7) return {};
        // The last three words are fixed, so the city is what lies between. In a row of 8 words it
        // is words 3 and 4, followed by the score, the result and the record.
        rows.push_back({std::stoi(w[0]), w[1], w[2], Joined(w, 3, w.size() - 3), w[w.size() - 3], w[w.size() - 2], w.back()});
    }
    return rows;
}

TEST_F(PlaygamesArchive, ATeamsLogCountsATieAsALossForBothSidesAndKeepsARunningRecord) {
    // Game 6 made a tie at the visitors' points: a game the simulation never ends with, but one
    // an export file may bring in.
    ArchivedGame& tied = games[5];
    tied.game.homeTeamLine[teamLine::points] = tied.game.visitorTeamLine[teamLine::points];
    // The identity is worked out from the game's content, so it has to be renewed after the points
    // change. The count below shows that the reader still takes all eight entries.
    tied.note.identity = GameIdentity(tied.game);
    WriteArchive(f, games);
    ASSERT_EQ(ArchivedGames(f).size(), 8u);

    for (int team : {tied.game.visitorTeamRecord, tied.game.homeTeamRecord}) {
        SCOPED_TRACE("team record " + std::to_string(team));
        std::vector<LogRow> expected;
        int won = 0, lost = 0;
        for (const ArchivedGame& entry : games) {
            const GameExportRecord& g = entry.game;
            if (g.visitorTeamRecord != team && g.homeTeamRecord != team) continue;
            const bool home = g.homeTeamRecord == team;
            const int own = Points(home ? g.homeTeamLine : g.visitorTeamLine);
            const int other = Points(home ? g.visitorTeamLine : g.homeTeamLine);
            // A tie is no win for either side, so it falls under the losses. A team that won
            // 101-95 and then tied 98-98 goes from 1-0 to 1-1, with L in the second row.
            const bool win = own > other;
            // Counted before the row is added, because the record shown includes the game of its
            // own row.
            ++(win ? won : lost);
            expected.push_back({entry.note.sequence, entry.note.when.substr(0, 10), home ? "vs" : "at",
                                City(f, home ? g.visitorTeamRecord : g.homeTeamRecord),
                                std::to_string(own) + "-" + std::to_string(other), win ? "W" : "L",
                                std::to_string(won) + "-" + std::to_string(lost)});
        }
        // Each of the two teams played once on each of the two days.
        ASSERT_EQ(expected.size(), 2u);
        RunResult run = Play(f, {"box", "--league", "1", "--team", std::to_string(team)});
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<LogRow> listed = ListedLog(run.out);
        EXPECT_EQ(listed, expected) << run.out;
        ASSERT_EQ(listed.size(), 2u);
        EXPECT_EQ(listed[1].sequence, 6);
        EXPECT_EQ(listed[1].result, "L");
    }
}

// The team of a game log named as for a game: its city or its abbreviation, in any case.
TEST_F(PlaygamesArchive, ATeamsLogTakesTheTeamByCityOrAbbreviationToo) {
    const int team = games[0].game.homeTeamRecord;
    RunResult byNumber = Play(f, {"box", "--league", "1", "--team", std::to_string(team)});
    ASSERT_EQ(byNumber.status, 0) << byNumber.err;
    TeamArrays stored;
    LoadTeam(f.files, DataPath(f.app), stored, team);
    std::string abbreviation = stored.teamText[teamText::cityAbbreviation];
    // tolower is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    for (char& c : abbreviation) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string& name : {City(f, team), abbreviation}) {
        SCOPED_TRACE(name);
        RunResult byName = Play(f, {"box", "--league", "1", "--team", name});
        EXPECT_EQ(byName.status, 0) << byName.err;
        // The way the team is named must leave no trace in the output, so the whole text is
        // compared with the run by record number.
        EXPECT_EQ(byName.out, byNumber.out);
    }
}

struct Refusal {
    // Becomes part of the test's name, so it may hold only letters and digits.
    std::string name;
    bool damage;
    std::vector<std::string> args;
    std::string message;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PlaygamesBoxRefuses : public PlaygamesArchive, public testing::WithParamInterface<Refusal> {};

TEST_P(PlaygamesBoxRefuses, WithExitStatus1AndNothingOnStandardOutput) {
    if (GetParam().damage) CutInsideLastLine(f);
    RunResult run = Play(f, GetParam().args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // The message is looked for inside the error text, so a case may give just its beginning, as
    // the one that ends in a colon before the list of teams does.
    EXPECT_NE(run.err.find("playgames: " + GetParam().message), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Picks, PlaygamesBoxRefuses,
    testing::Values(
        Refusal{"GameNotInTheArchive", false, {"box", "--league", "1", "--game", "9"},
                "LEAGUE1.ARC holds games 1 to 8 of league 1; there is no game 9"},
        Refusal{"GamePastTheDamage", true, {"box", "--league", "1", "--game", "8"}, "game 8 of league 1 cannot be read"},
        Refusal{"LeagueWithoutArchive", false, {"box", "--league", "2", "--game", "1"}, "no games are archived for league 2"},
        Refusal{"DayNotPlayed", false, {"box", "--league", "1", "--day", "3"}, "no games of season day 3 are archived"},
        Refusal{"DateWithoutGames", false, {"box", "--league", "1", "--date", "1999-01-01"}, "no games of league 1 were archived on 1999-01-01"},
        Refusal{"TeamWithoutGames", false, {"box", "--league", "1", "--team", "150"}, "no games of team record 150"},
        Refusal{"TeamNamedNowhere", false, {"box", "--league", "1", "--team", "Atlantis"},
                "\"Atlantis\" names no team of league 1; give a city, an abbreviation or a team record number of these:"}),
    [](const testing::TestParamInfo<Refusal>& info) { return info.param.name; });

TEST_F(PlaygamesArchive, ADamagedArchiveStillShowsTheGamesBeforeTheBreakAndSaysWhereItBreaks) {
    CutInsideLastLine(f);
    // Day 2 is games 5 to 8 and the break is in game 8. The three whole games are shown with
    // status 0 and the damage is told on the error stream; asking for game 8 alone is refused
    // instead.
    RunResult run = Play(f, {"box", "--league", "1", "--day", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(BoxScoresShown(run.out), (std::vector<int>{5, 6, 7}));
    EXPECT_NE(run.err.find("LEAGUE1.ARC is damaged at game 8"), std::string::npos) << run.err;
}

// What only reads writes nothing into the data folder, not even a lock file, and refuses a
// folder that holds an unfinished update rather than put it back.
TEST_F(PlaygamesArchive, TheReadersWriteNothingAndRefuseAnUnfinishedUpdate) {
    // The update in SetUp may have left a lock file. With it gone, one made by a reader would show
    // up as a new file.
    fs::remove(f.DataDir() / lockFileName);
    const std::vector<std::vector<std::string>> readers = {
        {"box", "--league", "1", "--game", "2"}, {"box", "--league", "1", "--day", "1"},
        {"box", "--league", "1", "--team", "1"}, {"archive"}};
    const auto before = EveryFile(f);
    for (const std::vector<std::string>& args : readers) {
        SCOPED_TRACE(args[0] + " " + args.back());
        RunResult run = Play(f, args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(EveryFile(f), before);
    }
    // This text is no whole journal, and its being there is already enough for the readers to
    // refuse.
    WriteFileText(f.DataDir() / journalFileName, "an update stopped half-way");
    // Taken again because the journal is now one of the files; the readers have to leave it as it
    // is too.
    const auto withJournal = EveryFile(f);
    for (const std::vector<std::string>& args : readers) {
        SCOPED_TRACE(args[0] + " " + args.back());
        RunResult run = Play(f, args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("cannot be read now"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("HOOPLEX.JNL"), std::string::npos) << run.err;
        EXPECT_EQ(EveryFile(f), withJournal);
    }
}

struct Check {
    std::string name;
    // A plain function pointer, so the lambdas given for it must not capture anything.
    void (*prepare)(ShellFixture&);
    std::string line;
    int status;
};

// Not built on PlaygamesArchive, whose SetUp plays two days: the Missing case needs a league
// without any game.
class PlaygamesArchiveCheck : public testing::TestWithParam<Check> {};

TEST_P(PlaygamesArchiveCheck, SaysWhatEachLeaguesArchiveIs) {
    ShellFixture f;
    InstallDemo(f);
    GetParam().prepare(f);
    RunResult run = Play(f, {"archive"});
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    // The whole output is one line, although the command names no league.
    EXPECT_EQ(run.out, GetParam().line + "\n");
    if (GetParam().status != 0) {
        EXPECT_NE(run.err.find("'playgames archive --repair --league 1'"), std::string::npos) << run.err;
    }
}

void PlayTwoDays(ShellFixture& f) {
    // The same run as in PlaygamesArchive, so it gives the same eight games. A failed ASSERT
    // leaves only this function; the caller goes on.
    ASSERT_EQ(Play(f, {"season", "--league", "1", "--days", "2", "--update", "--seed", "7"}).status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    States, PlaygamesArchiveCheck,
    testing::Values(Check{"Missing", [](ShellFixture&) {}, "LEAGUE1.ARC: missing (no games archived)", 0},
                    Check{"Whole", PlayTwoDays, "LEAGUE1.ARC: 8 games, whole", 0},
                    Check{"CutInsideAGamesLastLine",
                          [](ShellFixture& f) {
                              // The games have to be played first, for there is no archive to cut
                              // before that.
                              PlayTwoDays(f);
                              CutInsideLastLine(f);
                          },
                          "LEAGUE1.ARC is damaged at game 8 (its line is cut short); the 7 games before it can be read",
                          1}),
    [](const testing::TestParamInfo<Check>& info) { return info.param.name; });

struct Repair {
    std::string name;
    bool damage;
    bool yesOption;
    std::string answer;
    int status;
    // Whether the archive is expected to be shorter afterwards; if not, no file at all may have
    // changed.
    bool cut;
    std::string says;
};

class PlaygamesArchiveRepair : public PlaygamesArchive, public testing::WithParamInterface<Repair> {};

TEST_P(PlaygamesArchiveRepair, CutsBackToTheWholeGamesOnlyWhenTheUserAgrees) {
    const Repair& c = GetParam();
    // Kept from before the damage, to compare the repaired file with.
    const std::string whole = ReadFileText(ArchivePath(f));
    if (c.damage) CutInsideLastLine(f);
    // Taken after the damage, so a refused repair has to leave the damaged archive exactly as it
    // found it.
    const auto before = EveryFile(f);
    std::vector<std::string> args = {"archive", "--repair", "--league", "1"};
    if (c.yesOption) args.push_back("--yes");
    RunResult run = PlayAnswering(f, args, c.answer);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE((run.out + run.err).find(c.says), std::string::npos) << run.out << run.err;
    // The question goes to the error stream, so standard output holds only the report.
    const bool asked = run.err.find("Cut LEAGUE1.ARC back to its 7 whole games? [y/N]") != std::string::npos;
    // No question is asked when there is nothing to cut or when --yes has answered it.
    EXPECT_EQ(asked, c.damage && !c.yesOption) << run.err;
    if (!c.cut) {
        EXPECT_EQ(EveryFile(f), before);
        return;
    }
    // The seven whole games as they were written, byte for byte, and nothing of the eighth.
    const std::string after = ReadFileText(ArchivePath(f));
    // Finds the ARCHIVED line of game 7, the last line to be kept; what follows its line end is
    // game 8.
    const std::size_t eighth = whole.find("ARCHIVED,7,");
    ASSERT_NE(eighth, std::string::npos);
    // The + 1 keeps the line feed: with it at byte 7080, the first 7081 bytes must remain.
    EXPECT_EQ(after, whole.substr(0, whole.find('\n', eighth) + 1));
    std::vector<ArchivedGame> kept = ArchivedGames(f);
    ASSERT_EQ(kept.size(), 7u);
    for (std::size_t g = 0; g < kept.size(); ++g) EXPECT_EQ(kept[g].note.identity, games[g].note.identity) << g;
    RunResult check = Play(f, {"archive", "--league", "1"});
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.out, "LEAGUE1.ARC: 7 games, whole\n");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PlaygamesArchiveRepair,
    testing::Values(Repair{"AnswerY", true, false, "y\n", 0, true, "LEAGUE1.ARC: cut back to its 7 games, whole"},
                    Repair{"AnswerYesInCapitals", true, false, "Yes\n", 0, true, "cut back to its 7 games"},
                    Repair{"AnswerN", true, false, "n\n", 1, false, "nothing was cut"},
                    Repair{"AnswerEmpty", true, false, "\n", 1, false, "nothing was cut"},
                    Repair{"EndOfInput", true, false, "", 1, false, "nothing was cut"},
                    Repair{"YesOptionAsksNothing", true, true, "", 0, true, "cut back to its 7 games"},
                    Repair{"WholeArchive", false, false, "y\n", 0, false, "LEAGUE1.ARC: 8 games, whole; nothing to cut"}),
    [](const testing::TestParamInfo<Repair>& info) { return info.param.name; });

TEST_F(PlaygamesArchive, TheRepairSaysWhatItWillCutBeforeItAsks) {
    CutInsideLastLine(f);
    // Answered with n, so the damage and the games to be kept must be told even when nothing is
    // cut in the end.
    RunResult run = PlayAnswering(f, {"archive", "--repair", "--league", "1"}, "n\n");
    EXPECT_NE(run.out.find("LEAGUE1.ARC is damaged at game 8 (its line is cut short); the 7 games before it can be read"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("keeps games 1 to 7 (7 games)"), std::string::npos) << run.out;
}

}  // namespace
