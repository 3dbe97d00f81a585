#include "organize/league_maintenance.h"

#include "data/league_lists.h"
#include "organize/league_editor.h"
#include "reports/picture_format.h"
#include "shell/main_screen.h"
#include "shell/messages.h"
#include "shell/pickers.h"
#include "shell/screen_toolkit.h"

namespace {

LeagueRecord& Slot(Organizer& app, int slot) { return app.leagues.leagueTable[static_cast<std::size_t>(slot)]; }

void ShowPreviousOptions(Organizer& app, const LeagueRecord& league) {
    Console& console = app.console;
    PrintAt(console, "<<< PREVIOUS LEAGUE OPTIONS >>>", 16, 24);
    PrintAt(console, "League Name ... " + league.leagueName, 18, 30);
    PrintAt(console, Picture(league.seasonLength, "Season Length   ##"), 19, 30);
    PrintAt(console, Picture(league.quarterLength, "Minute Quarter  ##"), 20, 30);
    PrintAt(console, "Injury Type ... " + league.injuryType, 21, 30);
    PrintAt(console, "3-PT. Shot .... " + league.threePointShot, 22, 30);
    PrintAt(console, "Int. Fouling .. " + league.intentionalFoul, 23, 30);
}

}  // namespace

void CreateLeague(Organizer& app) {
    LeagueTables& tables = app.leagues;
    if (tables.leagueCount >= maxLeagues) {
        app.menu.screenDirty = false;
        ShowMessage(app.console, "*** ERROR *** No More Leagues Can Be Added");
        return;
    }
    app.menu.screenDirty = true;
    tables.leagueCount = LeagueCount(tables) + 1;
    // The first free slot already holds the free-slot values; set them again so that no stale
    // division or team list can come with the new league.
    Slot(app, tables.leagueCount) = EmptyLeagueSlot();
    DrawLeagueEditorScreen(app);
    PrintAt(app.console, "CREATE A NEW LEAGUE", 1, 30);
    EditLeagueValues(app, tables.leagueCount);
    // The new league is not selected: that is left to "Change".
    app.menu.leagueDataDirty = true;
}

void ChangeLeagueOptions(Organizer& app) {
    if (app.leagues.leagueCount <= 0) {
        app.menu.screenDirty = false;
        ShowMessage(app.console, "*** ERROR *** No Leagues Exist");
        return;
    }
    app.menu.screenDirty = true;
    ChangeLeague(app);
    DrawLeagueEditorScreen(app);
    PrintAt(app.console, "CHANGE LEAGUE OPTIONS", 1, 29);
    ShowPreviousOptions(app, CurrentLeague(app));
    EditLeagueValues(app, app.menu.currentLeague);
    app.menu.leagueDataDirty = true;
}

// Only a league without divisions can go (and a league without divisions has no teams); the
// later leagues move up so that the slots in use stay 1..leagueCount.
void DeleteLeague(Organizer& app) {
    LeagueTables& tables = app.leagues;
    if (tables.leagueCount <= 0) {
        ShowMessage(app.console, "*** ERROR *** No Leagues Exist");
        return;
    }
    ChangeLeague(app);
    if (CurrentLeague(app).divisionCount != 0) {
        app.menu.screenDirty = false;
        ShowMessage(app.console, "*** NOTICE *** Division(s) Not Deleted");
        return;
    }
    const int count = LeagueCount(tables);
    for (int k = app.menu.currentLeague; k <= count - 1; ++k) Slot(app, k) = Slot(app, k + 1);
    Slot(app, count) = EmptyLeagueSlot();
    tables.leagueCount = count - 1;

    app.menu.currentLeague = 1;
    DiscardDivisionTables(tables);
    ShowLeagueNames(app);
    ShowLeagueSummary(app);

    app.menu.screenDirty = false;
    if (tables.leagueCount > 0) {
        SetBoldColors(app.console, app.config);
        PrintAt(app.console, Slot(app, 1).leagueName, 8, 21);
        SetNormalColors(app.console, app.config);
    } else {
        ClearBlock(app.console, 8, 34, 22, 61);
        ClearBlock(app.console, 16, 30, 20, 32);
        ClearBlock(app.console, 8, 20, 12, 32);
    }
    app.menu.leagueDataDirty = true;
}
