#pragma once
// The league leaders: the top ten of eight categories, collected roster by roster from the
// actual or the league statistics. Nothing here reads a file or touches the screen; the report
// loads each roster and hands it in, and places the finished lists.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/player_file.h"
#include "reports/rank.h"

inline constexpr int leaderCategoryCount = 8;
inline constexpr int leaderListSize = 10;

// The three figures of an entry are the columns of its list's rank table.
namespace leaderColumn {
inline constexpr int leaderRate = 1;    // ranks the entry: an average or a percentage
inline constexpr int leaderCount = 2;   // games, or shots made
inline constexpr int leaderTotal = 3;   // the season total, or shots attempted; breaks ties
}  // namespace leaderColumn

struct LeaderCategory {   // one row of the qualification table
    std::string_view heading;
    std::string_view rule;           // the dashes under the heading
    bool gamesQualify;               // games >= minGames is enough, beside the total
    int qualifyingFigure;            // the block position that must reach the minimum
    double minimumPerGame;           // c: the minimum is the integer part of c x seasonGames
    int rate, count, total;          // block positions of leaderRate, leaderCount, leaderTotal
    std::string_view countPicture, totalPicture, ratePicture;
};

// Categories 1 to 8 (entry 0 unused) in processing and display order. For the actual statistics
// (S = 82) the minimums come to 1399 points, 300 field goals, 25 three-pointers, 124 free throws,
// 799 rebounds, 399 assists, 124 steals and 100 blocks.
inline constexpr std::array<LeaderCategory, leaderCategoryCount + 1> leaderCategories{{
    {},
    {"SCORING     TM    G   PTS  AVG.", "-------------------------------", true, statPos::points, 17.07,
     statPos::pointsAvg, statPos::games, statPos::points, "  ##  ", "####  ", "##.#"},
    {"FG. PCT.    TM    FGM   FGA   PCT.", "----------------------------------", false, statPos::fieldGoalsMade, 3.659,
     statPos::fieldGoalPct, statPos::fieldGoalsMade, statPos::fieldGoalsAttempted, "  ####  ", "####  ", "#.###"},
    {"3-PT. PCT.  TM    FGM   FGA   PCT.", "----------------------------------", false, statPos::threePointersMade,
     0.305, statPos::threePointPct, statPos::threePointersMade, statPos::threePointersAttempted, "  ####  ", "####  ", "#.###"},
    {"FT. PCT.    TM    FTM   FTA   PCT.", "----------------------------------", false, statPos::freeThrowsMade, 1.524,
     statPos::freeThrowPct, statPos::freeThrowsMade, statPos::freeThrowsAttempted, "  ####  ", "####  ", "#.###"},
    {"REBOUNDING  TM    G   NO.  AVG.", "-------------------------------", true, statPos::totalRebounds, 9.756,
     statPos::totalReboundAvg, statPos::games, statPos::totalRebounds, "  ##  ", "####  ", "##.#"},
    {"ASSISTS     TM    G   NO.  AVG.", "-------------------------------", true, statPos::assists, 4.878,
     statPos::assistAvg, statPos::games, statPos::assists, "  ##  ", "####  ", "##.#"},
    {"STEALS      TM    G   NO.  AVG.", "-------------------------------", true, statPos::steals, 1.524,
     statPos::stealAvg, statPos::games, statPos::steals, "  ##  ", "#### ", "##.##"},
    {"BLOCKS      TM    G   NO.  AVG.", "-------------------------------", true, statPos::blocks, 1.22,
     statPos::blockAvg, statPos::games, statPos::blocks, "  ##  ", "#### ", "##.##"},
}};

struct LeaderList {
    std::array<std::string, leaderListSize + 1> leaderName;   // entries 1..10; " " marks an empty one
    std::array<std::string, leaderListSize + 1> leaderTeam;
    RankTable figures = MakeRankTable(leaderListSize, leaderColumn::leaderTotal);
    RankOrder leaderOrder = IdentityOrder(leaderListSize);
    int fillPosition = 1;   // the rank position the next admitted player takes
};

using LeaderLists = std::array<LeaderList, leaderCategoryCount + 1>;   // categories 1..8

// Who qualifies in one roster: minGames for the games-based categories, seasonGames (S) for the
// minimum totals.
struct Qualification {
    int minGames = 0;
    float seasonGames = 0.0f;
};
// Actual statistics: 70 of 82 games for every team.
Qualification ActualQualification();
// League statistics: each team against its own schedule, S = its offenseGames and minGames the
// integer part of 0.8537 x S.
Qualification LeagueQualification(float offenseGames);
// The integer part of c x S for a category.
int CategoryMinimum(const LeaderCategory& category, float seasonGames);

// Every list empty: rates 0, names " ", the rank order 1..10, filling from position 1.
void ClearLeaderLists(LeaderLists& lists);

// Offers the players of one loaded roster (slots 1, 2, ... up to the first last name that begins
// with a blank) to every list. progress hears each offered player's last name.
void CompileLeaders(const RosterTables& roster, LeaderLists& stats, std::string_view teamAbbreviation,
                    int blockOffset, int minGames, float seasonGames,
                    const std::function<void(const std::string&)>& progress = {});

// Ranks every list by rate, then total.
void SortLeaderLists(LeaderLists& lists);

bool IsEmptyLeader(const LeaderList& list, int entry);
float LeaderFigure(const LeaderList& list, int entry, int column);

// Entry e of category c as it is shown and printed: the name, " ", the team and the figures;
// 31 characters wide (34 for the shooting percentages).
std::string LeaderEntryText(int category, const LeaderList& list, int entry);
// The width of a category's entries and heading.
int LeaderColumnWidth(int category);

// The printed page between the printer codes: an empty line, "LEADERS:  " and the title, an
// empty line, and the four pairs of categories side by side.
std::vector<std::string> PrintedLeaderLines(std::string_view title, const LeaderLists& lists);
