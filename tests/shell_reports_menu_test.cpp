// The Reports menu leads to the Leaders, Team and Player reports.
#include <gtest/gtest.h>

#include <string>

#include "shell/menus.h"
#include "tests/report_league.h"

namespace {

using namespace reportleague;

TEST(ReportsMenu, LeadersTeamAndPlayerRunTheirReports) {
    ReportRun f;
    BuildReportLeague(f);
    f.Choose(2);   // Leaders
    f.Choose(2);   // League
    f.Choose(2);   // Printer
    f.Choose(3);   // Done
    f.Choose(3);   // Team
    f.Choose(3);   // Compare
    f.Choose(2);   // Printer
    f.Choose(4);   // Done
    f.Choose(4);   // Player
    f.Choose(1);   // Actual
    f.Choose(2);   // All
    f.Choose(2);   // Printer
    f.Choose(3);   // Done
    f.Choose(7);   // Done
    RunReportsMenu(f.app);
    std::string printed = f.Printed();
    std::size_t leaders = printed.find("LEADERS:  LEAGUE STATS");
    std::size_t compare = printed.find("OFFENSE/DEFENSE SCORING COMPARISON");
    std::size_t sheets = printed.find("TEAM: Celtics       62 - 20 ");
    ASSERT_NE(leaders, std::string::npos);
    ASSERT_NE(compare, std::string::npos);
    ASSERT_NE(sheets, std::string::npos);
    EXPECT_LT(leaders, compare);
    EXPECT_LT(compare, sheets);
    EXPECT_NE(printed.find("TEAM: Nuggets"), std::string::npos);
    EXPECT_TRUE(f.keys.script.empty());
}

}  // namespace
