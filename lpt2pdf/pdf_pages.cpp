#include "lpt2pdf/pdf_pages.h"

#include <hpdf.h>
#include <hpdf_doc.h>
#include <hpdf_encoder.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/cp437.h"

namespace {

constexpr const char* cp437EncodingName = "CP437";
// Where the baseline sits below the top of its 12-point line, like a printer's 9-pin head.
constexpr double baselineDrop = 9.0;

// libharu reports through a callback; the first error is kept and every call after it checked.
struct HaruErrors {
    HPDF_STATUS code = HPDF_OK;
    HPDF_STATUS detail = 0;
};

void OnHaruError(HPDF_STATUS code, HPDF_STATUS detail, void* data) {
    auto* errors = static_cast<HaruErrors*>(data);
    if (errors->code != HPDF_OK) return;
    errors->code = code;
    errors->detail = detail;
}

std::string HaruMessage(const HaruErrors& errors, const std::string& what) {
    char text[64];
    std::snprintf(text, sizeof text, " (libharu error 0x%04X, detail %u)", static_cast<unsigned>(errors.code),
                  static_cast<unsigned>(errors.detail));
    return what + text;
}

struct DocDeleter {
    void operator()(HPDF_Doc pdf) const { HPDF_Free(pdf); }
};

// A single-byte encoding that is code page 437: ASCII below 127, and from 127 up the glyphs that
// platform/ shows on the screen, so the bytes of a report go to the page as they came. libharu
// has no such encoding of its own; one is made from its WinAnsi encoder with every upper code
// given its code page 437 character (written to the PDF as the /Differences of the font).
bool RegisterCp437Encoding(HPDF_Doc pdf) {
    HPDF_Encoder encoder = HPDF_BasicEncoder_New(pdf->mmgr, HPDF_ENCODING_WIN_ANSI);
    if (encoder == nullptr) return false;
    auto* attr = static_cast<HPDF_BasicEncoderAttr>(encoder->attr);
    for (int code = 127; code <= 255; ++code) {
        attr->unicode_map[code] = static_cast<HPDF_UNICODE>(Cp437ToUnicode(static_cast<std::uint8_t>(code)));
        attr->differences[code] = 1;
    }
    attr->has_differences = HPDF_TRUE;
    std::snprintf(encoder->name, sizeof encoder->name, "%s", cp437EncodingName);
    return HPDF_Doc_RegisterEncoder(pdf, encoder) == HPDF_OK;
}

// The characters of one line that are set in one run: same pitch, one after the other.
void DrawLine(HPDF_Page page, const std::vector<PrintedChar>& chars, double left, double baseline) {
    std::size_t i = 0;
    while (i < chars.size()) {
        bool condensed = chars[i].condensed;
        int pitch = condensed ? condensedPitch : normalPitch;
        std::string run(1, static_cast<char>(chars[i].code));
        std::size_t j = i + 1;
        while (j < chars.size() && chars[j].condensed == condensed && chars[j].x == chars[j - 1].x + pitch) {
            run += static_cast<char>(chars[j].code);
            ++j;
        }
        HPDF_Page_SetHorizontalScalling(page, condensed ? 100.0 * condensedPitch / normalPitch : 100.0);
        double x = left + chars[i].x * (lineWidthPoints / lineUnits);
        HPDF_Page_TextOut(page, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(baseline), run.c_str());
        i = j;
    }
}

}  // namespace

double PaperWidthPoints(Paper paper) { return paper == Paper::a4 ? 210.0 / 25.4 * 72.0 : 8.5 * 72.0; }
double PaperHeightPoints(Paper paper) { return paper == Paper::a4 ? 297.0 / 25.4 * 72.0 : 11.0 * 72.0; }
double LeftMarginPoints(Paper paper) { return (PaperWidthPoints(paper) - lineWidthPoints) / 2.0; }
double TopMarginPoints(Paper paper) { return (PaperHeightPoints(paper) - linesPerPage * linePitchPoints) / 2.0; }

PdfResult RenderPdf(const std::vector<PrintedPage>& pages, const PdfOptions& options) {
    HaruErrors errors;
    std::unique_ptr<_HPDF_Doc_Rec, DocDeleter> pdf(HPDF_New(OnHaruError, &errors));
    if (!pdf) return {"", "cannot start a PDF document"};
    HPDF_Doc doc = pdf.get();
    if (!RegisterCp437Encoding(doc)) return {"", HaruMessage(errors, "cannot set up the code page 437 encoding")};
    HPDF_SetCompressionMode(doc, HPDF_COMP_ALL);
    HPDF_SetInfoAttr(doc, HPDF_INFO_CREATOR, "lpt2pdf");
    const char* fontName = HPDF_LoadTTFontFromFile(doc, options.fontFile.c_str(), HPDF_TRUE);
    if (fontName == nullptr) return {"", HaruMessage(errors, "cannot load the font " + options.fontFile)};
    HPDF_Font font = HPDF_GetFont(doc, fontName, cp437EncodingName);
    if (font == nullptr) return {"", HaruMessage(errors, "cannot use the font " + options.fontFile)};
    // Sized so that one advance is a tenth of an inch, whatever the font's own advance width.
    HPDF_INT advance = HPDF_Font_GetUnicodeWidth(font, 'M');
    if (advance <= 0) return {"", "the font " + options.fontFile + " has no width for its characters"};
    auto fontSize = static_cast<HPDF_REAL>(normalCharPoints * 1000.0 / advance);

    double width = PaperWidthPoints(options.paper);
    double height = PaperHeightPoints(options.paper);
    double left = LeftMarginPoints(options.paper);
    double top = TopMarginPoints(options.paper);
    for (const PrintedPage& printed : pages) {
        HPDF_Page page = HPDF_AddPage(doc);
        if (page == nullptr) break;
        HPDF_Page_SetWidth(page, static_cast<HPDF_REAL>(width));
        HPDF_Page_SetHeight(page, static_cast<HPDF_REAL>(height));
        HPDF_Page_BeginText(page);
        HPDF_Page_SetFontAndSize(page, font, fontSize);
        for (int line = 1; line <= linesPerPage; ++line) {
            double baseline = height - top - (line - 1) * linePitchPoints - baselineDrop;
            DrawLine(page, printed.lines[static_cast<std::size_t>(line)], left, baseline);
        }
        HPDF_Page_EndText(page);
    }
    if (errors.code != HPDF_OK) return {"", HaruMessage(errors, "cannot lay out the pages")};

    if (HPDF_SaveToStream(doc) != HPDF_OK) return {"", HaruMessage(errors, "cannot write the PDF")};
    PdfResult result;
    result.bytes.resize(HPDF_GetStreamSize(doc));
    HPDF_UINT32 size = static_cast<HPDF_UINT32>(result.bytes.size());
    HPDF_STATUS read = HPDF_ReadFromStream(doc, reinterpret_cast<HPDF_BYTE*>(result.bytes.data()), &size);
    if (read != HPDF_OK && read != HPDF_STREAM_EOF) return {"", HaruMessage(errors, "cannot read the PDF back")};
    result.bytes.resize(size);
    return result;
}
