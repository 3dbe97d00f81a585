#pragma once
// What a PDF needs to know of a TrueType font to embed it whole and print code page 437 in it:
// the glyph of each byte (from the font's Unicode cmap), the advance widths, and the figures of
// its FontDescriptor, all in the PDF's glyph space of 1000 units to the em.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct TrueTypeFont {
    std::string bytes;          // the whole font file, embedded as it is
    std::string postScriptName; // letters, digits and '-' only, fit for a PDF name
    std::array<std::uint16_t, 256> glyphOfByte{};   // 0 (.notdef) where the font lacks the character
    std::vector<int> advances;  // of every glyph, in 1/1000 em (cut down as libharu cut them)
    int defaultAdvance = 0;     // of 'M', which sets the size of the print
    int bboxLeft = 0, bboxBottom = 0, bboxRight = 0, bboxTop = 0;
    int ascent = 0, descent = 0, capHeight = 0, stemV = 0;
    double italicAngle = 0;
    bool fixedPitch = false;
};

// Empty on success, else why the file cannot be used ("cannot load the font FILE: ...").
std::string LoadTrueTypeFont(const std::string& file, TrueTypeFont& font);
