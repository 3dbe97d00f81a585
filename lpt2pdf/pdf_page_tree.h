#pragma once
// The page tree of a PDF whose number of pages is known only at its end: nodes of at most
// pdfPageTreeFanOut kids, each written once the next one of its level is begun (so that it
// is known to have a parent), and the nodes still open written at the end, the highest of
// them the root. Memory holds one open node a level: a million pages take three levels.
#include <cstdint>
#include <vector>

#include "lpt2pdf/pdf_writer.h"

inline constexpr std::size_t pdfPageTreeFanOut = 256;

struct PageTreeNode {
    std::uint64_t object = 0;   // 0 while the level has no open node
    std::vector<std::uint64_t> kids;
    std::uint64_t pages = 0;    // the pages under it
};

struct PageTree {
    std::vector<PageTreeNode> levels;   // levels[0] holds pages
};

// The page that is about to be written goes into the tree; its parent's object number.
std::uint64_t AddTreePage(PdfWriter& w, PageTree& tree, std::uint64_t page);
// The open nodes written; the root's object number.
std::uint64_t EndPageTree(PdfWriter& w, PageTree& tree);
