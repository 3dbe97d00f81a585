#pragma once
// A game is applied whole or not at all: before the import writes anything of a game, it keeps
// the old bytes of the two team records and of every listed player, and when a write fails
// part-way it puts them all back.
#include <string>
#include <string_view>
#include <vector>

#include "import/export_file.h"
#include "platform/dos_files.h"

struct GameJournal {
    std::vector<RecordSnapshot> records;   // the teams, then the players in record order
};

// The records a game will write, as they are now (team and player numbers already checked).
GameJournal KeepGameRecords(DosFiles& files, std::string_view dataPath, const GameExportRecord& game);

// While it lives, the record writes of the game keep no old bytes of their own: the journal has
// them all, and PutGameRecordsBack puts the game back whole.
struct JournalledWrites {
    DosFiles& files;
    explicit JournalledWrites(DosFiles& kept) : files(kept) { files.callerKeepsOldRecords = true; }
    ~JournalledWrites() { files.callerKeepsOldRecords = false; }
    JournalledWrites(const JournalledWrites&) = delete;
    JournalledWrites& operator=(const JournalledWrites&) = delete;
};

// Puts every kept record back, the players first; the records that could not be put back, each
// as "TEAM.DAT record 2" with the host's reason.
std::vector<std::string> PutGameRecordsBack(DosFiles& files, const GameJournal& journal);

// The lines added to the report of a failure inside a game: which file and game, and whether the
// game was taken back (notPutBack empty) or which records may still hold part of it.
std::vector<std::string> GameFailureLines(std::string_view exportName, int gameNumber,
                                          const std::vector<std::string>& notPutBack);
