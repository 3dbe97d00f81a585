#include "config/config_file.h"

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

bool InRange(int value, int low, int high) { return value >= low && value <= high; }
}  // namespace

std::vector<std::string> ConfigurationLines(const Configuration& c) {
    std::vector<std::string> lines{std::to_string(c.activePath)};
    for (int i = 1; i <= maxPaths; ++i) lines.push_back(QuoteItem(c.pathTable[static_cast<std::size_t>(i)]));
    for (int value : {c.normalColor, c.backgroundColor, c.boldColor, c.normalColorChoice, c.backgroundColorChoice,
                      c.boldColorChoice, c.programDrive}) {
        lines.push_back(std::to_string(value));
    }
    return lines;
}

bool ParseConfiguration(const std::vector<TextItem>& items, Configuration& config, std::string& problem) {
    if (items.size() < 13) {
        problem = "it holds " + std::to_string(items.size()) + " of its 13 items";
        return false;
    }
    std::array<int, 8> numbers{};
    const std::array<std::size_t, 8> numberItems{0, 6, 7, 8, 9, 10, 11, 12};
    for (std::size_t k = 0; k < numberItems.size(); ++k) {
        auto value = ParseIntegerItem(items[numberItems[k]].text);
        if (!value) {
            problem = "item " + std::to_string(numberItems[k] + 1) + " is not a number";
            return false;
        }
        numbers[k] = *value;
    }
    Configuration c;
    c.activePath = numbers[0];
    for (std::size_t i = 1; i <= 5; ++i) c.pathTable[i] = items[i].text;
    c.normalColor = numbers[1];
    c.backgroundColor = numbers[2];
    c.boldColor = numbers[3];
    c.normalColorChoice = numbers[4];
    c.backgroundColorChoice = numbers[5];
    c.boldColorChoice = numbers[6];
    c.programDrive = numbers[7];
    // Values outside their ranges would index past the path and colour tables.
    if (!InRange(c.activePath, 1, 5)) problem = "the active path (line 1) is not 1 to 5";
    else if (!InRange(c.normalColor, 0, 15) || !InRange(c.backgroundColor, 0, 15) || !InRange(c.boldColor, 0, 15))
        problem = "a colour number (lines 7 to 9) is not 0 to 15";
    else if (!InRange(c.normalColorChoice, 1, 7) || !InRange(c.backgroundColorChoice, 1, 5) ||
             !InRange(c.boldColorChoice, 1, 7))
        problem = "a colour position (lines 10 to 12) is out of range";
    else if (!InRange(c.programDrive, 1, 2))
        problem = "the program drive (line 13) is not 1 or 2";
    if (!problem.empty()) return false;
    config = c;
    return true;
}

void LoadConfiguration(Organizer& app) {
    auto items = ReadTextItems(app.files, configFile);
    if (!items) FatalFileError(dosError::fileNotFound, configFile, HostName(app, configFile));
    std::string problem;
    if (!ParseConfiguration(*items, app.config, problem)) {
        int code = items->size() < 13 ? dosError::inputPastEnd : dosError::badFileName;
        FatalFileError(code, configFile, HostName(app, configFile), "CONFIG.HXL: " + problem);
    }
}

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
    if (app.config.programDrive == 1) ShowMessage(app.console, "Make sure the ORG/RPTs disk is in drive A: ");
    if (!CanOpenForReading(app.files, configFile)) {
        AbortOnDiskError(app.console, DiskCheck::configuration, app.config.programDrive == 1);
    }
    if (!WriteTextLines(app.files, configFile, ConfigurationLines(app.config))) {
        FatalFileError(dosError::deviceIoError, configFile, HostName(app, configFile),
                       "CONFIG.HXL could not be rewritten; the old file is unchanged");
    }
}

void LoadParameters(Organizer& app) {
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
    std::string name = DataFileName(app, parameterFile);
    if (items->empty()) FatalFileError(dosError::inputPastEnd, name, HostName(app, name));
    auto count = ParseIntegerItem(items->front().text);
    if (!count || *count < 0) {
        FatalFileError(dosError::badFileName, name, HostName(app, name),
                       "PARAM.HXL: the player count is not a number from 0 to 32767");
    }
    app.setup.playerRecordCount = *count;
}

void LoadOpeningScreen(Organizer& app) {
    ClearScreen(app.console);
    auto items = ReadTextItems(app.files, openingScreenFile);
    if (!items) FatalFileError(dosError::fileNotFound, openingScreenFile, HostName(app, openingScreenFile));
    app.setup.openingScreen.fill(std::string());
    for (std::size_t i = 1; i <= openingScreenLinesKept && i <= items->size(); ++i) {
        app.setup.openingScreen[i] = (*items)[i - 1].text;
    }
}
