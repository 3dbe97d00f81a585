/*
 * Turns the words after the program name into a RunOptions, or into one sentence that says what is
 * wrong. The work has two stages: a loop reads each word, checks its value and stores it at once,
 * and the checks after the loop judge the options against the command. The second stage has to
 * wait because the command may come after its options, as in "--days 3 season --league 1". Between
 * the stages, a list of given options carries what was typed, and bit masks say what each command
 * takes. The first problem found ends the parse.
 */
#include "playgames/command_line.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <string_view>

namespace {

// Takes the text only when the whole of it is a number: from_chars stops at the first character
// that does not fit, so "12x" fails on the end pointer and a number too large for the type fails
// on the error code. Blanks and a plus sign are refused, and a minus passes for signed types only.
// The value may be changed even when the answer is false, as "12x" leaves 12 in it.
template <class Number>
bool ParseWhole(const std::string& text, Number& value) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// An export name as the organizer's import takes it: one to six letters or digits.
bool ExportNameOk(std::string& name) {
    if (name.empty() || name.size() > 6) return false;
    // Raises the letters in place while it checks, so "seasn1" comes back as "SEASN1". A refused
    // name may be left half raised, which does no harm as the caller then drops it.
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// YYYY-MM-DD, as the archive writes the day a game was applied; a month or day that no calendar
// has would only ever match nothing, so it is refused instead.
bool DateOk(const std::string& text) {
    // Length and dashes are settled first, so that the pieces cut below sit at fixed places.
    // 2024-13-01 gets past this line and falls to the month range.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    int year = 0, month = 0, day = 0;
    return ParseWhole(text.substr(0, 4), year) && ParseWhole(text.substr(5, 2), month) &&
           ParseWhole(text.substr(8, 2), day) && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// A word of digits is a team record number, which has to be one of the pool; any other word is
// a name that only the data path can tell the team of.
bool TeamWordOk(const std::string& word, TeamArgument& team) {
    // Cleared first, so that a name never keeps a record number from an earlier use of the same
    // argument.
    team = TeamArgument{};
    if (word.find_first_not_of(' ') == std::string::npos) return false;
    // Digits alone are never tried as a name: "151" is refused here instead of being looked up as
    // a city, while "007" is record 7.
    if (word.find_first_not_of("0123456789") == std::string::npos)
        return ParseWhole(word, team.record) && team.record >= 1 && team.record <= 150;
    team.name = word;
    return true;
}

// The options, each taken by some commands only.
enum Option : unsigned {
    // One bit for each option, so that a set of them fits in one unsigned and a test for
    // membership is a single &.
    seedOption = 1u << 0,
    leagueOption = 1u << 1,
    daysOption = 1u << 2,
    exportOption = 1u << 3,
    updateOption = 1u << 4,
    gameOption = 1u << 5,
    dayOption = 1u << 6,
    dateOption = 1u << 7,
    teamOption = 1u << 8,
    repairOption = 1u << 9,
    yesOption = 1u << 10,
    leaveUnimportedOption = 1u << 11,
};
constexpr const char* commandNames = "auto, season, game, box, archive, new-season or seasons";
// The ways to say which games box shows; exactly one kind of them has to be given.
constexpr unsigned boxPicks = gameOption | dayOption | dateOption | teamOption;

// Wording for an option given to the wrong command. OptionsOf makes the decision, so the two have
// to be changed together.
struct OptionHome {
    Option option;
    const char* commands;   // for "--days belongs to season"
};
// Each option needs a row here: the search in ParseCommandLine refuses a foreign option only once
// it finds the row, and an option without one would pass unnoticed. The array size has to follow
// the number of rows.
constexpr std::array<OptionHome, 12> optionHomes = {{
    {seedOption, "auto, season and game"},
    {leagueOption, "season, box, archive, new-season and seasons"},
    {daysOption, "season"},
    {exportOption, "auto, season and game"},
    {updateOption, "season and game"},
    {gameOption, "box"},
    {dayOption, "box"},
    {dateOption, "box"},
    {teamOption, "box"},
    {repairOption, "archive"},
    {yesOption, "archive"},
    {leaveUnimportedOption, "new-season"},
}};

// The options a command takes, as a mask. Help and version end the parse before this is asked, so
// their empty mask is there only to complete the switch.
unsigned OptionsOf(RunMode mode) {
    switch (mode) {
        case RunMode::autoPlay: return seedOption | exportOption | updateOption;   // --update: its own message
        case RunMode::season: return seedOption | leagueOption | daysOption | exportOption | updateOption;
        case RunMode::game: return seedOption | exportOption | updateOption;
        case RunMode::box: return leagueOption | boxPicks;
        case RunMode::archive: return leagueOption | repairOption | yesOption;
        case RunMode::newSeason: return leagueOption | leaveUnimportedOption;
        case RunMode::seasons: return leagueOption;
        case RunMode::help:
        case RunMode::version: break;
    }
    return 0;
}

// An option as met in the loop, kept with its spelling (without any "=value") because the message
// about a wrong command is made only after the loop.
struct GivenOption {
    Option option;
    std::string spelled;
};

}  // namespace

// The limits named in this text (leagues 1 to 5, export names of 1 to 6 characters, the exit
// statuses) are written out by hand and not taken from the checks, so a change to a check has to
// be made here too.
std::string UsageText() {
    return "usage: playgames [--seed N] auto [--export NAME]\n"
           "       playgames [--seed N] season --league N [--days D] [--export NAME | --update]\n"
           "       playgames [--seed N] game VISITOR HOME [--update] [--export NAME]\n"
           "       playgames box --league N (--game SEQ | --day D | --date YYYY-MM-DD | --team T)\n"
           "       playgames archive [--league N]\n"
           "       playgames archive --repair --league N [--yes]\n"
           "       playgames new-season --league N [--leave-unimported]\n"
           "       playgames seasons [--league N]\n"
           "       playgames --help | --version\n"
           "\n"
           "Plays basketball games for the organizer's leagues. Start it in the folder that holds\n"
           "CONFIG.HXL; it works on the active data path, with the organizer's drive map.\n"
           "\n"
           "  auto            play the games of AUTO.SKD in order, each as its schedule entry says,\n"
           "                  removing each from the schedule once it is played\n"
           "  season          play a balanced season for league N (1 to 5, as the organizer lists\n"
           "                  them), day by day; a later run goes on where the last one stopped\n"
           "  game            play one game between two teams and print its box score; a team is\n"
           "                  its city as the organizer lists it or its abbreviation, in any case,\n"
           "                  or its team record number\n"
           "  box             show games of league N's archive (ARCHIVE\\LEAGUEn.ARC, every game\n"
           "                  added to TEAM.DAT and PLAYERS.DAT): one game's box score, the results\n"
           "                  and box scores of a season day or a date, or a team's game log\n"
           "  archive         say whether each league's archive is whole; --repair cuts a damaged\n"
           "                  one back to its last whole game\n"
           "  new-season      end league N's season: archive it in HISTORY\\LEAGUEn\\SEASONk\\ (the\n"
           "                  league files, its archive and a note), then zero the league's figures\n"
           "                  and start its archive and its playgames season anew; refused while an\n"
           "                  export file holds games of the league that were never applied\n"
           "  seasons         list the archived seasons of each league, with each division's champion\n"
           "\n"
           "  --seed N        the random seed; the same seed plays the same games\n"
           "  --league N      the league of the season, of the box scores, of the archive, or\n"
           "                  of the history\n"
           "  --days D        stop the season after D more days\n"
           "  --export NAME   write the games to NAME.EXP (1 to 6 letters or digits) for the\n"
           "                  organizer's Import; auto defaults to AUTO, season to SEASNn (n the\n"
           "                  league); the run says which file it wrote and how many games\n"
           "  --update        add the games to TEAM.DAT and PLAYERS.DAT at once\n"
           "  --game SEQ      box: the archived game numbered SEQ\n"
           "  --day D         box: the games of day D of a playgames season\n"
           "  --date DATE     box: the games archived on DATE (YYYY-MM-DD)\n"
           "  --team T        box: the games of team T (city, abbreviation or team record number),\n"
           "                  with its won-lost record\n"
           "  --repair        archive: cut a damaged archive back, after asking\n"
           "  --yes           archive --repair: cut without asking\n"
           "  --leave-unimported\n"
           "                  new-season: roll over all the same, leaving the games of the export\n"
           "                  files out of the season archived\n"
           "  --help          show this text\n"
           "  --version       show the version of playgames\n"
           "\n"
           "box, archive and seasons only read the data path (archive --repair excepted).\n"
           "\n"
           "Exit status: 0 done, 1 refused or failed (the message says what was kept; archive: a\n"
           "damaged archive; seasons: a damaged season), 2 a file error, 64 a bad command line.\n";
}

// The options are filled in as the words are read, so after a false answer they may be half set
// and are not to be used. The form "return problem = ..., false" assigns the message first and
// then returns the false after the comma.
bool ParseCommandLine(const std::vector<std::string>& args, RunOptions& options, std::string& problem) {
    options = RunOptions{};
    std::vector<std::string> words;
    std::vector<GivenOption> given;
    std::string command;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool inlineValue = false;
        // Splits "--days=5" at the first equals sign, so the value may hold more of them. Only
        // words with two dashes are split; a team name with an equals sign stays whole.
        if (arg.rfind("--", 0) == 0 && arg.find('=') != std::string::npos) {
            value = arg.substr(arg.find('=') + 1);
            arg = arg.substr(0, arg.find('='));
            inlineValue = true;
        }
        // Gives the text after the equals sign, or else the next word, whatever that looks like:
        // in "--league --days 5" the value is "--days", which the number check then refuses.
        // Stepping i here keeps the loop from reading the value again as a word of its own.
        auto takeValue = [&]() {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) {
                problem = arg + " needs a value";
                return false;
            }
            value = args[++i];
            return true;
        };
        // For the plain switches: "--yes=1" is refused instead of having its value ignored.
        auto noValue = [&]() {
            if (inlineValue) problem = arg + " takes no value";
            return !inlineValue;
        };
        // Reads straight into the target, so a number out of range is already stored when the
        // refusal is returned. Both limits are themselves allowed.
        auto number = [&](int& target, int low, int high, const std::string& what) {
            if (!takeValue()) return false;
            if (!ParseWhole(value, target) || target < low || target > high)
                return problem = arg + " takes " + what + ", not \"" + value + "\"", false;
            return true;
        };
        // Called once the value has been accepted. An option given twice is noted twice, and its
        // last value stands.
        auto note = [&](Option option) { given.push_back({option, arg}); };
        // Help and version end the parse at once: later words are not read and no command is
        // needed. A bad word before them has already been reported, so "--days x --help" still
        // fails.
        if (arg == "--help" || arg == "-h") {
            options.mode = RunMode::help;
            return true;
        } else if (arg == "--version") {
            options.mode = RunMode::version;
            return true;
        } else if (arg == "--seed") {
            // Unsigned, so a minus sign is refused, while 0 is a seed like any other.
            std::uint64_t seed = 0;
            if (!takeValue()) return false;
            if (!ParseWhole(value, seed)) return problem = "--seed takes a whole number, not \"" + value + "\"", false;
            options.seed = seed;
            note(seedOption);
        } else if (arg == "--league") {
            if (!number(options.league, 1, 5, "a league number from 1 to 5")) return false;
            note(leagueOption);
        } else if (arg == "--days") {
            int days = 0;
            // The upper limit, 1 << 30, lies well inside an int and is there only to bound the
            // figure; 0 is refused.
            if (!number(days, 1, 1 << 30, "a number of days from 1 up")) return false;
            options.days = days;
            note(daysOption);
        } else if (arg == "--export") {
            if (!takeValue()) return false;
            // The check also raises the value to capitals, so the name stored below is the raised
            // one.
            if (!ExportNameOk(value))
                return problem = "--export takes a name of 1 to 6 letters or digits (NAME for NAME.EXP)", false;
            options.exportName = value;
            note(exportOption);
        } else if (arg == "--update") {
            if (!noValue()) return false;
            options.update = true;
            note(updateOption);
        } else if (arg == "--game") {
            int sequence = 0;
            if (!number(sequence, 1, 1 << 30, "an archived game's number from 1 up")) return false;
            options.archivedGame = sequence;
            note(gameOption);
        } else if (arg == "--day") {
            int day = 0;
            if (!number(day, 1, 1 << 30, "a season day from 1 up")) return false;
            options.seasonDay = day;
            note(dayOption);
        } else if (arg == "--date") {
            if (!takeValue()) return false;
            if (!DateOk(value)) return problem = "--date takes a date as YYYY-MM-DD, not \"" + value + "\"", false;
            options.archiveDate = value;
            note(dateOption);
        } else if (arg == "--team") {
            if (!takeValue()) return false;
            // Read into a local first, so options.team is set only by a word that passed.
            TeamArgument team;
            if (!TeamWordOk(value, team))
                return problem = "--team takes a team record number from 1 to 150, a city or an abbreviation, not \"" +
                                 value + "\"",
                       false;
            options.team = team;
            note(teamOption);
        } else if (arg == "--repair") {
            if (!noValue()) return false;
            options.repair = true;
            note(repairOption);
        } else if (arg == "--yes") {
            if (!noValue()) return false;
            options.yes = true;
            note(yesOption);
        } else if (arg == "--leave-unimported") {
            if (!noValue()) return false;
            options.leaveUnimported = true;
            note(leaveUnimportedOption);
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is not an option and goes on as a plain word. Anything longer that starts
            // with a dash ends here, so a team word cannot start with one.
            return problem = "unknown option " + arg, false;
        } else if (command.empty()) {
            // Only the first plain word is tried as a command. After "game", a word such as "box"
            // is a team name.
            command = arg;
            if (arg == "auto") options.mode = RunMode::autoPlay;
            else if (arg == "season") options.mode = RunMode::season;
            else if (arg == "game") options.mode = RunMode::game;
            else if (arg == "box") options.mode = RunMode::box;
            else if (arg == "archive") options.mode = RunMode::archive;
            else if (arg == "new-season") options.mode = RunMode::newSeason;
            else if (arg == "seasons") options.mode = RunMode::seasons;
            else return problem = "unknown command \"" + arg + "\" (" + commandNames + ")", false;
        } else {
            words.push_back(arg);
        }
    }
    if (command.empty()) return problem = "no command given (" + std::string(commandNames) + ")", false;
    // Has to come before the loop below: the mask for auto lets --update through so that this more
    // helpful message is the one given.
    if (options.mode == RunMode::autoPlay && options.update)
        return problem = "auto takes no --update: each scheduled game says what to do", false;
    unsigned seen = 0;
    for (const GivenOption& option : given) {
        // Gathers what was given for the tests of each command below. For "box --league 2 --days
        // 3", leagueOption is in the mask of box and daysOption is not, so the message reads
        // "--days belongs to season, not to box". The first foreign option in typed order is the
        // one named.
        seen |= option.option;
        if ((OptionsOf(options.mode) & option.option) != 0) continue;
        for (const OptionHome& home : optionHomes)
            if (home.option == option.option)
                return problem = option.spelled + " belongs to " + home.commands + ", not to " + command, false;
    }
    if (options.mode != RunMode::game && !words.empty()) return problem = command + " takes no further words", false;
    switch (options.mode) {
        case RunMode::season:
            if (!(seen & leagueOption)) return problem = "season needs --league N", false;
            // For season only; game may both update the files and write an export.
            if (options.update && options.exportName) return problem = "season takes --export or --update, not both", false;
            break;
        case RunMode::game:
            // A city of two words has to arrive as one argument, quoted in the shell: game New
            // York Boston gives three words and is refused.
            if (words.size() != 2)
                return problem = "game takes two teams: VISITOR HOME (each a city, an abbreviation or a team record number)",
                       false;
            if (!TeamWordOk(words[0], options.visitor) || !TeamWordOk(words[1], options.home))
                return problem = "a team is a city, an abbreviation or a team record number; team record numbers run "
                                 "from 1 to 150",
                       false;
            break;
        case RunMode::box: {
            int picks = 0;
            // Counts kinds and not uses: "--day 3 --day 4" is one pick, and day 4 stands, while
            // "--day 3 --team 12" is two and is refused.
            for (unsigned pick : {gameOption, dayOption, dateOption, teamOption}) picks += (seen & pick) ? 1 : 0;
            if (picks == 0) return problem = "box needs one of --game SEQ, --day D, --date YYYY-MM-DD or --team T", false;
            if (picks > 1) return problem = "box takes one of --game, --day, --date and --team, not two", false;
            if (!(seen & leagueOption)) return problem = "box needs --league N", false;
            break;
        }
        case RunMode::archive:
            // A repair changes an archive, so it has to name its league, while a plain archive
            // command may go without one.
            if (options.yes && !options.repair) return problem = "--yes goes with --repair", false;
            if (options.repair && !(seen & leagueOption)) return problem = "archive --repair needs --league N", false;
            break;
        case RunMode::newSeason:
            if (!(seen & leagueOption)) return problem = "new-season needs --league N", false;
            break;
        case RunMode::seasons:
        // Nothing is left to test for these: the loop above has already refused the options they
        // do not take.
        case RunMode::autoPlay:
        case RunMode::help:
        case RunMode::version: break;
    }
    return true;
}
