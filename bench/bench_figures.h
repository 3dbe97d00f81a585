#pragma once
// What every benchmark reports: each program it times run several times in turn (program, plain,
// floor, program, ...), so that a drift of the machine falls on all of them alike, and the median
// of each figure quoted, with the ratios against the plain program and the least-work floor.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/child_run.h"

namespace bench {

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct TimedProgram {
    std::string mode;    // the child's mode argument
    std::string label;
    std::vector<double> ms, userMs, systemMs;
    long peakKb = 0;
};

inline void AddRun(TimedProgram& program, const ChildResult& result) {
    program.ms.push_back(result.ms);
    program.userMs.push_back(result.userMs);
    program.systemMs.push_back(result.systemMs);
    program.peakKb = std::max(program.peakKb, result.maxRssKb);
}

inline void PrintFigures(const TimedProgram& program) {
    std::printf("  %-30s min %8.1f ms  median %8.1f ms  CPU user/system %5.0f / %5.0f ms  peak %ld KB\n",
                program.label.c_str(), program.ms.empty() ? 0.0 : *std::min_element(program.ms.begin(), program.ms.end()),
                Median(program.ms), Median(program.userMs), Median(program.systemMs), program.peakKb);
}

// "  ratio import / plain   1.04x   target <= 1.3x: PASS"; a target of 0 is reported, not judged.
// True when the target is met (or there is none).
inline bool PrintRatio(const std::string& what, double ratio, double target, const std::string& note = {}) {
    bool ok = target <= 0 || ratio <= target;
    if (target > 0) {
        std::printf("  ratio %-28s %6.2fx   target <= %.1fx: %s", what.c_str(), ratio, target, ok ? "PASS" : "FAIL");
    } else {
        std::printf("  ratio %-28s %6.2fx", what.c_str(), ratio);
    }
    if (!note.empty()) std::printf("   (%s)", note.c_str());
    std::printf("\n");
    return ok;
}

}  // namespace bench
