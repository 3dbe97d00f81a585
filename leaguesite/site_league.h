#pragma once
// What the site shows of a data path, read once without writing a byte there: the files are
// opened for reading only. A record number that points outside its pool is refused with the file
// and record, so that no page is built from a league the organizer would not load; a game
// archive that breaks gives the games before the break, which only grow and stay whole.
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "autoplay/schedule_file.h"
#include "data/league_tables.h"
#include "data/player_file.h"
#include "data/season_history.h"
#include "data/team_file.h"
#include "import/game_archive.h"
#include "platform/data_source.h"
#include "platform/dos_files.h"
#include "records/record_book.h"

using SiteSource = DataSource;

struct SiteDivision {
    int divisionRecord = 0;
    DivisionRecord division;
};

struct SiteLeague {
    int leagueRecord = 0;
    LeagueRecord league;
    std::vector<SiteDivision> divisions;   // in the league's order
};

struct SiteGame {
    int league = 0;   // the archive it is in; 0 for teams of no league
    ArchivedGame archived;
};

// A player of the site as a past season's files hold him, on a roster of that season's league.
struct SitePastPlayer {
    long teamRecord = 0;
    std::string teamCity;   // as that season's TEAM.DAT names it
    PlayerArrays player;
};

struct SitePastSeason {
    SeasonNote note;
    // By record number: only the players of the site that the season rostered under the same
    // name, since a record number may since have been given to another player.
    std::unordered_map<long, SitePastPlayer> players;
    // Its league's divisions and teams as the season ended, for its final standings.
    std::vector<SiteDivision> divisions;
    std::map<int, TeamArrays> teams;
};

struct SiteData {
    std::vector<SiteLeague> leagues;                 // in record order
    std::vector<TeamArrays> teams;                   // TEAM.DAT record r at r - 1, the whole pool
    std::vector<int> teamLeague;                     // record r at r - 1: the league listing it, or 0
    int playerCount = 0;                             // PARAM.HXL's
    // The players a page names: those on the rosters of the leagues' teams and those of the
    // archived games, not the whole pool.
    std::unordered_map<long, PlayerArrays> players;
    RecordBook recordBook;
    bool recordBookFound = false;
    std::deque<SiteGame> games;                      // archive by archive from league 0, each in order
    std::vector<SitePastSeason> pastSeasons;         // league by league, in season order
    std::optional<AutoPlaySchedule> schedule;        // AUTO.SKD and AUTO.NMS, when they hold games
    std::vector<std::string> warnings;
};

struct SiteRead {
    std::optional<SiteData> data;
    std::string error;
};

SiteRead ReadSiteData(const SiteSource& source);
// The host folder of the data files, or nullopt when the drive map has none.
inline std::optional<std::filesystem::path> SiteSourceFolder(const SiteSource& source) { return DataSourceFolder(source); }

// The team of a record, when the pool holds it.
const TeamArrays* SiteTeam(const SiteData& data, long teamRecord);
const PlayerArrays* SitePlayer(const SiteData& data, long playerRecord);
long SlotPlayerRecord(const TeamArrays& team, int slot);
