#pragma once
// The print font in the PDF: the whole TrueType file embedded as a CIDFontType2 under a Type0
// font of Identity-H encoding, so that a character is shown by its glyph number (two bytes,
// CIDToGIDMap Identity) and no glyph names come between; a ToUnicode map gives each glyph its
// code page 437 character back for search and copying.
#include <cstdint>
#include <string>

#include "lpt2pdf/pdf_writer.h"
#include "lpt2pdf/true_type_font.h"

// Writes the font's objects; the Type0 font's object number.
std::uint64_t PutType0Font(PdfWriter& w, const TrueTypeFont& font);
// The CMap text of the ToUnicode stream.
std::string ToUnicodeCMap(const TrueTypeFont& font);
