// The check before a game is applied reads the listed players together, records that lie close
// in one read: each player must still be checked with his own record, wherever it lies (at
// either end of a read, alone after a gap, past the end of the file).
#include <gtest/gtest.h>

#include <vector>

#include "import/game_check.h"
#include "tests/import_test_support.h"

namespace {

using namespace importtest;

constexpr int leagueMinutes = playerValue::leagueBase + statPos::minutes;

void SetLeagueMinutes(ShellFixture& f, int recordNo, float minutes) {
    PlayerArrays player;
    LoadPlayer(f.files, "C:\\DATA\\", player, recordNo);
    player.values[leagueMinutes] = minutes;
    SavePlayer(f.files, "C:\\DATA\\", player, recordNo);
}

TEST(ImportCheckReads, EachListedPlayerIsCheckedWithHisOwnRecord) {
    ShellFixture f;
    BuildTwoTeams(f);   // players 1..10
    // Players close to the 16-bit limit of their minutes: 31 more fit, 100 more do not. Record
    // 20 lies beyond the others (the file grows to it); record 30 is past the end of the file.
    for (int recordNo : {1, 9, 20}) SetLeagueMinutes(f, recordNo, 32700);
    constexpr int pool = 40;
    const std::vector<float> visitors{5, 9, 7, 20}, homes{1, 3, 30, 15};

    GameExportRecord game = Game(2, 1, 98, 100, visitors, homes);   // every row 31 minutes
    ASSERT_EQ(CheckImportedGame(f.files, "C:\\DATA\\", pool, game), GameRefusal::none);

    struct Case {
        bool home;
        int row;
        GameRefusal expected;
    };
    const Case cases[] = {
        {false, 2, GameRefusal::figureTooLarge},   // record 9, the end of the first read
        {true, 1, GameRefusal::figureTooLarge},    // record 1, its start
        {false, 4, GameRefusal::figureTooLarge},   // record 20, alone
        {false, 1, GameRefusal::none},             // record 5, inside the first read
        {true, 2, GameRefusal::none},              // record 3
        {true, 3, GameRefusal::none},              // record 30, zeros past the end
        {true, 4, GameRefusal::none},              // record 15, zeros between the records
    };
    for (const Case& c : cases) {
        GameExportRecord heavy = game;
        (c.home ? heavy.homePlayerRows : heavy.visitorPlayerRows)[static_cast<std::size_t>(c.row)][playerLine::minutes] = 100;
        EXPECT_EQ(CheckImportedGame(f.files, "C:\\DATA\\", pool, heavy), c.expected)
            << (c.home ? "home" : "visitor") << " row " << c.row;
    }
}

}  // namespace
