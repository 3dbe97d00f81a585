// The past seasons of a league asked for game after game: the answer kept while the folders it
// was read from stand still, and read again after any change, also one within the file system's
// clock tick.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "data/season_history.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

const std::string dataPath = "C:\\DATA\\";

struct SeasonLook : testing::Test {
    TempDir tmp;
    DosFiles files = DosFilesForTest(tmp.path);
    ArchivedSeasonsLook look;
    fs::path Data() const { return tmp.path / "C" / "DATA"; }
    fs::path League() const { return Data() / "HISTORY" / "LEAGUE1"; }
    void SetUp() override { fs::create_directories(Data()); }
    std::vector<int> Seasons() { return ArchivedSeasons(files, dataPath, 1, look); }
    // Folders a league's data has had for a while.
    void Settle() {
        const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
        for (const fs::path& folder : {Data(), Data() / "HISTORY", League()})
            if (fs::is_directory(folder)) fs::last_write_time(folder, anHourAgo);
    }
};

TEST_F(SeasonLook, ASeasonArchivedSinceTheLastLookIsSeen) {
    fs::create_directories(League() / "SEASON1");
    Settle();
    EXPECT_EQ(Seasons(), std::vector<int>{1});
    fs::create_directories(League() / "SEASON2");
    EXPECT_EQ(Seasons(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Seasons(), ArchivedSeasons(files, dataPath, 1));
}

TEST_F(SeasonLook, AHistoryMadeSinceTheLastLookIsSeen) {
    Settle();
    EXPECT_TRUE(Seasons().empty());
    fs::create_directories(League() / "SEASON1");
    EXPECT_EQ(Seasons(), std::vector<int>{1});
}

// A folder changed just before it was read may change again within the same clock tick and keep
// its time: what was read from it is not kept.
TEST_F(SeasonLook, AFolderChangedJustBeforeTheLookIsReadAgain) {
    fs::create_directories(League() / "SEASON1");
    EXPECT_EQ(Seasons(), std::vector<int>{1});
    const fs::file_time_type changed = fs::last_write_time(League());
    fs::create_directories(League() / "SEASON2");
    fs::last_write_time(League(), changed);   // as a change within the same tick leaves it
    EXPECT_EQ(Seasons(), (std::vector<int>{1, 2}));
}

}  // namespace
