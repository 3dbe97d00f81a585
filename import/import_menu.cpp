#include "import/import_menu.h"

void RunImportMenu(Organizer&) {}
