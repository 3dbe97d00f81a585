#pragma once
// What a game must pass before it is shown or written: its record numbers name a team in use
// and players of the pool, and every figure the import would store still fits its 16-bit field.
#include <string_view>

#include "import/export_file.h"
#include "platform/dos_files.h"

enum class GameRefusal { none, badTeamNumber, badPlayerNumber, figureTooLarge };

// The player record a row names: 0 for an empty row (playerRecord 0), otherwise the number
// rounded to the nearest, halves to even; -1 when a nonzero number rounds below 1.
long RowPlayerRecord(const PlayerGameLine& line);

// Reads the two teams and the listed players and applies the game to copies of them in the
// order the import does (a record listed twice is counted twice); nothing is written.
GameRefusal CheckImportedGame(DosFiles& files, std::string_view dataPath, int playerRecordCount,
                              const GameExportRecord& game);
