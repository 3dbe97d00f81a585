#pragma once
// RECORDS.HXL: the single-game and single-quarter records that the game module keeps. This
// program reads, shows, prints and clears them, and never changes a record itself.
#include <array>
#include <string>
#include <vector>

#include "platform/dos_files.h"

inline constexpr int individualRecordCount = 22;
inline constexpr int teamRecordCount = 42;
inline constexpr float fewestCountSentinel = 1000.0f;
inline constexpr float fewestPctSentinel = 2.0f;

struct IndividualRecordEntry {
    float recordValue = 0;
    float holderCount = 0;
    std::string holderText1 = " ";
    std::string holderText2 = " ";
    std::string holderText3 = " ";
};

struct TeamRecordEntry {
    float recordValue = 0;
    float holderCount = 0;
    std::string holderText1 = " ";
    std::string holderText2 = " ";
};

struct RecordBook {
    std::array<IndividualRecordEntry, individualRecordCount + 1> individualRecords;   // 1..22
    std::array<TeamRecordEntry, teamRecordCount + 1> teamRecords;                     // 1..42
};

// The empty state: zeros, single blanks, and the fewest-allowed sentinels of 1000 and 2.
void ResetRecordBook(RecordBook& book);

enum class RecordBookLoad { loaded, missing, malformed };
// Reads dataPath + "RECORDS.HXL". On anything but loaded, the book is left in the empty state.
RecordBookLoad ReadRecordBook(const DosFiles& files, const std::string& dataPath, RecordBook& book);
// The 64 lines of the file.
std::vector<std::string> RecordBookLines(const RecordBook& book);
// Replaces the file atomically; false when it could not be written (the old file stays).
bool WriteRecordBook(const DosFiles& files, const std::string& dataPath, const RecordBook& book);
// A figure as the file holds it: plain decimal, no blanks, no leading zero before a fraction.
std::string RecordNumberText(float value);
