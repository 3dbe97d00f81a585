// Every writer of the programs against a failure at each of its steps: the Nth open, write, sync
// or rename fails (or a write puts half its bytes down first), or the process is killed there.
// After the next start of a program every file must hold either its old bytes or the bytes a run
// without the fault gives it, all of one or all of the other (a transaction is whole or not at
// all), no journal or temporary file may be left, and what the user is told must name the file.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "import/game_archive.h"

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "autoplay/autoplay_menu.h"
#include "autoplay/schedule_file.h"
#include "config/first_run.h"
#include "data/league_file.h"
#include "data/player_file.h"
#include "data/team_file.h"
#include "import/import_menu.h"
#include "platform/program_end.h"
#include "organize/league_maintenance.h"
#include "records/record_book_io.h"
#include "shell/one_change.h"
#include "tests/import_test_support.h"
#include "tests/playgames_support.h"

namespace {

namespace fs = std::filesystem;
using namespace importtest;

using Tree = std::map<std::string, std::vector<std::uint8_t>>;

// The lock file stays (it is how the programs take turns) and names its last holder.
Tree ReadTree(const fs::path& root) {
    Tree tree;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        // An ended journal (what every committed update leaves) puts nothing back, and a game
        // archive made empty before a game that failed holds no game: both as good as none.
        if (entry.is_regular_file() && entry.path().filename() != lockFileName &&
            !(entry.path().filename() == journalFileName && !FolderHoldsUpdate(root.string() + "/" + fs::relative(entry.path().parent_path(), root).string() + "/")) &&
            !(entry.path().parent_path().filename() == archiveFolderName && fs::file_size(entry.path()) == 0))
            tree[fs::relative(entry.path(), root).string()] = ReadBytes(entry.path());
    return tree;
}

struct Writer {
    const char* name;
    std::vector<std::string> dosFiles;   // what tells of a failure names one of these
    std::function<void(ShellFixture&)> prepare;
    std::function<void(ShellFixture&)> run;
};

const std::string dataPath = "C:\\DATA\\";

void Organization(ShellFixture& f) {
    f.InstallProgramFiles();
    BuildTwoTeams(f);
}

void Play(ShellFixture& f, const std::vector<std::string>& args) {
    playtest::RunResult run = playtest::Play(f, args);
    if (run.status != 0) EndProgram(run.status, {run.err});
}

void DemoWithSchedule(ShellFixture& f) {
    playtest::InstallDemo(f);
    AutoPlaySchedule schedule;
    ClearSchedule(schedule);
    for (auto [visitor, home, mode] : {std::tuple{1, 2, statsBoth}}) {
        ScheduledGame& game = schedule.scheduledGames[static_cast<std::size_t>(++schedule.scheduledGameCount)];
        game.visitorTeamRecord = visitor;
        game.homeTeamRecord = home;
        game.statsMode = mode;
    }
    ASSERT_EQ(SaveSchedule(f.files, DataPath(f.app), schedule), ScheduleSave::saved);
}

const Writer writers[] = {
    {"TeamRecord", {"TEAM.DAT"}, Organization,
     [](ShellFixture& f) {
         TeamArrays team = ReadTeam(f, 2);
         team.teamValues[teamValue::leagueWinLoss + 3] = 7;
         SaveTeam(f.files, dataPath, team, 2);
     }},
    {"TeamRecordPastTheEnd", {"TEAM.DAT"}, Organization,
     [](ShellFixture& f) {
         TeamArrays team = ReadTeam(f, 2);
         SaveTeam(f.files, dataPath, team, 9);
     }},
    {"PlayerRecord", {"PLAYERS.DAT"}, Organization,
     [](ShellFixture& f) {
         PlayerArrays player = ReadPlayer(f, 3);
         player.values[playerValue::injuryGames] = 4;
         SavePlayer(f.files, dataPath, player, 3);
     }},
    {"Roster", {"PLAYERS.DAT", "TEAM.DAT"}, Organization,
     [](ShellFixture& f) {
         TeamArrays team = ReadTeam(f, 1);
         RosterTables roster;
         LoadRoster(f.files, dataPath, roster, team);
         ZeroRosterSeason(roster);
         SaveRoster(f.files, dataPath, roster, team);
     }},
    {"Leagues", {"LEAGUE.DAT"}, Organization,
     [](ShellFixture& f) {
         LeagueTables tables = ReadLeagues(f);
         tables.leagueTable[1].leagueName = "RENAMED";
         tables.leagueTable[2].leagueName = "SECOND";
         SaveLeagues(f.files, dataPath, tables);
     }},
    {"Divisions", {"DIVISON.DAT"}, Organization,
     [](ShellFixture& f) {
         f.app.leagues.divisionTable[1].divisionName = "WEST";
         SaveDivisions(f.files, dataPath, f.app.leagues, 1);
     }},
    {"Configuration", {"CONFIG.HXL"}, Organization,
     [](ShellFixture& f) {
         f.app.config.pathTable[2] = "C:\\SEASON2\\";
         SaveConfiguration(f.app);
     }},
    {"FirstRunMarker", {"INIT.HXL"}, [](ShellFixture& f) { f.InstallProgramFiles(0); },
     [](ShellFixture& f) {
         for (int i = 0; i < 3; ++i) f.TypeLine("y");
         f.Type(keyReturn);
         RunFirstRunDialogue(f.app);
     }},
    {"RecordBook", {"RECORDS.HXL"}, Organization,
     [](ShellFixture& f) {
         ResetRecordBook(f.app.recordBook);
         f.Type(keyReturn);   // the message of a failed write
         SaveRecordBook(f.app);
     }},
    {"Schedule", {"AUTO.SKD", "AUTO.NMS"}, [](ShellFixture& f) {
         Organization(f);
         fs::copy_file(fs::path(HXL_SOURCE_DIR) / "tests/golden/schedule_two_games.skd", f.DataDir() / "AUTO.SKD");
         fs::copy_file(fs::path(HXL_SOURCE_DIR) / "tests/golden/schedule_two_games.nms", f.DataDir() / "AUTO.NMS");
     },
     [](ShellFixture& f) {
         f.Choose(2);   // "Erase"
         f.Choose(1);   // "Continue"
         f.Choose(5);   // "Done": both files rewritten
         f.Type(keyReturn);   // the message of a failed write
         RunAutoPlayMenu(f.app);
     }},
    {"ImportedGame", {"TEAM.DAT", "PLAYERS.DAT"}, [](ShellFixture& f) {
         Organization(f);
         WriteFileText(f.DataDir() / "GAMES.EXP", ExportText({Game(2, 1, 98, 100)}));
     },
     [](ShellFixture& f) {
         f.Choose(2);
         f.TypeLine("GAMES");
         f.Choose(1);
         f.Choose(4);
         RunImportMenu(f.app);
     }},
    {"LeagueZero", {"TEAM.DAT", "PLAYERS.DAT"}, playtest::InstallDemo,
     [](ShellFixture& f) {
         f.app.menu.currentLeague = 1;
         f.Choose(1);   // "Yes"
         SaveAsOneChange(f.app, [&] { ZeroLeague(f.app); });
     }},
    {"PlaygamesGame", {"LEAGUE.DAT", "TEAM.DAT", "PLAYERS.DAT", "RECORDS.HXL", "ONE.EXP"}, playtest::InstallDemo,
     [](ShellFixture& f) { Play(f, {"game", "1", "2", "--update", "--export", "ONE", "--seed", "3"}); }},
    {"PlaygamesSeasonDay", {"LEAGUE.DAT", "TEAM.DAT", "PLAYERS.DAT", "RECORDS.HXL", "SEASON1.PLY"}, playtest::InstallDemo,
     [](ShellFixture& f) { Play(f, {"season", "--league", "1", "--days", "1", "--update", "--seed", "3"}); }},
    {"PlaygamesAuto", {"LEAGUE.DAT", "TEAM.DAT", "PLAYERS.DAT", "RECORDS.HXL", "AUTO.SKD", "AUTO.EXP"}, DemoWithSchedule,
     [](ShellFixture& f) { Play(f, {"auto", "--seed", "3"}); }},
};

struct Fault {
    const char* name;
    FileStep step;
    bool shortWrite;
    bool kill = false;
};

const Fault faults[] = {
    {"Open", FileStep::open, false},
    {"Write", FileStep::write, false},
    {"ShortWrite", FileStep::write, true},
    {"Sync", FileStep::sync, false},
    {"Rename", FileStep::rename, false},
    {"KilledAtOpen", FileStep::open, false, true},
    {"KilledAtWrite", FileStep::write, false, true},
    {"KilledAtSync", FileStep::sync, false, true},
    {"KilledAtRename", FileStep::rename, false, true},
};

void PrintTo(const Writer& writer, std::ostream* out) { *out << writer.name; }
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

struct Outcome {
    Tree tree;
    bool ended = false;
    bool killed = false;
    std::string told;   // the end report, or the messages shown on row 25
};

void RunIt(const Writer& writer, ShellFixture& f, Outcome& outcome) {
    MessageLog log;
    log.Watch(f);
    try {
        writer.run(f);
    } catch (const ProgramEnd& end) {
        outcome.ended = true;
        for (const std::string& line : end.report) outcome.told += line + "\n";
    } catch (const ScriptExhausted&) {
    }
    for (const std::string& message : log.messages) outcome.told += message + "\n";
}

// A killed writer runs in a child process, which the kill ends; the files it leaves are then
// found by the next start of a program, which puts back what the journal keeps.
Outcome RunWriter(const Writer& writer, FileFaults* plan) {
    ShellFixture f;
    writer.prepare(f);
    Outcome outcome;
    if (plan != nullptr && plan->kill) {
        std::fflush(nullptr);
        pid_t child = fork();
        if (child == 0) {
            f.files.faults = plan;
            Outcome ignored;
            RunIt(writer, f, ignored);
            _exit(plan->seen < plan->failAt ? 3 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        outcome.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (!outcome.killed) plan->seen = WIFEXITED(status) && WEXITSTATUS(status) == 3 ? 0 : plan->failAt;
        else plan->seen = plan->failAt;
    } else {
        f.files.faults = plan;
        RunIt(writer, f, outcome);
        f.files.faults = nullptr;
    }
    DosFiles again = f.files;   // the next start: nothing of the last run's state
    again.writes = WriteState{};
    RemoveDeadSideFiles(again.startDir.string() + "/");
    for (const std::string& line : RecoverDataFolder(again, dataPath)) outcome.told += line + "\n";
    outcome.tree = ReadTree(f.dir.path);
    return outcome;
}

struct FaultTable : testing::TestWithParam<std::tuple<Writer, Fault>> {};

TEST_P(FaultTable, EachFileHoldsItsOldOrItsNewBytes) {
    const auto& [writer, fault] = GetParam();
    Tree before;
    {
        ShellFixture f;
        writer.prepare(f);
        before = ReadTree(f.dir.path);
    }
    Outcome clean = RunWriter(writer, nullptr);
    ASSERT_FALSE(clean.ended) << clean.told;

    // Step n fails, for every n of a short writer; of a long one (a season's day) the first
    // steps, every tenth, and the last forty, where its commit lies. One past the last fails
    // nothing.
    FileFaults counting{fault.step, std::numeric_limits<int>::max()};
    RunWriter(writer, &counting);
    RecordProperty("steps", counting.seen);   // how many steps of the kind the writer makes
    std::vector<int> steps;
    for (int n = 1; n <= counting.seen + 1; ++n)
        if (counting.seen <= 80 || n <= 20 || n % 10 == 0 || n > counting.seen - 40) steps.push_back(n);
    for (int n : steps) {
        SCOPED_TRACE("failing step " + std::to_string(n) + " of " + std::to_string(counting.seen));
        FileFaults plan{fault.step, n, false, fault.shortWrite, fault.step == FileStep::rename ? EIO : ENOSPC, fault.kill};
        Outcome hurt = RunWriter(writer, &plan);
        if (plan.seen < n) {
            EXPECT_EQ(n, counting.seen + 1);
            EXPECT_EQ(hurt.tree, clean.tree);
            break;
        }
        if (fault.kill) {
            ASSERT_TRUE(hurt.killed);
        }
        for (const auto& [file, bytes] : hurt.tree) {
            EXPECT_EQ(file.find("~HXL"), std::string::npos) << file << " left behind";
            EXPECT_EQ(file.find(journalFileName), std::string::npos) << file << " left behind";
            bool old = before.count(file) != 0 && before.at(file) == bytes;
            bool fresh = clean.tree.count(file) != 0 && clean.tree.at(file) == bytes;
            EXPECT_TRUE(old || fresh) << file << " holds neither its old nor its new bytes";
        }
        for (const auto& [file, bytes] : before)
            EXPECT_EQ(hurt.tree.count(file), 1u) << file << " is gone";
        EXPECT_TRUE(hurt.tree == before || hurt.tree == clean.tree) << "some files old, some new";
        if (hurt.tree != clean.tree && !fault.kill) {
            bool named = false;
            for (const std::string& name : writer.dosFiles) named = named || hurt.told.find(name) != std::string::npos;
            EXPECT_TRUE(named) << hurt.told;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, FaultTable, testing::Combine(testing::ValuesIn(writers), testing::ValuesIn(faults)),
                         [](const testing::TestParamInfo<FaultTable::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

}  // namespace
