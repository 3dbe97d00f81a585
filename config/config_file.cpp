#include "config/config_file.h"

#include "config/config_codec.h"
#include "platform/program_end.h"
#include "shell/messages.h"
#include "shell/screen_toolkit.h"

namespace {
constexpr const char* configFile = "CONFIG.HXL";
constexpr const char* openingScreenFile = "OPEN.SCN";
constexpr const char* parameterFile = "PARAM.HXL";

std::string HostName(const Organizer& app, const std::string& dosName) {
    auto host = HostPath(app.files, dosName);
    return host ? host->string() : std::string();
}

}  // namespace

void LoadConfiguration(Organizer& app) { app.config = ReadConfigurationOrEnd(app.files, configFile); }

bool ActivePathOnDriveA(const Organizer& app) {
    const std::string& path = DataPath(app);
    return !path.empty() && path[0] == 'A';
}

bool ActivePathOnDriveB(const Organizer& app) {
    const std::string& path = DataPath(app);
    return !path.empty() && path[0] == 'B';
}

bool SharedDisketteDrive(const Organizer& app) { return app.config.programDrive == 1 && ActivePathOnDriveA(app); }

void SaveConfiguration(Organizer& app) {
    if (app.config.programDrive == 1) {
        ShowMessage(app.console, "Make sure the ORG/RPTs disk is in drive A: ");
        DropFolderHandle(app.files);
    }
    if (!CanOpenForReading(app.files, configFile)) {
        AbortOnDiskError(app.console, DiskCheck::configuration, app.config.programDrive == 1);
    }
    if (!WriteTextLines(app.files, configFile, ConfigurationLines(app.config))) {
        FatalFileError(dosError::deviceIoError, configFile, HostName(app, configFile),
                       "CONFIG.HXL could not be rewritten; the old file is unchanged");
    }
}

void LoadParameters(Organizer& app) {
    // A new path or another diskette: the record files' folder is found again.
    DropFolderHandle(app.files);
    if (SharedDisketteDrive(app)) ShowMessage(app.console, "Make sure the data disk is in drive A: ");
    app.setup.dataPathInvalid = false;
    auto items = ReadTextItems(app.files, DataFileName(app, parameterFile));
    if (!items) {
        if (SharedDisketteDrive(app)) {
            AbortWithMessage(app.console, "*** ABORT *** You did not switch disks when prompted to...");
        }
        app.setup.dataPathInvalid = true;
        if (app.setup.previousActivePath > 0) app.config.activePath = app.setup.previousActivePath;
        return;
    }
    FileFault fault;
    if (!ParsePlayerRecordCount(*items, app.setup.playerRecordCount, fault)) {
        EndOnFileFault(app.files, DataFileName(app, parameterFile), fault);
    }
    // A data path made active holds an update a dead writer left: put back before its league
    // files are read (at start-up that was done before the title screen).
    if (!app.menu.startingUp) ShowRecoveryNotices(app.console, RecoverDataFolder(app.files, DataPath(app)));
}

void LoadOpeningScreen(Organizer& app) {
    ClearScreen(app.console);
    auto items = ReadTextItems(app.files, openingScreenFile);
    if (!items) FatalFileError(dosError::fileNotFound, openingScreenFile, HostName(app, openingScreenFile));
    app.setup.openingScreen.fill(std::string());
    for (std::size_t i = 1; i <= openingScreenLinesKept && i <= items->size(); ++i) {
        // A line is one screen row: a longer one would run into the rows below and the menu bar.
        app.setup.openingScreen[i] = (*items)[i - 1].text.substr(0, screenColumns);
    }
}
