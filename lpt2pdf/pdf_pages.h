#pragma once
// Printed pages as a PDF, through libharu: each sheet a page of US Letter or A4, the 66 lines
// at 6 to the inch and the 8-inch line centred on the sheet, in a fixed-pitch TrueType font
// that is embedded, so the code page 437 characters look the same in every viewer.
#include <string>
#include <vector>

#include "lpt2pdf/paper_layout.h"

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

struct PdfResult {
    std::string bytes;   // the PDF file
    std::string error;   // empty on success
};

PdfResult RenderPdf(const std::vector<PrintedPage>& pages, const PdfOptions& options);
