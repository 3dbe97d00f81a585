#pragma once
// Helpers for the playgames tests: the demo season installed on a shell fixture's drive (the
// data path C:\DATA\, CONFIG.HXL in the start folder), runs of playgames on it, and the games
// of an export file read back by the import's own reader.
#include <algorithm>
#include <functional>
#include <sstream>
#include <string_view>
#include <string>
#include <vector>

#include "data/league_file.h"
#include "import/export_file.h"
#include "import/game_archive.h"
#include "playgames/playgames_run.h"
#include "tests/shell_fixture.h"
#include "tests/test_support.h"
#include "tools/demo_season.h"

namespace playtest {

inline void InstallDemo(ShellFixture& f) {
    f.InstallProgramFiles();
    DemoSeason season = BuildDemoSeason();
    WriteDemoSeason(season, f.DataDir());
    f.app.setup.playerRecordCount = static_cast<int>(season.players.size());
    LoadLeagues(f.files, DataPath(f.app), f.app.leagues);
}

struct RunResult {
    int status = 0;
    std::string out;
    std::string err;
};

inline RunResult Play(ShellFixture& f, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int status = RunPlaygames(f.files, args, out, err);
    return {status, out.str(), err.str()};
}

inline std::vector<GameExportRecord> ReadExportGames(const std::string& text, ExportRead* end = nullptr) {
    ExportFile file;
    OpenExportText(text, file);
    std::vector<GameExportRecord> games;
    for (;;) {
        GameExportRecord game;
        ExportReadResult read = ReadExportGame(file, game);
        if (read.status != ExportRead::game) {
            if (end) *end = read.status;
            return games;
        }
        games.push_back(game);
    }
}

// Every file of the data folder with its size and a digest of its bytes, to show that a refused
// run changed nothing (and to say which file it changed when it did). The lock file is how the
// programs take turns, not data.
inline std::vector<std::string> DataFolderBytes(const ShellFixture& f) {
    std::vector<std::string> all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(f.DataDir())) {
        if (entry.path().filename() == lockFileName || !entry.is_regular_file()) continue;
        std::vector<std::uint8_t> bytes = ReadBytes(entry.path());
        // A game archive made empty for a game that was not played holds no game, and an ended
        // journal (what a committed update leaves) puts nothing back.
        if (bytes.empty() && entry.path().parent_path().filename() == archiveFolderName) continue;
        if (entry.path().filename() == journalFileName && !JournalHoldsUpdate(std::string(bytes.begin(), bytes.end()))) continue;
        std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        all.push_back(std::filesystem::relative(entry.path(), f.DataDir()).string() + " " + std::to_string(bytes.size()) + " " +
                      std::to_string(std::hash<std::string_view>{}(view)));
    }
    std::sort(all.begin(), all.end());
    return all;
}

}  // namespace playtest
