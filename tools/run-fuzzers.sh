#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in build-fuzz/) and runs each on its seed corpus for
# SECONDS seconds (default 20). New inputs go to build-fuzz/corpus/<target>, the seeds in
# tests/fuzz/corpus stay as they are; a crash leaves its input as build-fuzz/crash-<target>-*.
#   tools/run-fuzzers.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(export_file config_file first_number opening_screen record_book league_files schedule_files journal_file game_archive)
fi

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DHXL_FUZZ=ON -DHXL_WERROR=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"${HXL_JOBS:-4}" --target hxl_fuzz

status=0
for target in "${targets[@]}"; do
    work=build-fuzz/corpus/$target
    mkdir -p "$work"
    echo "== fuzz_$target for ${seconds}s"
    log=build-fuzz/fuzz_$target.log
    if build-fuzz/tests/fuzz/fuzz_"$target" -max_total_time="$seconds" -print_final_stats=1 \
            -artifact_prefix=build-fuzz/crash-"$target"- "$work" tests/fuzz/corpus/"$target" >"$log" 2>&1; then
        grep -E '^(stat::number_of_executed_units|stat::new_units_added)' "$log" || true
    else
        grep -E -A20 '==[0-9]+==ERROR|^SUMMARY|Test unit written|deadly signal' "$log" | head -60 || true
        echo "fuzz_$target FAILED (log: $log)"
        status=1
    fi
done
exit $status
