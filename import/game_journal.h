#pragma once
// A game is applied whole or not at all: while it is applied, the record layer keeps each record
// the game reads or writes as it was before the game (its first read, as every record of a game
// is loaded before it is saved), and when a write fails part-way the import puts them all back.
#include <string>
#include <string_view>
#include <vector>

#include "import/export_file.h"
#include "platform/dos_files.h"

struct GameJournal {
    std::vector<RecordSnapshot> records;   // the teams, then the players in record order
};

// While it lives, the records of the game are kept in the journal as they were, and the record
// writes keep no old bytes of their own: PutGameRecordsBack puts the game back whole.
struct JournalledWrites {
    DosFiles& files;
    JournalledWrites(DosFiles& kept, GameJournal& journal) : files(kept) { files.recordJournal = &journal.records; }
    ~JournalledWrites() { files.recordJournal = nullptr; }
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
