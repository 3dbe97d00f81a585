#include "shell/startup.h"

#include "config/config_file.h"
#include "config/first_run.h"
#include "config/setup_screen.h"
#include "platform/drive_report.h"
#include "records/record_book_io.h"
#include "shell/main_screen.h"
#include "shell/menus.h"
#include "shell/messages.h"
#include "shell/screen_toolkit.h"

void RunOrganizer(Organizer& app) {
    Console& console = app.console;
    LoadConfiguration(app);
    app.setup.previousActivePath = app.config.activePath;
    SetNormalColors(console, app.config);
    // Saves must not write over what another program changed since the screen showed it.
    if (!app.files.writes.marks) app.files.writes.marks = std::make_shared<ReadMarks>();
    // An update a dead writer left is put back before anything of the league is read, and the
    // side file of a configuration write it was killed in is removed.
    RemoveDeadSideFiles(app.files.startDir.string() + "/");
    std::vector<std::string> notices = RecoverDataFolder(app.files, DataPath(app));
    if (!notices.empty()) {
        ClearScreen(console);
        ShowRecoveryNotices(console, notices);
    }
    ShowTitleScreen(console);
    RunFirstRunDialogue(app);
    LoadOpeningScreen(app);
    if (ActivePathOnDriveB(app)) {
        ClearScreen(console);
    }
    app.menu.startingUp = true;
    LoadParameters(app);
    if (app.setup.dataPathInvalid) {
        // Setup's screen does not say what was wrong with the path; a user who leaves it with
        // Ctrl-C learns it on the terminal given back.
        std::vector<std::string>& notes = console.backend.linesAfterEnd;
        notes.push_back("organizer: " + MissingDataFileReport(app.files, DataPath(app), "PARAM.HXL") +
                        "; Setup opened for another path");
        RunSetup(app);
        notes.pop_back();
        PrintLines(console, app.setup.openingScreen, 1, 1, 24);
    }
    app.menu.startingUp = false;
    LoadLeagues(app.files, DataPath(app), app.leagues);
    PrintLines(console, app.setup.openingScreen, 1, 1, 24);
    ShowLeagueNames(app);
    app.menu.currentLeague = 1;
    if (app.leagues.leagueCount > 0) {
        SetBoldColors(console, app.config);
        PrintAt(console, CurrentLeague(app).leagueName, 8, 21);
        SetNormalColors(console, app.config);
    }
    ShowLeagueSummary(app);
    LoadRecordBook(app);
    RunMainMenu(app);
    SetColor(console, 7, 0);
    SetBorder(console, 0);
    ClearScreen(console);
    Present(console);
}
