/*
 * Writes the five linked PDF objects that let a page show text by glyph number, and builds the map
 * from glyphs back to characters. PutType0Font takes all the object numbers first and then writes
 * the objects one after the other, returning the number that page resources refer to.
 * PrintedGlyphs supplies both the width list and the ToUnicode map, so the two cover the same
 * glyphs.
 */
#include "lpt2pdf/pdf_font.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/cp437.h"

namespace {

std::string Hex4(unsigned value) {
    // Six characters and the terminating zero fit, because the mask below keeps the value to four
    // hex digits. Code page 437 has no character above U+FFFF, so the mask loses nothing there.
    char text[8];
    std::snprintf(text, sizeof text, "<%04X>", value & 0xFFFFu);
    return text;
}

// The glyphs code page 437 prints with (bytes 32 to 255; lower ones are control codes), each
// once, with the character it first stands for.
std::vector<std::pair<std::uint16_t, char32_t>> PrintedGlyphs(const TrueTypeFont& font) {
    std::vector<std::pair<std::uint16_t, char32_t>> glyphs;
    for (int code = 32; code < 256; ++code) {
        std::uint16_t glyph = font.glyphOfByte[static_cast<std::size_t>(code)];
        // Glyph 0 is a TrueType font's missing-glyph shape; mapping it would give one character to
        // every byte the font lacks.
        if (glyph == 0) continue;
        bool seen = std::any_of(glyphs.begin(), glyphs.end(), [&](const auto& g) { return g.first == glyph; });
        if (!seen) glyphs.emplace_back(glyph, Cp437ToUnicode(static_cast<std::uint8_t>(code)));
    }
    // Each glyph number occurs once, so the order is by glyph alone and the same font gives the
    // same text.
    std::sort(glyphs.begin(), glyphs.end());
    return glyphs;
}

}  // namespace

std::string ToUnicodeCMap(const TrueTypeFont& font) {
    std::vector<std::pair<std::uint16_t, char32_t>> glyphs = PrintedGlyphs(font);
    std::string cmap =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // At most 100 entries to a bfchar block.
    for (std::size_t first = 0; first < glyphs.size(); first += 100) {
        // With 224 glyphs the blocks hold 100, 100 and 24 entries; the count written before
        // beginbfchar must match the lines that follow.
        std::size_t count = std::min<std::size_t>(100, glyphs.size() - first);
        cmap += std::to_string(count) + " beginbfchar\n";
        for (std::size_t i = first; i < first + count; ++i) {
            cmap += Hex4(glyphs[i].first) + " " + Hex4(static_cast<unsigned>(glyphs[i].second)) + "\n";
        }
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return cmap;
}

std::uint64_t PutType0Font(PdfWriter& w, const TrueTypeFont& font) {
    // The objects refer to ones written further down, so their numbers must exist before the first
    // is begun. Each number taken here has to be written, or the cross-reference table cannot be
    // completed.
    std::uint64_t type0 = NewPdfObject(w), cidFont = NewPdfObject(w), descriptor = NewPdfObject(w);
    std::uint64_t fontFile = NewPdfObject(w), toUnicode = NewPdfObject(w);
    const std::string name = "/" + font.postScriptName;

    BeginPdfObject(w, type0);
    PdfPut(w, "<< /Type /Font /Subtype /Type0 /BaseFont " + name + " /Encoding /Identity-H\n/DescendantFonts [");
    PdfPutReference(w, cidFont);
    PdfPut(w, "] /ToUnicode ");
    PdfPutReference(w, toUnicode);
    PdfPut(w, " >>\n");
    EndPdfObject(w);

    BeginPdfObject(w, cidFont);
    PdfPut(w, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name +
                  "\n/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>\n/FontDescriptor ");
    PdfPutReference(w, descriptor);
    PdfPut(w, " /CIDToGIDMap /Identity /DW " + std::to_string(font.defaultAdvance) + "\n/W [");
    // Only the glyphs of another width than the rest: none in a fixed-pitch font.
    for (const auto& [glyph, ch] : PrintedGlyphs(font)) {
        int advance = font.advances[glyph];
        // With a default of 600, a glyph 3 that is 500 wide gives " 3 [500]": the first glyph
        // number, then its width in a list.
        if (advance != font.defaultAdvance) PdfPut(w, " " + std::to_string(glyph) + " [" + std::to_string(advance) + "]");
    }
    PdfPut(w, " ] >>\n");
    EndPdfObject(w);

    BeginPdfObject(w, descriptor);
    // Flags: symbolic (4), its glyphs not those of the standard Latin set, and fixed pitch (1).
    PdfPut(w, "<< /Type /FontDescriptor /FontName " + name + " /Flags " + std::to_string(font.fixedPitch ? 5 : 4) +
                  "\n/FontBBox [" + std::to_string(font.bboxLeft) + " " + std::to_string(font.bboxBottom) + " " +
                  std::to_string(font.bboxRight) + " " + std::to_string(font.bboxTop) + "] /ItalicAngle " +
                  PdfNumber(font.italicAngle) + "\n/Ascent " + std::to_string(font.ascent) + " /Descent " +
                  std::to_string(font.descent) + " /CapHeight " + std::to_string(font.capHeight) + " /StemV " +
                  std::to_string(font.stemV) + "\n/FontFile2 ");
    PdfPutReference(w, fontFile);
    PdfPut(w, " >>\n");
    EndPdfObject(w);

    // Length1 is the size of the font file before compression; PutPdfStream writes the compressed
    // size as Length itself.
    PutPdfStream(w, fontFile, " /Length1 " + std::to_string(font.bytes.size()), font.bytes);
    PutPdfStream(w, toUnicode, "", ToUnicodeCMap(font));
    return type0;
}
