/*
 * Checks the reader of exported games at two levels: ParseExportNumber on single tokens and
 * ReadExportGame on whole texts. The texts are put together from generated values, as comma lines
 * or with another separator, and opened from memory or from a file in a temporary folder. What
 * comes back is compared value by value through ValueAt, which maps a flat position to the field
 * of the record that holds it. An ExportFile must be opened before it is read, and it carries the
 * position and the game count from one read to the next.
 */
#include "import/export_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "tests/test_support.h"

namespace {

// The 664 values of a game as text: value v (0-based) is v % 50 + game, except the two team
// record numbers, which are 3 + game and 4 + game.
std::vector<std::string> GameValues(int game) {
    std::vector<std::string> values;
    for (int v = 0; v < gameExportValues; ++v) {
        // For game 2, value 57 is 57 % 50 + 2 = 9. Mixing in the game number makes neighbouring
        // games differ in every value, so one read in place of the other shows. The second record
        // number sits at 332, where the home half starts.
        int value = v == 0 ? 3 + game : v == gameExportValues / 2 ? 4 + game : v % 50 + game;
        values.push_back(std::to_string(value));
    }
    return values;
}

std::string Join(const std::vector<std::string>& values, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) text += (i ? separator : "") + values[i];
    return text;
}

// The layout the game module writes: a team's number and line on one line, each player row on
// its own line, values separated by commas.
std::string Lines(const std::vector<std::string>& values, const std::string& lineEnd) {
    std::string text;
    std::size_t at = 0;
    // The position at runs on from one call to the next, so the two sides use up the values in
    // flat order; values must hold a whole game.
    auto line = [&](std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) text += (i ? "," : "") + values[at++];
        text += lineEnd;
    };
    for (int side = 0; side < 2; ++side) {
        line(1 + teamLineItems);
        for (int row = 0; row < playerRowsPerTeam; ++row) line(playerLineItems);
    }
    return text;
}

// The value at flat position v of a game read back.
float ValueAt(const GameExportRecord& game, int v) {
    // The visitor's half comes first, then the home half. Within a half, k = 0 is the record
    // number, 1 to teamLineItems the team line, and the rest the player rows. Rows and items are
    // indexed from 1, hence the + 1 on both: after the subtraction, k = 0 is row 1 item 1 and k =
    // playerLineItems is row 2 item 1.
    int half = gameExportValues / 2;
    bool home = v >= half;
    int k = home ? v - half : v;
    if (k == 0) return static_cast<float>(home ? game.homeTeamRecord : game.visitorTeamRecord);
    if (k <= teamLineItems) return (home ? game.homeTeamLine : game.visitorTeamLine)[static_cast<std::size_t>(k)];
    k -= teamLineItems + 1;
    const PlayerGameRows& rows = home ? game.homePlayerRows : game.visitorPlayerRows;
    return rows[static_cast<std::size_t>(k / playerLineItems + 1)][static_cast<std::size_t>(k % playerLineItems + 1)];
}

// Exact comparison works because the figures are small whole numbers that a float holds without
// rounding. The ASSERT leaves only this helper at the first wrong value; the caller goes on.
void ExpectGame(const GameExportRecord& game, int number) {
    std::vector<std::string> values = GameValues(number);
    for (int v = 0; v < gameExportValues; ++v)
        ASSERT_EQ(ValueAt(game, v), std::stof(values[static_cast<std::size_t>(v)])) << "value " << v;
}

struct StreamCase {
    const char* name;
    std::string text;
    std::vector<ExportRead> expected;   // one status per read, the last ends the stream
};

// GoogleTest picks this overload up to print a parameter, so a failure shows the case's name and
// not a byte dump of the struct.
void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

std::string TwoGames(const std::string& lineEnd) { return Lines(GameValues(1), lineEnd) + Lines(GameValues(2), lineEnd); }

std::vector<std::string> WithValue(std::vector<std::string> values, std::size_t at, std::string value) {
    values[at] = std::move(value);
    return values;
}

class ExportFileStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(ExportFileStream, ReadsGameByGame) {
    const StreamCase& c = GetParam();
    ExportFile file;
    OpenExportText(c.text, file);
    GameExportRecord game;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        ExportReadResult read = ReadExportGame(file, game);
        EXPECT_EQ(read.status, c.expected[i]) << "read " << i + 1;
        // The read that ends the stream is numbered as well: an empty text reports game 1 with
        // endOfFile, and after two games the end reports 3.
        EXPECT_EQ(read.game, static_cast<int>(i) + 1);
        if (read.status == ExportRead::game) ExpectGame(game, static_cast<int>(i) + 1);
    }
}

const std::string crlf = "\r\n";
const std::vector<std::string> game1 = GameValues(1);

// A bad value leaves the games before it readable: with position 400 of game 2 faulty, the first
// read still gives game 1. An end inside a game is told apart from an end between games, and the
// mark 0x1A counts as the end in both places. The literal stops after the mark in "1,2\x1a"
// because the hex escape would otherwise take in the 3.
INSTANTIATE_TEST_SUITE_P(
    ExportFile, ExportFileStream,
    ::testing::Values(
        StreamCase{"empty", "", {ExportRead::endOfFile}},
        StreamCase{"onlyLineEndsAndBlanks", "\r\n \t\r\n\n", {ExportRead::endOfFile}},
        StreamCase{"crLfLines", TwoGames(crlf), {ExportRead::game, ExportRead::game, ExportRead::endOfFile}},
        StreamCase{"lfLines", TwoGames("\n"), {ExportRead::game, ExportRead::game, ExportRead::endOfFile}},
        StreamCase{"noFinalLineEnd", TwoGames(crlf).substr(0, TwoGames(crlf).size() - 2),
                   {ExportRead::game, ExportRead::game, ExportRead::endOfFile}},
        StreamCase{"oneLineOfCommas", Join(game1, ","), {ExportRead::game, ExportRead::endOfFile}},
        StreamCase{"blanksTabsAndMixed", Join(game1, " \t ") + " , \r\n", {ExportRead::game, ExportRead::endOfFile}},
        StreamCase{"oneValuePerLine", Join(game1, crlf) + crlf + crlf, {ExportRead::game, ExportRead::endOfFile}},
        StreamCase{"endOfFileMarkEndsTheText", Lines(game1, crlf) + "\x1a" + "garbage",
                   {ExportRead::game, ExportRead::endOfFile}},
        StreamCase{"truncatedFirstGame", Join(std::vector<std::string>(game1.begin(), game1.end() - 1), ","),
                   {ExportRead::endsInsideGame}},
        StreamCase{"truncatedSecondGame", Lines(game1, crlf) + "1,2,3\r\n", {ExportRead::game, ExportRead::endsInsideGame}},
        StreamCase{"endOfFileMarkInsideAGame", Lines(game1, crlf) + "1,2\x1a" + "3", {ExportRead::game, ExportRead::endsInsideGame}},
        StreamCase{"textInSecondGame", Lines(game1, crlf) + Lines(WithValue(GameValues(2), 400, "12a"), crlf),
                   {ExportRead::game, ExportRead::textInNumber}},
        StreamCase{"wordInFirstGame", Lines(WithValue(game1, 5, "abc"), crlf), {ExportRead::textInNumber}},
        StreamCase{"quotedNumberIsText", Lines(WithValue(game1, 5, "\"5\""), crlf), {ExportRead::textInNumber}},
        StreamCase{"nanInSecondGame", Lines(game1, crlf) + Lines(WithValue(GameValues(2), 7, "nan"), crlf),
                   {ExportRead::game, ExportRead::numberOutOfRange}},
        StreamCase{"infinity", Lines(WithValue(game1, 663, "-INF"), crlf), {ExportRead::numberOutOfRange}},
        StreamCase{"overflowsASingle", Lines(WithValue(game1, 10, "1e40"), crlf), {ExportRead::numberOutOfRange}},
        StreamCase{"teamRecordOverflows", Lines(WithValue(game1, 0, "1E39"), crlf), {ExportRead::numberOutOfRange}}),
    [](const auto& info) { return std::string(info.param.name); });

// The value counts only when kind is number; the other cases fill in 0, which is not compared.
struct NumberCase {
    const char* token;
    ExportNumber kind;
    float value;
};

// A failing case prints as the token it parses.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.token << '"'; }

// A case is named by its token spelled out: "-2.5" is Minus2Dot5, "" is Empty.
std::string TokenName(const ::testing::TestParamInfo<NumberCase>& info) {
    // GoogleTest needs names that are not empty, hold only letters, digits and underscores, and
    // differ within the suite. Turning every sign into an underscore would give "+", "-" and "."
    // the same name.
    std::string name;
    for (const char* c = info.param.token; *c != '\0'; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        else if (*c == '+') name += "Plus";
        else if (*c == '-') name += "Minus";
        else if (*c == '.') name += "Dot";
        else if (*c == '"') name += "Quote";
        else name += "_";
    }
    return name.empty() ? "Empty" : name;
}

class ExportFileNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ExportFileNumber, ParsesOneValue) {
    const NumberCase& c = GetParam();
    // No case expects -12345, so a parse that reports a number without storing it fails.
    float value = -12345.0f;
    EXPECT_EQ(ParseExportNumber(c.token, value), c.kind);
    if (c.kind == ExportNumber::number) {
        EXPECT_EQ(value, c.value);
    }
}

// The whole token must be a number: "nanny" and "12a" are text although they begin like one. Too
// large is out of range, while too small, as 1e-50, becomes 0. D works as an exponent letter, so
// 25D-1 is 2.5. 16777217 is 2^24 + 1, the first whole number a single cannot hold; it lies halfway
// between two singles and goes to the even one.
INSTANTIATE_TEST_SUITE_P(
    ExportFile, ExportFileNumber,
    ::testing::Values(NumberCase{"0", ExportNumber::number, 0}, NumberCase{"42", ExportNumber::number, 42},
                      NumberCase{"+3", ExportNumber::number, 3}, NumberCase{"-2.5", ExportNumber::number, -2.5f},
                      NumberCase{".5", ExportNumber::number, 0.5f}, NumberCase{"7.", ExportNumber::number, 7},
                      NumberCase{"-.25", ExportNumber::number, -0.25f}, NumberCase{"007", ExportNumber::number, 7},
                      NumberCase{"0.1", ExportNumber::number, 0.1f}, NumberCase{"1.5E2", ExportNumber::number, 150},
                      NumberCase{"-17", ExportNumber::number, -17}, NumberCase{"9999999", ExportNumber::number, 9999999},
                      NumberCase{"16777217", ExportNumber::number, 16777216},   // rounded to a single
                      NumberCase{"-0012345678", ExportNumber::number, -12345678},
                      NumberCase{"25D-1", ExportNumber::number, 2.5f}, NumberCase{"1e-50", ExportNumber::number, 0},
                      NumberCase{"3.4e38", ExportNumber::number, 3.4e38f},
                      NumberCase{"1e40", ExportNumber::outOfRange, 0}, NumberCase{"-1e39", ExportNumber::outOfRange, 0},
                      NumberCase{"1000000000000000000000000000000000000000", ExportNumber::outOfRange, 0},
                      NumberCase{"nan", ExportNumber::outOfRange, 0}, NumberCase{"NaN", ExportNumber::outOfRange, 0},
                      NumberCase{"inf", ExportNumber::outOfRange, 0}, NumberCase{"+Infinity", ExportNumber::outOfRange, 0},
                      NumberCase{"", ExportNumber::text, 0}, NumberCase{"+", ExportNumber::text, 0},
                      NumberCase{"-", ExportNumber::text, 0}, NumberCase{"+-1", ExportNumber::text, 0},
                      NumberCase{".", ExportNumber::text, 0}, NumberCase{"-.", ExportNumber::text, 0},
                      NumberCase{"--1", ExportNumber::text, 0}, NumberCase{"1.2.3", ExportNumber::text, 0},
                      NumberCase{"12a", ExportNumber::text, 0}, NumberCase{"1e", ExportNumber::text, 0},
                      NumberCase{"1e+", ExportNumber::text, 0}, NumberCase{"0x10", ExportNumber::text, 0},
                      NumberCase{"e5", ExportNumber::text, 0}, NumberCase{"1-", ExportNumber::text, 0},
                      NumberCase{"nanny", ExportNumber::text, 0}, NumberCase{"\"1\"", ExportNumber::text, 0}),
    TokenName);

TEST(ExportFile, MinusZeroKeepsItsSign) {
    for (const char* token : {"-0", "-0.0", "-000"}) {
        float value = 1.0f;
        ASSERT_EQ(ParseExportNumber(token, value), ExportNumber::number) << token;
        EXPECT_EQ(value, 0.0f) << token;
        // Minus zero equals zero in a comparison, so only the sign bit tells them apart.
        EXPECT_TRUE(std::signbit(value)) << token;
    }
}

// Inside a game, well away from the ends of the chunk, the usual short integers are taken
// straight from the text: each token must read as the general parse reads it, the sign of
// minus zero and runs too long to be short integers included.
TEST(ExportFile, TokensInsideAGameReadAsTheGeneralParseReadsThem) {
    const std::vector<std::string> tokens = {"+3",       "-0",       "0012345",      "1234567",  "12345678",
                                             "-1234567", "-0012345678", "123456789012", "2.5",   "1e2",
                                             "-7",       "+0",       "00000000000000000000007", "9"};
    std::vector<std::string> values = game1;
    // The tokens take positions 100 to 113, inside the visitor's half, with ordinary values on
    // both sides.
    for (std::size_t k = 0; k < tokens.size(); ++k) values[100 + k] = tokens[k];
    for (const std::string& separator : {std::string(","), std::string(" \t "), crlf}) {
        ExportFile file;
        OpenExportText(Join(values, separator), file);
        GameExportRecord game;
        ASSERT_EQ(ReadExportGame(file, game).status, ExportRead::game);
        for (std::size_t k = 0; k < tokens.size(); ++k) {
            // The expected figure comes from ParseExportNumber itself, so this checks that the two
            // ways agree; whether the parse is right is checked by ParsesOneValue.
            float expected = 0.0f;
            ASSERT_EQ(ParseExportNumber(tokens[k], expected), ExportNumber::number) << tokens[k];
            float read = ValueAt(game, static_cast<int>(100 + k));
            EXPECT_EQ(read, expected) << tokens[k];
            EXPECT_EQ(std::signbit(read), std::signbit(expected)) << tokens[k];
        }
    }
}

TEST(ExportFile, TeamRecordNumbersRoundHalvesToEven) {
    struct Case {
        const char* text;
        int expected;
    };
    // A half goes to the even neighbour, 2.5 to 2 but 3.5 to 4. Figures far beyond an int are held
    // at one million either way instead of being refused, unlike 1E39, which does not fit a
    // single.
    for (Case c : {Case{"2.5", 2}, Case{"3.5", 4}, Case{"1.6", 2}, Case{"1.4", 1}, Case{"-0.5", 0}, Case{"149.5", 150},
                   Case{"3e30", 1000000}, Case{"-3e30", -1000000}}) {
        ExportFile file;
        OpenExportText(Lines(WithValue(WithValue(game1, 0, c.text), gameExportValues / 2, c.text), crlf), file);
        GameExportRecord game;
        ASSERT_EQ(ReadExportGame(file, game).status, ExportRead::game) << c.text;
        EXPECT_EQ(game.visitorTeamRecord, c.expected) << c.text;
        EXPECT_EQ(game.homeTeamRecord, c.expected) << c.text;
        // The other values are reals and keep their fractions.
    }
    ExportFile file;
    OpenExportText(Lines(WithValue(game1, 1, "2.5"), crlf), file);
    GameExportRecord game;
    ASSERT_EQ(ReadExportGame(file, game).status, ExportRead::game);
    EXPECT_EQ(game.visitorTeamLine[teamLine::minutes], 2.5f);
}

// A file is read in chunks; values that straddle a chunk boundary, and a boundary that falls
// on a separator, must read as if the file were one piece.
TEST(ExportFile, LargeFileReadsEveryGame) {
    TempDir dir;
    std::filesystem::create_directories(dir.path / "C" / "DATA");
    DosFiles files = DosFilesForTest(dir.path);
    std::string text;
    constexpr int games = 60;
    // Odd games are comma lines and even ones a single long line with two blanks between values,
    // so a boundary can fall in either layout.
    for (int g = 1; g <= games; ++g) text += (g % 2 ? Lines(GameValues(g), crlf) : Join(GameValues(g), "  ") + "\n");
    ASSERT_GT(text.size(), 2u * 64 * 1024);
    // Written as Season.exp and opened as SEASON.EXP: the lookup must ignore case even where the
    // host's file system does not.
    WriteFileText(dir.path / "C" / "DATA" / "Season.exp", text);

    ExportFile file;
    ASSERT_TRUE(OpenExportFile(files, "C:\\DATA\\SEASON.EXP", file));
    GameExportRecord game;
    for (int g = 1; g <= games; ++g) {
        ExportReadResult read = ReadExportGame(file, game);
        ASSERT_EQ(read.status, ExportRead::game) << "game " << g;
        ASSERT_EQ(read.game, g);
        ExpectGame(game, g);
    }
    EXPECT_EQ(ReadExportGame(file, game).status, ExportRead::endOfFile);
    CloseExportFile(file);
}

TEST(ExportFile, OpenFailsForMissingFilesFoldersAndBadNames) {
    TempDir dir;
    std::filesystem::create_directories(dir.path / "C" / "DATA" / "DIR.EXP");
    DosFiles files = DosFilesForTest(dir.path);
    ExportFile file;
    // Four ways to fail: no such file, no such folder, a folder in place of a file, and a slash
    // inside a DOS name. One ExportFile serves them all, and its handle must still be null at the
    // end.
    EXPECT_FALSE(OpenExportFile(files, "C:\\DATA\\NONE.EXP", file));
    EXPECT_FALSE(OpenExportFile(files, "C:\\NOWHERE\\NONE.EXP", file));
    EXPECT_FALSE(OpenExportFile(files, "C:\\DATA\\DIR.EXP", file));
    EXPECT_FALSE(OpenExportFile(files, "C:\\DATA\\A/B.EXP", file));
    EXPECT_EQ(file.handle, nullptr);
}

}  // namespace
