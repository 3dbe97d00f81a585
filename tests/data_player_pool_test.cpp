// Reading the whole pool for a listing: read-only, every counted record, zeros past the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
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

// Record r as the scan must hand it out: what the file holds, the stray bytes of a partly written
// last record padded with zeros, or zero bytes past the end.
std::string ExpectedLastName(int r, int recordsWritten, std::size_t strayBytes) {
    if (r <= recordsWritten) return LastName(r);
    if (r == recordsWritten + 1 && strayBytes > 8) {
        std::string name(std::min<std::size_t>(strayBytes - 8, 11), ' ');
        name.resize(11, '\0');
        return name;
    }
    return std::string(11, '\0');
}

struct ScanCase {
    const char* name;
    int recordsWritten;
    std::size_t strayBytes;
    int playerRecordCount;
    int listed;
};

class PoolScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(PoolScan, HandsOutEveryCountedRecordReadingPastTheEndAsZeros) {
    const ScanCase& c = GetParam();
    DataFolder d;
    WritePlayers(d, c.recordsWritten, c.strayBytes);
    const std::vector<std::uint8_t> before = ReadBytes(d.Host("PLAYERS.DAT"));
    PlayerPoolScan scan = OpenPlayerPoolScan(d.files, d.dataPath, c.playerRecordCount);
    EXPECT_EQ(scan.playerRecordCount, c.listed);
    PlayerArrays player;
    PlayerRatings ratings;
    for (int r = 1; r <= scan.playerRecordCount; ++r) {
        ReadPoolPlayer(scan, r, player);
        ASSERT_EQ(player.text[playerText::lastName], ExpectedLastName(r, c.recordsWritten, c.strayBytes)) << r;
        ReadPoolRatings(scan, r, ratings);
        ASSERT_EQ(RatingsText(ratings, playerText::lastName), ExpectedLastName(r, c.recordsWritten, c.strayBytes)) << r;
    }
    ClosePlayerPoolScan(scan);
    EXPECT_EQ(ReadBytes(d.Host("PLAYERS.DAT")), before);   // reading past the end extends nothing
}

INSTANTIATE_TEST_SUITE_P(
    PlayerPool, PoolScan,
    ::testing::Values(ScanCase{"countMatchesTheFile", 10, 0, 10, 10},
                      ScanCase{"countBelowTheFile", 10, 0, 4, 4},
                      ScanCase{"countBeyondTheFile", 10, 0, 25, 25},
                      // Past the end across more than one block, the first one partly in the file.
                      ScanCase{"countBeyondTheFileOverBlocks", poolScanBlockRecords - 2, 0, 3 * poolScanBlockRecords, 3 * poolScanBlockRecords},
                      // A partly written last record keeps its bytes, zeros after them.
                      ScanCase{"partialLastRecordReadsWithZeros", 3, 100, 5, 5},
                      ScanCase{"negativeCountListsNothing", 3, 0, -2, 0},
                      ScanCase{"countHeldToSixteenBits", 2, 0, 40000, 32767},
                      ScanCase{"emptyFile", 0, 0, 5, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerPool, AMissingFileReadsAsZeroRecordsAndIsNotCreated) {
    DataFolder d;
    PlayerPoolScan scan = OpenPlayerPoolScan(d.files, d.dataPath, 7);
    EXPECT_FALSE(scan.file.has_value());
    EXPECT_EQ(scan.playerRecordCount, 7);
    PlayerArrays player;
    for (int r = 1; r <= 7; ++r) {
        ReadPoolPlayer(scan, r, player);
        EXPECT_EQ(player.text[playerText::lastName], std::string(11, '\0')) << r;
    }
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
