#include "organize/division_maintenance.h"

#include <algorithm>

#include "data/league_lists.h"
#include "shell/edit_field.h"
#include "shell/main_screen.h"
#include "shell/menu_bar.h"
#include "shell/messages.h"
#include "shell/screen_toolkit.h"

namespace {

DivisionRecord& Row(Organizer& app, int d) { return app.leagues.divisionTable[static_cast<std::size_t>(d)]; }

// A league file may claim more divisions than a league has rows for; such a league is not
// followed into the tables.
void RefuseDivisionCount(Organizer& app) { ShowMessage(app.console, FaultMessage(ListFault::badDivisionCount)); }

void DrawDivisionEditorScreen(Organizer& app) {
    Console& console = app.console;
    ClearScreen(console);
    DrawBox(console, 3, 10, 16, 70);
    for (int d = 1; d <= maxDivisionsPerLeague; ++d)
        PrintAt(console, "Division " + std::to_string(d) + " ...........................  ", 5 + d, 15);
    PrintAt(console, "New Division Name ....................  ", 13, 15);
}

// Delete and Rename need at least one division and a count the tables can hold.
bool CanPickDivision(Organizer& app) {
    const LeagueRecord& league = CurrentLeague(app);
    if (league.divisionCount <= 0) {
        ShowMessage(app.console, "*** NOTICE *** No Divisions Exist");
        return false;
    }
    if (!DivisionCountFits(league)) {
        RefuseDivisionCount(app);
        return false;
    }
    return true;
}

}  // namespace

// Callers make sure the league has 1 to 6 divisions; a count beyond that shows the first six.
int PickDivision(Organizer& app) {
    const int count = DivisionCount(CurrentLeague(app));
    std::array<std::string_view, maxDivisionsPerLeague> items{};
    for (int d = 1; d <= count; ++d) items[static_cast<std::size_t>(d - 1)] = Row(app, d).divisionName;
    return MenuBar(app.console, app.config, std::span(items).first(std::max(count, 1)));
}

// The division record comes from the shared pool at once and the division file is written
// before returning; the league's longer list reaches LEAGUE.DAT when the menu is left.
void CreateDivision(Organizer& app) {
    LeagueRecord& league = CurrentLeague(app);
    const int count = league.divisionCount;
    if (count >= maxDivisionsPerLeague) {
        app.menu.screenDirty = false;
        ShowMessage(app.console, "*** NOTICE *** No More Divisions Can Be Added");
        return;
    }
    // Without a league the division would hang on an empty slot that is never loaded again,
    // and its record would stay taken for good.
    if (app.leagues.leagueCount <= 0) {
        app.menu.screenDirty = false;
        ShowMessage(app.console, "*** ERROR *** No Leagues Exist");
        return;
    }
    if (!DivisionCountFits(league)) {
        app.menu.screenDirty = false;
        RefuseDivisionCount(app);
        return;
    }
    app.menu.screenDirty = true;
    DrawDivisionEditorScreen(app);
    PrintAt(app.console, "CREATE A NEW DIVISION", 1, 29);
    for (int d = 1; d <= count; ++d) PrintAt(app.console, Row(app, d).divisionName, 5 + d, 55);

    const int n = count + 1;
    const int record = AllocateDivisionRecord(app.files, DataPath(app), app.leagues, app.menu.currentLeague, n);
    if (!IsDivisionRecordNo(record)) {
        // All 30 records in use: only inconsistent files get here. Record 31 lies outside the
        // pool, so the division is taken back instead of written there.
        league.divisionRecord[static_cast<std::size_t>(n)] = 0;
        Row(app, n) = BlankDivisionRow();
        league.divisionCount = count;
        ShowMessage(app.console, "*** ERROR *** No Free Division Record");
        return;
    }
    Row(app, n).divisionName = EditField(app.console, FieldMode::textAndDigits, 11, 13, 55);
    app.menu.leagueDataDirty = true;
    SaveDivisions(app.files, DataPath(app), app.leagues, app.menu.currentLeague);
}

// Only an empty division goes; its record is freed at once, the later divisions move up with
// their team lists and record numbers, and the shorter list is written when the menu is left.
void DeleteDivision(Organizer& app) {
    if (!CanPickDivision(app)) return;
    LeagueRecord& league = CurrentLeague(app);
    const int d = PickDivision(app);
    if (Row(app, d).teamCount != 0) {
        ShowMessage(app.console, "*** NOTICE *** Division Still Contains Teams");
        return;
    }
    // A number outside the pool names no division record, so there is nothing to free.
    const int record = league.divisionRecord[static_cast<std::size_t>(d)];
    if (IsDivisionRecordNo(record)) ClearDivisionRecord(app.files, DataPath(app), record);
    league.divisionCount -= 1;
    for (int k = d; k <= maxDivisionsPerLeague - 1; ++k) {
        Row(app, k) = Row(app, k + 1);
        league.divisionRecord[static_cast<std::size_t>(k)] = league.divisionRecord[static_cast<std::size_t>(k + 1)];
    }
    league.divisionRecord[maxDivisionsPerLeague] = 0;
    Row(app, maxDivisionsPerLeague) = BlankDivisionRow();
    app.menu.leagueDataDirty = true;
}

void RenameDivision(Organizer& app) {
    if (!CanPickDivision(app)) return;
    const int d = PickDivision(app);
    PromptOnRow25(app.console, "Enter a new division name: ");
    Row(app, d).divisionName = EditField(app.console, FieldMode::textAndDigits, 11, 25, 28);
    app.menu.leagueDataDirty = true;
}
