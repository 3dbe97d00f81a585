#pragma once
// What the record book shows and prints for each entry: its title, its kind, and its value line,
// computed from the book alone so the pages only place the texts.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "records/record_book.h"

enum class RecordKind { individualCount, individualPercentage, teamCount, teamPercentage };

// An entry of the book: individual or team, and its number.
struct RecordRef {
    bool team = false;
    int entry = 0;
};

std::string_view RecordTitle(RecordRef ref);   // empty for team entries 38 and 40
RecordKind KindOfRecord(RecordRef ref);
// An entry that holds no record yet, shown and printed as "None": its value is the empty
// state's, and for a fewest-allowed entry 0 is a real record.
bool HoldsNoRecord(const RecordBook& book, RecordRef ref);

// The screen form of a value line: "None" at column 3, or the value at column 1 and the holder
// text at the holder column.
struct RecordValueLine {
    bool none = false;
    std::string value;
    int holderColumn = 0;
    std::string holder;
};
RecordValueLine ScreenRecordLine(const RecordBook& book, RecordRef ref);
// The printed form, one line without its line end (the empty line after it is the page's).
std::string PrintedRecordLine(const RecordBook& book, RecordRef ref);

struct RecordPageEntry {
    RecordRef ref;
    int titleRow = 0;   // screen pages only
};
struct RecordPage {
    std::string_view heading;   // empty: none
    std::vector<RecordPageEntry> entries;
};
// The eleven screen pages and the five printed pages, in order.
std::vector<RecordPage> RecordScreenPages();
std::vector<RecordPage> RecordPrintedPages();
