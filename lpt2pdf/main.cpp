// lpt2pdf: a printer that makes PDF pages. Reads a print job on standard input.
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "lpt2pdf/converter.h"
#include "lpt2pdf/paper_layout.h"
#include "lpt2pdf/pdf_pages.h"
#include "platform/whole_file.h"

namespace {

int Fail(const std::string& message) {
    std::cerr << "lpt2pdf: " << message << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<ConverterArgs> parsed = ParseConverterArgs(args, HXL_PRINT_FONT, error);
    if (!parsed) {
        std::cerr << "lpt2pdf: " << error << "\n" << ConverterUsage();
        return 2;
    }
    if (parsed->help) {
        std::cout << ConverterUsage();
        return 0;
    }
    std::ostringstream input;
    input << std::cin.rdbuf();
    if (std::cin.bad()) return Fail("cannot read standard input");

    PdfResult pdf = RenderPdf(LayOutPrintJob(input.str()), parsed->pdf);
    if (!pdf.error.empty()) return Fail(pdf.error);
    if (parsed->output == "-") {
        std::cout.write(pdf.bytes.data(), static_cast<std::streamsize>(pdf.bytes.size()));
        std::cout.flush();
        return std::cout ? 0 : Fail("cannot write standard output");
    }
    std::string written = WriteFileWhole(parsed->output, pdf.bytes);
    return written.empty() ? 0 : Fail(written);
}
