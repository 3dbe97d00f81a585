// Reading the whole pool for a listing: read-only, and bounded by what PLAYERS.DAT holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "data/player_pool.h"
#include "tests/data_test_support.h"

namespace fs = std::filesystem;

namespace {

std::string LastName(int r) {
    std::string name = "Rec" + std::to_string(r);
    name.resize(11, ' ');
    return name;
}

// count records, record r with the last name LastName(r), then `extra` stray bytes.
void WritePlayers(DataFolder& d, int count, std::size_t extra = 0) {
    std::vector<std::uint8_t> bytes(playerRecordSize * static_cast<std::size_t>(count) + extra, ' ');
    for (int r = 1; r <= count; ++r) SetRaw(bytes, playerRecordSize * static_cast<std::size_t>(r - 1) + 8, LastName(r));
    WriteBytes(d.Host("PLAYERS.DAT"), bytes);
}

struct ScanCase {
    const char* name;
    int recordsWritten;
    std::size_t strayBytes;
    int playerRecordCount;
    int listed;
    bool endsEarly;
};

class PoolScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(PoolScan, ListsTheCountedRecordsThatTheFileHolds) {
    const ScanCase& c = GetParam();
    DataFolder d;
    WritePlayers(d, c.recordsWritten, c.strayBytes);
    PlayerPoolScan scan = OpenPlayerPoolScan(d.files, d.dataPath, c.playerRecordCount);
    EXPECT_EQ(scan.listedCount, c.listed);
    EXPECT_EQ(PoolFileEndsEarly(scan), c.endsEarly);
    if (scan.listedCount > 0) {
        PlayerArrays player;
        ReadPoolPlayer(scan, scan.listedCount, player);
        EXPECT_EQ(player.text[playerText::lastName], LastName(scan.listedCount));
    }
    ClosePlayerPoolScan(scan);
}

INSTANTIATE_TEST_SUITE_P(
    PlayerPool, PoolScan,
    ::testing::Values(ScanCase{"countMatchesTheFile", 10, 0, 10, 10, false},
                      ScanCase{"countBelowTheFile", 10, 0, 4, 4, false},
                      ScanCase{"countBeyondTheFile", 10, 0, 25, 10, true},
                      // A partly written last record is not one of the records the file holds.
                      ScanCase{"partialLastRecordNotCounted", 3, 100, 4, 3, true},
                      ScanCase{"negativeCountListsNothing", 3, 0, -2, 0, false},
                      ScanCase{"emptyFile", 0, 0, 5, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerPool, AMissingFileHoldsNoRecordsAndIsNotCreated) {
    DataFolder d;
    PlayerPoolScan scan = OpenPlayerPoolScan(d.files, d.dataPath, 7);
    EXPECT_FALSE(scan.file.has_value());
    EXPECT_EQ(scan.listedCount, 0);
    EXPECT_TRUE(PoolFileEndsEarly(scan));
    PlayerArrays player;
    ReadPoolPlayer(scan, 1, player);   // reads as the zero bytes past the end, without a file
    EXPECT_EQ(player.text[playerText::lastName], std::string(11, '\0'));
    ClosePlayerPoolScan(scan);
    EXPECT_FALSE(fs::exists(d.Host("PLAYERS.DAT")));
}

TEST(PlayerPool, EveryRecordComesOutAcrossTheBlocksInEitherOrder) {
    DataFolder d;
    const int count = 2 * poolScanBlockRecords + 3;
    WritePlayers(d, count);
    PlayerPoolScan scan = OpenPlayerPoolScan(d.files, d.dataPath, count);
    PlayerArrays player;
    for (int r = 1; r <= count; ++r) {
        ReadPoolPlayer(scan, r, player);
        ASSERT_EQ(player.text[playerText::lastName], LastName(r)) << r;
    }
    for (int r : {poolScanBlockRecords + 1, 3, count, poolScanBlockRecords}) {
        ReadPoolPlayer(scan, r, player);
        EXPECT_EQ(player.text[playerText::lastName], LastName(r)) << r;
    }
    ClosePlayerPoolScan(scan);
}

TEST(PlayerPool, TheScanLeavesTheFileAsItWas) {
    DataFolder d;
    WritePlayers(d, 5);
    std::vector<std::uint8_t> before = ReadBytes(d.Host("PLAYERS.DAT"));
    PlayerPoolScan scan = OpenPlayerPoolScan(d.files, d.dataPath, 9);
    PlayerArrays player;
    for (int r = 1; r <= scan.listedCount; ++r) ReadPoolPlayer(scan, r, player);
    ClosePlayerPoolScan(scan);
    EXPECT_EQ(ReadBytes(d.Host("PLAYERS.DAT")), before);
}

TEST(RandomFileForReading, CountsWholeRecordsAndOpensOnlyWhatExists) {
    DataFolder d;
    EXPECT_FALSE(OpenRandomFileForReading(d.files, "C:\\DATA\\NONE.DAT", 10).has_value());
    EXPECT_FALSE(fs::exists(d.Host("NONE.DAT")));
    WriteBytes(d.Host("TEN.DAT"), std::vector<std::uint8_t>(25, 1));
    // Names are matched without regard to case, as every open does.
    std::optional<RandomFile> file = OpenRandomFileForReading(d.files, "c:\\data\\ten.dat", 10);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(RandomFileRecordCount(*file), 2);
    std::vector<std::uint8_t> record(10);
    ReadRecord(*file, 3, record);   // the partial record reads with zeros past the end
    EXPECT_EQ(record, (std::vector<std::uint8_t>{1, 1, 1, 1, 1, 0, 0, 0, 0, 0}));
    CloseRandomFile(*file);
}

}  // namespace
