/*
 * Reports whether league archives read whole, and cuts a damaged one back to its last whole game.
 * RunArchive picks one of two paths. The check takes a reading lock, scans the chosen leagues and
 * returns exitFailed if one is damaged. The repair takes a writing hold, scans, asks, scans again
 * if it had to ask, cuts, and scans once more to confirm. The ArchiveScan of the first reading
 * carries through the repair: it words the question, is compared after the wait, and tells the cut
 * where to stop.
 */
#include "playgames/archive_check.h"

#include <optional>
#include <string>
#include <vector>

#include "import/game_archive.h"
#include "playgames/archive_reading.h"

namespace {

std::string GamesWord(int count) { return std::to_string(count) + (count == 1 ? " game" : " games"); }

// The return after the switch is reached only by a state outside the three cases, and gives the
// bare label. One whole game reads "LEAGUE1.ARC: 1 game, whole".
std::string StateLine(const std::string& label, const ArchiveScan& scan) {
    switch (scan.state) {
        case ArchiveState::missing: return label + ": missing (no games archived)";
        case ArchiveState::whole: return label + ": " + GamesWord(scan.games) + ", whole";
        case ArchiveState::damaged: return DamageText(label, scan);
    }
    return label;
}

std::string RepairCommand(int league) { return "'playgames archive --repair --league " + std::to_string(league) + "'"; }

// League 0 in the options means each league from 1 to leagueCount. A missing archive is reported
// but does not fail the check, since no games may have been archived yet.
int CheckArchives(DosFiles& files, const RunOptions& options, std::ostream& out, std::ostream& err) {
    GameData data = OpenGameData(files);
    ReadingLock lock;
    LockDataForReading(data, lock);
    std::vector<int> leagues;
    if (options.league != 0) leagues.push_back(options.league);
    else
        for (int league = 1; league <= data.leagues.leagueCount; ++league) leagues.push_back(league);
    if (leagues.empty()) out << "the data path " << data.dataPath << " holds no leagues\n";
    // Gathered first so that the repair commands on err come after the scan of the last league.
    std::vector<int> damaged;
    for (int league : leagues) {
        const ArchiveScan scan = ReadGameArchive(files, ArchiveFileName(data.dataPath, league), nullptr);
        out << StateLine(ArchiveLabel(league), scan) << '\n';
        if (scan.state == ArchiveState::damaged) damaged.push_back(league);
    }
    for (int league : damaged)
        err << "playgames: no game of league " << league << " can be applied until " << RepairCommand(league)
            << " cuts " << ArchiveLabel(league) << " back to its last whole game\n";
    return damaged.empty() ? 0 : exitFailed;
}

// Compares the figures of two scans, not the bytes of the file. If another program cut the archive
// during the wait, the state or fileLength would differ and the old scan could no longer guide a
// cut.
bool SameScan(const ArchiveScan& a, const ArchiveScan& b) {
    return a.state == b.state && a.games == b.games && a.wholeLength == b.wholeLength && a.fileLength == b.fileLength;
}

enum class Answer { yes, no, endOfInput };

// Only the first character that is not a space or tab counts: "  Yes" agrees, while an empty line
// or "ok" declines. End of input is kept apart so that the caller can finish the prompt's line.
Answer AnswerOf(std::istream& in) {
    std::string answer;
    if (!std::getline(in, answer)) return Answer::endOfInput;
    std::size_t at = answer.find_first_not_of(" \t");
    return at != std::string::npos && (answer[at] == 'y' || answer[at] == 'Y') ? Answer::yes : Answer::no;
}

// The data folder held for the repair: an update a dead writer left is put back first (and said
// so), and no other program writes the archive while it is read and cut.
struct RepairHold {
    GameData& data;
    // If Fail throws here, the destructor does not run, so a hold that belongs to another program
    // is not let go by this one.
    RepairHold(GameData& held, std::ostream& err) : data(held) {
        if (std::optional<std::string> holder = HoldDataFolder(data.files, data.dataPath))
            Fail("the data path " + data.dataPath + " is being written by " + *holder + "; nothing was cut");
        for (const std::string& notice : data.files.writes.notices) err << "playgames: " << notice << '\n';
        // Cleared once shown, because a second RepairHold is made after the question and would
        // print the same notices again.
        data.files.writes.notices.clear();
    }
    ~RepairHold() { LetGoOfDataFolder(data.files, data.dataPath); }
    RepairHold(const RepairHold&) = delete;
    RepairHold& operator=(const RepairHold&) = delete;
};

int RepairArchive(DosFiles& files, const RunOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
    GameData data = OpenGameData(files);
    const int league = options.league;
    const std::string label = ArchiveLabel(league);
    const std::string dosName = ArchiveFileName(data.dataPath, league);
    // Held while the archive is read and cut, so that no game is appended in between; let go
    // while the question waits, which may be long, and the archive read again after it.
    std::optional<RepairHold> held;
    held.emplace(data, err);
    ArchiveScan scan = ReadGameArchive(files, dosName, nullptr);
    if (scan.state != ArchiveState::damaged) {
        out << StateLine(label, scan) << "; nothing to cut\n";
        return 0;
    }
    out << DamageText(label, scan) << ".\n"
        << "Cutting it back keeps games 1 to " << scan.games << " (" << GamesWord(scan.games) << ") and drops the "
        << scan.fileLength - scan.wholeLength << " bytes after them.\n";
    // The question goes to err, a separate stream, so what it refers to must be written out first.
    out.flush();
    if (!options.yes) {
        // With --yes this block is skipped and the first hold lasts from the scan to the cut, so
        // no second comparison is needed.
        held.reset();
        err << "Cut " << label << " back to its " << scan.games << (scan.games == 1 ? " whole game" : " whole games")
            << "? [y/N] " << std::flush;
        const Answer answer = AnswerOf(in);
        if (answer != Answer::yes) {
            // No Enter was typed at end of input, so the cursor still stands behind the prompt.
            if (answer == Answer::endOfInput) err << '\n';
            err << "playgames: nothing was cut; " << label << " stays as it was\n";
            return exitFailed;
        }
        held.emplace(data, err);
        if (!SameScan(ReadGameArchive(files, dosName, nullptr), scan))
            Fail(label + " changed while the question waited; nothing was cut (run the repair again)");
    }
    std::string problem;
    if (!CutArchiveBack(files, data.dataPath, dosName, scan, problem))
        Fail("cannot cut " + label + " back: " + problem + "; it stays as it was");
    // The result is judged by reading the file again, not by the cut's own success: it must be
    // whole and hold the same number of games as were promised.
    const ArchiveScan after = ReadGameArchive(files, dosName, nullptr);
    if (after.state != ArchiveState::whole || after.games != scan.games)
        Fail(label + " does not read whole after the cut: " + StateLine(label, after));
    out << label << ": cut back to its " << GamesWord(scan.games) << ", whole\n";
    return 0;
}

}  // namespace

int RunArchive(DosFiles& files, const RunOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
    return options.repair ? RepairArchive(files, options, in, out, err) : CheckArchives(files, options, out, err);
}
