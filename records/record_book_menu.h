#pragma once
// The Reports menu's "Records": the record book on the screen, on the printer, or cleared.
#include "shell/organizer.h"

// One choice, no loop. The screen path ends with the main screen redrawn; the printer and clear
// paths leave it as it was, only row 25 changed.
void RunRecordsMenu(Organizer& app);
void ShowRecordBook(Organizer& app);
void PrintRecordBook(Organizer& app);
