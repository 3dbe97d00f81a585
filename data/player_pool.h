#pragma once
// The whole player pool in record order, for the reports that list every player. The scan only
// reads: it opens PLAYERS.DAT read-only and creates no missing file. It hands out every record
// PARAM.HXL counts; one past the end of the file (or of a missing file) reads as zero bytes, as
// any random-file read would, so a pool size larger than the file lists zero records instead of
// stopping short. Records are taken from the file a block at a time and handed out one by one,
// so a listing of the whole pool keeps one block in memory, never the pool.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "data/player_file.h"
#include "platform/dos_files.h"

inline constexpr int poolScanBlockRecords = 64;

struct PlayerPoolScan {
    std::optional<RandomFile> file;   // none when PLAYERS.DAT does not exist
    int playerRecordCount = 0;        // records 1..playerRecordCount are listed
    // The block read last: records blockFirst .. blockFirst + blockCount - 1.
    std::array<std::uint8_t, playerRecordSize * poolScanBlockRecords> block{};
    int blockFirst = 0;
    int blockCount = 0;
};

PlayerPoolScan OpenPlayerPoolScan(DosFiles& files, std::string_view dataPath, int playerRecordCount);
// Record recordNo, 1..playerRecordCount, decoded into player (any other number, like a record past
// the end of the file, reads as zero bytes).
void ReadPoolPlayer(PlayerPoolScan& scan, int recordNo, PlayerArrays& player);
// The same record's ratings alone, for the listings that show nothing else.
void ReadPoolRatings(PlayerPoolScan& scan, int recordNo, PlayerRatings& ratings);
void ClosePlayerPoolScan(PlayerPoolScan& scan);
