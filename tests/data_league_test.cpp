/*
 * Checks how league and division records are turned into bytes and back, and how they move between
 * LEAGUE.DAT, DIVISON.DAT and the tables in memory. The byte builders place each field at a fixed
 * offset, independently of the encoder, so a layout change shows up as a mismatch. The file tests
 * share one LeagueTables: a league slot holds the division record numbers, and loading, saving and
 * allocating divisions all go through that slot, so it must be filled first. Failed operations are
 * also checked for leaving the file or tables as they were.
 */
#include "data/league_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/program_end.h"
#include "tests/data_test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A league record as the layout gives it, byte by byte.
Bytes LeagueBytes(std::string_view name11, int divisionCount, int teamCount, std::vector<int> divisions,
                  int seasonLength, std::string_view options3, int quarterLength, std::vector<int> teams) {
    Bytes b(leagueRecordSize, 0);
    SetRaw(b, 0, name11);
    Set16(b, 11, divisionCount);
    Set16(b, 13, teamCount);
    // Element 0 of the vector is division slot 1, at byte 15. Slot 6 ends at byte 26, so a seventh
    // value would run into the season length at 27.
    for (std::size_t d = 0; d < divisions.size(); ++d) Set16(b, 15 + 2 * d, divisions[d]);
    Set16(b, 27, seasonLength);
    SetRaw(b, 29, options3);
    Set16(b, 32, quarterLength);
    // Team slot 1 is at byte 34 and slot 30 at byte 92; slots not given stay zero.
    for (std::size_t k = 0; k < teams.size(); ++k) Set16(b, 34 + 2 * k, teams[k]);
    return b;
}

Bytes EmptySlotBytes() { return LeagueBytes("#          ", 0, 0, {}, 82, "YNA", 12, {}); }

Bytes DivisionBytes(int inUse, std::string_view name11, int teamCount, std::vector<int> teams) {
    Bytes b(divisionRecordSize, 0);
    Set16(b, 0, inUse);
    SetRaw(b, 2, name11);
    Set16(b, 13, teamCount);
    // Team slot 1 is at byte 15 and slot 12 at byte 37.
    for (std::size_t k = 0; k < teams.size(); ++k) Set16(b, 15 + 2 * k, teams[k]);
    return b;
}

Bytes Encoded(const LeagueRecord& league) {
    // The filler is not zero, so a byte that EncodeLeague failed to write would differ from the
    // expected record.
    Bytes b(leagueRecordSize, 0xAA);
    EncodeLeague(league, b);
    return b;
}

TEST(LeagueRecordBytes, DecodesEveryFieldAndEncodesTheSameBytes) {
    // The -2 in division slot 6 and the 32767 in team slot 3 check the sign and the top of the
    // 16-bit range, and 300 needs both bytes. Slot 6 is past divisionCount 2, yet it must be
    // decoded and written back unchanged.
    const Bytes bytes = LeagueBytes("Big East   ", 2, 3, {4, 7, 0, 0, 0, -2}, 84, "NYR", 10, {5, 300, 32767});
    LeagueRecord league = DecodeLeague(bytes);
    EXPECT_EQ(league.leagueName, "Big East   ");
    EXPECT_EQ(league.divisionCount, 2);
    EXPECT_EQ(league.teamCount, 3);
    EXPECT_EQ(league.divisionRecord[1], 4);
    EXPECT_EQ(league.divisionRecord[2], 7);
    EXPECT_EQ(league.divisionRecord[6], -2);
    EXPECT_EQ(league.seasonLength, 84);
    EXPECT_EQ(league.threePointShot, "N");
    EXPECT_EQ(league.intentionalFoul, "Y");
    EXPECT_EQ(league.injuryType, "R");
    EXPECT_EQ(league.quarterLength, 10);
    EXPECT_EQ(league.teamRecord[1], 5);
    EXPECT_EQ(league.teamRecord[2], 300);
    EXPECT_EQ(league.teamRecord[3], 32767);
    EXPECT_EQ(league.teamRecord[30], 0);
    EXPECT_EQ(Encoded(league), bytes);
}

TEST(LeagueRecordBytes, EmptySlotIsHashTenSpacesYNA8212AndZeros) {
    LeagueRecord slot = EmptyLeagueSlot();
    // In memory the name is a single character; the ten spaces appear when the record is encoded.
    // A name read from a file keeps its full 11 characters.
    EXPECT_EQ(slot.leagueName, "#");
    EXPECT_EQ(slot.seasonLength, 82);
    EXPECT_EQ(slot.quarterLength, 12);
    EXPECT_EQ(Encoded(slot), EmptySlotBytes());
}

TEST(LeagueRecordBytes, TextsArePaddedOrCutToTheirWidth) {
    LeagueRecord league = EmptyLeagueSlot();
    // Eighteen characters are cut to the field's 11, while the empty one-character text below
    // becomes a space.
    league.leagueName = "Continental League";
    league.threePointShot = "";
    Bytes b = Encoded(league);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 11), "Continental");
    EXPECT_EQ(b[29], ' ');
}

TEST(LeagueRecordBytes, ACountThatDoesNotFitEndsTheProgram) {
    LeagueRecord league = EmptyLeagueSlot();
    // Figures are plain ints in memory but 16 bits in the record, so 40000 is past the maximum of
    // 32767.
    league.teamRecord[30] = 40000;
    Bytes b(leagueRecordSize, 0);
    EXPECT_THROW(EncodeLeague(league, b), ProgramEnd);
    // Putting the slot back to 0 makes seasonLength the sole cause of the second end; -32769 is
    // one below the lowest value that fits.
    league.teamRecord[30] = 0;
    league.seasonLength = -32769;
    EXPECT_THROW(EncodeLeague(league, b), ProgramEnd);
}

TEST(LeagueDivisionRecordBytes, DecodesEveryFieldAndEncodesTheSameBytes) {
    const Bytes bytes = DivisionBytes(1, "Atlantic   ", 3, {12, 13, 150});
    DivisionRecord division = DecodeDivision(bytes);
    EXPECT_EQ(division.inUse, 1);
    EXPECT_EQ(division.divisionName, "Atlantic   ");
    EXPECT_EQ(division.teamCount, 3);
    EXPECT_EQ(division.teamRecord[1], 12);
    EXPECT_EQ(division.teamRecord[3], 150);
    EXPECT_EQ(division.teamRecord[4], 0);
    Bytes out(divisionRecordSize, 0xAA);
    EncodeDivision(division, out);
    EXPECT_EQ(out, bytes);
}

struct LeagueFileTest : ::testing::Test {
    DataFolder data;
    LeagueTables tables;
};

TEST_F(LeagueFileTest, LeaguesInRecordsTwoAndFourPackIntoSlotsOneAndTwo) {
    const Bytes second = LeagueBytes("Alpha      ", 1, 2, {3}, 60, "YYN", 8, {9, 10});
    const Bytes fourth = LeagueBytes("Beta       ", 0, 0, {}, 20, "NNA", 5, {});
    Bytes hash = EmptySlotBytes();
    Set16(hash, 13, 7);   // only the first character marks an empty record
    // Records 2 and 4 hold leagues and the other three are marked empty, so loading has gaps to
    // close.
    WriteBytes(data.Host("LEAGUE.DAT"), Concat({hash, second, hash, fourth, hash}));

    LoadLeagues(data.files, data.dataPath, tables);
    EXPECT_EQ(tables.leagueCount, 2);
    EXPECT_EQ(tables.leagueTable[1].leagueName, "Alpha      ");
    EXPECT_EQ(tables.leagueTable[1].teamRecord[2], 10);
    EXPECT_EQ(tables.leagueTable[2].leagueName, "Beta       ");
    for (int k = 3; k <= 5; ++k) EXPECT_EQ(Encoded(tables.leagueTable[static_cast<std::size_t>(k)]), EmptySlotBytes());

    SaveLeagues(data.files, data.dataPath, tables);
    // Saving writes the five slots in table order, so the leagues move from records 2 and 4 to
    // records 1 and 2, and the emptied places get the standard empty record, not the odd one that
    // was read.
    EXPECT_EQ(ReadBytes(data.Host("LEAGUE.DAT")), Concat({second, fourth, EmptySlotBytes(), EmptySlotBytes(), EmptySlotBytes()}));
}

TEST_F(LeagueFileTest, MissingOrShortFileHasNoPhantomLeagues) {
    // No file has been written yet: the load must still succeed and fill the slots with empty
    // leagues.
    LoadLeagues(data.files, data.dataPath, tables);
    EXPECT_EQ(tables.leagueCount, 0);
    EXPECT_EQ(Encoded(tables.leagueTable[1]), EmptySlotBytes());

    // A league whose name happens to be zero bytes is still a league; only all-zero records are not.
    Bytes nameless(leagueRecordSize, 0);
    nameless[27] = 82;   // seasonLength
    // The file ends after two records. Records 3 to 5 read as zeros and must not be counted, while
    // the single nonzero byte in record 2 is enough to make it a league.
    WriteBytes(data.Host("LEAGUE.DAT"), Concat({EmptySlotBytes(), nameless}));
    LoadLeagues(data.files, data.dataPath, tables);
    EXPECT_EQ(tables.leagueCount, 1);
    EXPECT_EQ(tables.leagueTable[1].leagueName, std::string(11, '\0'));
    EXPECT_EQ(tables.leagueTable[1].seasonLength, 82);
}

TEST_F(LeagueFileTest, SaveLeavesTheFileUntouchedWhenASlotCannotBeStored) {
    const Bytes before = Concat({EmptySlotBytes(), EmptySlotBytes()});
    WriteBytes(data.Host("LEAGUE.DAT"), before);
    for (int k = 1; k <= 5; ++k) tables.leagueTable[static_cast<std::size_t>(k)] = EmptyLeagueSlot();
    // Slots 1 to 3 could be stored. Writing them before slot 4 is found not to fit would lengthen
    // the two-record file, so the failure has to come before the first write.
    tables.leagueTable[4].seasonLength = 70000;
    EXPECT_THROW(SaveLeagues(data.files, data.dataPath, tables), ProgramEnd);
    EXPECT_EQ(ReadBytes(data.Host("LEAGUE.DAT")), before);
}

struct LeagueDivisionFileTest : LeagueFileTest {
    // Division records 1, 2 and 4 in use; the current league owns 4 and 1, in that order.
    void WritePool() {
        // Row order follows the league's entries and not the file: row 1 loads record 4 (South)
        // and row 2 loads record 1 (North). Record 2 is in use but not listed by this league, and
        // record 3 is free.
        WriteBytes(data.Host("DIVISON.DAT"),
                   Concat({DivisionBytes(1, "North      ", 2, {3, 4}), DivisionBytes(1, "Other      ", 1, {7}),
                           DivisionBytes(0, "           ", 0, {}), DivisionBytes(1, "South      ", 1, {5})}));
        tables.leagueTable[1] = EmptyLeagueSlot();
        tables.leagueTable[1].divisionCount = 2;
        tables.leagueTable[1].divisionRecord[1] = 4;
        tables.leagueTable[1].divisionRecord[2] = 1;
    }
    void FillRows() {
        // Every row gets recognisable old content, so a row that a load or a discard forgets to
        // blank is noticed.
        for (auto& row : tables.divisionTable) row = DecodeDivision(DivisionBytes(1, "Stale      ", 9, {99}));
    }
};

TEST_F(LeagueDivisionFileTest, LoadReadsTheLeaguesRecordsIntoRowsAndBlanksTheRest) {
    WritePool();
    FillRows();
    LoadDivisions(data.files, data.dataPath, tables, 1);
    EXPECT_EQ(tables.divisionTable[1].divisionName, "South      ");
    EXPECT_EQ(tables.divisionTable[1].teamRecord[1], 5);
    EXPECT_EQ(tables.divisionTable[2].divisionName, "North      ");
    EXPECT_EQ(tables.divisionTable[2].teamCount, 2);
    for (int d = 3; d <= 6; ++d) {
        const DivisionRecord& row = tables.divisionTable[static_cast<std::size_t>(d)];
        EXPECT_EQ(row.inUse, 0);
        // A blanked row has an empty name, unlike a free record read from the file, whose name is
        // 11 spaces.
        EXPECT_EQ(row.divisionName, "");
        EXPECT_EQ(row.teamCount, 0);
        EXPECT_EQ(row.teamRecord[1], 0);
    }
}

TEST_F(LeagueDivisionFileTest, LeagueWithoutDivisionsLoadsBlankRowsAndSavesNothing) {
    WritePool();
    tables.leagueTable[1].divisionCount = 0;
    FillRows();
    const Bytes before = ReadBytes(data.Host("DIVISON.DAT"));
    LoadDivisions(data.files, data.dataPath, tables, 1);
    EXPECT_EQ(tables.divisionTable[1].divisionName, "");
    EXPECT_EQ(tables.divisionTable[1].inUse, 0);
    // The rows are filled again after the load blanked them, so a save that ignored divisionCount
    // 0 would have something to write.
    FillRows();
    SaveDivisions(data.files, data.dataPath, tables, 1);
    EXPECT_EQ(ReadBytes(data.Host("DIVISON.DAT")), before);
}

TEST_F(LeagueDivisionFileTest, SaveWritesEachRowToTheRecordItsEntryNames) {
    WritePool();
    const Bytes before = ReadBytes(data.Host("DIVISON.DAT"));
    LoadDivisions(data.files, data.dataPath, tables, 1);
    tables.divisionTable[1].divisionName = "Southwest";
    tables.divisionTable[1].teamCount = 2;
    tables.divisionTable[1].teamRecord[2] = 6;
    tables.divisionTable[3] = DecodeDivision(DivisionBytes(1, "Not listed ", 0, {}));   // beyond divisionCount
    SaveDivisions(data.files, data.dataPath, tables, 1);
    Bytes after = ReadBytes(data.Host("DIVISON.DAT"));
    EXPECT_EQ(after.size(), before.size());
    // Row 1 goes to record 4 because entry 1 is 4. The name is padded to 11 characters, and the
    // second team joins the 5 that was loaded.
    EXPECT_EQ(RecordOf(after, divisionRecordSize, 4), DivisionBytes(1, "Southwest  ", 2, {5, 6}));
    // Record 1 is listed too, but its row was not changed, so it is written back with the same
    // bytes; records 2 and 3 are not listed.
    for (std::size_t r : {1u, 2u, 3u}) EXPECT_EQ(RecordOf(after, divisionRecordSize, r), RecordOf(before, divisionRecordSize, r));
}

TEST_F(LeagueDivisionFileTest, AllocationTakesTheFirstFreeRecordAndWritesNothing) {
    WritePool();
    const Bytes before = ReadBytes(data.Host("DIVISON.DAT"));
    // Records 1 and 2 are in use and record 3 has inUse 0, so 3 is taken. The claim is made in
    // memory: the entry, the count (2 to 3) and row 3 change, and the file learns of it when the
    // divisions are saved.
    EXPECT_EQ(AllocateDivisionRecord(data.files, data.dataPath, tables, 1, 3), 3);
    EXPECT_EQ(tables.leagueTable[1].divisionRecord[3], 3);
    EXPECT_EQ(tables.leagueTable[1].divisionCount, 3);
    EXPECT_EQ(tables.divisionTable[3].inUse, 1);
    EXPECT_EQ(ReadBytes(data.Host("DIVISON.DAT")), before);
}

TEST_F(LeagueDivisionFileTest, AllocationPastThirtyUsedRecordsTakesRecordThirtyOne) {
    // With all thirty records in use, the search ends at the first number after them.
    std::vector<Bytes> pool(30, DivisionBytes(1, "Full       ", 0, {}));
    WriteBytes(data.Host("DIVISON.DAT"), Concat(pool));
    tables.leagueTable[2] = EmptyLeagueSlot();
    EXPECT_EQ(AllocateDivisionRecord(data.files, data.dataPath, tables, 2, 1), 31);
    EXPECT_EQ(tables.leagueTable[2].divisionRecord[1], 31);
    EXPECT_EQ(tables.leagueTable[2].divisionCount, 1);
}

TEST_F(LeagueDivisionFileTest, AllocationInAnEmptyFileTakesRecordOne) {
    // No DIVISON.DAT exists here, so the search must cope with a file that is not there.
    tables.leagueTable[1] = EmptyLeagueSlot();
    EXPECT_EQ(AllocateDivisionRecord(data.files, data.dataPath, tables, 1, 1), 1);
}

TEST_F(LeagueDivisionFileTest, AllocationBeyondSixDivisionsChangesNothing) {
    WritePool();
    tables.leagueTable[1].divisionCount = 6;
    LeagueTables before = tables;
    // A result of 0 means refused. Division 7, division 0 and league slot 6 are each outside the
    // tables, and a refusal must leave the league's count and entries alone.
    EXPECT_EQ(AllocateDivisionRecord(data.files, data.dataPath, tables, 1, 7), 0);
    EXPECT_EQ(AllocateDivisionRecord(data.files, data.dataPath, tables, 1, 0), 0);
    EXPECT_EQ(AllocateDivisionRecord(data.files, data.dataPath, tables, 6, 1), 0);
    EXPECT_EQ(tables.leagueTable[1].divisionCount, 6);
    EXPECT_EQ(tables.leagueTable[1].divisionRecord, before.leagueTable[1].divisionRecord);
}

TEST_F(LeagueDivisionFileTest, ClearedRecordReadsBackFreeAndIsTheNextOneAllocated) {
    WritePool();
    ClearDivisionRecord(data.files, data.dataPath, 1);
    Bytes after = ReadBytes(data.Host("DIVISON.DAT"));
    EXPECT_EQ(RecordOf(after, divisionRecordSize, 1), DivisionBytes(0, "           ", 0, {}));
    LoadDivisions(data.files, data.dataPath, tables, 1);
    // Clearing changes the file and not the league: entry 2 still names record 1, so row 2 loads
    // it as a free record with a blank name.
    EXPECT_EQ(tables.divisionTable[2].inUse, 0);
    EXPECT_EQ(tables.divisionTable[2].divisionName, "           ");
    // Record 3 is free as well, but the lowest free number wins.
    EXPECT_EQ(AllocateDivisionRecord(data.files, data.dataPath, tables, 1, 3), 1);
}

TEST_F(LeagueDivisionFileTest, CorruptCountsAndEntriesStayInsideTheTable) {
    WritePool();
    LeagueRecord& league = tables.leagueTable[1];
    // A count of 9 is treated as 6, the number of division rows.
    league.divisionCount = 9;
    league.divisionRecord = {0, 4, -3, 0, 500, 2, 1};
    LoadDivisions(data.files, data.dataPath, tables, 1);
    EXPECT_EQ(tables.divisionTable[1].divisionName, "South      ");
    EXPECT_EQ(tables.divisionTable[2].divisionName, "");              // negative entry: no record
    EXPECT_EQ(tables.divisionTable[3].divisionName, "");              // 0: no record
    EXPECT_EQ(tables.divisionTable[4].divisionName, std::string(11, '\0'));   // past the end of the file
    // Row 6 is still loaded from record 1, so a bad entry skips its own row without stopping the
    // load.
    EXPECT_EQ(tables.divisionTable[6].divisionName, "North      ");

    const Bytes before = ReadBytes(data.Host("DIVISON.DAT"));
    // Entry 4 held 500. With it set to 0, the entries left either name records inside the file or,
    // like -3 and 0, name none and are skipped, so the file keeps its size.
    league.divisionRecord[4] = 0;
    SaveDivisions(data.files, data.dataPath, tables, 1);
    EXPECT_EQ(ReadBytes(data.Host("DIVISON.DAT")).size(), before.size());

    // A negative count is treated as no divisions, so the load blanks the rows filled above.
    league.divisionCount = -4;
    LoadDivisions(data.files, data.dataPath, tables, 1);
    EXPECT_EQ(tables.divisionTable[1].divisionName, "");
    LoadDivisions(data.files, data.dataPath, tables, 0);   // no such league slot
    LoadDivisions(data.files, data.dataPath, tables, 6);
    EXPECT_EQ(tables.divisionTable[1].divisionName, "");
}

TEST_F(LeagueDivisionFileTest, DiscardEmptiesRowsAndTeamList) {
    FillRows();
    // Slot 30 is the last team of a full league, so the discard must reach the end of the list and
    // not just its used part.
    tables.teamCityList[30] = "Boston      ";
    DiscardDivisionTables(tables);
    EXPECT_EQ(tables.divisionTable[6].inUse, 0);
    EXPECT_EQ(tables.divisionTable[1].divisionName, "");
    EXPECT_EQ(tables.teamCityList[30], "");
}

}  // namespace
