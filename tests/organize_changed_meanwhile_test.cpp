// The organizer beside another program that writes the same data folder: a save never writes
// over what the other changed since the screen showed it, a save while the other holds the
// folder is refused with its name, and an update a dead writer left is put back before the
// first screen.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "autoplay/autoplay_menu.h"
#include "autoplay/schedule_file.h"
#include "data/player_file.h"
#include "data/team_file.h"
#include "import/import_menu.h"
#include "records/record_book_io.h"
#include "shell/one_change.h"
#include "shell/startup.h"
#include "tests/import_test_support.h"
#include "tests/playgames_support.h"

namespace {

namespace fs = std::filesystem;
using importtest::MessageLog;

const std::string dataPath = "C:\\DATA\\";

// Another program on the same folder: the same drives, none of this program's state.
DosFiles Other(const ShellFixture& f, const std::string& program) {
    DosFiles other = f.files;
    other.writes = WriteState{};
    other.writes.program = program;
    return other;
}

void KeepWhatTheScreenShows(ShellFixture& f) { f.files.writes.marks = std::make_shared<ReadMarks>(); }

struct Meanwhile {
    const char* name;
    const char* file;
    std::function<void(ShellFixture&)> read;       // what the screen shows
    std::function<void(DosFiles&)> otherWrites;    // the other program's change
    std::function<bool(ShellFixture&)> save;       // the organizer's save of what it showed
};

const Meanwhile cases[] = {
    {"TeamRecord", "TEAM.DAT",
     [](ShellFixture& f) { LoadTeam(f.files, dataPath, f.app.team, 2); },
     [](DosFiles& other) {
         TeamArrays team;
         LoadTeam(other, dataPath, team, 2);
         team.teamValues[teamValue::offenseGames] += 1;
         SaveTeam(other, dataPath, team, 2);
     },
     [](ShellFixture& f) {
         f.app.team.teamText[teamText::nickname] = "RENAMED";
         return SaveAsOneChange(f.app, [&] { SaveTeam(f.files, dataPath, f.app.team, 2); });
     }},
    {"RosterPlayer", "PLAYERS.DAT",
     [](ShellFixture& f) {
         LoadTeam(f.files, dataPath, f.app.team, 1);
         LoadRoster(f.files, dataPath, f.app.roster, f.app.team);
     },
     [](DosFiles& other) {
         PlayerArrays player;
         LoadPlayer(other, dataPath, player, 1);
         player.values[playerValue::injuryGames] = 3;
         SavePlayer(other, dataPath, player, 1);
     },
     [](ShellFixture& f) {
         return SaveAsOneChange(f.app, [&] {
             ZeroRosterSeason(f.app.roster);
             SaveRoster(f.files, dataPath, f.app.roster, f.app.team);
         });
     }},
    {"RecordBook", "RECORDS.HXL",
     [](ShellFixture& f) { LoadRecordBook(f.app); },
     [](DosFiles& other) { WriteFileText(HostPath(other, "C:\\DATA\\RECORDS.HXL").value(), "changed\r\n"); },
     [](ShellFixture& f) {
         ResetRecordBook(f.app.recordBook);
         return SaveRecordBook(f.app);
     }},
};

void PrintTo(const Meanwhile& c, std::ostream* out) { *out << c.name; }

struct ChangedMeanwhile : testing::TestWithParam<Meanwhile> {};

TEST_P(ChangedMeanwhile, IsNotWrittenOverAndTheUserIsTold) {
    const Meanwhile& c = GetParam();
    ShellFixture f;
    playtest::InstallDemo(f);
    KeepWhatTheScreenShows(f);
    c.read(f);
    DosFiles other = Other(f, "playgames");
    c.otherWrites(other);
    const std::vector<std::uint8_t> theirs = ReadBytes(f.DataDir() / c.file);
    MessageLog log;
    log.Watch(f);
    f.Type(keyReturn);   // the message
    EXPECT_FALSE(c.save(f));
    EXPECT_EQ(ReadBytes(f.DataDir() / c.file), theirs);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0], "*** NOTICE *** Changed Meanwhile - Not Saved");
    EXPECT_TRUE(NoJournalToPutBack(f.DataDir()));
}

INSTANTIATE_TEST_SUITE_P(Saves, ChangedMeanwhile, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Meanwhile>& info) { return std::string(info.param.name); });

TEST(ChangedMeanwhile, WhatNobodyElseChangedIsSaved) {
    ShellFixture f;
    playtest::InstallDemo(f);
    KeepWhatTheScreenShows(f);
    LoadTeam(f.files, dataPath, f.app.team, 2);
    DosFiles other = Other(f, "playgames");
    cases[0].otherWrites(other);
    // Read again after the other program wrote: the save builds on what is there.
    LoadTeam(f.files, dataPath, f.app.team, 2);
    f.app.team.teamText[teamText::nickname] = "RENAMED";
    EXPECT_TRUE(SaveAsOneChange(f.app, [&] { SaveTeam(f.files, dataPath, f.app.team, 2); }));
    TeamArrays saved;
    LoadTeam(other, dataPath, saved, 2);
    EXPECT_EQ(saved.teamText[teamText::nickname].substr(0, 7), "RENAMED");
}

// The AutoPlay menu shows the schedule while playgames plays it; Done then must not put the
// games back, or they would be played again.
TEST(ChangedMeanwhile, AutoPlayDoneDoesNotPutBackGamesPlayedMeanwhile) {
    ShellFixture f;
    playtest::InstallDemo(f);
    KeepWhatTheScreenShows(f);
    AutoPlaySchedule schedule;
    ClearSchedule(schedule);
    for (int g = 1; g <= 3; ++g) {
        ScheduledGame& game = schedule.scheduledGames[static_cast<std::size_t>(++schedule.scheduledGameCount)];
        game.visitorTeamRecord = g;
        game.homeTeamRecord = g + 4;
        game.statsMode = statsUpdate;
    }
    ASSERT_EQ(SaveSchedule(f.files, dataPath, schedule), ScheduleSave::saved);
    f.app.menu.currentLeague = 1;

    MessageLog log;
    bool played = false;
    f.keys.onWait = [&](const ScreenBuffer& s) {
        log.Note(s);
        if (played || RowText(s, 25).find("<<<Press [RETURN] to Continue>>>") == std::string::npos) return;
        played = true;
        DosFiles other = Other(f, "playgames");
        std::ostringstream out, err;
        ASSERT_EQ(RunPlaygames(other, {"auto", "--seed", "1"}, out, err), 0) << err.str();
    };
    f.Choose(1);          // View
    f.Type(keyReturn);    // the listing
    f.Choose(5);          // Done
    f.Type(keyReturn);    // the message
    RunAutoPlayMenu(f.app);

    ASSERT_TRUE(played);
    AutoPlaySchedule now;
    LoadSchedule(f.files, dataPath, now);
    EXPECT_EQ(now.scheduledGameCount, 0);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0], "*** NOTICE *** Changed Meanwhile - Not Saved");
}

TEST(OtherWriter, HoldingTheFolderKeepsASaveOutAndIsNamed) {
    ShellFixture f;
    playtest::InstallDemo(f);
    f.files.writes.lockWaitMs = 50;
    DosFiles other = Other(f, "playgames");
    ASSERT_FALSE(HoldDataFolder(other, dataPath));
    const std::vector<std::uint8_t> before = ReadBytes(f.DataDir() / "TEAM.DAT");
    LoadTeam(f.files, dataPath, f.app.team, 2);
    f.app.team.teamText[teamText::nickname] = "RENAMED";
    MessageLog log;
    log.Watch(f);
    f.Type(keyReturn);
    EXPECT_FALSE(SaveAsOneChange(f.app, [&] { SaveTeam(f.files, dataPath, f.app.team, 2); }));
    LetGoOfDataFolder(other, dataPath);
    EXPECT_EQ(ReadBytes(f.DataDir() / "TEAM.DAT"), before);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0], "*** ERROR *** In Use By playgames - Not Saved");
}

// A writer killed in the middle of writing its new bytes: the organizer's next start puts the
// old ones back and says so before its title screen.
TEST(DeadWriter, TheOrganizerPutsItsUpdateBackBeforeTheFirstScreen) {
    ShellFixture f;
    playtest::InstallDemo(f);
    const std::vector<std::uint8_t> team = ReadBytes(f.DataDir() / "TEAM.DAT");
    const std::vector<std::uint8_t> players = ReadBytes(f.DataDir() / "PLAYERS.DAT");
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        FileFaults killAtTheSecondFile{FileStep::write, 3, false, false, ENOSPC, true};
        f.files.faults = &killAtTheSecondFile;
        RunTransaction(f.files, dataPath, [&] {
            TeamArrays t;
            LoadTeam(f.files, dataPath, t, 1);
            t.teamValues[teamValue::offenseGames] += 1;
            SaveTeam(f.files, dataPath, t, 1);
            PlayerArrays p;
            LoadPlayer(f.files, dataPath, p, 1);
            p.values[playerValue::injuryGames] = 5;
            SavePlayer(f.files, dataPath, p, 1);
        });
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(fs::exists(f.DataDir() / journalFileName));
    ASSERT_NE(ReadBytes(f.DataDir() / "TEAM.DAT"), team);   // the first file has its new bytes

    std::string firstMessage;
    f.keys.onWait = [&](const ScreenBuffer& s) {
        if (firstMessage.empty()) firstMessage = RowText(s, 25);
    };
    f.Type(keyReturn);   // the notice
    f.Type(keyReturn);   // title screen
    f.Choose(6);         // Exit
    RunOrganizer(f.app);
    EXPECT_EQ(firstMessage.substr(0, 41), "*** NOTICE *** Unfinished Update Put Back");
    EXPECT_EQ(ReadBytes(f.DataDir() / "TEAM.DAT"), team);
    EXPECT_EQ(ReadBytes(f.DataDir() / "PLAYERS.DAT"), players);
    EXPECT_TRUE(NoJournalToPutBack(f.DataDir()));
}

}  // namespace

namespace {

using namespace importtest;

// A game of the import read again once the folder is held: what another program wrote between
// the question and the answer is kept, and the game is added to it.
TEST(ImportBesideWriters, AGameIsAddedToWhatAnotherProgramWroteMeanwhile) {
    ShellFixture f;
    BuildTwoTeams(f);
    KeepWhatTheScreenShows(f);
    const GameExportRecord game = Game(2, 1, 98, 100);
    WriteFileText(f.DataDir() / "GAMES.EXP", ExportText({game}));
    bool changed = false;
    f.keys.onWait = [&](const ScreenBuffer& s) {
        if (changed || RowText(s, 23).find("Next game to be processed:") == std::string::npos) return;
        changed = true;
        DosFiles other = Other(f, "playgames");
        TeamArrays team;
        LoadTeam(other, dataPath, team, 1);
        team.teamValues[teamValue::offenseGames] += 5;
        SaveTeam(other, dataPath, team, 1);
    };
    f.Choose(2);
    f.TypeLine("GAMES");
    f.Choose(1);   // "Update"
    f.Choose(4);
    RunImportMenu(f.app);
    ASSERT_TRUE(changed);
    TeamArrays home;
    LoadTeam(f.files, dataPath, home, 1);
    EXPECT_EQ(home.teamValues[teamValue::offenseGames], 5 + 1);
}

TEST(ImportBesideWriters, AGameAnotherProgramKeepsOutEndsTheImportUnapplied) {
    ShellFixture f;
    BuildTwoTeams(f);
    f.files.writes.lockWaitMs = 50;
    WriteFileText(f.DataDir() / "GAMES.EXP", ExportText({Game(2, 1, 98, 100), Game(1, 2, 110, 90)}));
    const DataBytes before = ReadDataBytes(f);
    DosFiles other = Other(f, "playgames");
    MessageLog log;
    bool held = false;
    f.keys.onWait = [&](const ScreenBuffer& s) {
        log.Note(s);
        if (held || RowText(s, 23).find("Next game to be processed:") == std::string::npos) return;
        held = !HoldDataFolder(other, dataPath);
    };
    f.Choose(2);
    f.TypeLine("GAMES");
    f.Choose(1);         // "Update" the first game: refused
    f.Type(keyReturn);   // the message; the second game is not offered
    f.Choose(4);
    RunImportMenu(f.app);
    LetGoOfDataFolder(other, dataPath);
    ASSERT_TRUE(held);
    EXPECT_EQ(ReadDataBytes(f), before);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0], "*** ERROR *** In Use By playgames - Not Saved");
}

}  // namespace
