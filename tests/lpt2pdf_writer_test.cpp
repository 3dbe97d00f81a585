/*
 * Writes PDFs into a string through the writer's send callback and checks the finished bytes
 * rather than the writer's own bookkeeping. The large test adds pages to a tree, ends the file,
 * then starts from its tail, finds the cross-reference table and follows the entries back to the
 * objects. Order matters: the file is begun before any object, and the tree is ended before the
 * catalog, which needs the root's number. The remaining tests push the offset past its limit and
 * check how numbers are formatted.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "lpt2pdf/pdf_page_tree.h"
#include "lpt2pdf/pdf_writer.h"
#include "tests/test_support.h"

namespace {

// A document of bare pages, written to memory as lpt2pdf writes its file.
struct MemoryPdf {
    TempDir dir;
    std::string bytes;
    PdfWriter w;
    MemoryPdf() {
        // The lambda holds this, so a MemoryPdf has to stay where it was built; a copy would still
        // append to the first one's bytes.
        w.send = [this](std::string_view piece) {
            bytes.append(piece);
            return true;
        };
        w.spillFolder = dir.path;
        BeginPdf(w);
    }
    void End(PageTree& tree) {
        std::uint64_t root = EndPageTree(w, tree);
        std::uint64_t catalog = NewPdfObject(w);
        BeginPdfObject(w, catalog);
        PdfPut(w, "<< /Type /Catalog /Pages ");
        PdfPutReference(w, root);
        PdfPut(w, " >>\n");
        EndPdfObject(w);
        std::uint64_t info = NewPdfObject(w);
        BeginPdfObject(w, info);
        PdfPut(w, "<< >>\n");
        EndPdfObject(w);
        EndPdf(w, catalog, info);
    }
};

// Parsing stops at the first character that is not a digit, and base 10 keeps zero padding from
// meaning octal: "0000000015 00000 n" gives 15.
std::uint64_t Number(const std::string& text, std::size_t at) { return std::strtoull(text.c_str() + at, nullptr, 10); }

TEST(PdfWriter, EveryOffsetOfAThreeLevelPageTreePointsAtItsObject) {
    // 256 x 256 pages fill two levels; one more makes a third, and the offsets pass the 4096
    // kept in memory, the tree's nodes among them written long after their numbers were given.
    constexpr std::uint64_t pages = pdfPageTreeFanOut * pdfPageTreeFanOut + 1;
    MemoryPdf pdf;
    PageTree tree;
    std::map<std::uint64_t, std::uint64_t> parentOf;
    for (std::uint64_t p = 0; p < pages; ++p) {
        std::uint64_t page = NewPdfObject(pdf.w);
        std::uint64_t parent = AddTreePage(pdf.w, tree, page);
        parentOf[page] = parent;
        BeginPdfObject(pdf.w, page);
        PdfPut(pdf.w, "<< /Type /Page /Parent ");
        PdfPutReference(pdf.w, parent);
        PdfPut(pdf.w, " >>\n");
        EndPdfObject(pdf.w);
    }
    pdf.End(tree);
    ASSERT_FALSE(PdfFailed(pdf.w)) << pdf.w.error;
    // With 256 kids to a node, 65,537 pages need 257 nodes at the bottom, 2 above them and 1 root.
    ASSERT_EQ(tree.levels.size(), 3u);

    const std::string& b = pdf.bytes;
    std::size_t xref = Number(b, b.rfind("startxref\n") + 10);
    ASSERT_EQ(b.compare(xref, 7, "xref\n0 "), 0);
    std::uint64_t size = Number(b, xref + 7);
    EXPECT_EQ(size, pdf.w.objects + 1);
    // The free entry of object 0 ends in these nine characters, so entries is where object 1's
    // entry begins.
    std::size_t entries = b.find("65535 f\r\n", xref) + 9;
    std::uint64_t wrong = 0;
    for (std::uint64_t n = 1; n < size; ++n) {
        // Entries are 20 bytes each, so object 3 is found at entries + 40.
        std::size_t offset = Number(b, entries + 20 * (n - 1));
        if (b.compare(offset, std::to_string(n).size() + 6, std::to_string(n) + " 0 obj") != 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0u);
    // Each page's parent lists it among its kids, and the root counts every page.
    std::size_t rootAt = Number(b, entries + 20 * (Number(b, b.find("/Pages ", b.find("/Type /Catalog")) + 7) - 1));
    std::size_t rootEnd = b.find("endobj", rootAt);
    // The newline after the number keeps a longer count with the same first digits from matching.
    EXPECT_NE(b.substr(rootAt, rootEnd - rootAt).find("/Count " + std::to_string(pages) + "\n"), std::string::npos);
    EXPECT_EQ(b.substr(rootAt, rootEnd - rootAt).find("/Parent"), std::string::npos);
    // parentOf is keyed by object number, so these three are object numbers and not positions in
    // the page order.
    for (std::uint64_t page : {std::uint64_t{1}, pages / 2, pages}) {
        std::size_t at = Number(b, entries + 20 * (parentOf[page] - 1));
        std::string node = b.substr(at, b.find("endobj", at) - at);
        EXPECT_NE(node.find(std::to_string(page) + " 0 R"), std::string::npos) << node;
    }
}

TEST(PdfWriter, AFileTooLargeForTheCrossReferenceTableIsRefusedWithItsReason) {
    MemoryPdf pdf;
    // Moving the offset by hand reaches the limit without writing ten billion bytes.
    pdf.w.offset = pdfLargestOffset + 1;
    BeginPdfObject(pdf.w, NewPdfObject(pdf.w));
    EXPECT_TRUE(PdfFailed(pdf.w));
    EXPECT_EQ(pdf.w.error, "the PDF would pass 9,999,999,999 bytes, the most its cross-reference table can point to");
}

TEST(PdfWriter, NumbersHaveAtMostFourDecimalsAndNoTrailingZeros) {
    struct Case {
        double value;
        const char* text;
    };
    // The small negative value rounds to zero and has to lose its sign as well, while 595.27559
    // shows rounding up in the fourth decimal.
    for (Case c : {Case{12.0, "12"}, Case{0.5, "0.5"}, Case{58.82352941, "58.8235"}, Case{-3.25, "-3.25"},
                   Case{-0.00001, "0"}, Case{595.27559, "595.2756"}}) {
        EXPECT_EQ(PdfNumber(c.value), c.text) << c.value;
    }
}

}  // namespace
