#pragma once
// The seasons a dump covers, for the tables that reach across seasons (seasons, careerTotals).
// A live dump covers every league's archived seasons, HISTORY\LEAGUEn\SEASONk\ (data/season_history.h),
// and the current season of each league in the live files; a dump of one past season covers that
// season alone. A past season is read as a data path with the checks of the live league; only
// what those tables need is kept of it, so the seasons are read one by one, each once.
//
// A player counts in a season when he is on the roster of one of its league's teams in that
// season's files: the other leagues' teams in the same files belong to their own seasons, and a
// player on no roster plays in no league.
#include <array>
#include <string>
#include <vector>

#include "leaguedump/league_snapshot.h"

// The league block's positions that are counts, summed over a career; the averages and
// percentages beside them follow from these.
inline constexpr std::array<int, 17> careerFigurePositions{1, 2, 3, 4, 6, 7, 9, 10, 12, 13, 14, 18, 20, 21, 23, 24, 26};

struct SeasonPlayer {
    int playerRecord = 0;
    std::string firstName;   // as the tables show names
    std::string lastName;
    std::array<long long, careerFigurePositions.size()> figures{};   // stored integers, all of scale 1
};

struct DumpSeason {
    int league = 0;
    int season = 0;
    bool current = false;
    std::string leagueName;
    std::string archivedAt;   // from its note; empty for a current season
    int games = 0;            // its note's count, or the games of the live archive
    std::vector<SeasonPlayer> players;
};

struct SeasonHistory {
    std::vector<DumpSeason> seasons;   // league by league, each in season order, its current season last
    std::vector<std::string> warnings;  // a season left out, and why
};

// The players on the rosters of a league's teams, in the order of its teams and slots.
std::vector<SeasonPlayer> LeagueSeasonPlayers(const LeagueSnapshot& snapshot, int league);

// Where season k of league n lies: a data path of the live league's drive map.
DumpSource PastSeasonSource(const DumpSource& live, int league, int season);
// The season's folder as a message names it: a DOS path, or the host folder for a host data path.
std::string PastSeasonShown(const DumpSource& live, int league, int season);
// The first of the files a data path needs that the season lacks ("PLAYERS.DAT"), or empty.
// RECORDS.HXL may be missing, as from a live data path: a league that has set no records.
std::string MissingSeasonFile(const DumpSource& season);

// Every league's archived seasons, and the current season of each league of the live files (its
// number the last archived one's plus 1). A season whose note or files are missing or damaged is
// left out with a warning that names the file.
SeasonHistory ReadSeasonHistory(const DumpSource& live, const LeagueSnapshot& liveSnapshot);
// The history of a dump of one past season, whose files the snapshot holds: the season, or no
// season and a warning when its note is missing, damaged or of another season.
SeasonHistory PastSeasonHistory(const DumpSource& live, int league, int season, const LeagueSnapshot& seasonSnapshot);
