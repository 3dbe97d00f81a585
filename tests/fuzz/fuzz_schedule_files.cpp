// AUTO.SKD and AUTO.NMS: the input is both files, AUTO.SKD up to the first NUL byte and AUTO.NMS
// after it. Whatever they hold, the schedule that is loaded stays inside its tables, and a
// schedule written and read again is the same schedule.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "autoplay/schedule_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool InsideTables(const AutoPlaySchedule& schedule) {
    if (schedule.scheduledGameCount < 0 || schedule.scheduledGameCount > maxScheduledGames) return false;
    for (int g = 1; g <= schedule.scheduledGameCount; ++g) {
        const ScheduledGame& game = schedule.scheduledGames[static_cast<std::size_t>(g)];
        if (game.visitorTeamRecord < 1 || game.visitorTeamRecord > 150) return false;
        if (game.homeTeamRecord < 1 || game.homeTeamRecord > 150) return false;
        if (game.statsMode < statsNothing || game.statsMode > statsBoth) return false;
        for (int k = 1; k <= maxPlayersOut; ++k) {
            int visitor = game.visitorOutSlots[static_cast<std::size_t>(k)];
            int home = game.homeOutSlots[static_cast<std::size_t>(k)];
            if (visitor < 0 || visitor > maxOutRosterSlot || home < 0 || home > maxOutRosterSlot) return false;
        }
    }
    return true;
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
    LoadSchedule(scratch.files, "C:\\DATA\\", schedule);
    if (!InsideTables(schedule)) std::abort();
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
