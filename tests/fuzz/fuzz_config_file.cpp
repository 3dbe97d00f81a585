// CONFIG.HXL: any text either parses into a configuration whose values are in range, or is
// refused with a reason; one that parses is written back as it was read.
#include <cstdint>
#include <cstdlib>

#include "config/config_codec.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<TextItem> items = SplitTextItems(fuzz::Text(data, size));
    Configuration config;
    FileFault fault;
    if (!ParseConfiguration(items, config, fault)) {
        if (fault.problem.empty() || fault.dosError == 0) std::abort();
        return 0;
    }
    if (config.activePath < 1 || config.activePath > maxPaths) std::abort();
    // Written and read again, the configuration is the same, unless a path holds a quote, which
    // the written form (every path quoted) cannot carry.
    std::string written;
    for (const std::string& line : ConfigurationLines(config)) written += line + "\r\n";
    Configuration again;
    if (!ParseConfiguration(SplitTextItems(written), again, fault)) std::abort();
    for (int i = 1; i <= maxPaths; ++i) {
        const std::string& path = config.pathTable[static_cast<std::size_t>(i)];
        if (path.find('"') != std::string::npos) return 0;
    }
    if (again.pathTable != config.pathTable || again.activePath != config.activePath ||
        again.normalColor != config.normalColor || again.programDrive != config.programDrive)
        std::abort();
    return 0;
}
