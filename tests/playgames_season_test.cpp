/*
 * Runs the playgames command on a demo league and checks its status, its messages and the files it
 * leaves in the data folder. Each test installs the demo into a ShellFixture of its own, may alter
 * the data, then calls Play with the command's arguments and reads the results back. Several tests
 * reach one result by two paths and compare the files: export and import against direct update, or
 * a season in parts against one played at once. Refusals are checked by comparing the whole folder
 * before and after, so an error that still wrote something fails.
 */
#include <gtest/gtest.h>

#include <map>

#include "import/game_check.h"
#include "import/import_menu.h"
#include "playgames/season_progress.h"
#include "tests/playgames_support.h"

namespace {

using namespace playtest;

// The figures are held as floats; as ints they can be summed and compared exactly. The two
// overloads serve the player's row and the team's line.
int Item(const PlayerGameLine& row, int item) { return static_cast<int>(row[static_cast<std::size_t>(item)]); }
int Item(const TeamGameLine& line, int item) { return static_cast<int>(line[static_cast<std::size_t>(item)]); }

// The rules every line of a played game keeps; returns the first one broken, or "".
std::string LineFault(const GameExportRecord& game) {
    for (auto [line, rows] : {std::pair{&game.visitorTeamLine, &game.visitorPlayerRows},
                              std::pair{&game.homeTeamLine, &game.homePlayerRows}}) {
        // The sums are indexed by the team line's item numbers, and the extra place lets the
        // highest number serve as an index as it stands.
        std::array<int, teamLineItems + 1> sums{};
        // A team's minutes are those of five players on the floor at once, so 240 team minutes
        // mean a game of 240 / 5 = 48.
        const int gameMinutes = Item(*line, teamLine::minutes) / 5;
        for (int r = 1; r <= playerRowsPerTeam; ++r) {
            const PlayerGameLine& row = (*rows)[static_cast<std::size_t>(r)];
            // Rows of players who sat out are neither checked nor added to the sums.
            if (row[playerLine::played] != 1.0f) continue;
            using namespace playerLine;
            if (Item(row, fieldGoalsMade) > Item(row, fieldGoalsAttempted)) return "field goals made over attempted";
            if (Item(row, threePointersMade) > Item(row, threePointersAttempted)) return "threes made over attempted";
            if (Item(row, threePointersAttempted) > Item(row, fieldGoalsAttempted)) return "threes over field goals";
            if (Item(row, freeThrowsMade) > Item(row, freeThrowsAttempted)) return "free throws made over attempted";
            if (Item(row, totalRebounds) != Item(row, offensiveRebounds) + Item(row, defensiveRebounds)) return "rebounds";
            // A three is also counted among the field goals, so it adds only one point more here:
            // 8 field goals, 2 of them threes, and 5 free throws make 16 + 2 + 5 = 23.
            if (Item(row, points) != 2 * Item(row, fieldGoalsMade) + Item(row, threePointersMade) + Item(row, freeThrowsMade))
                return "player points";
            if (Item(row, minutes) > gameMinutes) return "a player over the game's length";
            if (Item(row, personalFouls) > 6) return "more than six fouls";
            // The walk goes by item number, so it relies on the figures lying together from
            // minutes to points.
            for (int item = minutes; item <= points; ++item) {
                if (row[static_cast<std::size_t>(item)] < 0) return "a negative figure";
                // Percentages do not add up over players and are left out. The others go to item -
                // 1, because the team line numbers the same figures one lower than the player's
                // row.
                if (item != fieldGoalPct && item != threePointPct && item != freeThrowPct)
                    sums[static_cast<std::size_t>(item - 1)] += Item(row, item);
            }
        }
        // This comes after the loop over the rows, when the sums are complete.
        for (int item = teamLine::minutes; item <= teamLine::points; ++item) {
            if (item == teamLine::fieldGoalPct || item == teamLine::threePointPct || item == teamLine::freeThrowPct) continue;
            if (Item(*line, item) != sums[static_cast<std::size_t>(item)]) return "team item " + std::to_string(item) + " is not the players' sum";
        }
    }
    // No game may end level, however many periods it took.
    if (Item(game.visitorTeamLine, teamLine::points) == Item(game.homeTeamLine, teamLine::points)) return "a tie";
    return "";
}

TEST(PlaygamesSeason, AFullDemoSeasonLooksLikeBasketballAndImportsWithoutARefusal) {
    ShellFixture f;
    InstallDemo(f);
    // Without --days the run plays all that is left of the season, here the whole of it.
    RunResult run = Play(f, {"season", "--league", "1", "--seed", "2026", "--export", "FULL"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("The season is complete."), std::string::npos);

    // It starts with a value other than the expected one, so endOfFile below has to come from the
    // reader.
    ExportRead end = ExportRead::game;
    std::vector<GameExportRecord> games = ReadExportGames(ReadFileText(f.DataDir() / "FULL.EXP"), &end);
    EXPECT_EQ(end, ExportRead::endOfFile);
    // Eight teams play 82 games each and every game counts for two of them: 8 * 82 / 2 = 328.
    ASSERT_EQ(games.size(), 8u * 82 / 2);

    std::map<int, std::array<double, 4>> teams;   // games, points, made, attempted
    std::map<int, int> gamesOf;
    for (std::size_t g = 0; g < games.size(); ++g) {
        const GameExportRecord& game = games[g];
        ASSERT_EQ(LineFault(game), "") << "game " << g + 1;
        ASSERT_EQ(CheckImportedGame(f.files, DataPath(f.app), f.app.setup.playerRecordCount, game), GameRefusal::none)
            << "game " << g + 1;
        // Regulation is four 12-minute quarters; a player may play all of it and no more.
        const bool overtime = Item(game.homeTeamLine, teamLine::minutes) > 240;
        // More than 5 * 48 = 240 team minutes mean an overtime, and the loop condition then skips
        // the rows. LineFault has already held the players of such a game to its real length.
        for (const PlayerGameRows* rows : {&game.visitorPlayerRows, &game.homePlayerRows})
            for (int r = 1; r <= playerRowsPerTeam && !overtime; ++r)
                ASSERT_LE(Item((*rows)[static_cast<std::size_t>(r)], playerLine::minutes), 4 * 12);
        for (auto [record, line] : {std::pair{game.visitorTeamRecord, game.visitorTeamLine},
                                    std::pair{game.homeTeamRecord, game.homeTeamLine}}) {
            auto& t = teams[record];
            t[0] += 1, t[1] += Item(line, teamLine::points), t[2] += Item(line, teamLine::fieldGoalsMade);
            t[3] += Item(line, teamLine::fieldGoalsAttempted);
        }
    }
    ASSERT_EQ(teams.size(), 8u);
    // The bands are wide on purpose, since they judge averages over a season and not single games:
    // 8200 points in 82 games give 100, well inside 85 to 125.
    for (auto [record, t] : teams) {
        SCOPED_TRACE("team record " + std::to_string(record));
        EXPECT_EQ(t[0], 82);
        EXPECT_GE(t[1] / t[0], 85.0);
        EXPECT_LE(t[1] / t[0], 125.0);
        EXPECT_GE(t[2] / t[3], 0.40);
        EXPECT_LE(t[2] / t[3], 0.52);
    }
}

// "Begin", the name, "Update" for every game, then "Done".
void ImportThroughTheOrganizer(ShellFixture& f, const std::string& name, int games) {
    // All the input is given before RunImportMenu starts, so games has to match the number of
    // games in the file, one choice for each.
    f.Choose(2);
    f.TypeLine(name);
    for (int g = 0; g < games; ++g) f.Choose(1);
    f.Choose(4);
    RunImportMenu(f.app);
}

// Both fixtures play the same three days from the same seed. One applies the games as it plays
// them, the other only exports them and leaves the updating to the import, and the data files must
// come out the same.
TEST(PlaygamesSeason, ExportingAndImportingGivesTheBytesOfApplyingDirectly) {
    ShellFixture applied, exported;
    InstallDemo(applied);
    InstallDemo(exported);
    ASSERT_EQ(Play(applied, {"season", "--league", "1", "--days", "3", "--seed", "11", "--update"}).status, 0);
    // Kept to show that exporting alone leaves the team file as it was; otherwise the import would
    // count the games a second time.
    const std::vector<std::uint8_t> before = ReadBytes(exported.DataDir() / "TEAM.DAT");
    RunResult run = Play(exported, {"season", "--league", "1", "--days", "3", "--seed", "11", "--export", "PLAYED"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadBytes(exported.DataDir() / "TEAM.DAT"), before);

    // Eight teams play four games a day, so three days make 12. The name is typed in lower case
    // for the file exported as PLAYED.
    ImportThroughTheOrganizer(exported, "played", 12);
    EXPECT_EQ(ReadBytes(exported.DataDir() / "TEAM.DAT"), ReadBytes(applied.DataDir() / "TEAM.DAT"));
    EXPECT_EQ(ReadBytes(exported.DataDir() / "PLAYERS.DAT"), ReadBytes(applied.DataDir() / "PLAYERS.DAT"));
    EXPECT_EQ(ReadFileText(exported.DataDir() / "RECORDS.HXL"), ReadFileText(applied.DataDir() / "RECORDS.HXL"));
    TeamArrays team;
    LoadTeam(applied.files, DataPath(applied.app), team, 1);
    // Two folders in which nothing was updated would compare equal as well; the three games
    // counted for team 1 rule that out.
    EXPECT_EQ(team.teamValues[teamValue::offenseGames], 3);
}

TEST(PlaygamesSeason, LaterRunsGoOnWhereTheLastStopped) {
    ShellFixture inParts, atOnce;
    InstallDemo(inParts);
    InstallDemo(atOnce);
    ASSERT_EQ(Play(inParts, {"season", "--league", "1", "--days", "3", "--seed", "5"}).status, 0);
    // No seed is given here: the season goes on with the one it was begun with, which the
    // comparison with a single run of seven days confirms.
    RunResult second = Play(inParts, {"season", "--league", "1", "--days", "4"});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_NE(second.out.find("days 4 to 7 of 82"), std::string::npos) << second.out;
    ASSERT_EQ(Play(atOnce, {"season", "--league", "1", "--days", "7", "--seed", "5"}).status, 0);

    // The games, the record book and the progress file must not show where the season was
    // interrupted.
    for (const char* name : {"SEASN1.EXP", "RECORDS.HXL", "SEASON1.PLY"})
        EXPECT_EQ(ReadFileText(inParts.DataDir() / name), ReadFileText(atOnce.DataDir() / name)) << name;
    // Seven days of four games.
    EXPECT_EQ(ReadExportGames(ReadFileText(atOnce.DataDir() / "SEASN1.EXP")).size(), 28u);

    // A season under way keeps its seed, and a different one is refused rather than ignored.
    RunResult otherSeed = Play(inParts, {"season", "--league", "1", "--seed", "6"});
    EXPECT_EQ(otherSeed.status, 1);
    EXPECT_NE(otherSeed.err.find("begun with --seed 5"), std::string::npos) << otherSeed.err;
    // The season was begun without --update, and a later run cannot switch to it.
    RunResult otherMode = Play(inParts, {"season", "--league", "1", "--update"});
    EXPECT_EQ(otherMode.status, 1);
}

TEST(PlaygamesSeason, TheRecordBookGetsHoldersFromTheGames) {
    ShellFixture f;
    InstallDemo(f);
    ASSERT_EQ(Play(f, {"season", "--league", "1", "--days", "2", "--seed", "3"}).status, 0);
    RecordBook book;
    ASSERT_EQ(ReadRecordBook(f.files, DataPath(f.app), book), RecordBookLoad::loaded);
    // Entry 19 is the individual record for points in a game, and 42 below is the team record for
    // fewest points allowed.
    const IndividualRecordEntry& points = book.individualRecords[19];
    EXPECT_GT(points.recordValue, 10);
    EXPECT_GE(points.holderCount, 1);
    EXPECT_NE(points.holderText3.find("day "), std::string::npos) << points.holderText3;
    const TeamRecordEntry& fewest = book.teamRecords[42];
    // The sentinel stands in an entry for the fewest until a game sets it, so a smaller value
    // shows that a game was taken. The lower bound then rules out a stray 0.
    EXPECT_LT(fewest.recordValue, fewestCountSentinel);
    EXPECT_GT(fewest.recordValue, 50);
    EXPECT_NE(fewest.holderText1.find("vs. "), std::string::npos);
}

}  // namespace

namespace {

using namespace playtest;

// One refused command: spoil alters the installed demo, args is what Play is given, and message is
// a part of the expected error text. Since spoil is a plain function pointer, the lambdas used for
// it cannot capture anything.
struct BadSeason {
    std::string name;
    void (*spoil)(ShellFixture&);
    std::vector<std::string> args;
    std::string message;
};

// Writes one value into every roster slot from fromSlot to the last and saves the team. With
// fromSlot 5 and value 0 only slots 1 to 4 can still hold players; with 12 and 5000 the later
// slots name a player record that does not exist.
void SetRosterSlots(ShellFixture& f, int teamRecord, int fromSlot, float value) {
    TeamArrays team;
    LoadTeam(f.files, DataPath(f.app), team, teamRecord);
    for (int slot = fromSlot; slot <= rosterSlots; ++slot)
        team.teamValues[static_cast<std::size_t>(teamValue::rosterBase + slot)] = value;
    SaveTeam(f.files, DataPath(f.app), team, teamRecord);
}

class PlaygamesSeasonRefuses : public testing::TestWithParam<BadSeason> {};

TEST_P(PlaygamesSeasonRefuses, WithAMessageAndNoFileChanged) {
    ShellFixture f;
    InstallDemo(f);
    GetParam().spoil(f);
    // Taken after spoil, so that only changes made by the command itself count.
    auto before = DataFolderBytes(f);
    RunResult run = Play(f, GetParam().args);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    // Searching backwards from position 0 can match only at the very start, so the message has to
    // begin with the program's name.
    EXPECT_EQ(run.err.rfind("playgames: ", 0), 0u) << run.err;
    EXPECT_EQ(DataFolderBytes(f), before);
}

// Each case damages one thing, and its message names that thing, so a refusal for some other
// reason does not pass.
INSTANTIATE_TEST_SUITE_P(
    Data, PlaygamesSeasonRefuses,
    testing::Values(
        BadSeason{"NoSuchLeague", [](ShellFixture&) {}, {"season", "--league", "2", "--seed", "1"}, "there is no league 2"},
        BadSeason{"LeagueWithoutTeams",
                  [](ShellFixture& f) {
                      f.app.leagues.leagueTable[2] = EmptyLeagueSlot();
                      // The name makes league 2 exist, so the refusal concerns its missing teams
                      // and not a missing league, as in the case before.
                      f.app.leagues.leagueTable[2].leagueName = "EMPTY";
                      SaveLeagues(f.files, DataPath(f.app), f.app.leagues);
                  },
                  {"season", "--league", "2", "--seed", "1"}, "league 2 has fewer than two teams"},
        BadSeason{"TooFewPlayers", [](ShellFixture& f) { SetRosterSlots(f, 3, 5, 0); },
                  {"season", "--league", "1", "--seed", "1"}, "team record 3 has fewer than five players"},
        BadSeason{"PlayerOutsideThePool", [](ShellFixture& f) { SetRosterSlots(f, 2, 12, 5000); },
                  {"season", "--league", "1", "--seed", "1", "--update"}, "player record 5000 is outside the pool"},
        BadSeason{"DamagedProgressFile",
                  [](ShellFixture& f) { WriteFileText(f.DataDir() / "SEASON1.PLY", "\"PLAYGAMES SEASON 1\"\r\n\"DEMO\"\r\n"); },
                  {"season", "--league", "1"}, "SEASON1.PLY: it is damaged"},
        BadSeason{"DamagedRecordBook", [](ShellFixture& f) { WriteFileText(f.DataDir() / "RECORDS.HXL", "1,2\r\n"); },
                  {"season", "--league", "1", "--seed", "1"}, "RECORDS.HXL is damaged"},
        BadSeason{"GameBetweenLeagues", [](ShellFixture&) {}, {"game", "1", "20", "--update"}, "team record 20 is not in use"}),
    [](const testing::TestParamInfo<BadSeason>& info) { return info.param.name; });

// The rows of one team's games, in the order the export file holds them.
std::vector<PlayerGameRows> RowsOf(const std::vector<GameExportRecord>& games, int teamRecord) {
    // There is one entry for each game the team played, on either side, so the index counts the
    // team's own games.
    std::vector<PlayerGameRows> rows;
    for (const GameExportRecord& g : games) {
        if (g.visitorTeamRecord == teamRecord) rows.push_back(g.visitorPlayerRows);
        if (g.homeTeamRecord == teamRecord) rows.push_back(g.homePlayerRows);
    }
    return rows;
}

// The number of injured games written to a row is what remains after that game. Starting from 2,
// the first row shows 1 and the second 0, both without the player taking part, and in the third
// game he is back.
TEST(PlaygamesSeason, AnInjuredPlayerMissesHisGamesAndCountsThemDown) {
    ShellFixture f;
    InstallDemo(f);
    PlayerArrays player;
    LoadPlayer(f.files, DataPath(f.app), player, 1);   // team record 1, roster slot 1
    player.values[playerValue::injuryGames] = 2;
    SavePlayer(f.files, DataPath(f.app), player, 1);
    ASSERT_EQ(Play(f, {"season", "--league", "1", "--days", "3", "--seed", "4"}).status, 0);
    std::vector<PlayerGameRows> rows = RowsOf(ReadExportGames(ReadFileText(f.DataDir() / "SEASN1.EXP")), 1);
    ASSERT_EQ(rows.size(), 3u);
    // Confirms that row 1 belongs to the injured player before the checks below rely on it.
    ASSERT_EQ(rows[0][1][playerLine::playerRecord], 1);
    EXPECT_EQ(rows[0][1][playerLine::played], 0);
    EXPECT_EQ(rows[0][1][playerLine::injuryGames], 1);
    EXPECT_EQ(rows[1][1][playerLine::played], 0);
    EXPECT_EQ(rows[1][1][playerLine::injuryGames], 0);
    EXPECT_EQ(rows[2][1][playerLine::played], 1);
}

TEST(PlaygamesSeason, ALeagueWithoutInjuriesHasNone) {
    ShellFixture f;
    InstallDemo(f);
    f.app.leagues.leagueTable[1].injuryType = "N";
    // The changed setting is saved before Play, so the data folder holds it too.
    SaveLeagues(f.files, DataPath(f.app), f.app.leagues);
    ASSERT_EQ(Play(f, {"season", "--league", "1", "--days", "20", "--seed", "4"}).status, 0);
    int injuries = 0;
    // Twenty days make 80 games, enough for injuries to show if the setting were ignored. A row
    // number with an injury on both sides counts once, which is no matter when the sum has to be
    // 0.
    for (const GameExportRecord& g : ReadExportGames(ReadFileText(f.DataDir() / "SEASN1.EXP")))
        for (int r = 1; r <= playerRowsPerTeam; ++r)
            injuries += g.visitorPlayerRows[static_cast<std::size_t>(r)][playerLine::injuryGames] > 0 ||
                        g.homePlayerRows[static_cast<std::size_t>(r)][playerLine::injuryGames] > 0;
    EXPECT_EQ(injuries, 0);
}

TEST(PlaygamesGame, PrintsABoxScoreAndWritesNothingUnlessAsked) {
    ShellFixture f;
    InstallDemo(f);
    auto before = DataFolderBytes(f);
    RunResult run = Play(f, {"game", "3", "7", "--seed", "10"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(DataFolderBytes(f), before);
    EXPECT_NE(run.out.find("TOTALS"), std::string::npos) << run.out;
    // The same seed must give the same game, printed to the last character.
    EXPECT_EQ(Play(f, {"game", "3", "7", "--seed", "10"}).out, run.out);

    RunResult exported = Play(f, {"game", "3", "7", "--seed", "10", "--export", "one"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    // Exporting changes nothing in the printed box score; the note about the file goes to standard
    // error.
    EXPECT_EQ(exported.out, run.out);
    std::vector<GameExportRecord> games = ReadExportGames(ReadFileText(f.DataDir() / "ONE.EXP"));
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].visitorTeamRecord, 3);
    EXPECT_EQ(games[0].homeTeamRecord, 7);
}

// A team on the command line, as the organizer lists it or as the reports print it. The demo's
// team record k is its team k: 1 Velmora [VEL], 2 Duskwater [DSK], 3 Orrin Point [ORP],
// 4 Kestrel Bay [KES], 5 Thornvale [THV], 6 Quillport [QPT], 7 Brinmoor [BRM].
struct TeamWords {
    std::string name;
    // Runs before the folder's bytes are taken, so its renaming is not mistaken for a change by
    // the command.
    void (*prepare)(ShellFixture&);
    std::string visitor, home;
    int status = 0;
    int visitorRecord = 0, homeRecord = 0;   // the game exported, when played
    std::vector<std::string> said;           // on standard error, when refused
};

// The text argument is an index into teamText, such as the city's name or its abbreviation.
void RenameTeam(ShellFixture& f, int teamRecord, int text, const std::string& name) {
    TeamArrays team;
    LoadTeam(f.files, DataPath(f.app), team, teamRecord);
    team.teamText[static_cast<std::size_t>(text)] = name;
    SaveTeam(f.files, DataPath(f.app), team, teamRecord);
}

class PlaygamesGameTeams : public testing::TestWithParam<TeamWords> {};

TEST_P(PlaygamesGameTeams, AreFoundByNumberCityOrAbbreviation) {
    const TeamWords& c = GetParam();
    ShellFixture f;
    InstallDemo(f);
    c.prepare(f);
    const auto before = DataFolderBytes(f);
    RunResult run = Play(f, {"game", c.visitor, c.home, "--seed", "4", "--export", "one"});
    EXPECT_EQ(run.status, c.status) << run.err;
    for (const std::string& text : c.said) EXPECT_NE(run.err.find(text), std::string::npos) << run.err;
    // A refused command prints nothing on standard output and leaves the folder alone. The test
    // ends here, as there is no exported game to read.
    if (c.status != 0) {
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(DataFolderBytes(f), before);
        return;
    }
    std::vector<GameExportRecord> games = ReadExportGames(ReadFileText(f.DataDir() / "ONE.EXP"));
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].visitorTeamRecord, c.visitorRecord);
    EXPECT_EQ(games[0].homeTeamRecord, c.homeRecord);
}

// Does nothing, so that cases with the plain demo still have a function to call.
void AsInstalled(ShellFixture&) {}
// Two teams of one city, and an abbreviation that is another team's too.
void TwinNames(ShellFixture& f) {
    // Team 5 gives up Thornvale for the city of team 1 but keeps its abbreviation THV. Team 6
    // takes the abbreviation of team 7.
    RenameTeam(f, 5, teamText::cityName, "Velmora");
    RenameTeam(f, 6, teamText::cityAbbreviation, "BRM");
}

// After the two teams come the expected status and the records of visitor and home, which are 0
// when the command is refused. Whole names match in any case, but a part of one does not, and a
// name that fits two teams is refused with both listed instead of one being picked. A record
// number still reaches either twin.
INSTANTIATE_TEST_SUITE_P(
    Words, PlaygamesGameTeams,
    testing::Values(
        TeamWords{"Numbers", AsInstalled, "3", "7", 0, 3, 7, {}},
        TeamWords{"CitiesInAnyCase", AsInstalled, "orrin point", "THORNVALE", 0, 3, 5, {}},
        TeamWords{"Abbreviations", AsInstalled, "kes", "Qpt", 0, 4, 6, {}},
        TeamWords{"NumberAndCity", AsInstalled, "2", "Velmora", 0, 2, 1, {}},
        TeamWords{"CityAndAbbreviationOfOneTeam", AsInstalled, "VEL", "velmora", 1, 0, 0, {"a team cannot play itself"}},
        TeamWords{"UnknownName", AsInstalled, "Atlantis", "1", 1, 0, 0,
                  {"playgames: \"Atlantis\" names no team of the leagues; give a city, an abbreviation or a team "
                   "record number of these:\n",
                   "\n  1 Velmora Tidecallers [VEL] (league 1)\n", "\n  8 Sable Ridge Dunestriders [SBR] (league 1)\n"}},
        TeamWords{"APrefixIsNoName", AsInstalled, "1", "Velm", 1, 0, 0, {"\"Velm\" names no team"}},
        TeamWords{"NumberNotInUse", AsInstalled, "1", "20", 1, 0, 0, {"team record 20 is not in use"}},
        TeamWords{"CityOfTwoTeams", TwinNames, "velmora", "2", 1, 0, 0,
                  {"playgames: \"velmora\" names 2 teams: 1 Velmora Tidecallers [VEL] (league 1), 5 Velmora "
                   "Rivergulls [THV] (league 1); give the team record number\n"}},
        TeamWords{"AbbreviationOfTwoTeams", TwinNames, "1", "brm", 1, 0, 0,
                  {"\"brm\" names 2 teams: 6 Quillport Copperkites [BRM] (league 1), 7 Brinmoor Moorhounds [BRM] "
                   "(league 1)"}},
        TeamWords{"TheOtherTwinByNumber", TwinNames, "5", "Thornvale", 1, 0, 0, {"\"Thornvale\" names no team"}}),
    [](const testing::TestParamInfo<TeamWords>& info) { return info.param.name; });

// Every export names the file it wrote, as the organizer's Import is to be given it and as it
// lies on this machine, and the games that went into it.
TEST(PlaygamesExport, EachRunSaysWhichFileItWroteAndHowManyGames) {
    ShellFixture f;
    InstallDemo(f);
    // The same file under two names: the one used inside the program and the path on the machine
    // running the test.
    const std::string dosName = DataPath(f.app) + "ONE.EXP";
    const std::string host = (f.DataDir() / "ONE.EXP").string();
    RunResult game = Play(f, {"game", "1", "2", "--seed", "3", "--export", "one"});
    ASSERT_EQ(game.status, 0) << game.err;
    // The whole error output is compared, so nothing else may be written there, and a single game
    // is not put in the plural.
    EXPECT_EQ(game.err, "playgames: 1 game written to " + dosName + " (" + host + ")\n");
    EXPECT_EQ(game.out.find(dosName), std::string::npos) << "the box score alone goes to standard output";

    RunResult season = Play(f, {"season", "--league", "1", "--days", "2", "--seed", "3", "--export", "two"});
    ASSERT_EQ(season.status, 0) << season.err;
    // For a season the note is part of the report on standard output. Two days of four games make
    // the 8.
    EXPECT_NE(season.out.find("days 1 to 2 of 82 played (8 games), written to " + DataPath(f.app) + "TWO.EXP (" +
                              (f.DataDir() / "TWO.EXP").string() + ").\n"),
              std::string::npos)
        << season.out;
    EXPECT_EQ(ReadExportGames(ReadFileText(f.DataDir() / "TWO.EXP")).size(), 8u);
}

}  // namespace

namespace {

using namespace playtest;

TEST(PlaygamesSeason, AnExportFileImportedAndDeletedIsStartedAnew) {
    ShellFixture f;
    InstallDemo(f);
    ASSERT_EQ(Play(f, {"season", "--league", "1", "--days", "1", "--seed", "2"}).status, 0);
    // Removing the file between two runs stands for a user who has imported it and cleared it
    // away. The progress file stays, so the season knows its first day is done.
    std::filesystem::remove(f.DataDir() / "SEASN1.EXP");
    RunResult next = Play(f, {"season", "--league", "1", "--days", "1"});
    ASSERT_EQ(next.status, 0) << next.err;
    // Only the four games of the second day; those of the first are not written again.
    EXPECT_EQ(ReadExportGames(ReadFileText(f.DataDir() / "SEASN1.EXP")).size(), 4u);
    // Cut short by hand, the file no longer holds what the season wrote: refused.
    WriteFileText(f.DataDir() / "SEASN1.EXP", "1,2\r\n");
    // A missing file is started anew, but one that is present and too short is refused, since
    // games the season had written are gone from it.
    RunResult cut = Play(f, {"season", "--league", "1", "--days", "1"});
    EXPECT_EQ(cut.status, 1);
    EXPECT_NE(cut.err.find("is shorter than"), std::string::npos) << cut.err;
}

// Each league's season has a file of its own; a game another run exports to it is kept, never
// cut, and the season goes on after it.
TEST(PlaygamesSeason, AnotherRunsGameInTheSeasonFileIsKept) {
    ShellFixture f;
    InstallDemo(f);
    ASSERT_EQ(Play(f, {"season", "--league", "1", "--days", "1", "--seed", "2"}).status, 0);
    ASSERT_EQ(Play(f, {"game", "1", "2", "--export", "SEASN1", "--seed", "9"}).status, 0);
    // Taken after the single game was added, so it holds the season's first day and that game.
    const std::string single = ReadFileText(f.DataDir() / "SEASN1.EXP");
    RunResult next = Play(f, {"season", "--league", "1", "--days", "1"});
    ASSERT_EQ(next.status, 0) << next.err;
    const std::string after = ReadFileText(f.DataDir() / "SEASN1.EXP");
    // The earlier text must still be the start of the file, byte for byte, which shows that the
    // season only appended.
    EXPECT_EQ(after.substr(0, single.size()), single);
    // Four games of the first day, the single one and four of the second day.
    EXPECT_EQ(ReadExportGames(after).size(), 9u);
}

TEST(PlaygamesSeason, AGameTooBigToStoreStopsTheSeasonThereAndTheNextRunBeginsWithIt) {
    ShellFixture f;
    InstallDemo(f);
    TeamArrays team;
    LoadTeam(f.files, DataPath(f.app), team, 6);
    // With this total already stored, the points of team 6's next game no longer fit, so the
    // season has to stop at that game.
    team.teamValues[teamValue::offenseGames + 18] = 32700;   // offense points
    SaveTeam(f.files, DataPath(f.app), team, 6);
    RunResult run = Play(f, {"season", "--league", "1", "--days", "2", "--seed", "7", "--update"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("day 1, game "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("too large to store"), std::string::npos) << run.err;
    SeasonProgress progress;
    std::string problem;
    ASSERT_TRUE(ParseSeasonProgress(*ReadTextItems(f.files, "C:\\DATA\\SEASON1.PLY"), progress, problem)) << problem;
    // The first day was broken off, so no day counts as played. How many of its four games were
    // stored depends on where team 6's game falls in the order, and at most three can come before
    // it.
    EXPECT_EQ(progress.daysPlayed, 0);
    EXPECT_LT(progress.gamesPlayed, 4);
    int applied = 0;
    for (int record = 1; record <= 8; ++record) {
        LoadTeam(f.files, DataPath(f.app), team, record);
        // Each stored game adds one to the count of both its teams, so the sum over the eight
        // teams is twice the number of games. If the season stopped at the third game, gamesPlayed
        // is 2 and the sum 4; a half-stored game would break this.
        applied += static_cast<int>(team.teamValues[teamValue::offenseGames]);
    }
    EXPECT_EQ(applied, 2 * progress.gamesPlayed);

    LoadTeam(f.files, DataPath(f.app), team, 6);
    // With room for the points again, the refused game can be stored, and the next run takes it up
    // without a seed.
    team.teamValues[teamValue::offenseGames + 18] = 0;
    SaveTeam(f.files, DataPath(f.app), team, 6);
    RunResult next = Play(f, {"season", "--league", "1", "--days", "1"});
    ASSERT_EQ(next.status, 0) << next.err;
    // The day that was broken off is finished as day 1 and not skipped.
    EXPECT_NE(next.out.find("days 1 to 1 of 82"), std::string::npos) << next.out;
}

}  // namespace
