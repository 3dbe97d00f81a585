/*
 * Reads the player pool through a block buffer held in the scan. Opening sets the file and the
 * record limit, each read takes its record from the buffer or refills it first, and closing drops
 * the file. Both read functions share that buffer, so reading one record both ways costs no second
 * file read.
 */
#include "data/player_pool.h"

#include <algorithm>
#include <span>
#include <string>

#include "data/codec.h"

namespace {

constexpr std::string_view playerFileName = "PLAYERS.DAT";

// The block that starts at recordNo, as far as the listed records go; the file's read gives zero
// bytes for what lies past its end.
void ReadBlock(PlayerPoolScan& scan, int recordNo) {
    scan.blockFirst = recordNo;
    // The last block is cut short: with 150 records, a block from 129 holds min(64, 22) = 22.
    scan.blockCount = std::min(poolScanBlockRecords, scan.playerRecordCount - recordNo + 1);
    ReadRecords(*scan.file, recordNo,
                std::span<std::uint8_t>(scan.block).first(static_cast<std::size_t>(scan.blockCount) * playerRecordSize));
}

}  // namespace

PlayerPoolScan OpenPlayerPoolScan(DosFiles& files, std::string_view dataPath, int playerRecordCount) {
    PlayerPoolScan scan;
    std::string name(dataPath);
    name += playerFileName;
    scan.file = OpenRandomFileForReading(files, name, playerRecordSize);
    // A record number is a 16-bit integer wherever the files hold one, so no pool reaches beyond.
    scan.playerRecordCount = std::clamp(playerRecordCount, 0, static_cast<int>(largestListedRecordNo));
    return scan;
}

void ReadPoolPlayer(PlayerPoolScan& scan, int recordNo, PlayerArrays& player) {
    if (!scan.file || recordNo < 1 || recordNo > scan.playerRecordCount) {
        std::array<std::uint8_t, playerRecordSize> zeros{};
        DecodePlayerInPlace(zeros, player);
        return;
    }
    // A new scan has blockCount 0, so its first valid read fills the block. Blocks start at the
    // record asked for, so walking backwards refills at every step.
    if (recordNo < scan.blockFirst || recordNo >= scan.blockFirst + scan.blockCount) ReadBlock(scan, recordNo);
    auto at = static_cast<std::size_t>(recordNo - scan.blockFirst) * playerRecordSize;
    DecodePlayerInPlace(std::span<const std::uint8_t>(scan.block).subspan(at, playerRecordSize), player);
}

void ReadPoolRatings(PlayerPoolScan& scan, int recordNo, PlayerRatings& ratings) {
    if (!scan.file || recordNo < 1 || recordNo > scan.playerRecordCount) {
        std::array<std::uint8_t, playerRecordSize> zeros{};
        DecodePlayerRatings(zeros, ratings);
        return;
    }
    if (recordNo < scan.blockFirst || recordNo >= scan.blockFirst + scan.blockCount) ReadBlock(scan, recordNo);
    // Record 70 in a block from 65 starts at byte 5 * 194 = 970.
    auto at = static_cast<std::size_t>(recordNo - scan.blockFirst) * playerRecordSize;
    DecodePlayerRatings(std::span<const std::uint8_t>(scan.block).subspan(at, playerRecordSize), ratings);
}

void ClosePlayerPoolScan(PlayerPoolScan& scan) {
    if (scan.file) CloseRandomFile(*scan.file);
    // Without a file, later reads decode zero bytes.
    scan.file.reset();
    scan.blockCount = 0;
}
