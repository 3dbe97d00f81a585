#pragma once
// The timed child of a print benchmark: the league loaded as the organizer holds it when the
// Reports menu is reached, printing to DIR/LPT1.TXT, the report's keys typed ahead, and the
// report alone timed; its milliseconds go to standard output.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "data/league_file.h"
#include "data/team_file.h"
#include "platform/dos_files.h"
#include "platform/printer.h"
#include "platform/scripted_console.h"
#include "shell/organizer.h"

namespace bench {

inline int TimeReportChild(const std::filesystem::path& root, const std::string& dataPath,
                           const std::function<void(ScriptedBackend&)>& typeKeys,
                           const std::function<void(Organizer&)>& report) {
    DosFiles files = DosFilesForTest(root);
    Printer printer;
    printer.target = (root / "LPT1.TXT").string();
    ScriptedBackend keys;
    Console console{{}, keys};
    Organizer app{console, files, printer};
    app.config.pathTable[1] = dataPath;
    LoadLeagues(files, dataPath, app.leagues);
    LoadDivisions(files, dataPath, app.leagues, 1);
    LoadTeamCityList(files, dataPath, app.leagues, 1);
    typeKeys(keys);
    auto start = std::chrono::steady_clock::now();
    report(app);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!keys.script.empty()) return 1;   // the report did not take every key it was meant to
    std::printf("%.3f\n", ms);
    return 0;
}

}  // namespace bench
