// LoadPlayer and LoadTeam decode into the buffer they are given, reusing its storage: what the
// buffer held before (texts of other lengths, the unused slot 0, any figure) must not show
// through, so a load gives exactly what a fresh decode of the record gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/player_file.h"
#include "data/team_file.h"
#include "tests/data_test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Every byte of a record set, texts and figures, with scaled and negative figures among them.
Bytes PatternRecord(std::size_t size, std::size_t textBytes, int seed) {
    Bytes b(size, 0);
    for (std::size_t i = 0; i < textBytes; ++i) b[i] = static_cast<std::uint8_t>('A' + (i * 7 + seed) % 26);
    for (std::size_t at = textBytes, k = 0; at + 1 < size; at += 2, ++k)
        Set16(b, at, static_cast<int>((k * 977 + seed * 131) % 65536) - 32768);
    return b;
}

TEST(LoadIntoBuffer, APlayerLoadLeavesWhatAFreshDecodeGives) {
    DataFolder data;
    const Bytes record = PatternRecord(playerRecordSize, 50, 3);
    WriteBytes(data.Host("PLAYERS.DAT"), Concat({Bytes(playerRecordSize, ' '), record}));

    PlayerArrays buffer;
    for (auto& text : buffer.text) text = "a text longer than any field of the record";
    buffer.text[playerText::lastName] = "X";   // and one shorter
    buffer.values.fill(-7.5f);
    LoadPlayer(data.files, data.dataPath, buffer, 2);

    PlayerArrays fresh = DecodePlayer(record);
    EXPECT_EQ(buffer.text, fresh.text);
    EXPECT_EQ(buffer.values, fresh.values);
    EXPECT_EQ(buffer.text[0], "");
    EXPECT_EQ(buffer.values[0], 0.0f);
    EXPECT_EQ(buffer.text[playerText::lastName].size(), 11u);
}

TEST(LoadIntoBuffer, ATeamLoadLeavesWhatAFreshDecodeGives) {
    DataFolder data;
    const Bytes record = PatternRecord(teamRecordSize, 27, 5);
    WriteBytes(data.Host("TEAM.DAT"), Concat({Bytes(teamRecordSize, 0), record}));

    TeamArrays buffer;
    for (auto& text : buffer.teamText) text = "a text longer than any field of the record";
    buffer.teamText[3] = "";
    buffer.teamValues.fill(1e9f);
    LoadTeam(data.files, data.dataPath, buffer, 2);

    TeamArrays fresh = DecodeTeam(record);
    EXPECT_EQ(buffer.teamText, fresh.teamText);
    EXPECT_EQ(buffer.teamValues, fresh.teamValues);
    EXPECT_EQ(buffer.teamText[0], "");
    EXPECT_EQ(buffer.teamValues[0], 0.0f);
    EXPECT_EQ(buffer.teamText[3].size(), 12u);
}

}  // namespace
