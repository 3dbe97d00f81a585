// Every writer of the program against a failure at each of its steps: the Nth open, write, sync
// or rename fails (or a write puts half its bytes down first). Afterwards every file must hold
// either its old bytes or the bytes a run without the fault gives it, never a mixture, no
// temporary file may be left, and what the user is told must name the file.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "autoplay/autoplay_menu.h"
#include "config/first_run.h"
#include "data/league_file.h"
#include "data/player_file.h"
#include "data/team_file.h"
#include "import/import_menu.h"
#include "platform/program_end.h"
#include "records/record_book_io.h"
#include "tests/import_test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace importtest;

using Tree = std::map<std::string, std::vector<std::uint8_t>>;

Tree ReadTree(const fs::path& root) {
    Tree tree;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) tree[fs::relative(entry.path(), root).string()] = ReadBytes(entry.path());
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
};

struct Fault {
    const char* name;
    FileStep step;
    bool shortWrite;
};

const Fault faults[] = {
    {"Open", FileStep::open, false},
    {"Write", FileStep::write, false},
    {"ShortWrite", FileStep::write, true},
    {"Sync", FileStep::sync, false},
    {"Rename", FileStep::rename, false},
};

void PrintTo(const Writer& writer, std::ostream* out) { *out << writer.name; }
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

struct Outcome {
    Tree tree;
    bool ended = false;
    std::string told;   // the end report, or the messages shown on row 25
};

Outcome RunWriter(const Writer& writer, FileFaults* plan) {
    ShellFixture f;
    writer.prepare(f);
    f.files.faults = plan;
    Outcome outcome;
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
    f.files.faults = nullptr;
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

    // Step n fails, for n = 1, 2, ... until the writer no longer meets an nth step of the kind.
    for (int n = 1;; ++n) {
        SCOPED_TRACE("failing step " + std::to_string(n));
        FileFaults plan{fault.step, n, false, fault.shortWrite, fault.step == FileStep::rename ? EIO : ENOSPC};
        Outcome hurt = RunWriter(writer, &plan);
        if (plan.seen < n) {
            EXPECT_EQ(hurt.tree, clean.tree);
            break;
        }
        for (const auto& [file, bytes] : hurt.tree) {
            EXPECT_EQ(file.find("~HXL"), std::string::npos) << file << " left behind";
            bool old = before.count(file) != 0 && before.at(file) == bytes;
            bool fresh = clean.tree.count(file) != 0 && clean.tree.at(file) == bytes;
            EXPECT_TRUE(old || fresh) << file << " holds neither its old nor its new bytes";
        }
        for (const auto& [file, bytes] : before)
            EXPECT_EQ(hurt.tree.count(file), 1u) << file << " is gone";
        EXPECT_TRUE(hurt.tree == before || hurt.tree == clean.tree) << "some files old, some new";
        if (hurt.tree != clean.tree) {
            bool named = false;
            for (const std::string& name : writer.dosFiles) named = named || hurt.told.find(name) != std::string::npos;
            EXPECT_TRUE(named) << hurt.told;
        }
        ASSERT_LT(n, 200) << "the writer never stops meeting the fault";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, FaultTable, testing::Combine(testing::ValuesIn(writers), testing::ValuesIn(faults)),
                         [](const testing::TestParamInfo<FaultTable::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

}  // namespace
