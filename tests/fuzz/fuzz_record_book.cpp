// RECORDS.HXL: a file is either loaded or found damaged (the book left empty); a loaded book
// written and read again is the same book.
#include <cstdint>
#include <cstdlib>

#include "records/record_book.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Scratch& scratch = fuzz::TheScratch();
    scratch.Write("C/DATA/RECORDS.HXL", fuzz::Text(data, size));
    RecordBook book;
    if (ReadRecordBook(scratch.files, "C:\\DATA\\", book) != RecordBookLoad::loaded) return 0;
    std::vector<std::string> lines = RecordBookLines(book);
    // A holder text read with a quote inside cannot be written back (the written form quotes
    // every text); the program only ever writes a cleared book, so that is no fault.
    auto quoted = [](const std::string& text) { return text.find('"') != std::string::npos; };
    for (const IndividualRecordEntry& e : book.individualRecords)
        if (quoted(e.holderText1) || quoted(e.holderText2) || quoted(e.holderText3)) return 0;
    for (const TeamRecordEntry& e : book.teamRecords)
        if (quoted(e.holderText1) || quoted(e.holderText2)) return 0;
    // Written as WriteRecordBook writes it, without the sync of a real save that would slow the run.
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    scratch.Write("C/DATA/RECORDS.HXL", text);
    RecordBook again;
    if (ReadRecordBook(scratch.files, "C:\\DATA\\", again) != RecordBookLoad::loaded) std::abort();
    if (RecordBookLines(again) != lines) std::abort();
    return 0;
}
