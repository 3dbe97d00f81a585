#!/usr/bin/env bash
# Builds the programs and starts the organizer in an installation folder (default: demo/ in the
# checkout). A folder without CONFIG.HXL is first filled with the delivered program files and
# an empty player pool, so that the organizer starts on a single-diskette layout.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-"$top/demo"}

cmake -S "$top" -B "$top/build" >/dev/null
cmake --build "$top/build" -j"$(nproc)" --target organizer >/dev/null

mkdir -p "$dir"
if [ ! -f "$dir/CONFIG.HXL" ]; then
    cp "$top/build/files/"* "$dir/"
    [ -f "$dir/PARAM.HXL" ] || printf '0\r\n' > "$dir/PARAM.HXL"
fi
cd "$dir"
exec "$top/build/organizer"
