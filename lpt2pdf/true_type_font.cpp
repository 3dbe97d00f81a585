/*
 * Loads a font file whole into memory and picks the figures for the PDF out of its tables. A byte
 * view does the big-endian reads, a directory search finds each table by its tag, and further
 * helpers look up characters and the font's name. The format check and the search for the required
 * tables come first, because the later steps work from their offsets. The units per em must be
 * known before anything is scaled, and the glyph count before characters are mapped. A failure
 * comes back as text, success as an empty string.
 */
#include "lpt2pdf/true_type_font.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/cp437.h"

namespace {

struct Table {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// Big-endian reads that never run past the end of the file: a short table reads as zeros,
// and the checks on the figures that matter catch it.
struct FontBytes {
    std::string_view bytes;
    std::uint32_t U32(std::size_t at) const {
        if (at + 4 > bytes.size()) return 0;
        auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
        return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
    }
    std::uint16_t U16(std::size_t at) const {
        if (at + 2 > bytes.size()) return 0;
        return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) << 8 | static_cast<unsigned char>(bytes[at + 1]));
    }
    // Goes through a signed 16-bit type so that 0xFF38 comes out as -200 and not as 65336.
    int S16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
};

std::optional<Table> FindTable(const FontBytes& f, const char* tag) {
    std::size_t count = f.U16(4);
    for (std::size_t i = 0; i < count; ++i) {
        // The directory follows a 12-byte header in records of 16 bytes: tag, checksum, offset,
        // length.
        std::size_t record = 12 + 16 * i;
        if (record + 16 > f.bytes.size()) break;
        if (f.bytes.compare(record, 4, tag) != 0) continue;
        Table t{f.U32(record + 8), f.U32(record + 12)};
        // The offset is tested first, so the subtraction cannot wrap below zero. A table that
        // reaches past the end of the file counts as missing.
        if (t.offset > f.bytes.size() || t.length > f.bytes.size() - t.offset) return std::nullopt;
        return t;
    }
    return std::nullopt;
}

// The Unicode (platform 3, encoding 1) subtable of format 4, or nullopt.
std::optional<std::size_t> UnicodeSubtable(const FontBytes& f, const Table& cmap) {
    std::size_t count = f.U16(cmap.offset + 2);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t record = cmap.offset + 4 + 8 * i;
        if (f.U16(record) != 3 || f.U16(record + 2) != 1) continue;
        std::size_t at = cmap.offset + f.U32(record + 4);
        // An offset beyond the file reads as 0 here, which is not 4, so the search goes on to the
        // next record.
        if (f.U16(at) == 4) return at;
    }
    return std::nullopt;
}

// Returns 0, the missing glyph, for a character the subtable does not cover. Format 4 holds 16-bit
// codes only.
std::uint16_t GlyphOf(const FontBytes& f, std::size_t sub, char32_t ch) {
    if (ch > 0xFFFF) return 0;
    std::size_t segments = f.U16(sub + 6) / 2;
    // Four parallel arrays of 16-bit values follow a 14-byte header; the extra 2 skips the padding
    // word between the end codes and the start codes.
    std::size_t ends = sub + 14, starts = ends + 2 * segments + 2;
    std::size_t deltas = starts + 2 * segments, rangeOffsets = deltas + 2 * segments;
    for (std::size_t s = 0; s < segments; ++s) {
        // Segments are sorted by end code, so the first one ending at or after ch is the only one
        // that can hold it. If it starts after ch, the character falls in a gap.
        if (ch > f.U16(ends + 2 * s)) continue;
        std::uint16_t start = f.U16(starts + 2 * s);
        if (ch < start) return 0;
        std::uint16_t delta = f.U16(deltas + 2 * s);
        std::uint16_t rangeOffset = f.U16(rangeOffsets + 2 * s);
        // The sum is meant to wrap at 16 bits: character 65 with delta 65507 gives 65572, which is
        // cut to glyph 36.
        if (rangeOffset == 0) return static_cast<std::uint16_t>(ch + delta);
        // The range offset counts in bytes from its own place in the array, not from the start of
        // the subtable.
        std::uint16_t glyph = f.U16(rangeOffsets + 2 * s + rangeOffset + 2 * (ch - start));
        return glyph == 0 ? 0 : static_cast<std::uint16_t>(glyph + delta);
    }
    return 0;
}

// Name 6 of the name table, the PostScript name, in its Windows (UTF-16) or Macintosh form.
std::string PostScriptName(const FontBytes& f) {
    std::optional<Table> name = FindTable(f, "name");
    std::string found;
    if (name) {
        std::size_t count = f.U16(name->offset + 2);
        std::size_t strings = name->offset + f.U16(name->offset + 4);
        for (std::size_t i = 0; i < count && found.empty(); ++i) {
            std::size_t record = name->offset + 6 + 12 * i;
            if (f.U16(record + 6) != 6) continue;
            std::uint16_t platform = f.U16(record);
            std::size_t length = f.U16(record + 8), at = strings + f.U16(record + 10);
            if (at + length > f.bytes.size()) continue;
            bool wide = platform == 3 || platform == 0;
            // In UTF-16 only the low byte of each pair is taken, hence the start at 1 and the step
            // of 2: 00 41 00 72 gives "Ar".
            for (std::size_t k = wide ? 1 : 0; k < length; k += wide ? 2 : 1) found += f.bytes[at + k];
        }
    }
    std::erase_if(found, [](char c) {
        return !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-');
    });
    return found.empty() ? "Lpt2pdfFont" : found;
}

// Returns an empty string on success, else the reason. The size is taken once, so bytes added to
// the file later are not read.
std::string ReadWholeFile(const std::string& file, std::string& bytes) {
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    struct stat info {};
    std::string why;
    if (fstat(fd, &info) != 0) why = std::strerror(errno);
    else if (!S_ISREG(info.st_mode)) why = "not a file";
    else bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    while (why.empty() && got < bytes.size()) {
        ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
        // An interrupted read has taken nothing, so it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) why = std::strerror(errno);
        else if (n == 0) why = "the file grew shorter while it was read";
        else got += static_cast<std::size_t>(n);
    }
    close(fd);
    return why;
}

}  // namespace

// The font is filled in as the load goes on, so after a failure it may hold only part of its
// figures.
std::string LoadTrueTypeFont(const std::string& file, TrueTypeFont& font) {
    auto failed = [&](const std::string& why) { return "cannot load the font " + file + ": " + why; };
    std::string why = ReadWholeFile(file, font.bytes);
    if (!why.empty()) return failed(why);
    // This is a view into font.bytes, which must not be changed while f is in use.
    FontBytes f{font.bytes};
    // Only TrueType outlines go into a FontFile2; a CFF font ("OTTO") would need FontFile3.
    std::uint32_t version = f.U32(0);
    if (version != 0x00010000 && version != 0x74727565) return failed("not a TrueType font");
    std::optional<Table> head = FindTable(f, "head"), hhea = FindTable(f, "hhea"), hmtx = FindTable(f, "hmtx");
    std::optional<Table> maxp = FindTable(f, "maxp"), cmap = FindTable(f, "cmap"), glyf = FindTable(f, "glyf");
    if (!head || !hhea || !hmtx || !maxp || !cmap || !glyf) return failed("a table the font needs is missing");
    std::optional<std::size_t> unicode = UnicodeSubtable(f, *cmap);
    if (!unicode) return failed("it has no Unicode character map");
    int unitsPerEm = f.U16(head->offset + 18);
    // The lower bound also keeps the divisions below from dividing by zero.
    if (unitsPerEm < 16 || unitsPerEm > 16384) return failed("its units per em are out of range");
    // Division drops the fraction toward zero: with 2048 units to the em, 1229 becomes 600 and
    // -434 becomes -211.
    auto scaled = [&](int units) { return units * 1000 / unitsPerEm; };

    std::size_t glyphs = f.U16(maxp->offset + 4);
    std::size_t metrics = f.U16(hhea->offset + 34);
    // At least one metric is needed for metrics - 1 below, and each long metric takes 4 bytes: a
    // 2-byte advance and a 2-byte side bearing.
    if (glyphs == 0 || metrics == 0 || metrics > glyphs || 4 * metrics > hmtx->length) {
        return failed("its glyph metrics are damaged");
    }
    font.advances.resize(glyphs);
    for (std::size_t g = 0; g < glyphs; ++g) {
        // Glyphs past the last long metric share its advance.
        unsigned advance = f.U16(hmtx->offset + 4 * std::min(g, metrics - 1));
        font.advances[g] = static_cast<int>(advance * 1000 / static_cast<unsigned>(unitsPerEm));
    }
    for (int code = 0; code < 256; ++code) {
        std::uint16_t glyph = GlyphOf(f, *unicode, Cp437ToUnicode(static_cast<std::uint8_t>(code)));
        // A glyph number beyond the font's count becomes 0, so each entry is a valid index into
        // advances.
        font.glyphOfByte[static_cast<std::size_t>(code)] = glyph < glyphs ? glyph : 0;
    }
    std::uint16_t m = font.glyphOfByte['M'];
    font.defaultAdvance = font.advances[m];
    if (m == 0 || font.defaultAdvance <= 0) return failed("it has no width for its characters");

    font.postScriptName = PostScriptName(f);
    font.bboxLeft = scaled(f.S16(head->offset + 36));
    font.bboxBottom = scaled(f.S16(head->offset + 38));
    font.bboxRight = scaled(f.S16(head->offset + 40));
    font.bboxTop = scaled(f.S16(head->offset + 42));
    font.ascent = scaled(f.S16(hhea->offset + 4));
    font.descent = scaled(f.S16(hhea->offset + 6));
    font.capHeight = font.ascent * 7 / 10;
    int weight = 400;
    if (std::optional<Table> os2 = FindTable(f, "OS/2")) {
        weight = f.U16(os2->offset + 4);
        // The cap height came with version 2 of the table and fills bytes 88 and 89, hence the
        // length of 90.
        if (f.U16(os2->offset) >= 2 && os2->length >= 90) font.capHeight = scaled(f.S16(os2->offset + 88));
    }
    // No font table holds the stem width; this is the usual guess from the weight class.
    font.stemV = 50 + weight * weight / 4225;
    if (std::optional<Table> post = FindTable(f, "post")) {
        // The angle is signed 16.16 fixed point: 0xFFF40000 is -786432, which divided by 65536
        // gives -12 degrees.
        font.italicAngle = static_cast<std::int32_t>(f.U32(post->offset + 4)) / 65536.0;
        font.fixedPitch = f.U32(post->offset + 12) != 0;
    }
    return "";
}
