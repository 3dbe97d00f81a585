/*
 * Formats team statistics and scoring figures as lines of fixed-width text. Stored figures go
 * straight through a picture, while the averages for rebounds, steals and turnovers are divided
 * out here. The scoring comparison first becomes a ScoringRow, which can then be shown field by
 * field or turned into a printed line.
 */
#include "reports/team_report_rows.h"

#include "reports/picture_format.h"
#include "reports/stat_blocks.h"

// Any offset other than the defense one gets the offensive title.
std::string_view TeamStatsTitle(int teamBlockOffset) {
    return teamBlockOffset == defenseBlockOffset ? "DEFENSIVE STATS" : "OFFENSIVE STATS";
}

std::string TeamAverage(float total, float games) {
    // A total without games cannot be divided; it reads as a team that has not played.
    if (total > 0.0f && games > 0.0f) return Picture(total / games, " ##.#");
    // Reached with games played but a total of zero or less, so a recorded zero prints as dashes
    // too. For 10 games, a total of 455 gives 45.5 and a total of 0 gives the dashes.
    if (games > 0.0f) return " ----";
    return " 00.0";
}

std::vector<std::string> PrintedTeamStatsHeading(std::string_view divisionName) {
    // The column headings are matched by hand to the picture widths in PrintedTeamStatsLine; a
    // change to one needs the same change in the other.
    return {std::string(3, ' ') + "DIVISION:  " + std::string(divisionName), "",
            std::string(18, ' ') + "-FIELD-          -3PT-                           - REBOUNDS -",
            std::string("TEAM          GM  FGM  FGA  FCT.  FGM  FGA  PCT.  FTM  FTA  PCT.  REB  ") +
                "OFF  TOT AVG.  AST  PFS  STL AVG.  TO  AVG.  BLK  PTS"};
}

std::string PrintedTeamStatsLine(const TeamArrays& team, int teamBlockOffset) {
    const float games = TeamGames(team, teamBlockOffset);
    auto figure = [&](int field, std::string_view picture) {
        return Picture(TeamFigure(team, teamBlockOffset, field), picture);
    };
    auto average = [&](int field) { return TeamAverage(TeamFigure(team, teamBlockOffset, field), games); };
    std::string line = team.teamText[teamText::cityName];
    // Pads a short city name with spaces and cuts a long one at 12 characters, so the figures
    // after it keep their columns.
    line.resize(12, ' ');
    line += Picture(games, " ###");
    line += figure(teamStat::fieldGoalsMade, " ####");
    line += figure(teamStat::fieldGoalsAttempted, " ####");
    line += figure(teamStat::fieldGoalPct, " #.###");
    line += figure(teamStat::threePointersMade, " ####");
    line += figure(teamStat::threePointersAttempted, " ####");
    line += figure(teamStat::threePointPct, " #.###");
    line += figure(teamStat::freeThrowsMade, " ####");
    line += figure(teamStat::freeThrowsAttempted, " ####");
    line += figure(teamStat::freeThrowPct, " #.###");
    line += figure(teamStat::offensiveRebounds, " ####");
    line += figure(teamStat::defensiveRebounds, " ####");
    line += figure(teamStat::totalRebounds, " ####");
    line += average(teamStat::totalRebounds);
    line += figure(teamStat::assists, " ####");
    line += figure(teamStat::personalFouls, " ####");
    line += figure(teamStat::steals, " ####");
    line += average(teamStat::steals);
    line += figure(teamStat::turnovers, " ####");
    line += average(teamStat::turnovers);
    line += figure(teamStat::blocks, " ####");
    // The points average is a stored figure, so it does not go through TeamAverage.
    line += figure(teamStat::pointsAvg, " ###.#");
    return line;
}

ScoringRow ScoringComparisonRow(const TeamArrays& team) {
    ScoringRow row;
    row.city = team.teamText[teamText::cityName];
    row.offense = TeamFigure(team, offenseBlockOffset, teamStat::pointsAvg);
    row.defense = TeamFigure(team, defenseBlockOffset, teamStat::pointsAvg);
    // Positive when the team scores more than it allows: 101.5 against 98.0 gives 3.5.
    row.difference = row.offense - row.defense;
    return row;
}

std::string PrintedScoringLine(const ScoringRow& row) {
    // The padding is done on a copy, which leaves the caller's row as it was.
    std::string city = row.city;
    city.resize(12, ' ');
    return std::string(17, ' ') + city + Picture(row.offense, "      ###.#") + Picture(row.defense, "      ###.#") +
           Picture(row.difference, "      ###.#");
}
