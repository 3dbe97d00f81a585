#pragma once
// Printed pages as a PDF, each written out as soon as it is printed: each sheet a page of US
// Letter or A4, the 66 lines at 6 to the inch and the 8-inch line centred on the sheet, in a
// fixed-pitch TrueType font that is embedded whole, so the code page 437 characters look the
// same in every viewer. The same job gives the same bytes: the file holds no dates.
#include <cstdint>
#include <string>

#include "lpt2pdf/paper_layout.h"
#include "lpt2pdf/pdf_page_tree.h"
#include "lpt2pdf/pdf_writer.h"
#include "lpt2pdf/true_type_font.h"

enum class Paper { letter, a4 };

struct PdfOptions {
    Paper paper = Paper::letter;
    std::string fontFile;   // a TrueType font with every code page 437 glyph, one advance width
};

// Geometry of the sheet in points (1/72 inch), for the converter and its tests alike.
inline constexpr double linePitchPoints = 12.0;                // 6 lines to the inch
inline constexpr double lineWidthPoints = 8.0 * 72.0;          // 80 normal characters
inline constexpr double normalCharPoints = lineWidthPoints / normalColumns;
inline constexpr double condensedCharPoints = lineWidthPoints / condensedColumns;
double PaperWidthPoints(Paper paper);
double PaperHeightPoints(Paper paper);
double LeftMarginPoints(Paper paper);
double TopMarginPoints(Paper paper);

struct PdfDocument {
    PdfWriter writer;   // its send and spillFolder set by the caller
    const TrueTypeFont* font = nullptr;
    Paper paper = Paper::letter;
    std::uint64_t resources = 0;
    std::string fontSize;   // as written in the content
    std::string mediaBox;
    PageTree tree;
    std::string content;    // the page being written, its room kept for the next
};

// The header, the font and the resources every page shares.
void StartPdfDocument(PdfDocument& doc, const TrueTypeFont& font, Paper paper);
void AddPdfPage(PdfDocument& doc, const PrintedPage& page);
// The page tree, the catalog and the cross-reference table; PdfFailed(doc.writer) says whether
// all of it went out (doc.writer.error holds a failure of the writer's own).
void EndPdfDocument(PdfDocument& doc);
