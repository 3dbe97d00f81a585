// The players tables are made from PLAYERS.DAT read a block at a time as they are written: a
// pool of several blocks must come out whole and in order in both outputs, with the records that
// PARAM.HXL counts beyond the end of the file as empty records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/league_builder.h"
#include "tests/leaguedump_support.h"
#include "tests/test_support.h"

namespace {

// 1,205 records in the file, past three blocks of the reader, and three more that PARAM.HXL
// counts but the file does not hold.
struct Pool : ShellFixture {
    BuiltOrganization built;
    int counted = 0;
    Pool() {
        built = BuildOrganization(*this, {LeagueSpec{"PRO", {DivisionSpec{"EAST", {{"Phila", 3}, {"Boston", 2}}}}}}, 1200);
        counted = built.playerRecords + 3;
        WriteParam(counted);
    }
};

TEST(LeagueDumpPool, EveryRecordOfAPoolOfManyBlocksComesOutOnceInOrder) {
    Pool f;
    DumpRun run = RunDump({"--csv", "out", "--sqlite", "pool.db", "C:\\DATA\\"}, f.dir.path);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(f.built.playerRecords, 1205);

    CsvTable players = ReadCsvTable(f.dir.path / "out/players.csv");
    ASSERT_EQ(players.rows.size(), static_cast<std::size_t>(f.counted));
    CsvTable freeAgents = ReadCsvTable(f.dir.path / "out/freeAgents.csv");
    std::vector<std::string> expectedAgents;
    for (int r = 1; r <= f.counted; ++r) {
        const std::size_t row = static_cast<std::size_t>(r - 1);
        ASSERT_EQ(players.At(row, "playerRecord"), std::to_string(r));
        const bool inFile = r <= f.built.playerRecords;
        EXPECT_EQ(players.At(row, "lastName"), inFile ? BuiltLastName(r) : "") << r;
        EXPECT_EQ(players.At(row, "teamCity"), r <= 3 ? "Phila" : r <= 5 ? "Boston" : "") << r;
        if (r > 5) expectedAgents.push_back(std::to_string(r));
    }
    std::vector<std::string> agents;
    for (std::size_t row = 0; row < freeAgents.rows.size(); ++row) agents.push_back(freeAgents.At(row, "playerRecord"));
    EXPECT_EQ(agents, expectedAgents);

    DumpDb db(f.dir.path / "pool.db");
    EXPECT_EQ(db.Column("SELECT count(*) || ' ' || min(playerRecord) || ' ' || max(playerRecord) FROM players"),
              std::vector<std::string>{std::to_string(f.counted) + " 1 " + std::to_string(f.counted)});
    EXPECT_EQ(db.Column("SELECT lastName FROM players WHERE playerRecord IN (337, 338, 1205, 1206) ORDER BY playerRecord"),
              (std::vector<std::string>{BuiltLastName(337), BuiltLastName(338), BuiltLastName(1205), ""}));
    EXPECT_EQ(db.Column("SELECT count(*) FROM freeAgents"), std::vector<std::string>{std::to_string(expectedAgents.size())});
}

}  // namespace
