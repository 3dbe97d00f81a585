#pragma once
// A report run on the shell fixture: the screen at every key wait and at each Return pause of a
// screen report, what reached the printer file, and golden printouts in tests/golden/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell_fixture.h"

inline const std::string reportDataPath = "C:\\DATA\\";
inline const std::string pressReturnPrompt = "<<<Press [RETURN] to Continue>>>";
inline const std::string noPowerToPrinter = "*** ERROR *** No Power To Printer...  Press [RETURN] to Continue";

struct ReportRun : ShellFixture {
    std::vector<ScreenBuffer> pages;   // the screen at each Return pause of a screen report
    std::vector<ScreenBuffer> waits;   // the screen at every key wait

    ReportRun() {
        for (int r = 1; r <= 24; ++r) app.setup.openingScreen[static_cast<std::size_t>(r)] = "BACKGROUND " + std::to_string(r);
        app.printer.target = (dir.path / "LPT1.TXT").string();
        keys.onWait = [this](const ScreenBuffer& screen) {
            waits.push_back(screen);
            if (TextAt(screen, 25, 23, static_cast<int>(pressReturnPrompt.size())) == pressReturnPrompt)
                pages.push_back(screen);
        };
    }
    std::string Printed() const { return ReadFileText(dir.path / "LPT1.TXT"); }
    // The waits whose row 25 begins with the text.
    int MessagesShown(const std::string& text) const {
        int n = 0;
        for (const ScreenBuffer& s : waits) n += RowText(s, 25).compare(0, text.size(), text) == 0;
        return n;
    }
};

inline std::filesystem::path GoldenFile(const std::string& name) {
    return std::filesystem::path(HXL_SOURCE_DIR) / "tests" / "golden" / name;
}

// The printout against its golden file, byte for byte. With HXL_UPDATE_GOLDEN set the file is
// written from the printout instead, to be read line by line against the layout before it is
// committed.
inline void ExpectGolden(const std::string& printed, const std::string& name) {
    if (std::getenv("HXL_UPDATE_GOLDEN") != nullptr) WriteFileText(GoldenFile(name), printed);
    std::string golden = ReadFileText(GoldenFile(name));
    ASSERT_FALSE(golden.empty()) << "missing golden file " << name;
    EXPECT_EQ(printed, golden) << "printout differs from tests/golden/" << name;
}
