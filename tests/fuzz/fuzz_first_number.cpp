// PARAM.HXL and INIT.HXL: the program takes the first item of the file as a whole number (the
// size of the player pool, the first-run state) and refuses a file where there is none.
#include <cstdint>
#include <cstdlib>

#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<TextItem> items = SplitTextItems(fuzz::Text(data, size));
    if (items.empty()) return 0;
    std::optional<int> number = ParseIntegerItem(items.front().text);
    if (number && (*number < -32768 || *number > 32767)) std::abort();
    std::optional<double> real = ParseNumberItem(items.front().text);
    if (number && !real) std::abort();
    return 0;
}
