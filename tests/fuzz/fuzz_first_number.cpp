// PARAM.HXL and INIT.HXL: the program takes the first item of the file as a whole number (the
// size of the player pool, the first-run state) and refuses a file where there is none, with a
// reason; a number that is taken is written back as it was read.
#include <cstdint>
#include <cstdlib>

#include "config/config_codec.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<TextItem> items = SplitTextItems(fuzz::Text(data, size));
    FileFault fault;
    int count = -1;
    if (ParsePlayerRecordCount(items, count, fault)) {
        if (count < 0 || count > 32767) std::abort();
        int again = -1;
        if (!ParsePlayerRecordCount(SplitTextItems(ParameterLines(count).front()), again, fault) || again != count)
            std::abort();
    } else if (fault.problem.empty() || fault.dosError == 0) {
        std::abort();
    }
    int state = 0;
    FileFault stateFault;
    if (ParseInitState(items, state, stateFault)) {
        int again = 0;
        if (!ParseInitState(SplitTextItems(InitStateLines(state).front()), again, stateFault) || again != state)
            std::abort();
    } else if (stateFault.problem.empty() || stateFault.dosError == 0) {
        std::abort();
    }
    return 0;
}
