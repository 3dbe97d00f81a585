// The codec of the program's own small files, on items alone.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "config/config_codec.h"
#include "platform/program_end.h"
#include "tests/test_support.h"

namespace {

// The file the first distribution diskette carries must be one that both programs accept, and
// the writer must give it back byte for byte.
TEST(ConfigCodec, TheDeliveredConfigurationIsAcceptedAndWrittenBackUnchanged) {
    const std::string delivered = ReadFileText(std::filesystem::path(HXL_SOURCE_DIR) / "files" / "CONFIG.HXL");
    Configuration config;
    FileFault fault;
    // Stops the test on a refusal, because comparing the rewritten text would mean nothing then.
    ASSERT_TRUE(ParseConfiguration(SplitTextItems(delivered), config, fault)) << fault.problem;
    std::string written;
    // The lines come without their ends, so CR LF is added to match the file.
    for (const std::string& line : ConfigurationLines(config)) written += line + "\r\n";
    EXPECT_EQ(written, delivered);
}

// One case type serves both number files, the pool size and the first-run marker: the text, then
// either the value or the DOS error with its exact message.
struct NumberFileCase {
    const char* name;
    std::string text;
    int value;      // when accepted
    int dosError;   // 0: accepted
    std::string problem;
};

void PrintTo(const NumberFileCase& c, std::ostream* os) { *os << c.name; }

// A named function, since both suites use it. The names hold just letters because GoogleTest
// allows no blanks or punctuation in them.
std::string CaseName(const ::testing::TestParamInfo<NumberFileCase>& info) { return info.param.name; }

class PlayerRecordCountCases : public ::testing::TestWithParam<NumberFileCase> {};

TEST_P(PlayerRecordCountCases, FirstItemIsThePoolSize) {
    const NumberFileCase& c = GetParam();
    // None of the cases expects -99, so a refused file that still stored something, even 0, is
    // noticed.
    int count = -99;
    FileFault fault;
    EXPECT_EQ(ParsePlayerRecordCount(SplitTextItems(c.text), count, fault), c.dosError == 0);
    EXPECT_EQ(fault.dosError, c.dosError);
    EXPECT_EQ(fault.problem, c.problem);
    EXPECT_EQ(count, c.dosError == 0 ? c.value : -99) << "a refused file leaves the count alone";
}

// 12.5 becomes 12 and not 13, as halves go to the even number. 40000 is over 32767 and fails as
// overflow, while -3 fits 16 bits and is refused for its range.
INSTANTIATE_TEST_SUITE_P(
    ConfigCodec, PlayerRecordCountCases,
    ::testing::Values(
        NumberFileCase{"firstOfSeveral", "250,17\r\n99\r\n", 250, 0, ""},
        NumberFileCase{"blanksAround", "  40 \r\n", 40, 0, ""},
        NumberFileCase{"realRoundsHalfToEven", "12.5\r\n", 12, 0, ""},
        NumberFileCase{"zero", "0\r\n", 0, 0, ""},
        NumberFileCase{"empty", "", 0, dosError::inputPastEnd, "PARAM.HXL: it holds 0 of its 1 item"},
        NumberFileCase{"text", "many\r\n", 0, dosError::typeMismatch, "PARAM.HXL: item 1 (\"many\") is not a number"},
        NumberFileCase{"beyondSixteenBits", "40000\r\n", 0, dosError::overflow,
                       "PARAM.HXL: item 1 (\"40000\") does not fit a 16-bit integer"},
        NumberFileCase{"negative", "-3\r\n", 0, dosError::badFileName,
                       "PARAM.HXL: item 1, the size of the player pool, is -3 and must be 0 to 32767"}),
    CaseName);

class InitStateCases : public ::testing::TestWithParam<NumberFileCase> {};

TEST_P(InitStateCases, OneNumberMarksTheFirstRun) {
    const NumberFileCase& c = GetParam();
    int state = -99;
    FileFault fault;
    // The return value must be true exactly when the case names no DOS error.
    EXPECT_EQ(ParseInitState(SplitTextItems(c.text), state, fault), c.dosError == 0);
    EXPECT_EQ(fault.dosError, c.dosError);
    EXPECT_EQ(fault.problem, c.problem);
    EXPECT_EQ(state, c.dosError == 0 ? c.value : -99);
}

// The number is handed back as read: 7 stays 7 and is not folded to 1. An empty file and text are
// refused in the same wording as for the pool size, under this file's own name.
INSTANTIATE_TEST_SUITE_P(
    ConfigCodec, InitStateCases,
    ::testing::Values(NumberFileCase{"due", "0\r\n", 0, 0, ""}, NumberFileCase{"done", "1\r\n", 1, 0, ""},
                      NumberFileCase{"anyOtherNumberIsDone", " 7 \r\n", 7, 0, ""},
                      NumberFileCase{"empty", "", 0, dosError::inputPastEnd, "INIT.HXL: it holds 0 of its 1 item"},
                      NumberFileCase{"text", "done\r\n", 0, dosError::typeMismatch,
                                     "INIT.HXL: item 1 (\"done\") is not a number"}),
    CaseName);

TEST(ConfigCodec, ParameterAndMarkerFilesAreOneBareNumber) {
    // As with the configuration lines, the line ends are left to the caller.
    EXPECT_EQ(ParameterLines(400), std::vector<std::string>{"400"});
    EXPECT_EQ(InitStateLines(1), std::vector<std::string>{"1"});
}

}  // namespace
