#include "data/player_pool.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "data/codec.h"

namespace {
constexpr std::string_view playerFileName = "PLAYERS.DAT";
}

PlayerPoolScan OpenPlayerPoolScan(DosFiles& files, std::string_view dataPath, int playerRecordCount) {
    PlayerPoolScan scan;
    std::string name(dataPath);
    name += playerFileName;
    scan.file = OpenRandomFileForReading(files, name, playerRecordSize);
    // A record number is a 16-bit integer wherever the files hold one, so no pool reaches beyond.
    scan.playerRecordCount = std::clamp(playerRecordCount, 0, static_cast<int>(largestListedRecordNo));
    if (scan.file) {
        long held = RandomFileRecordCount(*scan.file);
        scan.recordsInFile = static_cast<int>(std::min(held, largestListedRecordNo));
    }
    scan.listedCount = std::min(scan.playerRecordCount, scan.recordsInFile);
    return scan;
}

void ReadPoolPlayer(PlayerPoolScan& scan, int recordNo, PlayerArrays& player) {
    std::array<std::uint8_t, playerRecordSize> bytes{};
    // Outside the records the file holds the player reads as zero bytes, without a read.
    if (scan.file && recordNo >= 1 && recordNo <= scan.listedCount) ReadRecord(*scan.file, recordNo, bytes);
    player = DecodePlayer(bytes);
}

void ClosePlayerPoolScan(PlayerPoolScan& scan) {
    if (scan.file) CloseRandomFile(*scan.file);
    scan.file.reset();
}
