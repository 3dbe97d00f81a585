#pragma once
#include "shell/organizer.h"

// Loads the record book of the active data path. A missing or damaged file is reported once
// and the program goes on with an empty book in memory, leaving the file as it is.
void LoadRecordBook(Organizer& app);
// Writes the book in memory; a failure is reported and the old file stays whole.
void SaveRecordBook(Organizer& app);
