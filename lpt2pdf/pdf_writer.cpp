/*
 * Buffers the PDF's bytes into chunks for the send callback while noting where each object begins,
 * so that the closing table can point to them. Nearly all output passes through PdfPut, whose
 * running offset is the position that BeginPdfObject records through NoteOffset. Offsets move to
 * the temporary file block by block, and EndPdf reads them back from there if it was needed. The
 * first failure sticks: later puts do nothing, so callers may write on and ask PdfFailed at the
 * end. BeginPdf comes first and EndPdf last, and one object must be ended before the next is
 * begun.
 */
#include "lpt2pdf/pdf_writer.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Objects are numbered from 1, so with blockFirst at 4097 the 4096 offsets before the block belong
// to the file, and the block itself starts at byte 32768.
std::uint64_t Spilled(const PdfWriter& w) { return w.blockFirst - 1; }

void Fail(PdfWriter& w, const std::string& why) {
    // The first reason is kept, as later failures are often only its consequences.
    if (w.error.empty()) w.error = why;
}

bool OpenSpill(PdfWriter& w) {
    if (w.spill >= 0) return true;
    const std::filesystem::path& folder = w.spillFolder;
    // Unnamed, so that nothing is left behind however the program ends; where the file system
    // has no unnamed files, a named one that is unlinked at once.
    w.spill = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (w.spill < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        std::string name = (folder / "lpt2pdf-offsets-XXXXXX").string();
        // mkostemp replaces the X's in name itself, so the unlink below removes the file actually
        // made. The open descriptor keeps its contents reachable.
        w.spill = mkostemp(name.data(), O_CLOEXEC);
        if (w.spill >= 0) unlink(name.c_str());
    }
    if (w.spill < 0) {
        Fail(w, "cannot keep the page offsets in a temporary file in " + folder.string() + ": " + std::strerror(errno));
    }
    return w.spill >= 0;
}

bool SpillWrite(PdfWriter& w, const void* data, std::size_t size, std::uint64_t at) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // pwrite may take only part of the data, so the loop goes on from where it stopped; an
        // interrupted call is simply repeated.
        ssize_t n = pwrite(w.spill, bytes, size, static_cast<off_t>(at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            Fail(w, "cannot keep the page offsets in a temporary file in " + w.spillFolder.string() + ": " +
                        std::strerror(n < 0 ? errno : EIO));
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
        at += static_cast<std::uint64_t>(n);
    }
    return true;
}

// The block in memory goes to the temporary file, up to (not including) object `end`.
bool SpillBlock(PdfWriter& w, std::uint64_t end) {
    std::size_t count = static_cast<std::size_t>(end - w.blockFirst);
    return OpenSpill(w) && SpillWrite(w, w.offsetBlock.data(), count * 8, Spilled(w) * 8);
}

void NoteOffset(PdfWriter& w, std::uint64_t object, std::uint64_t offset) {
    if (object < w.blockFirst) {
        // An object written well after its number was handed out: a node of the page tree.
        if (OpenSpill(w)) SpillWrite(w, &offset, 8, (object - 1) * 8);
        return;
    }
    if (object >= w.blockFirst + pdfOffsetBlock) {
        if (!SpillBlock(w, w.blockFirst + pdfOffsetBlock)) return;
        // Moves by whole blocks: from blockFirst 1, object 10000 gives 1 + 9999 / 4096 * 4096 =
        // 8193 and lands at index 1807. Offsets of a skipped block are later written straight to
        // the file, as their numbers now lie below blockFirst.
        w.blockFirst += (object - w.blockFirst) / pdfOffsetBlock * pdfOffsetBlock;
        // Zero marks an object whose offset is not noted yet; values left from the old block would
        // pass for real offsets.
        std::fill(w.offsetBlock.begin(), w.offsetBlock.end(), 0);
    }
    w.offsetBlock[static_cast<std::size_t>(object - w.blockFirst)] = offset;
}

void SendChunk(PdfWriter& w) {
    if (w.chunkUsed > 0 && !w.sendFailed && !w.send(std::string_view(w.chunk.data(), w.chunkUsed))) w.sendFailed = true;
    // Emptied even when sending failed, because the loop in PdfPut needs room in the chunk to come
    // to its end.
    w.chunkUsed = 0;
}

void PutXrefEntries(PdfWriter& w, const std::uint64_t* offsets, std::size_t count, std::uint64_t firstObject) {
    char line[21];
    for (std::size_t i = 0; i < count; ++i) {
        // The header occupies byte 0, so no real object has this offset.
        if (offsets[i] == 0) {
            Fail(w, "object " + std::to_string(firstObject + i) + " of the PDF was never written");
            return;
        }
        std::uint64_t v = offsets[i];
        // Digits are filled from the right with leading zeros: offset 15, where the first object
        // after the header starts, becomes 0000000015. Each entry must be exactly 20 bytes, since
        // readers find an object's entry by multiplication.
        for (int d = 9; d >= 0; --d, v /= 10) line[d] = static_cast<char>('0' + v % 10);
        std::memcpy(line + 10, " 00000 n\r\n", 10);
        PdfPut(w, std::string_view(line, 20));
    }
}

void PutXrefTable(PdfWriter& w) {
    PdfPut(w, "xref\n0 ");
    // One more than the objects, for the entry of object 0 that heads the list of free numbers.
    PdfPutInteger(w, w.objects + 1);
    PdfPut(w, "\n0000000000 65535 f\r\n");
    std::uint64_t end = w.objects + 1;
    if (w.spill >= 0) {
        // The last, partly filled block joins the others in the file, so that the loop below has
        // one source for all offsets, including those noted late.
        if (!SpillBlock(w, end)) return;
        std::vector<std::uint64_t> block(pdfOffsetBlock);
        for (std::uint64_t first = 1; first < end && !PdfFailed(w); first += pdfOffsetBlock) {
            // For 10000 objects the blocks read are 4096, 4096 and 1808 entries.
            std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(pdfOffsetBlock, end - first));
            ssize_t n = pread(w.spill, block.data(), count * 8, static_cast<off_t>((first - 1) * 8));
            if (n != static_cast<ssize_t>(count * 8)) {
                Fail(w, "cannot read the page offsets back from their temporary file: " +
                            std::string(n < 0 ? std::strerror(errno) : "it is shorter than written"));
                return;
            }
            PutXrefEntries(w, block.data(), count, first);
        }
    } else {
        PutXrefEntries(w, w.offsetBlock.data(), static_cast<std::size_t>(end - 1), 1);
    }
}

}  // namespace

void DeflaterDeleter::operator()(z_stream_s* stream) const {
    // deflateEnd frees what zlib allocated inside the stream; the struct itself came from new in
    // PutPdfStream.
    deflateEnd(stream);
    delete stream;
}

void ClosePdfWriter(PdfWriter& w) {
    if (w.spill >= 0) close(w.spill);
    // A second call then finds nothing to close. PdfWriter has no destructor that closes the
    // descriptor, so a document given up before EndPdf needs this call from its owner.
    w.spill = -1;
}

bool PdfFailed(const PdfWriter& w) { return w.sendFailed || !w.error.empty(); }

void AppendPdfNumber(std::string& text, long long tenThousandths) {
    if (tenThousandths < 0) text += '-';
    // Negated as unsigned, because the lowest long long has no positive counterpart.
    unsigned long long magnitude = tenThousandths < 0 ? 0ULL - static_cast<unsigned long long>(tenThousandths)
                                                      : static_cast<unsigned long long>(tenThousandths);
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, magnitude / 10000);
    (void)ec;
    text.append(digits, end);
    unsigned fraction = static_cast<unsigned>(magnitude % 10000);
    if (fraction == 0) return;
    // For 125000 the whole part is 12 and the fraction 5000, cut from ".5000" to ".5". The
    // fraction is not zero here, so the trimming stops at a digit before it reaches the point.
    char decimals[5] = {'.', static_cast<char>('0' + fraction / 1000), static_cast<char>('0' + fraction / 100 % 10),
                        static_cast<char>('0' + fraction / 10 % 10), static_cast<char>('0' + fraction % 10)};
    std::size_t length = 5;
    while (decimals[length - 1] == '0') --length;
    text.append(decimals, length);
}

std::string PdfNumber(double value) {
    std::string text;
    AppendPdfNumber(text, std::llround(value * 10000.0));
    return text;
}

void PdfPut(PdfWriter& w, std::string_view text) {
    if (PdfFailed(w)) return;
    // Counts bytes when they enter the chunk, not when they are sent, so that offset is the
    // position in the finished file.
    w.offset += text.size();
    while (!text.empty()) {
        std::size_t room = w.chunk.size() - w.chunkUsed;
        std::size_t take = std::min(room, text.size());
        std::memcpy(w.chunk.data() + w.chunkUsed, text.data(), take);
        w.chunkUsed += take;
        text.remove_prefix(take);
        // A full chunk goes out at once, so each pass of the loop starts with some room.
        if (w.chunkUsed == w.chunk.size()) SendChunk(w);
    }
}

void PdfPutInteger(PdfWriter& w, std::uint64_t value) {
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    (void)ec;
    PdfPut(w, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void PdfPutReference(PdfWriter& w, std::uint64_t object) {
    PdfPutInteger(w, object);
    PdfPut(w, " 0 R");
}

std::uint64_t NewPdfObject(PdfWriter& w) { return ++w.objects; }

void BeginPdfObject(PdfWriter& w, std::uint64_t object) {
    if (w.offset > pdfLargestOffset) {
        Fail(w, "the PDF would pass 9,999,999,999 bytes, the most its cross-reference table can point to");
    }
    if (PdfFailed(w)) return;
    NoteOffset(w, object, w.offset);
    PdfPutInteger(w, object);
    PdfPut(w, " 0 obj\n");
}

void EndPdfObject(PdfWriter& w) { PdfPut(w, "endobj\n"); }

void PutPdfStream(PdfWriter& w, std::uint64_t object, std::string_view entries, std::string_view data) {
    // Also keeps a stream whose deflateInit failed from being used, as the deflater is already set
    // by then.
    if (PdfFailed(w)) return;
    if (!w.deflater) {
        w.deflater.reset(new z_stream_s{});
        if (deflateInit(w.deflater.get(), Z_BEST_SPEED) != Z_OK) {
            Fail(w, "cannot start zlib's compression");
            return;
        }
    } else {
        // Starts a new stream with the memory zlib already has, instead of allocating it again for
        // every page.
        deflateReset(w.deflater.get());
    }
    z_stream_s& z = *w.deflater;
    // With room for the worst case, a single deflate call with Z_FINISH can complete the stream;
    // any other result is treated as a failure.
    w.compressed.resize(deflateBound(&z, static_cast<uLong>(data.size())));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(w.compressed.data());
    z.avail_out = static_cast<uInt>(w.compressed.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) {
        Fail(w, "zlib could not compress a stream of the PDF");
        return;
    }
    std::size_t length = w.compressed.size() - z.avail_out;
    // Begun only after compressing, because Length stands before the data and must be known by
    // then.
    BeginPdfObject(w, object);
    PdfPut(w, "<< /Length ");
    PdfPutInteger(w, length);
    PdfPut(w, " /Filter /FlateDecode");
    // Follows FlateDecode directly, so entries that are not empty must start with a blank of their
    // own.
    PdfPut(w, entries);
    PdfPut(w, " >>\nstream\n");
    PdfPut(w, std::string_view(w.compressed.data(), length));
    PdfPut(w, "\nendstream\n");
    EndPdfObject(w);
}

void BeginPdf(PdfWriter& w) {
    // The second line's bytes above 127 tell a transfer program that the file is binary.
    PdfPut(w, "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

void EndPdf(PdfWriter& w, std::uint64_t catalog, std::uint64_t info) {
    // Taken before the table is written, as startxref must give the byte where the table begins
    // and offset moves on with each put.
    std::uint64_t xref = w.offset;
    if (xref > pdfLargestOffset) {
        Fail(w, "the PDF would pass 9,999,999,999 bytes, the most its cross-reference table can point to");
    }
    if (!PdfFailed(w)) PutXrefTable(w);
    PdfPut(w, "trailer\n<< /Size ");
    PdfPutInteger(w, w.objects + 1);
    PdfPut(w, " /Root ");
    PdfPutReference(w, catalog);
    PdfPut(w, " /Info ");
    PdfPutReference(w, info);
    PdfPut(w, " >>\nstartxref\n");
    PdfPutInteger(w, xref);
    PdfPut(w, "\n%%EOF\n");
    // The last chunk is usually not full, so PdfPut has not sent it.
    if (!PdfFailed(w)) SendChunk(w);
    ClosePdfWriter(w);
}
