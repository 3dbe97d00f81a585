#pragma once
// The Import menu: list, import and delete the game module's export files.
#include <string>
#include <string_view>

#include "import/export_file.h"
#include "import/game_check.h"
#include "shell/organizer.h"

void RunImportMenu(Organizer& app);

// "Directory": the names of the "*.EXP" files of the data directory, five columns from row 1.
void ShowImportDirectory(Organizer& app);
// "Begin": asks for a name and offers every game of that file in turn.
void ImportFile(Organizer& app);
// One game just read (gameNumber counts from 1 in the file): checked, shown, and applied when
// the user answers "Update". A game that cannot be applied whole is refused with a message; one
// whose writes fail is one transaction: nothing of it stands when the program ends, and the report
// names the export file (exportName) and the game. False when another program kept the game from
// being applied (the message is shown): the import of the file stops there.
bool ProcessImportedGame(Organizer& app, const GameExportRecord& game, int gameNumber,
                         std::string_view exportName = {});
// The row-25 messages of a game that cannot be read and of one refused. Each is at most 48
// characters for a game number of up to five digits, so that it and its Return prompt fit the row.
std::string BrokenGameMessage(ExportRead status, int gameNumber);
std::string RefusalMessage(GameRefusal refusal, int gameNumber);
// "DelFile".
void DeleteImportFile(Organizer& app);
