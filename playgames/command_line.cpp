#include "playgames/command_line.h"

#include <charconv>
#include <cstddef>

namespace {

template <class Number>
bool ParseWhole(const std::string& text, Number& value) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// An export name as the organizer's import takes it: one to six letters or digits.
bool ExportNameOk(std::string& name) {
    if (name.empty() || name.size() > 6) return false;
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

}  // namespace

std::string UsageText() {
    return "usage: playgames [--seed N] auto [--export NAME]\n"
           "       playgames [--seed N] season --league N [--days D] [--export NAME | --update]\n"
           "       playgames [--seed N] game VISITOR HOME [--update] [--export NAME]\n"
           "\n"
           "Plays basketball games for the organizer's leagues. Start it in the folder that holds\n"
           "CONFIG.HXL; it works on the active data path, with the organizer's drive map.\n"
           "\n"
           "  auto            play the games of AUTO.SKD in order, each as its schedule entry says,\n"
           "                  removing each from the schedule once it is played\n"
           "  season          play a balanced season for league N (1 to 5, as the organizer lists\n"
           "                  them), day by day; a later run goes on where the last one stopped\n"
           "  game            play one game between two team record numbers and print its box score\n"
           "\n"
           "  --seed N        the random seed; the same seed plays the same games\n"
           "  --league N      the league of the season\n"
           "  --days D        stop the season after D more days\n"
           "  --export NAME   write the games to NAME.EXP (1 to 6 letters or digits) for the\n"
           "                  organizer's Import; auto defaults to AUTO, season to SEASNn (n the\n"
           "                  league)\n"
           "  --update        add the games to TEAM.DAT and PLAYERS.DAT at once\n"
           "  --help          show this text\n"
           "\n"
           "Exit status: 0 done, 1 refused or failed (the message says what was kept), 2 a file\n"
           "error, 64 a bad command line.\n";
}

bool ParseCommandLine(const std::vector<std::string>& args, RunOptions& options, std::string& problem) {
    options = RunOptions{};
    std::vector<std::string> words;
    bool sawCommand = false, sawLeague = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool inlineValue = false;
        if (arg.rfind("--", 0) == 0 && arg.find('=') != std::string::npos) {
            value = arg.substr(arg.find('=') + 1);
            arg = arg.substr(0, arg.find('='));
            inlineValue = true;
        }
        auto takeValue = [&]() {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) {
                problem = arg + " needs a value";
                return false;
            }
            value = args[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            options.mode = RunMode::help;
            return true;
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            if (!takeValue()) return false;
            if (!ParseWhole(value, seed)) return problem = "--seed takes a whole number, not \"" + value + "\"", false;
            options.seed = seed;
        } else if (arg == "--league") {
            if (!takeValue()) return false;
            if (!ParseWhole(value, options.league) || options.league < 1 || options.league > 5)
                return problem = "--league takes a league number from 1 to 5, not \"" + value + "\"", false;
            sawLeague = true;
        } else if (arg == "--days") {
            int days = 0;
            if (!takeValue()) return false;
            if (!ParseWhole(value, days) || days < 1)
                return problem = "--days takes a number of days from 1 up, not \"" + value + "\"", false;
            options.days = days;
        } else if (arg == "--export") {
            if (!takeValue()) return false;
            if (!ExportNameOk(value))
                return problem = "--export takes a name of 1 to 6 letters or digits (NAME for NAME.EXP)", false;
            options.exportName = value;
        } else if (arg == "--update") {
            if (inlineValue) return problem = "--update takes no value", false;
            options.update = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return problem = "unknown option " + arg, false;
        } else if (!sawCommand) {
            sawCommand = true;
            if (arg == "auto") options.mode = RunMode::autoPlay;
            else if (arg == "season") options.mode = RunMode::season;
            else if (arg == "game") options.mode = RunMode::game;
            else return problem = "unknown command \"" + arg + "\" (auto, season or game)", false;
        } else {
            words.push_back(arg);
        }
    }
    if (!sawCommand) return problem = "no command given (auto, season or game)", false;
    const bool seasonOnly = sawLeague || options.days;
    switch (options.mode) {
        case RunMode::autoPlay:
            if (!words.empty()) return problem = "auto takes no further words", false;
            if (options.update) return problem = "auto takes no --update: each scheduled game says what to do", false;
            if (seasonOnly) return problem = "--league and --days belong to season", false;
            break;
        case RunMode::season:
            if (!words.empty()) return problem = "season takes no further words", false;
            if (!sawLeague) return problem = "season needs --league N", false;
            if (options.update && options.exportName) return problem = "season takes --export or --update, not both", false;
            break;
        case RunMode::game:
            if (seasonOnly) return problem = "--league and --days belong to season", false;
            if (words.size() != 2) return problem = "game takes two team record numbers: VISITOR HOME", false;
            if (!ParseWhole(words[0], options.visitor) || !ParseWhole(words[1], options.home) || options.visitor < 1 ||
                options.visitor > 150 || options.home < 1 || options.home > 150)
                return problem = "team record numbers run from 1 to 150", false;
            break;
        case RunMode::help: break;
    }
    return true;
}
