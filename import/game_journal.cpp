/*
 * Takes back a game that failed part-way, from the snapshots in its journal, and words the outcome
 * for the failure report. The list PutGameRecordsBack returns decides which of its two messages
 * GameFailureLines gives.
 */
#include "import/game_journal.h"

#include <algorithm>
#include <array>
#include <span>

#include "data/player_file.h"
#include "data/team_file.h"
#include "import/game_check.h"

std::vector<std::string> PutGameRecordsBack(DosFiles& files, const GameJournal& journal) {
    std::vector<std::string> notPutBack;
    // The last written first, so that a file that grew is cut back once every record lies within
    // its old length again.
    for (auto kept = journal.records.rbegin(); kept != journal.records.rend(); ++kept) {
        std::string reason;
        // A record that fails does not end the loop: the earlier ones are still tried.
        if (!RestoreRecord(files, *kept, reason))
            notPutBack.push_back(kept->file->dosName + " record " + std::to_string(kept->recordNo) + " (" + reason + ")");
    }
    // Gathered last first; turned round, the failures stand in the journal's order.
    std::reverse(notPutBack.begin(), notPutBack.end());
    return notPutBack;
}

std::vector<std::string> GameFailureLines(std::string_view exportName, int gameNumber,
                                          const std::vector<std::string>& notPutBack) {
    std::string file = exportName.empty() ? std::string("the export file") : std::string(exportName);
    std::string game = "  game " + std::to_string(gameNumber) + " of " + file;
    // ProcessImportedGame searches a failure's report for "not applied:", so a rewording here must
    // keep those words.
    if (notPutBack.empty())
        return {game + " was not applied:", "  its teams and players hold what they held before it"};
    std::vector<std::string> lines{game + " is partly applied: these records could not be put back",
                                   "  and may hold part of it:"};
    for (const std::string& record : notPutBack) lines.push_back("    " + record);
    return lines;
}
