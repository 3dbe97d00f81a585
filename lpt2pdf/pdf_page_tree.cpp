#include "lpt2pdf/pdf_page_tree.h"

namespace {

void WriteNode(PdfWriter& w, const PageTreeNode& node, std::uint64_t parent) {
    BeginPdfObject(w, node.object);
    PdfPut(w, "<< /Type /Pages");
    if (parent != 0) {
        PdfPut(w, " /Parent ");
        PdfPutReference(w, parent);
    }
    PdfPut(w, " /Count ");
    PdfPutInteger(w, node.pages);
    PdfPut(w, "\n/Kids [");
    for (std::size_t i = 0; i < node.kids.size(); ++i) {
        PdfPut(w, i % 16 == 0 ? "\n" : " ");
        PdfPutReference(w, node.kids[i]);
    }
    PdfPut(w, "\n] >>\n");
    EndPdfObject(w);
}

// Puts a kid into the open node of a level and gives that node's number. A full node is
// written first, as the kid is the first of its next sibling.
std::uint64_t AddKid(PdfWriter& w, PageTree& tree, std::size_t level, std::uint64_t kid, std::uint64_t pages) {
    if (tree.levels.size() <= level) tree.levels.resize(level + 1);
    if (tree.levels[level].kids.size() == pdfPageTreeFanOut) {
        PageTreeNode full = std::move(tree.levels[level]);
        tree.levels[level] = PageTreeNode{};
        std::uint64_t parent = AddKid(w, tree, level + 1, full.object, full.pages);
        WriteNode(w, full, parent);
        full.kids.clear();
        tree.levels[level].kids = std::move(full.kids);   // its room, for the next node
    }
    PageTreeNode& node = tree.levels[level];
    if (node.object == 0) node.object = NewPdfObject(w);
    node.kids.push_back(kid);
    node.pages += pages;
    return node.object;
}

}  // namespace

std::uint64_t AddTreePage(PdfWriter& w, PageTree& tree, std::uint64_t page) { return AddKid(w, tree, 0, page, 1); }

std::uint64_t EndPageTree(PdfWriter& w, PageTree& tree) {
    std::uint64_t root = 0;
    for (std::size_t level = 0; level < tree.levels.size(); ++level) {
        PageTreeNode node = tree.levels[level];
        if (node.object == 0) continue;
        bool top = level + 1 == tree.levels.size();
        std::uint64_t parent = top ? 0 : AddKid(w, tree, level + 1, node.object, node.pages);
        WriteNode(w, node, parent);
        if (top) root = node.object;
    }
    return root;
}
