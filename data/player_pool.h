#pragma once
// The whole player pool in record order, for the reports that list every player. The scan only
// reads: it opens PLAYERS.DAT read-only, creates no missing file, and reads no record past the
// ones the file holds, so a PARAM.HXL that claims more players than the file has lists what is
// there and says so. Records are taken from the file a block at a time and handed out one by
// one, so a listing of the whole pool keeps one block in memory, never the pool.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "data/player_file.h"
#include "platform/dos_files.h"

inline constexpr int poolScanBlockRecords = 64;

struct PlayerPoolScan {
    std::optional<RandomFile> file;   // none when PLAYERS.DAT does not exist
    int playerRecordCount = 0;        // the pool size PARAM.HXL gives
    int recordsInFile = 0;            // the whole records PLAYERS.DAT holds
    int listedCount = 0;              // records 1..listedCount are there to be read
    // The block read last: records blockFirst .. blockFirst + blockCount - 1.
    std::array<std::uint8_t, playerRecordSize * poolScanBlockRecords> block{};
    int blockFirst = 0;
    int blockCount = 0;
};

PlayerPoolScan OpenPlayerPoolScan(DosFiles& files, std::string_view dataPath, int playerRecordCount);
// True when the pool size names records beyond the end of the file.
inline bool PoolFileEndsEarly(const PlayerPoolScan& scan) { return scan.listedCount < scan.playerRecordCount; }
// Record recordNo, 1..listedCount, decoded into player (any other number reads as zero bytes).
void ReadPoolPlayer(PlayerPoolScan& scan, int recordNo, PlayerArrays& player);
void ClosePlayerPoolScan(PlayerPoolScan& scan);
