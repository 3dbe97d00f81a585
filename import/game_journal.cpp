#include "import/game_journal.h"

#include <algorithm>
#include <array>
#include <span>

#include "data/player_file.h"
#include "data/team_file.h"
#include "import/game_check.h"

GameJournal KeepGameRecords(DosFiles& files, std::string_view dataPath, const GameExportRecord& game) {
    std::array<long, 2> teams{game.visitorTeamRecord, game.homeTeamRecord};
    const std::size_t teamCount = game.homeTeamRecord != game.visitorTeamRecord ? 2 : 1;
    std::array<long, 2 * playerRowsPerTeam> players{};
    std::size_t playerCount = 0;
    for (const PlayerGameRows* rows : {&game.visitorPlayerRows, &game.homePlayerRows})
        for (int row = 1; row <= playerRowsPerTeam; ++row) {
            long recordNo = RowPlayerRecord((*rows)[static_cast<std::size_t>(row)]);
            if (recordNo > 0) players[playerCount++] = recordNo;
        }
    auto listed = std::span(players).first(playerCount);
    std::sort(listed.begin(), listed.end());
    listed = listed.first(static_cast<std::size_t>(std::unique(listed.begin(), listed.end()) - listed.begin()));

    GameJournal journal;
    journal.records.reserve(teamCount + listed.size());
    SnapshotRecords(files, dataPath, "TEAM.DAT", teamRecordSize, std::span(teams).first(teamCount), journal.records);
    SnapshotRecords(files, dataPath, "PLAYERS.DAT", playerRecordSize, listed, journal.records);
    return journal;
}

std::vector<std::string> PutGameRecordsBack(DosFiles& files, const GameJournal& journal) {
    std::vector<std::string> notPutBack;
    // The last written first, so that a file that grew is cut back once every record lies within
    // its old length again.
    for (auto kept = journal.records.rbegin(); kept != journal.records.rend(); ++kept) {
        std::string reason;
        if (!RestoreRecord(files, *kept, reason))
            notPutBack.push_back(kept->file->dosName + " record " + std::to_string(kept->recordNo) + " (" + reason + ")");
    }
    std::reverse(notPutBack.begin(), notPutBack.end());
    return notPutBack;
}

std::vector<std::string> GameFailureLines(std::string_view exportName, int gameNumber,
                                          const std::vector<std::string>& notPutBack) {
    std::string file = exportName.empty() ? std::string("the export file") : std::string(exportName);
    std::string game = "  game " + std::to_string(gameNumber) + " of " + file;
    if (notPutBack.empty())
        return {game + " was not applied:", "  its teams and players hold what they held before it"};
    std::vector<std::string> lines{game + " is partly applied: these records could not be put back",
                                   "  and may hold part of it:"};
    for (const std::string& record : notPutBack) lines.push_back("    " + record);
    return lines;
}
