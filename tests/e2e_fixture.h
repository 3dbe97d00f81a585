#pragma once
// The fixture of the end-to-end runs of the organizer: a temporary installation with the
// program's own files as built, a hard-disk configuration (path 1 C:\DATA\, program drive 2,
// so no diskette is asked for), and a wrapper that reports how the program ended.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "e2e_support.h"

inline const std::string mainMenuBar = "Change      Reports     Organize    Import      AutoPlay    Exit";

// The menu bars on the way to the printed standings.
namespace standingsBars {
inline const std::vector<std::string_view> main{"Change", "Reports", "Organize", "Import", "AutoPlay", "Exit"};
inline const std::vector<std::string_view> reports{"Stand", "Leaders", "Team", "Player", "Analyze", "Records", "Done"};
inline const std::vector<std::string_view> basis{"Actual", "League", "Done"};
inline const std::vector<std::string_view> device{"Screen", "Printer"};
}  // namespace standingsBars

void WriteFile(const std::filesystem::path& file, const std::string& text);
std::string ReadFile(const std::filesystem::path& file);

// The demo season's data diskette as the data folder.
void InstallDemoSeason(const std::filesystem::path& dataDir);
// One game of team 2 at team 1; the visitors list players 1, 2 and 3, the home team nobody.
std::string OneGameExport();

// Where MenuBar leaves the cursor: just after the highlighted label.
CursorPosition AfterMainMenuItem(int item);

// Chooses item `item` of a menu bar with these labels that has just opened; each move waits
// for the bar to follow, because the bar empties the type-ahead buffer.
void ChooseOnBar(const TmuxSession& session, const std::vector<std::string_view>& labels, int item);

class OrganizerRun : public ::testing::Test {
  protected:
    std::filesystem::path dir;
    std::filesystem::path dataDir;

    void SetUp() override;
    void TearDown() override { RemoveFolder(); }
    void PrepareFolder();
    void RemoveFolder();
    SessionOptions Options(int width = 80, int height = 25, const std::string& locale = "C.UTF-8") const;
    int ProgramPid() const;
    static void PassTitleScreen(const TmuxSession& session);
    static void ExitFromMainMenu(const TmuxSession& session);
    // From the title screen: Import, Begin, the export file's name, and "Update" to its first game.
    static void UpdateFirstGameOf(const TmuxSession& session, const std::string& exportName);
    // The wrapper's own report, not tmux's #{pane_dead_status}: tmux 3.3 sometimes leaves the
    // ended pane unreaped for seconds, and then has no status to give.
    static void ExpectEnded(const TmuxSession& session, int status);
};
