/*
 * Keeps the record book in step with its text file: reading, writing, and the empty state used
 * when there is nothing good to read. The file is a flat run of items, five for each individual
 * record and then four for each team record. ReadRecordBook and RecordBookLines must therefore
 * agree on the order of the fields. Index 0 of both tables is unused.
 */
#include "records/record_book.h"

#include <charconv>
#include <cmath>

namespace {

constexpr const char* recordsFile = "RECORDS.HXL";

// These three are kept as percentages, so their empty state is the sentinel 2 and not 1000.
bool IsFewestPercentage(int entry) { return entry == 27 || entry == 30 || entry == 33; }

// Hands out the items of the file one by one; a missing or non-numeric item marks the file bad.
struct ItemReader {
    // Only a reference, so the item list must outlive the reader.
    const std::vector<TextItem>& items;
    std::size_t next = 0;
    bool bad = false;

    float Number() {
        if (next >= items.size()) {
            bad = true;
            return 0;
        }
        auto value = ParseNumberItem(items[next++].text);
        // The test is made on the float that will be kept, so a number too large for a float is
        // refused as well.
        if (!value || !std::isfinite(static_cast<float>(*value))) {
            bad = true;
            return 0;
        }
        return static_cast<float>(*value);
    }

    std::string Text() {
        if (next >= items.size()) {
            // The reader goes on after a bad item, so the loops need no checks of their own; the
            // flag is looked at once, at the end.
            bad = true;
            return " ";
        }
        return items[next++].text;
    }
};

}  // namespace

void ResetRecordBook(RecordBook& book) {
    for (int i = 1; i <= individualRecordCount; ++i) book.individualRecords[static_cast<std::size_t>(i)] = {};
    for (int i = 1; i <= teamRecordCount; ++i) {
        TeamRecordEntry entry;
        // Entries from 22 on are fewest-allowed records, where a lower figure is better and 0
        // would look unbeatable. Entry 27 starts at 2, entry 28 at 1000.
        if (i >= 22) entry.recordValue = IsFewestPercentage(i) ? fewestPctSentinel : fewestCountSentinel;
        book.teamRecords[static_cast<std::size_t>(i)] = entry;
    }
}

RecordBookLoad ReadRecordBook(const DosFiles& files, const std::string& dataPath, RecordBook& book) {
    auto items = ReadTextItems(files, dataPath + recordsFile);
    if (!items) {
        ResetRecordBook(book);
        return RecordBookLoad::missing;
    }
    // Filled apart from the caller's book, which takes it over only when all 22 * 5 + 42 * 4 = 278
    // items were good. Items beyond these are ignored.
    RecordBook loaded;
    ItemReader reader{*items};
    for (int i = 1; i <= individualRecordCount; ++i) {
        IndividualRecordEntry& e = loaded.individualRecords[static_cast<std::size_t>(i)];
        e.recordValue = reader.Number();
        e.holderCount = reader.Number();
        e.holderText1 = reader.Text();
        e.holderText2 = reader.Text();
        e.holderText3 = reader.Text();
    }
    for (int i = 1; i <= teamRecordCount; ++i) {
        TeamRecordEntry& e = loaded.teamRecords[static_cast<std::size_t>(i)];
        e.recordValue = reader.Number();
        e.holderCount = reader.Number();
        e.holderText1 = reader.Text();
        e.holderText2 = reader.Text();
    }
    if (reader.bad) {
        ResetRecordBook(book);
        return RecordBookLoad::malformed;
    }
    book = loaded;
    return RecordBookLoad::loaded;
}

std::string RecordNumberText(float value) {
    char buffer[64];
    // Without a precision this gives the shortest digits that read back as the same float. The
    // steps below turn 0.5 into .5 and -0.5 into -.5, while 1000 stays 1000.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
    if (text == "-0") text = "0";
    return text;
}

std::vector<std::string> RecordBookLines(const RecordBook& book) {
    std::vector<std::string> lines;
    auto head = [](float value, float count) { return RecordNumberText(value) + "," + RecordNumberText(count); };
    for (int i = 1; i <= individualRecordCount; ++i) {
        const IndividualRecordEntry& e = book.individualRecords[static_cast<std::size_t>(i)];
        lines.push_back(head(e.recordValue, e.holderCount) + "," + QuoteItem(e.holderText1) + "," +
                        QuoteItem(e.holderText2) + "," + QuoteItem(e.holderText3));
    }
    for (int i = 1; i <= teamRecordCount; ++i) {
        const TeamRecordEntry& e = book.teamRecords[static_cast<std::size_t>(i)];
        lines.push_back(head(e.recordValue, e.holderCount) + "," + QuoteItem(e.holderText1) + "," +
                        QuoteItem(e.holderText2));
    }
    return lines;
}

bool WriteRecordBook(const DosFiles& files, const std::string& dataPath, const RecordBook& book) {
    return WriteTextLines(files, dataPath + recordsFile, RecordBookLines(book));
}
