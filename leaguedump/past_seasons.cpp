/*
 * Turns the rosters held in snapshots into the per-season player lists that the tables across
 * seasons are built from. A past season passes through three gates in turn: its note, the presence
 * of its needed files, then the snapshot reader's own checks; the first failure ends that season
 * with a message. Past and current seasons get their players through the same extraction, so their
 * figures compare. Failures never stop a history: they become warnings beside the seasons that
 * could be read.
 */
#include "leaguedump/past_seasons.h"

#include <algorithm>
#include <optional>

#include "data/codec.h"
#include "data/season_history.h"

namespace {

// The files ReadLeagueSnapshot reads as a league's; a missing one would read as empty records
// and give a season of nameless players.
constexpr std::array<std::string_view, 5> neededFiles{"LEAGUE.DAT", "DIVISON.DAT", "TEAM.DAT", "PLAYERS.DAT",
                                                      "PARAM.HXL"};

// Starts with a semicolon because it is appended to a problem text, as in "...: not found; season
// 3 of league 2 is left out of seasons and careerTotals".
std::string LeftOut(int league, int season) {
    return "; season " + std::to_string(season) + " of league " + std::to_string(league) +
           " is left out of seasons and careerTotals";
}

// The season's note, checked against the folder it lies in: a note copied into the wrong folder
// would give its figures another season's name.
bool ReadNote(const DumpSource& live, int league, int season, DumpSeason& into, std::string& problem) {
    const std::string where = PastSeasonShown(live, league, season) + std::string(seasonNoteName) + ": ";
    std::optional<std::vector<TextItem>> items =
        ReadTextItems(live.files, SeasonDataPath(live.dataPath, league, season) + std::string(seasonNoteName));
    if (!items) {
        problem = where + "not found";
        return false;
    }
    SeasonNote note;
    std::string why;
    if (!ParseSeasonNote(*items, note, why)) {
        problem = where + why;
        return false;
    }
    // Checked before anything is copied, so a refused note leaves the caller's season untouched.
    if (note.league != league || note.season != season) {
        problem = where + "it is the note of season " + std::to_string(note.season) + " of league " +
                  std::to_string(note.league);
        return false;
    }
    into.league = league;
    into.season = season;
    into.leagueName = ShownText(note.leagueName);
    into.archivedAt = note.archivedAt;
    into.games = note.games;
    return true;
}

// On failure the season may already carry its note's fields, so the caller must discard it.
bool ReadPastSeason(const DumpSource& live, int league, int season, DumpSeason& into, std::string& problem) {
    if (!ReadNote(live, league, season, into, problem)) return false;
    const DumpSource source = PastSeasonSource(live, league, season);
    const std::string shown = PastSeasonShown(live, league, season);
    // Has to come before the snapshot is read, since a missing file would pass there as empty
    // records.
    if (std::string missing = MissingSeasonFile(source); !missing.empty()) {
        problem = shown + missing + ": not found";
        return false;
    }
    // False skips the game archives; the number of games has already come from the note.
    SnapshotResult read = ReadLeagueSnapshot(source, SnapshotParts{false});
    if (!read.snapshot) {
        problem = shown + read.error;
        return false;
    }
    into.players = LeagueSeasonPlayers(*read.snapshot, league);
    return true;
}

}  // namespace

// Teams of other leagues in the same snapshot are passed over. A league without teams gives an
// empty list.
std::vector<SeasonPlayer> LeagueSeasonPlayers(const LeagueSnapshot& snapshot, int league) {
    std::vector<SeasonPlayer> players;
    for (const SnapshotTeam& team : snapshot.teams) {
        if (team.leagueRecord != league) continue;
        for (int slot = 1; slot <= rosterSlots; ++slot) {
            // Roster slots count from 1, and record 0 marks an empty one.
            long record = ListedRecordNo(team.team.teamValues[static_cast<std::size_t>(teamValue::rosterBase + slot)]);
            if (record == 0) continue;
            // at() throws for an absent record, so this relies on the snapshot keeping every
            // rostered player.
            const PlayerArrays& p = snapshot.rosteredPlayers.at(record);
            SeasonPlayer& player = players.emplace_back();
            player.playerRecord = static_cast<int>(record);
            player.firstName = ShownText(p.text[playerText::firstName]);
            player.lastName = ShownText(p.text[playerText::lastName]);
            for (std::size_t f = 0; f < careerFigurePositions.size(); ++f) {
                // Figures are packed while positions have gaps: figures[4] comes from leagueBase +
                // 6, as position 5 is not in the list.
                float value = p.values[static_cast<std::size_t>(playerValue::leagueBase + careerFigurePositions[f])];
                // A value that has no stored form counts as 0 in the career sums.
                player.figures[f] = ScaleToStored(value, 1).value_or(0);
            }
        }
    }
    return players;
}

// Shares the live file access and changes only the data path.
DumpSource PastSeasonSource(const DumpSource& live, int league, int season) {
    return DumpSource{live.files, SeasonDataPath(live.dataPath, league, season)};
}

// With an empty data path the name is built from the start folder, such as LEAGUE2/SEASON3/ below
// the history folder. The closing slash lets callers append a file name directly.
std::string PastSeasonShown(const DumpSource& live, int league, int season) {
    if (!live.dataPath.empty()) return SeasonDataPath(live.dataPath, league, season);
    return (live.files.startDir / historyFolderName / ("LEAGUE" + std::to_string(league)) /
            ("SEASON" + std::to_string(season)))
               .string() +
           "/";
}

std::string MissingSeasonFile(const DumpSource& season) {
    for (std::string_view name : neededFiles)
        if (!CanOpenForReading(season.files, season.dataPath + std::string(name))) return std::string(name);
    return "";
}

SeasonHistory ReadSeasonHistory(const DumpSource& live, const LeagueSnapshot& liveSnapshot) {
    SeasonHistory history;
    for (int league = 1; league <= maxLeagues; ++league) {
        // The last entry is taken as the highest number: seasons 1, 2 and 4 make the current one
        // 5, and none makes it 1.
        std::vector<int> archived = ArchivedSeasons(live.files, live.dataPath, league);
        for (int season : archived) {
            // Made anew for each season, so a half-filled one from a failed read cannot leak into
            // the next.
            DumpSeason past;
            std::string problem;
            if (ReadPastSeason(live, league, season, past, problem))
                history.seasons.push_back(std::move(past));
            else
                history.warnings.push_back(problem + LeftOut(league, season));
        }
        auto listed = std::find_if(liveSnapshot.leagues.begin(), liveSnapshot.leagues.end(),
                                   [&](const SnapshotLeague& l) { return l.leagueRecord == league; });
        // A league gone from the live files still keeps the archived seasons added above.
        if (listed == liveSnapshot.leagues.end()) continue;
        DumpSeason current;
        current.league = league;
        // A damaged season still holds its number: the current one comes after every folder.
        current.season = (archived.empty() ? 0 : archived.back()) + 1;
        current.current = true;
        current.leagueName = ShownText(listed->league.leagueName);
        // Counts only what the live snapshot holds, so that snapshot must have been read with its
        // archives.
        current.games = static_cast<int>(std::count_if(liveSnapshot.games.begin(), liveSnapshot.games.end(),
                                                       [&](const SnapshotGame& g) { return g.league == league; }));
        current.players = LeagueSeasonPlayers(liveSnapshot, league);
        history.seasons.push_back(std::move(current));
    }
    return history;
}

// Reads only the note from disk; the players come from the snapshot handed in, which must be that
// same season's.
SeasonHistory PastSeasonHistory(const DumpSource& live, int league, int season, const LeagueSnapshot& seasonSnapshot) {
    SeasonHistory history;
    DumpSeason past;
    std::string problem;
    if (!ReadNote(live, league, season, past, problem)) {
        history.warnings.push_back(problem + LeftOut(league, season));
        return history;
    }
    past.players = LeagueSeasonPlayers(seasonSnapshot, league);
    history.seasons.push_back(std::move(past));
    return history;
}
