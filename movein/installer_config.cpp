/*
 * Turns the text items of the configuration file into a structure and the structure back into
 * lines. Both directions rely on the same fixed order, so a change to one must be made in the
 * other.
 */
#include "movein/installer_config.h"

#include "platform/program_end.h"

namespace {

// One active path, five paths and seven trailing numbers.
constexpr std::size_t itemCount = 13;

// The seven numbers after the paths, in file order, for reading into.
std::array<int*, 7> TrailingNumbers(InstallerConfiguration& c) {
    // This order must match the list in InstallerConfigurationLines, or values would change places
    // when written back.
    return {&c.normalColor, &c.backgroundColor, &c.boldColor, &c.normalColorChoice, &c.backgroundColorChoice,
            &c.boldColorChoice, &c.programDrive};
}

int ParseNumber(const TextItem& item, std::size_t line, int& value, std::string& problem) {
    if (auto number = ParseIntegerItem(item.text)) {
        value = *number;
        return 0;
    }
    // Tells a number that is too large from text that is no number, as the two give different
    // error codes.
    bool isNumber = ParseNumberItem(item.text).has_value();
    problem = "item " + std::to_string(line) + " (\"" + item.text + "\") " +
              (isNumber ? "does not fit a 16-bit integer" : "is not a number");
    return isNumber ? dosError::overflow : dosError::typeMismatch;
}

}  // namespace

int ParseInstallerConfiguration(const std::vector<TextItem>& items, InstallerConfiguration& config,
                                std::string& problem) {
    // Ensures that indexes 0 to 12 exist; items beyond the thirteenth are ignored.
    if (items.size() < itemCount) {
        problem = "it holds " + std::to_string(items.size()) + " of its " + std::to_string(itemCount) + " items";
        return dosError::inputPastEnd;
    }
    // Filled on the side, so config stays untouched when an item fails.
    InstallerConfiguration read;
    if (int code = ParseNumber(items[0], 1, read.activePath, problem)) return code;
    for (std::size_t i = 0; i < read.pathTable.size(); ++i) read.pathTable[i] = items[1 + i].text;
    std::array<int*, 7> numbers = TrailingNumbers(read);
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        // Indexes count from 0 and reported items from 1: the last round, k = 6, reads items[12]
        // and calls it item 13.
        if (int code = ParseNumber(items[6 + k], 7 + k, *numbers[k], problem)) return code;
    }
    config = read;
    return 0;
}

std::vector<std::string> InstallerConfigurationLines(const InstallerConfiguration& c) {
    std::vector<std::string> lines{std::to_string(c.activePath)};
    for (const std::string& path : c.pathTable) lines.push_back(QuoteItem(path));
    for (int value : {c.normalColor, c.backgroundColor, c.boldColor, c.normalColorChoice, c.backgroundColorChoice,
                      c.boldColorChoice, c.programDrive}) {
        lines.push_back(std::to_string(value));
    }
    return lines;
}
