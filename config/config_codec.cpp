/*
 * Turns the items of the small settings files into checked values, and values back into lines. A
 * parse goes through up to three steps in order: enough items, each number readable, each number
 * in range. The first step to fail fills the FileFault and returns false, leaving the caller's
 * value as it was. EndOnFileFault turns such a fault into the end of the program, while the
 * parsers themselves just report it.
 */
#include "config/config_codec.h"

#include <array>

#include "platform/program_end.h"

namespace {

constexpr std::size_t configurationItems = 13;
constexpr int largestInteger = 32767;

// A number item of CONFIG.HXL: its place in the file (1-based), where it goes, what it means to a
// reader of the report, and the values the program can work with.
struct NumberItem {
    std::size_t item;
    // A member pointer, so one loop can read and check fields of different names through
    // read.*n.field.
    int Configuration::*field;
    const char* meaning;
    int low;
    int high;
};

// Items 2 to 6 are missing because they are the paths, which are texts. The item numbers must
// match the order in which ConfigurationLines writes, and when several items are bad the earliest
// row is the one reported.
constexpr std::array<NumberItem, 8> configurationNumbers{{
    {1, &Configuration::activePath, "the active path", 1, maxPaths},
    {7, &Configuration::normalColor, "the normal colour", 0, 15},
    {8, &Configuration::backgroundColor, "the background colour", 0, 15},
    {9, &Configuration::boldColor, "the bold colour", 0, 15},
    {10, &Configuration::normalColorChoice, "the normal colour's place in the list", 1, 7},
    {11, &Configuration::backgroundColorChoice, "the background colour's place in the list", 1, 5},
    {12, &Configuration::boldColorChoice, "the bold colour's place in the list", 1, 7},
    {13, &Configuration::programDrive, "the program drive", 1, 2},
}};

// Returns false in every case, so a caller can record the fault and fail in one statement.
bool Refuse(FileFault& fault, int dosErrorNo, std::string problem) {
    fault.dosError = dosErrorNo;
    fault.problem = std::move(problem);
    return false;
}

// Extra items pass. An empty PARAM.HXL gives "PARAM.HXL: it holds 0 of its 1 item".
bool EnoughItems(const std::vector<TextItem>& items, std::size_t needed, std::string_view file, FileFault& fault) {
    if (items.size() >= needed) return true;
    return Refuse(fault, dosError::inputPastEnd,
                  std::string(file) + ": it holds " + std::to_string(items.size()) + " of its " +
                      std::to_string(needed) + (needed == 1 ? " item" : " items"));
}

// The one rule for a number item of these files, as a sequential read into a 16-bit integer
// takes it.
bool IntegerItem(const std::vector<TextItem>& items, std::size_t item, std::string_view file, int& value,
                 FileFault& fault) {
    // item counts from 1 and is not checked here, so EnoughItems must have passed first.
    const std::string& text = items[item - 1].text;
    if (auto number = ParseIntegerItem(text)) {
        value = *number;
        return true;
    }
    const std::string where = std::string(file) + ": item " + std::to_string(item) + " (\"" + text + "\")";
    // The second, wider parse just picks the error: 40000 is a number but too large, so it is an
    // overflow, while "abc" is a type mismatch.
    if (ParseNumberItem(text)) return Refuse(fault, dosError::overflow, where + " does not fit a 16-bit integer");
    return Refuse(fault, dosError::typeMismatch, where + " is not a number");
}

bool InRange(int value, int low, int high, std::size_t item, std::string_view meaning, std::string_view file,
             FileFault& fault) {
    if (value >= low && value <= high) return true;
    // Both ends are allowed. A program drive of 3 is reported as "must be 1 or 2", a background
    // place of 9 as "must be 1 to 5".
    const std::string allowed = std::to_string(low) + (high == low + 1 ? " or " : " to ") + std::to_string(high);
    return Refuse(fault, dosError::badFileName,
                  std::string(file) + ": item " + std::to_string(item) + ", " + std::string(meaning) + ", is " +
                      std::to_string(value) + " and must be " + allowed);
}

}  // namespace

std::vector<std::string> ConfigurationLines(const Configuration& c) {
    std::vector<std::string> lines{std::to_string(c.activePath)};
    for (int i = 1; i <= maxPaths; ++i) lines.push_back(QuoteItem(c.pathTable[static_cast<std::size_t>(i)]));
    // This order makes items 7 to 13 and must stay in step with configurationNumbers, or a saved
    // file would be read back into the wrong fields.
    for (int value : {c.normalColor, c.backgroundColor, c.boldColor, c.normalColorChoice, c.backgroundColorChoice,
                      c.boldColorChoice, c.programDrive}) {
        lines.push_back(std::to_string(value));
    }
    return lines;
}

bool ParseConfiguration(const std::vector<TextItem>& items, Configuration& config, FileFault& fault) {
    constexpr std::string_view file = "CONFIG.HXL";
    if (!EnoughItems(items, configurationItems, file, fault)) return false;
    // Filled apart from config and copied over at the end, so a refusal halfway leaves no mixture
    // of old and new settings.
    Configuration read;
    // All numbers are read before any range is checked, so a text in item 13 is reported ahead of
    // a colour of 99 in item 7.
    for (const NumberItem& n : configurationNumbers) {
        if (!IntegerItem(items, n.item, file, read.*n.field, fault)) return false;
    }
    // Path i is item i + 1, which sits at index i because items count from 0. Any text is accepted
    // as a path.
    for (std::size_t i = 1; i <= maxPaths; ++i) read.pathTable[i] = items[i].text;
    for (const NumberItem& n : configurationNumbers) {
        if (!InRange(read.*n.field, n.low, n.high, n.item, n.meaning, file, fault)) return false;
    }
    config = read;
    return true;
}

Configuration ReadConfigurationOrEnd(const DosFiles& files, std::string_view dosName) {
    std::vector<TextItem> items = ReadTextItemsOrEnd(files, dosName);
    Configuration config;
    FileFault fault;
    // EndOnFileFault does not return, so the caller gets a fully checked configuration or nothing.
    if (!ParseConfiguration(items, config, fault)) EndOnFileFault(files, dosName, fault);
    return config;
}

bool ParsePlayerRecordCount(const std::vector<TextItem>& items, int& count, FileFault& fault) {
    constexpr std::string_view file = "PARAM.HXL";
    int read = 0;
    // The order matters: IntegerItem needs the item to exist, and InRange needs the number it
    // read. A count of 0 is accepted.
    if (!EnoughItems(items, 1, file, fault) || !IntegerItem(items, 1, file, read, fault) ||
        !InRange(read, 0, largestInteger, 1, "the size of the player pool", file, fault)) {
        return false;
    }
    count = read;
    return true;
}

std::vector<std::string> ParameterLines(int playerRecordCount) { return {std::to_string(playerRecordCount)}; }

bool ParseInitState(const std::vector<TextItem>& items, int& initState, FileFault& fault) {
    constexpr std::string_view file = "INIT.HXL";
    // There is no range check, so any 16-bit integer passes, negative ones included.
    return EnoughItems(items, 1, file, fault) && IntegerItem(items, 1, file, initState, fault);
}

std::vector<std::string> InitStateLines(int initState) { return {std::to_string(initState)}; }

void EndOnFileFault(const DosFiles& files, std::string_view dosName, const FileFault& fault) {
    // When the DOS name has no host path, the report is given an empty one instead.
    auto host = HostPath(files, dosName);
    FatalFileError(fault.dosError, std::string(dosName), host ? host->string() : std::string(), fault.problem);
}
