#include "lpt2pdf/pdf_pages.h"

#include <cmath>

#include "lpt2pdf/pdf_font.h"
#include "platform/version.h"

namespace {

// Where the baseline sits below the top of its 12-point line, like a printer's 9-pin head.
constexpr double baselineDrop = 9.0;

void PutGlyph(std::string& content, std::uint16_t glyph) {
    static constexpr char hex[] = "0123456789ABCDEF";
    content += hex[glyph >> 12];
    content += hex[(glyph >> 8) & 15];
    content += hex[(glyph >> 4) & 15];
    content += hex[glyph & 15];
}

// Positions are kept in ten-thousandths of a point, as they are written, and each run is moved
// to from the one before (Td): a move is the difference of two written positions, so that no
// rounding adds up along a line, and the same moves recur from line to line and page to page,
// which is what makes the content compress well.
struct Pen {
    long long x = 0, y = 0;
};

long long TenThousandths(double points) { return std::llround(points * 10000.0); }

void MoveTo(std::string& content, Pen& pen, long long x, long long y) {
    AppendPdfNumber(content, x - pen.x);
    content += ' ';
    AppendPdfNumber(content, y - pen.y);
    content += " Td <";
    pen = Pen{x, y};
}

// The characters of one line, each run of them that stand one after the other at one pitch
// set from its own position, so that a character lands where the printer would put it.
void DrawLine(PdfDocument& doc, const std::vector<PrintedChar>& chars, double left, long long baseline, Pen& pen,
              bool& condensedScale) {
    std::size_t i = 0;
    while (i < chars.size()) {
        bool condensed = chars[i].condensed;
        int pitch = condensed ? condensedPitch : normalPitch;
        if (condensed != condensedScale) {
            doc.content += condensed ? PdfNumber(100.0 * condensedPitch / normalPitch) : "100";
            doc.content += " Tz\n";
            condensedScale = condensed;
        }
        MoveTo(doc.content, pen, TenThousandths(left + chars[i].x * (lineWidthPoints / lineUnits)), baseline);
        std::size_t j = i;
        do {
            PutGlyph(doc.content, doc.font->glyphOfByte[chars[j].code]);
            ++j;
        } while (j < chars.size() && chars[j].condensed == condensed && chars[j].x == chars[j - 1].x + pitch);
        doc.content += "> Tj\n";
        i = j;
    }
}

}  // namespace

double PaperWidthPoints(Paper paper) { return paper == Paper::a4 ? 210.0 / 25.4 * 72.0 : 8.5 * 72.0; }
double PaperHeightPoints(Paper paper) { return paper == Paper::a4 ? 297.0 / 25.4 * 72.0 : 11.0 * 72.0; }
double LeftMarginPoints(Paper paper) { return (PaperWidthPoints(paper) - lineWidthPoints) / 2.0; }
double TopMarginPoints(Paper paper) { return (PaperHeightPoints(paper) - linesPerPage * linePitchPoints) / 2.0; }

void StartPdfDocument(PdfDocument& doc, const TrueTypeFont& font, Paper paper) {
    doc.font = &font;
    doc.paper = paper;
    // Sized so that one advance is a tenth of an inch, whatever the font's own advance width.
    doc.fontSize = PdfNumber(normalCharPoints * 1000.0 / font.defaultAdvance);
    doc.mediaBox = "[0 0 " + PdfNumber(PaperWidthPoints(paper)) + " " + PdfNumber(PaperHeightPoints(paper)) + "]";
    PdfWriter& w = doc.writer;
    BeginPdf(w);
    std::uint64_t type0 = PutType0Font(w, font);
    doc.resources = NewPdfObject(w);
    BeginPdfObject(w, doc.resources);
    PdfPut(w, "<< /Font << /F1 ");
    PdfPutReference(w, type0);
    PdfPut(w, " >> /ProcSet [/PDF /Text] >>\n");
    EndPdfObject(w);
}

void AddPdfPage(PdfDocument& doc, const PrintedPage& printed) {
    PdfWriter& w = doc.writer;
    if (PdfFailed(w)) return;
    double height = PaperHeightPoints(doc.paper);
    double left = LeftMarginPoints(doc.paper);
    double top = TopMarginPoints(doc.paper);
    doc.content = "BT\n/F1 " + doc.fontSize + " Tf\n";
    bool condensedScale = false;
    Pen pen;
    for (int line = 1; line <= linesPerPage; ++line) {
        const std::vector<PrintedChar>& chars = printed.lines[static_cast<std::size_t>(line)];
        if (chars.empty()) continue;
        long long baseline = TenThousandths(height - top - (line - 1) * linePitchPoints - baselineDrop);
        DrawLine(doc, chars, left, baseline, pen, condensedScale);
    }
    doc.content += "ET\n";

    std::uint64_t contents = NewPdfObject(w);
    PutPdfStream(w, contents, "", doc.content);
    std::uint64_t page = NewPdfObject(w);
    std::uint64_t parent = AddTreePage(w, doc.tree, page);
    BeginPdfObject(w, page);
    PdfPut(w, "<< /Type /Page /Parent ");
    PdfPutReference(w, parent);
    PdfPut(w, " /MediaBox " + doc.mediaBox + " /Resources ");
    PdfPutReference(w, doc.resources);
    PdfPut(w, " /Contents ");
    PdfPutReference(w, contents);
    PdfPut(w, " >>\n");
    EndPdfObject(w);
}

void EndPdfDocument(PdfDocument& doc) {
    PdfWriter& w = doc.writer;
    std::uint64_t root = EndPageTree(w, doc.tree);
    std::uint64_t catalog = NewPdfObject(w);
    BeginPdfObject(w, catalog);
    PdfPut(w, "<< /Type /Catalog /Pages ");
    PdfPutReference(w, root);
    PdfPut(w, " >>\n");
    EndPdfObject(w);
    std::uint64_t info = NewPdfObject(w);
    BeginPdfObject(w, info);
    PdfPut(w, std::string("<< /Creator (lpt2pdf) /Producer (HOOPLEX lpt2pdf ") + ProjectVersion() + ") >>\n");
    EndPdfObject(w);
    EndPdf(w, catalog, info);
}
