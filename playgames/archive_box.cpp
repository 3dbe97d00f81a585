/*
 * Prints games from a league's archive as box scores, a result table or a team's log. RunBox reads
 * the archive once under a reading lock and keeps the games that Picked accepts. The option given
 * then sets the layout: one game gives its box score, a team gives a log with a running record,
 * and a day or date gives a table followed by each game's box score.
 */
#include "playgames/archive_box.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "import/game_archive.h"
#include "playgames/archive_reading.h"
#include "playgames/team_argument.h"

namespace {

// A line of more than 159 characters is cut there. Strings must be passed as c_str(), since the
// values go through C varargs.
std::string Format(const char* format, auto... values) {
    char line[160];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

int Points(const TeamGameLine& line) { return static_cast<int>(line[teamLine::points]); }

std::string GamesWord(std::size_t count) { return std::to_string(count) + (count == 1 ? " game" : " games"); }

// "2026-12-25T14:30:05" as people write it.
std::string WhenText(const std::string& when) {
    std::string text = when;
    // Index 10 is just past the date; text that is shorter or has no T there comes back unchanged.
    if (text.size() > 10 && text[10] == 'T') text[10] = ' ';
    return text;
}

// A game of playgames can be played again from its seed; the line says it.
std::string FromText(const GameSource& source) {
    std::string text = SourceText(source);
    if (source.kind != GameSourceKind::import) text += " (seed " + std::to_string(source.seed) + ")";
    return text;
}

void PrintBoxScore(std::ostream& out, LeagueNames& names, int league, const ArchivedGame& entry) {
    const GameExportRecord& game = entry.game;
    out << "League " << league << " game " << entry.note.sequence << ", archived " << WhenText(entry.note.when)
        << ", from " << FromText(entry.note.source) << "\n\n";
    BoxNames visitor = BoxNamesOf(names, game.visitorTeamRecord, game.visitorPlayerRows);
    BoxNames home = BoxNamesOf(names, game.homeTeamRecord, game.homePlayerRows);
    for (const std::string& line : RecordBoxScoreLines(game, visitor, home)) out << line << '\n';
}

void PrintResults(std::ostream& out, LeagueNames& names, const std::string& title, const std::vector<ArchivedGame>& games) {
    out << title << ": " << GamesWord(games.size()) << "\n\n";
    // The six spaces before HOME stand over "  at  " in the rows, so both formats must change
    // together.
    out << Format("%5s  %-12s %4s      %-12s %4s", "GAME", "VISITOR", "PTS", "HOME", "PTS") << '\n';
    for (const ArchivedGame& entry : games)
        out << Format("%5d  %-12s %4d  at  %-12s %4d", entry.note.sequence,
                      TeamCity(names, entry.game.visitorTeamRecord).c_str(), Points(entry.game.visitorTeamLine),
                      TeamCity(names, entry.game.homeTeamRecord).c_str(), Points(entry.game.homeTeamLine))
            << '\n';
}

// A tie counts as a loss for both sides, as the league statistics count it.
void PrintTeamLog(std::ostream& out, LeagueNames& names, int league, int team, const std::vector<ArchivedGame>& games) {
    out << TeamFullName(names, team) << " (team record " << team << "), league " << league << ": "
        << GamesWord(games.size()) << "\n\n";
    // OPPONENT is 15 wide: "vs " or "at " plus a 12-character city.
    out << Format("%5s  %-10s  %-15s  %-7s  %-3s  %s", "GAME", "DATE", "OPPONENT", "SCORE", "W/L", "RECORD") << '\n';
    int won = 0, lost = 0;
    for (const ArchivedGame& entry : games) {
        const GameExportRecord& game = entry.game;
        // A team that is not at home is taken for the visitor, so games must hold only this team's
        // games.
        const bool home = game.homeTeamRecord == team;
        const int own = Points(home ? game.homeTeamLine : game.visitorTeamLine);
        const int other = Points(home ? game.visitorTeamLine : game.homeTeamLine);
        const bool win = own > other;
        // Counted before the row is printed, so RECORD includes this game: 101-99 and then 90-90
        // show 1-0 and 1-1.
        ++(win ? won : lost);
        const std::string opponent = (home ? "vs " : "at ") + TeamCity(names, home ? game.visitorTeamRecord : game.homeTeamRecord);
        const std::string score = std::to_string(own) + "-" + std::to_string(other);
        out << Format("%5d  %-10s  %-15s  %-7s  %-3s  %d-%d", entry.note.sequence, entry.note.when.substr(0, 10).c_str(),
                      opponent.c_str(), score.c_str(), win ? "W" : "L", won, lost)
            << '\n';
    }
}

// The first option set, in the order tested here, decides alone; with none set no game is picked.
bool Picked(const RunOptions& options, std::optional<int> team, const ArchivedGame& entry) {
    if (options.archivedGame) return entry.note.sequence == *options.archivedGame;
    if (options.seasonDay) return entry.note.source.kind == GameSourceKind::season && entry.note.source.day == *options.seasonDay;
    // A prefix test: "2026-12-25" matches "2026-12-25T14:30:05" whatever the time.
    if (options.archiveDate) return entry.note.when.rfind(*options.archiveDate, 0) == 0;
    if (team) return entry.game.visitorTeamRecord == *team || entry.game.homeTeamRecord == *team;
    return false;
}

}  // namespace

// Relies on Fail not returning: games.front() below needs a game. A damaged archive only brings a
// warning on err, and the result is still 0 when picked games were read before the break.
int RunBox(DosFiles& files, const RunOptions& options, std::ostream& out, std::ostream& err) {
    GameData data = OpenGameData(files);
    // Declared at this level so that it lives until everything is printed.
    ReadingLock lock;
    LockDataForReading(data, lock);
    const int league = options.league;
    const std::string label = ArchiveLabel(league);
    LeagueNames names(data);
    std::optional<int> team;
    if (options.team) team = ResolveTeam(names, *options.team, league);
    std::vector<ArchivedGame> games;
    const ArchiveScan scan = ReadGameArchive(files, ArchiveFileName(data.dataPath, league), [&](const ArchivedGame& entry) {
        if (Picked(options, team, entry)) games.push_back(entry);
    });
    // A damaged archive passes even with no readable game, so that the damage is reported first.
    if (scan.state == ArchiveState::missing || (scan.state == ArchiveState::whole && scan.games == 0))
        Fail("no games are archived for league " + std::to_string(league));
    // What comes before the break is still the league's games; the rest cannot be shown.
    if (scan.state == ArchiveState::damaged)
        err << "playgames: " << DamageText(label, scan) << "; the games from there on are not shown\n";

    const std::string leagueText = "league " + std::to_string(league);
    if (options.archivedGame) {
        if (games.empty()) {
            // Past the break nobody can tell whether a game exists. With the break at 40, asking
            // for 45 says it cannot be read; a whole archive of 39 games says it holds 1 to 39.
            if (scan.state == ArchiveState::damaged && *options.archivedGame >= scan.brokenSequence)
                Fail("game " + std::to_string(*options.archivedGame) + " of " + leagueText + " cannot be read");
            Fail(label + " holds games 1 to " + std::to_string(scan.games) + " of " + leagueText + "; there is no game " +
                 std::to_string(*options.archivedGame));
        }
        PrintBoxScore(out, names, league, games.front());
        return 0;
    }
    if (team) {
        if (games.empty()) Fail("no games of team record " + std::to_string(*team) + " are archived for " + leagueText);
        PrintTeamLog(out, names, league, *team, games);
        return 0;
    }
    std::string title;
    if (options.seasonDay) {
        if (games.empty())
            Fail("no games of season day " + std::to_string(*options.seasonDay) + " are archived for " + leagueText);
        title = "League " + std::to_string(league) + ", day " + std::to_string(*options.seasonDay);
    } else {
        // With no game, team or day given, archiveDate must be set, as it is read here untested.
        if (games.empty()) Fail("no games of " + leagueText + " were archived on " + *options.archiveDate);
        title = "League " + std::to_string(league) + ", " + *options.archiveDate;
    }
    PrintResults(out, names, title, games);
    for (const ArchivedGame& entry : games) {
        out << '\n';
        PrintBoxScore(out, names, league, entry);
    }
    return 0;
}
