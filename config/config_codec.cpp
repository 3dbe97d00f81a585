#include "config/config_codec.h"

#include <array>

namespace {
bool InRange(int value, int low, int high) { return value >= low && value <= high; }
}  // namespace

std::vector<std::string> ConfigurationLines(const Configuration& c) {
    std::vector<std::string> lines{std::to_string(c.activePath)};
    for (int i = 1; i <= maxPaths; ++i) lines.push_back(QuoteItem(c.pathTable[static_cast<std::size_t>(i)]));
    for (int value : {c.normalColor, c.backgroundColor, c.boldColor, c.normalColorChoice, c.backgroundColorChoice,
                      c.boldColorChoice, c.programDrive}) {
        lines.push_back(std::to_string(value));
    }
    return lines;
}

bool ParseConfiguration(const std::vector<TextItem>& items, Configuration& config, std::string& problem) {
    if (items.size() < 13) {
        problem = "it holds " + std::to_string(items.size()) + " of its 13 items";
        return false;
    }
    std::array<int, 8> numbers{};
    const std::array<std::size_t, 8> numberItems{0, 6, 7, 8, 9, 10, 11, 12};
    for (std::size_t k = 0; k < numberItems.size(); ++k) {
        auto value = ParseIntegerItem(items[numberItems[k]].text);
        if (!value) {
            problem = "item " + std::to_string(numberItems[k] + 1) + " is not a number";
            return false;
        }
        numbers[k] = *value;
    }
    Configuration c;
    c.activePath = numbers[0];
    for (std::size_t i = 1; i <= 5; ++i) c.pathTable[i] = items[i].text;
    c.normalColor = numbers[1];
    c.backgroundColor = numbers[2];
    c.boldColor = numbers[3];
    c.normalColorChoice = numbers[4];
    c.backgroundColorChoice = numbers[5];
    c.boldColorChoice = numbers[6];
    c.programDrive = numbers[7];
    // Values outside their ranges would index past the path and colour tables.
    if (!InRange(c.activePath, 1, 5)) problem = "the active path (line 1) is not 1 to 5";
    else if (!InRange(c.normalColor, 0, 15) || !InRange(c.backgroundColor, 0, 15) || !InRange(c.boldColor, 0, 15))
        problem = "a colour number (lines 7 to 9) is not 0 to 15";
    else if (!InRange(c.normalColorChoice, 1, 7) || !InRange(c.backgroundColorChoice, 1, 5) ||
             !InRange(c.boldColorChoice, 1, 7))
        problem = "a colour position (lines 10 to 12) is out of range";
    else if (!InRange(c.programDrive, 1, 2))
        problem = "the program drive (line 13) is not 1 or 2";
    if (!problem.empty()) return false;
    config = c;
    return true;
}
