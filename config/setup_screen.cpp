/*
 * Draws the setup screen and runs its menu, which edits the colours, the data paths, the active
 * path and the program drive in app.config. Each choice changes the configuration in memory and
 * repaints its own place on the screen. Activating a path also loads that path's parameters and,
 * outside start-up, its league tables. RunSetup frames the menu loop with disk-swap prompts for
 * machines where program and data share a diskette drive.
 */
#include "config/setup_screen.h"

#include "config/config_file.h"
#include "platform/ascii_case.h"
#include "records/record_book_io.h"
#include "shell/edit_field.h"
#include "shell/menu_bar.h"
#include "shell/messages.h"
#include "shell/screen_toolkit.h"

namespace {

// Menu positions count from 1 and the list from 0, so position 2 reads entry 1. A position of 0
// would index far outside the list.
std::string_view ColorLabel(int position) { return colorList[static_cast<std::size_t>(position - 1)]; }
std::string_view DriveLabel(int programDrive) { return driveList[static_cast<std::size_t>(programDrive - 1)]; }
// A path read from CONFIG.HXL may be longer than any typed in Setup: it is shown only as far as
// its place reaches (to column 76, inside the frame), the path itself is kept whole.
constexpr std::size_t pathPlaceWidth = 76 - 26 + 1;          // PATH # n, from column 26
constexpr std::size_t currentPathPlaceWidth = 76 - 30 + 1;   // CURRENT PATH, from column 30

// The view points into pathTable, so it must be used before that entry is changed.
std::string_view PathText(const Organizer& app, int i) {
    return std::string_view(app.config.pathTable[static_cast<std::size_t>(i)]).substr(0, pathPlaceWidth);
}
std::string_view CurrentPathText(const Organizer& app) {
    return std::string_view(DataPath(app)).substr(0, currentPathPlaceWidth);
}

// The labels end just before the columns where DrawSetupValues writes: "PATH # 1  " fills columns
// 16 to 25 and its path starts at 26. Path n sits on row 6 + n, which RenameDataPath relies on as
// well.
void DrawSetupFrame(Console& c) {
    DrawBox(c, 1, 1, 23, 79);
    PrintAt(c, "* * *  D I R E C T O R Y   P A T H S  * * *", 3, 18);
    PrintAt(c, "CURRENT PATH  ", 5, 16);
    for (int i = 1; i <= 5; ++i) PrintAt(c, "PATH # " + std::to_string(i) + "  ", 6 + i, 16);
    PrintAt(c, "* * *  S C R E E N   C O L O R S  * * *", 14, 19);
    PrintAt(c, "FOREGROUND  ", 16, 16);
    PrintAt(c, "BACKGROUND  ", 17, 16);
    PrintAt(c, "BOLD        ", 18, 16);
    PrintAt(c, "DRIVE CONTAINING HXL V3.01 MODULES  ", 21, 16);
}

void DrawSetupValues(Organizer& app) {
    Console& c = app.console;
    PrintAt(c, CurrentPathText(app), 5, 30);
    for (int i = 1; i <= 5; ++i) PrintAt(c, PathText(app, i), 6 + i, 26);
    PrintAt(c, ColorLabel(app.config.normalColorChoice), 16, 28);
    PrintAt(c, ColorLabel(app.config.backgroundColorChoice), 17, 28);
    PrintAt(c, ColorLabel(app.config.boldColorChoice), 18, 28);
    PrintAt(c, DriveLabel(app.config.programDrive), 21, 52);
}

// Offers the first `offered` entries of colorList and returns the 1-based position picked. The
// place is cleared first so that a shorter label leaves no tail of the old one.
int ChooseColor(Organizer& app, int row, int offered) {
    ClearBlock(app.console, row, 28, row, 40);
    int choice = MenuBar(app.console, app.config, std::span(colorList).first(offered));
    PrintAt(app.console, ColorLabel(choice), row, 28);
    return choice;
}

// The leagues come first because LoadDivisions finds its record numbers in the league just loaded.
// The discard also empties the team list of the old path before the new one is read.
void ReloadLeagueData(Organizer& app) {
    LoadLeagues(app.files, DataPath(app), app.leagues);
    app.menu.currentLeague = 1;
    DiscardDivisionTables(app.leagues);
    LoadDivisions(app.files, DataPath(app), app.leagues, 1);
    LoadTeamCityList(app.files, DataPath(app), app.leagues, 1);
    LoadRecordBook(app);
}

}  // namespace

void DrawSetupScreen(Organizer& app) {
    SetNormalColors(app.console, app.config);
    ClearScreen(app.console);
    DrawSetupFrame(app.console);
    DrawSetupValues(app);
}

void ChangeColors(Organizer& app) {
    Configuration& config = app.config;
    config.normalColorChoice = ChooseColor(app, 16, 7);
    config.backgroundColorChoice = ChooseColor(app, 17, 5);
    config.boldColorChoice = ChooseColor(app, 18, 7);
    // Unlike colorList, colorNumbers is indexed by the position itself, without subtracting 1. The
    // numbers are set once all three choices are made, and the redraw at the end then applies them
    // to the whole screen.
    config.normalColor = colorNumbers[static_cast<std::size_t>(config.normalColorChoice)];
    config.backgroundColor = colorNumbers[static_cast<std::size_t>(config.backgroundColorChoice)];
    config.boldColor = colorNumbers[static_cast<std::size_t>(config.boldColorChoice)];
    MoveCursor(app.console, 1, 1);
    SaveConfiguration(app);
    DrawSetupScreen(app);
}

bool AcceptablePath(const std::string& p) {
    // The length test must come first: the view below takes two characters without checking that
    // they exist.
    if (p.size() < 2 || p.size() > 30) return false;
    std::string_view head(p.data(), 2);
    return head >= "A:" && head <= "Z:";
}

void RenameDataPath(Organizer& app) {
    Console& c = app.console;
    int slot = MenuBar(c, app.config, pathList);
    ClearBlock(c, 6 + slot, 26, 6 + slot, 77);
    std::string p;
    do {
        MoveCursor(c, 25, 42);
        ClearToLineEnd(c);
        PrintAt(c, "Enter drive and complete directory path: ", 25, 1);
        p = EditField(c, FieldMode::textAndDigits, 30, 25, 42);
        // Upper-casing has to precede the check, since "c:" sorts after "Z:" and would be refused;
        // typed as c:\hxl, the path is stored as C:\HXL.
        p = UpperAscii(p);
    } while (!AcceptablePath(p));
    app.config.pathTable[static_cast<std::size_t>(slot)] = p;
    PrintAt(c, p, 6 + slot, 26);
    MoveCursor(c, 1, 1);
    // Renaming the active slot loads nothing by itself, so the user is told to activate it again,
    // which runs the loads in ActivatePath.
    if (slot == app.config.activePath) ShowMessage(c, "*** NOTICE *** You need to Re-Activate Path");
    SaveConfiguration(app);
}

void ActivatePath(Organizer& app) {
    Console& c = app.console;
    app.setup.previousActivePath = app.config.activePath;
    app.config.activePath = MenuBar(c, app.config, pathList);
    ClearBlock(c, 5, 30, 5, 77);
    PrintAt(c, CurrentPathText(app), 5, 30);
    MoveCursor(c, 1, 1);
    LoadParameters(app);
    // With an invalid path the function stops here: the league tables in memory are not reloaded
    // and the new choice is not saved.
    if (app.setup.dataPathInvalid) return;
    // During start-up the reload is skipped; the parameters have been loaded either way.
    if (!app.menu.startingUp) ReloadLeagueData(app);
    SaveConfiguration(app);
}

void ChooseProgramDrive(Organizer& app) {
    ClearBlock(app.console, 21, 52, 21, 75);
    app.config.programDrive = MenuBar(app.console, app.config, driveList);
    PrintAt(app.console, DriveLabel(app.config.programDrive), 21, 52);
}

void RunSetup(Organizer& app) {
    app.menu.screenDirty = true;
    // With program and data both on drive A the data disk may still be in it, so the user is asked
    // to swap, and opening OPEN.SCN checks that the right disk went in. An invalid data path skips
    // the prompt.
    if (ActivePathOnDriveA(app) && app.config.programDrive == 1 && !app.setup.dataPathInvalid) {
        ShowMessage(app.console, "Remove data disk and insert ORG/RPTs disk");
        if (!CanOpenForReading(app.files, "OPEN.SCN")) AbortOnDiskError(app.console, DiskCheck::setup, true);
    }
    DrawSetupScreen(app);
    for (;;) {
        int choice = MenuBar(app.console, app.config, setupMenu);
        switch (choice) {
            case 1: ChangeColors(app); break;
            case 2: RenameDataPath(app); break;
            case 3: ActivatePath(app); break;
            case 4: ChooseProgramDrive(app); break;
            default: break;
        }
        if ((choice == 2 || choice == 3) && ActivePathOnDriveB(app)) DrawSetupScreen(app);
        // Choice 5 leaves the loop only with a valid data path; otherwise the menu comes up again
        // until ActivatePath finds one.
        if (choice == 5 && !app.setup.dataPathInvalid) break;
    }
    // Tested after the loop because the active path and the program drive may both have changed in
    // it. PARAM.HXL on the data path then shows whether the data disk is back.
    if (SharedDisketteDrive(app)) {
        ShowMessage(app.console, "Remove ORG/RPTs disk and insert data disk");
        if (!CanOpenForReading(app.files, DataFileName(app, "PARAM.HXL"))) {
            AbortOnDiskError(app.console, DiskCheck::setup, ActivePathOnDriveA(app));
        }
    }
}
