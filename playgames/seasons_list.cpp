/*
 * Lists the archived seasons of one league or of all, and tests each one as it goes. For every
 * season folder ReadPastSeason checks the note, the league's lists, the teams and the game archive
 * against each other, filling a PastSeason on the way; SeasonLine then turns that into one line of
 * output. The first fault found ends the reading of that season only: its text goes into the
 * listing at once and to the error stream after it, and makes the exit code a failure.
 */
#include "playgames/seasons_list.h"

#include <optional>
#include <string>
#include <vector>

#include "data/league_file.h"
#include "data/league_lists.h"
#include "data/player_file.h"
#include "data/season_history.h"
#include "data/team_file.h"
#include "import/game_archive.h"
#include "platform/transaction.h"
#include "playgames/archive_reading.h"
#include "playgames/box_score.h"
#include "playgames/game_data.h"
#include "reports/standings_table.h"

namespace {

// The leader of one division by the league win-loss standings, kept as plain text and numbers so
// that it outlives the tables it was read from.
struct Champion {
    std::string division;
    std::string team;   // empty for a division without teams
    int wins = 0;
    int losses = 0;
};

// Filled step by step by ReadPastSeason, so after a failure it may hold a note without champions,
// or only some of them; use it only when that returned true.
struct PastSeason {
    SeasonNote note;
    std::vector<Champion> champions;
};

// The whole records of a file of the season, or nullopt when it is not there. Opened only to be
// read: a missing file is not made.
std::optional<long> RecordsOf(DosFiles& files, const std::string& dosName, std::size_t recordLength) {
    std::optional<RandomFile> file = OpenRandomFileForReading(files, dosName, recordLength);
    if (!file) return std::nullopt;
    // A file that is there but holds no whole record gives 0, not nullopt, so it passes a test for
    // presence and must be caught by a later bound.
    const long records = RandomFileRecordCount(*file);
    CloseRandomFile(*file);
    return records;
}

// The message is set inside a longer problem text, after the names of the files, so its own error
// banner is cut off; a message without the banner passes unchanged.
std::string ListFaultText(ListFault fault) {
    std::string_view message = FaultMessage(fault);
    constexpr std::string_view prefix = "*** ERROR *** ";
    if (message.starts_with(prefix)) message.remove_prefix(prefix.size());
    return std::string(message);
}

// The note, then the league's lists and teams as the standings read them, then its archive
// against the note. False with what is wrong. The loads below open only files found there, so
// they make none.
bool ReadPastSeason(DosFiles& files, const std::string& path, int league, int season, PastSeason& past,
                    std::string& problem) {
    // File names are joined straight onto the path, which must therefore end in its separator.
    const std::string noteName = path + std::string(seasonNoteName);
    std::optional<std::vector<TextItem>> items = ReadTextItems(files, noteName);
    if (!items) return problem = std::string(seasonNoteName) + " is missing", false;
    if (!ParseSeasonNote(*items, past.note, problem)) return problem = std::string(seasonNoteName) + ": " + problem, false;
    // The note has to agree with the folder it was found in: league 2's note under league 1 is
    // refused even if all its own lines parse.
    if (past.note.league != league || past.note.season != season)
        return problem = std::string(seasonNoteName) + " is the note of league " + std::to_string(past.note.league) +
                         ", season " + std::to_string(past.note.season),
               false;

    // All three files must be there, but only the team count is used again, as the bound for team
    // records below.
    std::optional<long> leagues = RecordsOf(files, path + "LEAGUE.DAT", leagueRecordSize);
    std::optional<long> teams = RecordsOf(files, path + "TEAM.DAT", teamRecordSize);
    std::optional<long> players = RecordsOf(files, path + "PLAYERS.DAT", playerRecordSize);
    for (auto [name, found] : {std::pair{"LEAGUE.DAT", leagues.has_value()}, std::pair{"TEAM.DAT", teams.has_value()},
                               std::pair{"PLAYERS.DAT", players.has_value()}})
        if (!found) return problem = std::string(name) + " is missing", false;
    LeagueTables tables;
    LoadLeagues(files, path, tables);
    // Checked before the league number is used as an index into the table.
    if (league > tables.leagueCount) return problem = "LEAGUE.DAT holds no league " + std::to_string(league), false;
    const LeagueRecord& record = tables.leagueTable[static_cast<std::size_t>(league)];
    if (StoredText(record.leagueName) != past.note.leagueName)
        return problem = "LEAGUE.DAT names league " + std::to_string(league) + " \"" + StoredText(record.leagueName) +
                         "\", " + std::string(seasonNoteName) + " \"" + past.note.leagueName + "\"",
               false;
    // DIVISON.DAT is demanded only of a league that has divisions.
    if (DivisionCount(record) > 0 && !RecordsOf(files, path + "DIVISON.DAT", divisionRecordSize))
        return problem = "DIVISON.DAT is missing", false;
    LoadDivisions(files, path, tables, league);
    // The lists are checked before the loops below take their counts and team records from them.
    if (ListFault fault = CheckLeagueLists(record, tables.divisionTable); fault != ListFault::none)
        return problem = "LEAGUE.DAT and DIVISON.DAT: " + ListFaultText(fault), false;

    for (int d = 1; d <= DivisionCount(record); ++d) {
        const DivisionRecord& division = tables.divisionTable[static_cast<std::size_t>(d)];
        StandingsTable table;
        const int count = TeamCount(division);
        for (int slot = 1; slot <= count; ++slot) {
            const int teamRecord = division.teamRecord[static_cast<std::size_t>(slot)];
            // With 40 whole records in TEAM.DAT, a division naming team record 41 stops here,
            // before the load.
            if (teamRecord > *teams)
                return problem = "TEAM.DAT ends before team record " + std::to_string(teamRecord), false;
            TeamArrays team;
            LoadTeam(files, path, team, teamRecord);
            if (team.teamValues[teamValue::inUse] != 1.0f)
                return problem = "TEAM.DAT: team record " + std::to_string(teamRecord) + " of division " +
                                 StoredText(division.divisionName) + " is not in use",
                       false;
            SetStandingsRow(table, slot, team, teamValue::leagueWinLoss);
        }
        // The order holds table rows, not team records: if the team in slot 3 ranks first,
        // standingsOrder[1] is 3, and its name and figures are read from row 3.
        RankStandings(table, count);
        Champion champion{StoredText(division.divisionName), "", 0, 0};
        if (count > 0) {
            const int first = table.standingsOrder[1];
            champion.team = StoredText(table.teamName[static_cast<std::size_t>(first)]);
            champion.wins = static_cast<int>(RankValue(table.figures, first, standingsColumn::wins));
            champion.losses = static_cast<int>(RankValue(table.figures, first, standingsColumn::losses));
        }
        past.champions.push_back(champion);
    }

    const std::string archiveLabel = std::string(archiveFolderName) + "\\" + ArchiveLabel(league);
    const ArchiveScan scan = ReadGameArchive(files, ArchiveFileName(path, league), nullptr);
    if (scan.state == ArchiveState::damaged) return problem = DamageText(archiveLabel, scan), false;
    // A missing archive is no fault by itself; it is reported only when the scan's count differs
    // from the note's.
    if (scan.games != past.note.games) {
        const std::string held =
            scan.state == ArchiveState::missing ? " is missing" : " holds " + std::to_string(scan.games) + " games";
        return problem = archiveLabel + held + ", " + std::string(seasonNoteName) + " counts " +
                         std::to_string(past.note.games),
               false;
    }
    return true;
}

std::string SeasonLine(int season, const PastSeason& past) {
    std::string line = "  season " + std::to_string(season) + "  " + past.note.leagueName + "  archived " +
                       past.note.archivedAt + "  " + std::to_string(past.note.games) +
                       (past.note.games == 1 ? " game" : " games");
    std::string champions;
    for (const Champion& champion : past.champions) {
        // The text still being empty marks the first division, so two divisions read "  champions:
        // EAST Hawks 50-32, WEST (no teams)".
        champions += champions.empty() ? "  champions: " : ", ";
        champions += champion.division + " " +
                     (champion.team.empty() ? std::string("(no teams)")
                                            : champion.team + " " + std::to_string(champion.wins) + "-" +
                                                  std::to_string(champion.losses));
    }
    return line + champions;
}

}  // namespace

int RunSeasonsList(DosFiles& files, const RunOptions& options, std::ostream& out, std::ostream& err) {
    GameData data = OpenGameData(files);
    // The history lies inside the data folder: a roll-over at work there is waited for.
    ReadingLock lock;
    LockDataForReading(data, lock);
    std::vector<int> leagues;
    // League 0 stands for all. The loop runs to maxLeagues, not to the live league count, so
    // history kept under a higher number is still listed.
    if (options.league != 0) leagues.push_back(options.league);
    else
        for (int league = 1; league <= maxLeagues; ++league) leagues.push_back(league);

    std::vector<std::string> damaged;
    bool anyListed = false;
    for (int league : leagues) {
        const std::vector<int> seasons = ArchivedSeasons(files, data.dataPath, league);
        if (seasons.empty()) {
            // Only a league asked for by number gets a line of its own when it has no history; a
            // run over all leagues passes over it and says so once at the end if none had any.
            if (options.league != 0) out << "League " << league << ": no seasons archived\n";
            continue;
        }
        anyListed = true;
        out << "League " << league << ": " << seasons.size() << (seasons.size() == 1 ? " season" : " seasons")
            << " archived in " << LeagueHistoryFolder(data.dataPath, league) << "\n";
        for (int season : seasons) {
            const std::string path = SeasonDataPath(data.dataPath, league, season);
            PastSeason past;
            std::string problem;
            if (ReadPastSeason(files, path, league, season, past, problem)) {
                out << SeasonLine(season, past) << "\n";
            } else {
                out << "  season " << season << "  damaged: " << problem << "\n";
                damaged.push_back(path + " is damaged: " + problem);
            }
        }
    }
    if (!anyListed && options.league == 0)
        out << "no seasons are archived in " << data.dataPath << historyFolderName << "\n";
    for (const std::string& line : damaged) err << "playgames: " << line << "\n";
    // Finding no archived seasons is a success; one damaged season is enough for exitFailed,
    // though the others were listed.
    return damaged.empty() ? 0 : exitFailed;
}
