// lpt2pdf: a printer that makes PDF pages. Reads a print job on standard input.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "lpt2pdf/converter.h"

int main(int argc, char** argv) {
    // Past a file-size limit a write then fails with EFBIG, which is reported and cleaned up
    // after like a full disk, instead of the signal killing the converter half way.
    std::signal(SIGXFSZ, SIG_IGN);
    return RunConverter(std::vector<std::string>(argv + 1, argv + argc), HXL_PRINT_FONT, std::cin, std::cout, std::cerr);
}
