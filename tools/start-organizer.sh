#!/usr/bin/env bash
# Builds the programs and the distribution diskettes, installs them with movein into a demo
# folder (default: demo/ in the checkout) unless that is done already, and starts the organizer
# there. The folder's C/ subfolder stands for drive C:, the diskettes in build/dist for drive A:.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-"$top/demo"}
build="$top/build"

cmake -S "$top" -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

mkdir -p "$dir/C"
dir=$(cd "$dir" && pwd)
export HXL_DRIVE_C="$dir/C"
if [ ! -d "$dir/C/HXL3" ]; then
    disks="$build/dist/disk1:$build/dist/disk2:$build/dist/disk3"
    (cd "$build/dist/disk1" && HXL_DRIVE_A="$disks" "$build/movein")
fi
cd "$dir/C/HXL3"
exec "$build/organizer"
