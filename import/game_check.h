#pragma once
// What a game must pass before it is shown or written: its record numbers name teams in use and
// players of the pool, its figures are ones a game can have, and every figure the import would
// store still fits its 16-bit field.
#include <string_view>

#include "data/team_file.h"
#include "import/export_file.h"
#include "platform/dos_files.h"

enum class GameRefusal { none, badTeamNumber, badPlayerNumber, impossibleFigure, figureTooLarge };

// The player record a row names: 0 for an empty row (playerRecord 0), otherwise the number
// rounded to the nearest, halves to even; -1 when a nonzero number rounds below 1.
long RowPlayerRecord(const PlayerGameLine& line);

// The numbers alone, before any record is read: team numbers 1..150, player numbers 0 or
// 1..playerRecordCount.
GameRefusal CheckRecordNumbers(const GameExportRecord& game, int playerRecordCount);

// Figures no game can have, in a team line or in a listed row of a player who played: a negative
// count (minutes, shots, rebounds, assists, fouls, steals, turnovers, blocks, points) or more
// made than attempted. A negative injuryGames is refused in every listed row, since it is stored
// whether or not the player played. The percentages and spares are not used and not checked.
GameRefusal CheckGameFigures(const GameExportRecord& game);

// With the two teams as loaded (numbers already checked): both in use, and the game applied to
// copies of them and of the listed players, in the order the import applies it (a record listed
// twice is counted twice), leaves every figure storable. Reads the players; writes nothing.
GameRefusal CheckGameFits(DosFiles& files, std::string_view dataPath, const TeamArrays& visitor,
                          const TeamArrays& home, const GameExportRecord& game);

// All three checks, reading the teams too.
GameRefusal CheckImportedGame(DosFiles& files, std::string_view dataPath, int playerRecordCount,
                              const GameExportRecord& game);
