#pragma once
// A PDF 1.4 file written front to back as its objects are made, so that a document of any
// number of pages is never held whole. Each object's byte offset is kept for the closing
// cross-reference table: the latest 4096 in memory (32 KB), the others spilled to an unnamed
// temporary file at 8 bytes an object, read back in blocks when the table is written. Memory
// stays the same for any length; the disk holds 8 bytes for each object beyond the first 4096
// (about 24 bytes a page) until the program ends.
//
// The one limit of the format itself: the table gives each offset in 10 digits, so that a file
// cannot pass 9,999,999,999 bytes; a document that would is refused with that reason.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct z_stream_s;

inline constexpr std::size_t pdfWriteChunk = 65536;    // the output goes out in pieces of this size
inline constexpr std::size_t pdfOffsetBlock = 4096;    // offsets kept in memory at once
inline constexpr std::uint64_t pdfLargestOffset = 9'999'999'999;

struct DeflaterDeleter {
    void operator()(z_stream_s* stream) const;
};

struct PdfWriter {
    // Sends a piece of the file; false when the output has failed (its owner knows why).
    std::function<bool(std::string_view)> send;
    std::filesystem::path spillFolder;   // where the offsets' temporary file is made, if needed

    std::array<char, pdfWriteChunk> chunk{};
    std::size_t chunkUsed = 0;
    std::uint64_t offset = 0;    // of the next byte of the file
    std::uint64_t objects = 0;   // the object numbers handed out, 1 to objects
    std::vector<std::uint64_t> offsetBlock = std::vector<std::uint64_t>(pdfOffsetBlock);
    std::uint64_t blockFirst = 1;   // the object number of offsetBlock[0]
    int spill = -1;                 // the temporary file, once the first block is full
    std::unique_ptr<z_stream_s, DeflaterDeleter> deflater;
    std::string compressed;         // room for one compressed stream, kept between streams
    bool sendFailed = false;
    std::string error;              // a failure of the writer's own, not of the output
};

void ClosePdfWriter(PdfWriter& w);   // the temporary file, if one was made
bool PdfFailed(const PdfWriter& w);

// "12.5", "0.4235", "-3": up to four decimals, no trailing zeros.
std::string PdfNumber(double value);
void AppendPdfNumber(std::string& text, long long tenThousandths);

void PdfPut(PdfWriter& w, std::string_view text);
void PdfPutInteger(PdfWriter& w, std::uint64_t value);
void PdfPutReference(PdfWriter& w, std::uint64_t object);   // "N 0 R"

// A number for an object that is written now or later; every one must be written.
std::uint64_t NewPdfObject(PdfWriter& w);
void BeginPdfObject(PdfWriter& w, std::uint64_t object);   // its offset noted, "N 0 obj"
void EndPdfObject(PdfWriter& w);
// A stream object, data compressed (FlateDecode); entries are further dictionary entries.
void PutPdfStream(PdfWriter& w, std::uint64_t object, std::string_view entries, std::string_view data);

// The header; first of all.
void BeginPdf(PdfWriter& w);
// The cross-reference table and the trailer, then the last piece sent.
void EndPdf(PdfWriter& w, std::uint64_t catalog, std::uint64_t info);
