/*
 * Builds the demo season, writes it to a temporary data folder and checks what the data layer
 * reads back. Each test makes its own DemoSeasonFolder, whose constructor writes the files before
 * it loads the player count, the league and its divisions; teams and players are read from disk
 * when asked for. The checks follow the links between files, from league to teams to rosters to
 * players, and then the arithmetic inside each record. The last tests compare file sizes, exact
 * text and the bytes that a given seed produces.
 */
#include "tools/demo_season.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/league_file.h"
#include "data/player_file.h"
#include "data/team_file.h"
#include "records/record_book.h"
#include "tests/data_test_support.h"

namespace {

namespace fs = std::filesystem;

// The files compared byte for byte when the same seed is used twice.
const std::vector<std::string> seasonFiles{"LEAGUE.DAT", "DIVISON.DAT", "TEAM.DAT",    "PLAYERS.DAT",
                                           "PARAM.HXL",  "RECORDS.HXL", "AUTO.SKD", "AUTO.NMS"};

// The demo season written into C:\DATA\ of a temporary drive table, read back only through the
// data layer.
struct DemoSeasonFolder : DataFolder {
    // Taken from the first item of PARAM.HXL. It stays 0 if that cannot be read, and the loops
    // over all players then do nothing.
    int playerRecordCount = 0;
    LeagueTables tables;

    // Google Test's ASSERT macros return from the function and cannot be used in a constructor.
    // After a failed EXPECT the code runs on, which is why the items are tested again before use.
    DemoSeasonFolder() {
        EXPECT_TRUE(WriteDemoSeason(BuildDemoSeason(), Folder()));
        auto items = ReadTextItems(files, dataPath + "PARAM.HXL");
        EXPECT_TRUE(items && !items->empty());
        if (items && !items->empty()) playerRecordCount = ParseIntegerItem((*items)[0].text).value_or(0);
        LoadLeagues(files, dataPath, tables);
        LoadDivisions(files, dataPath, tables, 1);
    }
    fs::path Folder() const { return temp.path / "C" / "DATA"; }
    const LeagueRecord& League() const { return tables.leagueTable[1]; }
    // k is the team's place in the league, from 1, not its record number; the league's teamRecord
    // entry translates it.
    TeamArrays Team(int k) {
        TeamArrays team;
        LoadTeam(files, dataPath, team, League().teamRecord[static_cast<std::size_t>(k)]);
        return team;
    }
    // Takes the record number itself, as rosters and the free agent list hold it.
    PlayerArrays Player(int recordNo) {
        PlayerArrays player;
        LoadPlayer(files, dataPath, player, recordNo);
        return player;
    }
};

// Rounds to the nearest whole number, so a float slightly below 42 does not turn into 41. Negative
// figures stay negative, which the tests for unrecorded figures rely on.
int Whole(float value) { return static_cast<int>(std::lround(value)); }
// pos is a statPos position within the block of real-season figures, not an index into all the
// values.
float Actual(const PlayerArrays& p, int pos) {
    return p.values[static_cast<std::size_t>(playerValue::actualBase + pos)];
}
float TeamValue(const TeamArrays& t, int index) { return t.teamValues[static_cast<std::size_t>(index)]; }
// Text of spaces only becomes empty, because npos + 1 wraps to 0 and everything is erased. "BOS  "
// is cut from index 3.
std::string Trimmed(std::string text) { return text.erase(text.find_last_not_of(' ') + 1); }

TEST(DemoSeason, LeagueHasTwoDivisionsThatShareOutItsEightTeams) {
    DemoSeasonFolder demo;
    ASSERT_EQ(demo.tables.leagueCount, 1);
    const LeagueRecord& league = demo.League();
    EXPECT_EQ(Trimmed(league.leagueName), "DEMO LEAGUE");
    EXPECT_EQ(league.divisionCount, 2);
    EXPECT_EQ(league.teamCount, 8);
    EXPECT_GE(league.seasonLength, 1);
    EXPECT_LE(league.seasonLength, 84);
    EXPECT_GE(league.quarterLength, 1);
    EXPECT_LE(league.quarterLength, 12);
    EXPECT_TRUE(league.threePointShot == "Y" || league.threePointShot == "N");
    EXPECT_TRUE(league.intentionalFoul == "Y" || league.intentionalFoul == "N");
    EXPECT_NE(std::string("ARN").find(league.injuryType), std::string::npos);
    // A league name beginning with '#' marks a slot without a league; slots 2 and up must all be
    // like that.
    for (int r = 2; r <= maxLeagues; ++r)
        EXPECT_EQ(demo.tables.leagueTable[static_cast<std::size_t>(r)].leagueName[0], '#') << r;

    std::map<int, int> listings;   // team record -> how many divisions list it
    for (int d = 1; d <= league.divisionCount; ++d) {
        const DivisionRecord& division = demo.tables.divisionTable[static_cast<std::size_t>(d)];
        EXPECT_EQ(division.inUse, 1) << d;
        EXPECT_NE(Trimmed(division.divisionName), "") << d;
        for (int i = 1; i <= maxTeamsPerLeague; ++i) {
            const int record = division.teamRecord[static_cast<std::size_t>(i)];
            // The entries in use come first and the rest must be zero, so teamCount and the
            // entries cannot contradict each other.
            if (i <= division.teamCount) {
                EXPECT_GT(record, 0) << d << "/" << i;
                ++listings[record];
            } else {
                EXPECT_EQ(record, 0) << d << "/" << i;
            }
        }
    }
    // The match is checked in both directions: each team of the league must be listed by exactly
    // one division, and then each team listed by a division must belong to the league.
    std::set<int> leagueTeams;
    for (int k = 1; k <= maxTeamsPerLeague; ++k) {
        const int record = league.teamRecord[static_cast<std::size_t>(k)];
        if (k > league.teamCount) {
            EXPECT_EQ(record, 0) << k;
            continue;
        }
        EXPECT_TRUE(leagueTeams.insert(record).second) << "team record " << record << " listed twice";
        // A team that no division lists gets a count of 0 here and fails as well.
        EXPECT_EQ(listings[record], 1) << "team record " << record;
    }
    for (auto [record, count] : listings) EXPECT_TRUE(leagueTeams.count(record)) << "division team " << record;
}

TEST(DemoSeason, TeamsAreInUseWithConsistentRealSeasonsAndNoLeaguePlay) {
    DemoSeasonFolder demo;
    const int seasonLength = demo.League().seasonLength;
    std::set<std::string> abbreviations;
    int allWins = 0, allLosses = 0, allHomeWins = 0, allAwayLosses = 0;
    for (int k = 1; k <= demo.League().teamCount; ++k) {
        const TeamArrays team = demo.Team(k);
        EXPECT_NE(Trimmed(team.teamText[1]), "") << k;
        // A space would mean an abbreviation shorter than its three characters.
        EXPECT_EQ(team.teamText[2].find(' '), std::string::npos) << k;
        // Reports tell teams apart by this text, so two teams may not share it.
        EXPECT_TRUE(abbreviations.insert(team.teamText[2]).second) << team.teamText[2];
        EXPECT_NE(Trimmed(team.teamText[3]), "") << k;
        EXPECT_EQ(TeamValue(team, teamValue::inUse), 1) << k;
        EXPECT_EQ(TeamValue(team, teamValue::value8), 600) << k;
        EXPECT_EQ(TeamValue(team, teamValue::value9), 400) << k;
        // Values 1 to 3 are home, away and total wins, 4 to 6 the same for losses, and 7 the share
        // of games won.
        const int homeWins = Whole(TeamValue(team, 1)), awayWins = Whole(TeamValue(team, 2));
        const int wins = Whole(TeamValue(team, 3)), homeLosses = Whole(TeamValue(team, 4));
        const int awayLosses = Whole(TeamValue(team, 5)), losses = Whole(TeamValue(team, 6));
        EXPECT_EQ(homeWins + awayWins, wins) << k;
        EXPECT_EQ(homeLosses + awayLosses, losses) << k;
        EXPECT_EQ(wins + losses, seasonLength) << k;
        // The share is kept in thousandths: 27 wins in 82 games are 0.32927, stored as 0.329. The
        // limit is half a unit plus a little for float error.
        EXPECT_NEAR(TeamValue(team, 7), float(wins) / float(wins + losses), 0.0006) << k;
        allWins += wins;
        allLosses += losses;
        allHomeWins += homeWins;
        allAwayLosses += awayLosses;
        // Values 10 to 16 and 36 to 77 are the ones ZeroTeamSeason clears, so the demo starts as a
        // season with no league game played.
        for (int i = 10; i <= 16; ++i) EXPECT_EQ(TeamValue(team, i), 0) << k << " value " << i;
        for (int i = 36; i <= 77; ++i) EXPECT_EQ(TeamValue(team, i), 0) << k << " value " << i;
    }
    // The eight teams play only each other in these figures: a win for one is a loss for another,
    // and a home win is the visitor's away loss.
    EXPECT_EQ(allWins, allLosses);
    EXPECT_EQ(allHomeWins, allAwayLosses);
}

TEST(DemoSeason, RostersArePackedAndEveryPlayerIsOnOneTeamOrAFreeAgent) {
    DemoSeasonFolder demo;
    ASSERT_GT(demo.playerRecordCount, 0);
    std::map<int, int> rosterOf;   // player record -> roster it is on
    for (int k = 1; k <= demo.League().teamCount; ++k) {
        const TeamArrays team = demo.Team(k);
        int named = 0;
        for (int s = 1; s <= rosterSlots; ++s) {
            const int record = Whole(TeamValue(team, teamValue::rosterBase + s));
            // Empty slots are skipped rather than ending the loop, so players after a gap are
            // still counted.
            if (record == 0) continue;
            ++named;
            EXPECT_GE(record, 1);
            EXPECT_LE(record, demo.playerRecordCount);
            // emplace refuses a record that is already there, which catches a player on two
            // rosters as well as one listed twice on the same roster.
            EXPECT_TRUE(rosterOf.emplace(record, k).second) << "player " << record << " on two rosters";
        }
        // named counts filled slots wherever they are. Agreement with RosterCount, together with
        // the rows read from 1 to named below, expects the roster to be packed from slot 1.
        EXPECT_EQ(RosterCount(team), named) << "roster of team " << k << " has a gap";
        EXPECT_GE(named, 12) << k;
        EXPECT_LE(named, 15) << k;
        RosterTables roster;
        LoadRoster(demo.files, demo.dataPath, roster, team);
        for (int s = 1; s <= named; ++s)
            EXPECT_EQ(roster.rows[static_cast<std::size_t>(s)].values[playerValue::onRoster], 1) << k << "/" << s;
    }

    FreeAgentList list;
    LoadFreeAgentList(demo.files, demo.dataPath, demo.playerRecordCount, list, {});
    EXPECT_GE(list.freeAgentCount, 50);
    EXPECT_LE(list.freeAgentCount, 70);
    // Eight rosters of 12 to 15 players are 96 to 120, and with 50 to 70 free agents that makes
    // 146 to 190 records. As no free agent is on a roster, matching totals leave nobody out.
    EXPECT_EQ(list.freeAgentCount + static_cast<int>(rosterOf.size()), demo.playerRecordCount);
    for (int n = 1; n <= list.freeAgentCount; ++n) {
        const int record = list.entries[static_cast<std::size_t>(n)].recordNo;
        EXPECT_EQ(rosterOf.count(record), 0u) << "free agent " << record << " is on a roster";
        // The player's own mark must agree with the rosters: 1 for those on a team, 0 for free
        // agents.
        EXPECT_EQ(demo.Player(record).values[playerValue::onRoster], 0) << record;
    }
}

TEST(DemoSeason, EveryPlayerHasANamePositionAndRatings) {
    DemoSeasonFolder demo;
    // Three characters each, padded with spaces, because the text is compared as it comes from the
    // record.
    const std::set<std::string> positions{"F  ", "C  ", "G  ", "F-G", "G-F", "C-F", "F-C"};
    std::set<std::string> names;
    for (int r = 1; r <= demo.playerRecordCount; ++r) {
        const PlayerArrays p = demo.Player(r);
        const std::string& last = p.text[playerText::lastName];
        // The statistics sheets list a player only when his last name starts with a capital.
        EXPECT_TRUE(last[0] >= 'A' && last[0] <= 'Z') << r << " " << last;
        EXPECT_NE(Trimmed(p.text[playerText::firstName]), "") << r;
        // First and last name together must be unique.
        EXPECT_TRUE(names.insert(p.text[playerText::firstName] + last).second) << "two players named " << last;
        EXPECT_TRUE(positions.count(p.text[playerText::position])) << r << " '" << p.text[playerText::position] << "'";
        // The rating texts lie next to each other, so the loop covers them from the first to the
        // last.
        for (int t = playerText::fgRating; t <= playerText::staRating; ++t)
            EXPECT_NE(Trimmed(p.text[static_cast<std::size_t>(t)]), "") << r << " text " << t;
        EXPECT_GE(p.values[playerValue::stealRating], 10) << r;
        EXPECT_LE(p.values[playerValue::stealRating], 70) << r;
        EXPECT_EQ(p.values[playerValue::injuryGames], 0) << r;
        // The figures of league play lie after leagueBase and must all be zero before the first
        // game.
        for (int i = playerValue::leagueBase + 1; i <= playerValueCount; ++i)
            EXPECT_EQ(p.values[static_cast<std::size_t>(i)], 0) << r << " value " << i;
    }
}

// The reports show a player by his last name and his team's abbreviation ("Kinnerwold VEL"), so
// the demo gives no two players of one team the same last name, and no two of the whole league
// either: the most repeats allowed across the league is 0.
TEST(DemoSeason, NoTwoPlayersShareALastName) {
    constexpr int leagueRepeatsAllowed = 0;
    DemoSeasonFolder demo;
    std::map<std::string, int> players;   // last name -> players who have it
    // Padding is trimmed first. A name not seen before starts at 0 in the map.
    for (int r = 1; r <= demo.playerRecordCount; ++r) ++players[Trimmed(demo.Player(r).text[playerText::lastName])];
    int repeats = 0;
    for (const auto& [last, count] : players) {
        // The first holder of a name is no repeat: three players with one name add 2.
        repeats += count - 1;
        EXPECT_EQ(count, 1) << count << " players named " << last;
    }
    EXPECT_LE(repeats, leagueRepeatsAllowed);
    // The league-wide check already covers this; going team by team lets a failure say which team
    // is affected.
    for (int k = 1; k <= demo.League().teamCount; ++k) {
        const TeamArrays team = demo.Team(k);
        std::set<std::string> names;
        for (int s = 1; s <= rosterSlots; ++s) {
            const int record = Whole(TeamValue(team, teamValue::rosterBase + s));
            if (record == 0) continue;
            const std::string last = Trimmed(demo.Player(record).text[playerText::lastName]);
            EXPECT_TRUE(names.insert(last).second) << "team " << k << " has two players named " << last;
        }
    }
    // Another seed deals the names out as well.
    const DemoSeason other = BuildDemoSeason(demoSeasonSeed + 7);
    // These players are checked in memory as they were built, without being written to a folder.
    std::set<std::string> otherNames;
    for (const PlayerArrays& p : other.players)
        EXPECT_TRUE(otherNames.insert(p.text[playerText::lastName]).second) << p.text[playerText::lastName];
}

// Percentages are stored in thousandths and averages in tenths (hundredths for steals and
// blocks), so the stored figure may be off by half a unit.
void ExpectShare(float stored, int made, int attempted, const std::string& what) {
    // Without attempts the share must be 0, and the division is avoided.
    const float expected = attempted > 0 ? float(made) / float(attempted) : 0.0f;
    // For example, 5 of 11 is 0.45454, stored as 0.455, which is 0.00046 off and within half a
    // thousandth.
    EXPECT_NEAR(stored, expected, 0.0005 + 1e-6) << what;
}
// unit is the step in which the average is stored: 0.1 allows a difference of 0.05, 0.01 one of
// 0.005. 100 points in 7 games are 14.2857, stored as 14.3.
void ExpectAverage(float stored, int total, int games, float unit, const std::string& what) {
    const float expected = games > 0 ? float(total) / float(games) : 0.0f;
    EXPECT_NEAR(stored, expected, unit / 2 + 1e-5) << what;
}

TEST(DemoSeason, RealSeasonFiguresAddUpWhereRecorded) {
    DemoSeasonFolder demo;
    const int seasonLength = demo.League().seasonLength;
    // Counted by position in the block, so the end of the test can require that each kind of
    // missing figure occurs.
    std::map<int, int> unrecorded;   // block position -> players without it
    int fullyRecorded = 0;
    for (int r = 1; r <= demo.playerRecordCount; ++r) {
        const PlayerArrays p = demo.Player(r);
        const std::string who = "player " + std::to_string(r) + " ";
        auto get = [&p](int pos) { return Whole(Actual(p, pos)); };
        const int games = get(statPos::games);
        EXPECT_GE(games, 0) << who;
        EXPECT_LE(games, seasonLength) << who;
        // A game without overtime has 48 minutes, so nobody can average more.
        EXPECT_LE(get(statPos::minutes), 48 * games) << who;
        const int fgm = get(statPos::fieldGoalsMade), fga = get(statPos::fieldGoalsAttempted);
        const int tpm = get(statPos::threePointersMade), tpa = get(statPos::threePointersAttempted);
        const int ftm = get(statPos::freeThrowsMade), fta = get(statPos::freeThrowsAttempted);
        EXPECT_LE(fgm, fga) << who;
        EXPECT_LE(tpm, tpa) << who;
        // Three-pointers are included in the field goals, both made and attempted, so they cannot
        // exceed them.
        EXPECT_LE(tpm, fgm) << who;
        EXPECT_LE(tpa, fga) << who;
        EXPECT_LE(ftm, fta) << who;
        ExpectShare(Actual(p, statPos::fieldGoalPct), fgm, fga, who + "FG pct");
        ExpectShare(Actual(p, statPos::threePointPct), tpm, tpa, who + "3PT pct");
        ExpectShare(Actual(p, statPos::freeThrowPct), ftm, fta, who + "FT pct");
        const int points = get(statPos::points);
        // Field goals already include the threes, which therefore add only one extra point each:
        // 10 field goals with 2 threes and 5 free throws give 20 + 2 + 5 = 27.
        EXPECT_EQ(points, 2 * fgm + tpm + ftm) << who;
        ExpectAverage(Actual(p, statPos::pointsAvg), points, games, 0.1f, who + "points avg");
        ExpectAverage(Actual(p, statPos::totalReboundAvg), get(statPos::totalRebounds), games, 0.1f, who + "reb avg");
        ExpectAverage(Actual(p, statPos::assistAvg), get(statPos::assists), games, 0.1f, who + "assist avg");
        // A player is out of the game after six fouls.
        EXPECT_LE(get(statPos::personalFouls), 6 * games) << who;

        // A figure that was not recorded is negative, and so is every average made from it.
        bool complete = true;
        // Offensive and defensive rebounds go missing together, while the total and its average
        // are checked above for everyone.
        if (get(statPos::offensiveRebounds) < 0) {
            ++unrecorded[statPos::offensiveRebounds];
            complete = false;
            EXPECT_LT(Actual(p, statPos::defensiveRebounds), 0) << who;
            EXPECT_LT(Actual(p, statPos::offensiveReboundAvg), 0) << who;
            EXPECT_LT(Actual(p, statPos::defensiveReboundAvg), 0) << who;
        } else {
            const int off = get(statPos::offensiveRebounds), def = get(statPos::defensiveRebounds);
            EXPECT_GE(def, 0) << who;
            // Where the split was recorded it must add up to the total exactly, since all three
            // are whole numbers.
            EXPECT_EQ(off + def, get(statPos::totalRebounds)) << who;
            ExpectAverage(Actual(p, statPos::offensiveReboundAvg), off, games, 0.1f, who + "off reb avg");
            ExpectAverage(Actual(p, statPos::defensiveReboundAvg), def, games, 0.1f, who + "def reb avg");
        }
        for (auto [total, average] :
             {std::pair{statPos::steals, statPos::stealAvg}, std::pair{statPos::blocks, statPos::blockAvg}}) {
            if (get(total) < 0) {
                ++unrecorded[total];
                complete = false;
                EXPECT_LT(Actual(p, average), 0) << who << "avg of " << total;
            } else {
                // Steals and blocks are averaged in hundredths, unlike the tenths used above.
                ExpectAverage(Actual(p, average), get(total), games, 0.01f, who + "avg of " + std::to_string(total));
            }
        }
        if (get(statPos::turnovers) < 0) {
            ++unrecorded[statPos::turnovers];
            complete = false;
        }
        if (get(statPos::highGame) < 0) {
            ++unrecorded[statPos::highGame];
            complete = false;
        } else if (games > 0) {
            const int high = get(statPos::highGame);
            // The best game cannot be below the average: 500 points in 40 games need a high of at
            // least 13, as 12 x 40 is only 480.
            EXPECT_GE(high * games, points) << who << "high game below the average";
            EXPECT_LE(high, points) << who;
            EXPECT_LE(high, 99) << who;
        } else {
            // Nobody has a best game without having played; a recorded figure must then be 0.
            EXPECT_EQ(get(statPos::highGame), 0) << who;
        }
        // Without a three-point line nobody tried one.
        if (get(statPos::turnovers) < 0) {
            EXPECT_EQ(tpa, 0) << who;
        }
        if (complete) ++fullyRecorded;
    }
    // The demo shows every kind of dash the reports print, on a minority of the players.
    for (int pos :
         {statPos::offensiveRebounds, statPos::steals, statPos::turnovers, statPos::blocks, statPos::highGame})
        EXPECT_GT(unrecorded[pos], 0) << "no player without figure " << pos;
    // The division is done in whole numbers and the comparison is strict: of 160 players at least
    // 121 must have every figure.
    EXPECT_GT(fullyRecorded, demo.playerRecordCount * 3 / 4);
}

TEST(DemoSeason, FilesHoldWholeRecordsAndTheGameModuleFilesAreEmpty) {
    DemoSeasonFolder demo;
    const fs::path folder = demo.Folder();
    // League records are written for all five slots although only one league is in use; divisions
    // and teams take only the records they need.
    EXPECT_EQ(fs::file_size(folder / "LEAGUE.DAT"), 5 * leagueRecordSize);
    EXPECT_EQ(fs::file_size(folder / "DIVISON.DAT"), 2 * divisionRecordSize);
    EXPECT_EQ(fs::file_size(folder / "TEAM.DAT"), 8 * teamRecordSize);
    EXPECT_EQ(fs::file_size(folder / "PLAYERS.DAT"),
              static_cast<std::size_t>(demo.playerRecordCount) * playerRecordSize);
    // The file holds the player count alone, ended by a carriage return and line feed.
    EXPECT_EQ(ReadFileText(folder / "PARAM.HXL"), std::to_string(demo.playerRecordCount) + "\r\n");

    // The expected schedule is a line with 0 followed by 15 lines of ten zeros; the names file has
    // 15 lines of eight quoted spaces and no leading count.
    std::string schedule = "0\r\n";
    std::string names;
    for (int k = 1; k <= 15; ++k) {
        schedule += "0,0,0,0,0,0,0,0,0,0\r\n";
        names += "\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \"\r\n";
    }
    RecordBook empty;
    // The expected records text comes from a freshly reset book, so it follows the record book's
    // own layout.
    ResetRecordBook(empty);
    std::string records;
    for (const std::string& line : RecordBookLines(empty)) records += line + "\r\n";

    TempDir alone;   // the first diskette gets the three files without a season
    ASSERT_TRUE(WriteEmptyGameModuleFiles(alone.path));
    // Comparing the whole folder listing also catches a file that should not have been written.
    std::set<std::string> written;
    for (const auto& entry : fs::directory_iterator(alone.path)) written.insert(entry.path().filename().string());
    EXPECT_EQ(written, (std::set<std::string>{"AUTO.NMS", "AUTO.SKD", "RECORDS.HXL"}));
    for (const fs::path& dir : {folder, alone.path}) {
        EXPECT_EQ(ReadFileText(dir / "AUTO.SKD"), schedule);
        EXPECT_EQ(ReadFileText(dir / "AUTO.NMS"), names);
        EXPECT_EQ(ReadFileText(dir / "RECORDS.HXL"), records);
    }
    RecordBook book;
    // The empty book must load as a regular one and give the same lines again, not merely exist as
    // a file.
    EXPECT_EQ(ReadRecordBook(demo.files, demo.dataPath, book), RecordBookLoad::loaded);
    EXPECT_EQ(RecordBookLines(book), RecordBookLines(empty));
}

TEST(DemoSeason, SameSeedGivesTheSameBytes) {
    TempDir first, second, other;
    ASSERT_TRUE(WriteDemoSeason(BuildDemoSeason(), first.path));
    ASSERT_TRUE(WriteDemoSeason(BuildDemoSeason(), second.path));
    ASSERT_TRUE(WriteDemoSeason(BuildDemoSeason(demoSeasonSeed + 1), other.path));
    for (const std::string& name : seasonFiles) {
        const std::vector<std::uint8_t> bytes = ReadBytes(first.path / name);
        // Two empty results would compare equal, so there must be contents before the comparison
        // means anything.
        EXPECT_FALSE(bytes.empty()) << name;
        EXPECT_EQ(bytes, ReadBytes(second.path / name)) << name;
    }
    // A neighbouring seed has to change the players; the other files are not required to differ.
    EXPECT_NE(ReadBytes(first.path / "PLAYERS.DAT"), ReadBytes(other.path / "PLAYERS.DAT"));
}

}  // namespace
