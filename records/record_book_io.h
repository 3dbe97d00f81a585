#pragma once
#include "shell/organizer.h"

// Loads the record book of the active data path. A missing or damaged file is reported once
// and the program goes on with an empty book in memory, leaving the file as it is.
void LoadRecordBook(Organizer& app);
// Writes the book in memory as one change of the league files; false (with the message shown)
// when it was not written: a failure, another program holding the data folder, or a RECORDS.HXL
// that another program changed since it was read. The old file then stays whole.
bool SaveRecordBook(Organizer& app);
