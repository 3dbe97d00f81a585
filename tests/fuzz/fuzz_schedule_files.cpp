// AUTO.SKD and AUTO.NMS: the input is both files, AUTO.SKD up to the first NUL byte and AUTO.NMS
// after it. Whatever they hold, the count that is loaded stays inside the tables, the editor's
// notices fit row 25, and a schedule written and read again is the same schedule, read without
// a fault: every other value is kept as read, so the second read must find nothing to mend.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "autoplay/schedule_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// A notice and ShowMessage's Return prompt ("...  Press [RETURN] to Continue") end by column 79.
constexpr std::size_t longestMessage = 79 - 31;

bool InsideTables(const AutoPlaySchedule& schedule) {
    return schedule.scheduledGameCount >= 0 && schedule.scheduledGameCount <= maxScheduledGames;
}

// The load says damaged exactly when it has something to tell the user.
bool NoticesMatch(const ScheduleLoad& load) {
    const std::vector<std::string> notices = ScheduleNotices(load);
    for (const std::string& notice : notices) {
        if (notice.size() > longestMessage) return false;
    }
    const bool damaged = load.games == ScheduleFileState::damaged || load.names == ScheduleFileState::damaged;
    return damaged == !notices.empty();
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Scratch& scratch = fuzz::TheScratch();
    std::string input = fuzz::Text(data, size);
    std::size_t split = input.find('\0');
    scratch.Write("C/DATA/AUTO.SKD", input.substr(0, split));
    scratch.Write("C/DATA/AUTO.NMS", split == std::string::npos ? std::string() : input.substr(split + 1));
    AutoPlaySchedule schedule;
    ScheduleLoad first = LoadSchedule(scratch.files, "C:\\DATA\\", schedule);
    if (!InsideTables(schedule) || !NoticesMatch(first)) std::abort();
    // Written as SaveSchedule writes them, without the syncs of a real save that would slow the run.
    std::vector<std::string> games = ScheduleGameLines(schedule), names = ScheduleNameLines(schedule);
    scratch.Write("C/DATA/AUTO.SKD", Joined(games));
    scratch.Write("C/DATA/AUTO.NMS", Joined(names));
    AutoPlaySchedule again;
    ScheduleLoad load = LoadSchedule(scratch.files, "C:\\DATA\\", again);
    if (!load.problem.empty()) std::abort();
    if (ScheduleGameLines(again) != games || ScheduleNameLines(again) != names) std::abort();
    return 0;
}
