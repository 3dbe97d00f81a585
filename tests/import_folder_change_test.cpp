// The record files open relative to a folder the program holds on to; these tests make sure
// that games still land in the folder the data path names when that folder changes under the
// program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/config_file.h"
#include "import/import_menu.h"
#include "tests/import_test_support.h"

namespace {

using namespace importtest;
namespace fs = std::filesystem;

void ImportAll(ShellFixture& f, const std::string& name, int games) {
    f.Choose(2);   // "Begin"
    f.TypeLine(name);
    for (int g = 0; g < games; ++g) f.Choose(1);   // "Update"
    f.Choose(4);   // "Done"
    RunImportMenu(f.app);
}

TEST(ImportFolderChange, AFolderRenamedAndMadeAgainBetweenTwoGamesTakesTheNextGame) {
    ShellFixture f;
    BuildTwoTeams(f);
    GameExportRecord first = Game(2, 1, 98, 100);
    GameExportRecord second = Game(1, 2, 110, 90);
    WriteFileText(f.DataDir() / "GAMES.EXP", ExportText({first, second}));
    DataBytes afterFirst = ReadDataBytes(f);
    ApplyGame(afterFirst, first);
    DataBytes afterBoth = afterFirst;
    ApplyGame(afterBoth, second);

    // While the second game's question is open, the folder is moved away and a copy of it, as
    // it stands then, takes its place.
    const fs::path moved = f.dir.path / "C" / "MOVED";
    int updatePrompts = 0;
    f.keys.onWait = [&](const ScreenBuffer& s) {
        if (TextAt(s, 25, 1, 6) != "Update" || TextAt(s, 23, 29, 8) != "HOMETOWN" || ++updatePrompts > 1) return;
        fs::rename(f.DataDir(), moved);
        fs::copy(moved, f.DataDir(), fs::copy_options::recursive);
    };
    ImportAll(f, "GAMES", 2);

    ASSERT_EQ(updatePrompts, 1);
    EXPECT_EQ(ReadDataBytes(f), afterBoth);
    EXPECT_EQ(ReadBytes(moved / "TEAM.DAT"), afterFirst.team);
    EXPECT_EQ(ReadBytes(moved / "PLAYERS.DAT"), afterFirst.players);
}

TEST(ImportFolderChange, AnotherActivePathTakesTheNextGame) {
    ShellFixture f;
    BuildTwoTeams(f);
    GameExportRecord first = Game(2, 1, 98, 100);
    GameExportRecord second = Game(1, 2, 110, 90);
    const fs::path other = f.dir.path / "C" / "OTHER";
    fs::copy(f.DataDir(), other, fs::copy_options::recursive);
    WriteFileText(f.DataDir() / "FIRST.EXP", ExportText({first}));
    WriteFileText(other / "SECOND.EXP", ExportText({second}));
    DataBytes untouched = ReadDataBytes(f);
    DataBytes afterFirst = untouched;
    ApplyGame(afterFirst, first);
    DataBytes afterSecond = untouched;
    ApplyGame(afterSecond, second);

    ImportAll(f, "FIRST", 1);
    f.app.config.activePath = 2;   // as "ActivePath" leaves it, with the parameters read again
    LoadParameters(f.app);
    ASSERT_FALSE(f.app.setup.dataPathInvalid);
    ImportAll(f, "SECOND", 1);

    EXPECT_EQ(ReadDataBytes(f), afterFirst);
    EXPECT_EQ(ReadBytes(other / "TEAM.DAT"), afterSecond.team);
    EXPECT_EQ(ReadBytes(other / "PLAYERS.DAT"), afterSecond.players);
}

}  // namespace
