#!/usr/bin/env bash
# Builds the programs and the distribution diskettes, installs them with movein into a demo
# folder (default: demo/ in the checkout) unless that is done already, and starts the organizer
# there. The folder's C/ subfolder stands for drive C:, the diskettes in build/dist for drive A:.
# Only what is run here is built (not the tests or the benchmarks), and the build shows its
# progress: a first build takes a minute or more.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-"$top/demo"}
build="$top/build"

echo "Building the organizer, movein and the distribution diskettes in $build ..."
cmake -S "$top" -B "$build"
cmake --build "$build" --target organizer movein dist --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

mkdir -p "$dir/C"
dir=$(cd "$dir" && pwd)
export HXL_DRIVE_C="$dir/C"
if [ ! -d "$dir/C/HXL3" ]; then
    disks="$build/dist/disk1:$build/dist/disk2:$build/dist/disk3"
    if ! (cd "$build/dist/disk1" && HXL_DRIVE_A="$disks" "$build/movein"); then
        echo "movein did not finish; remove $dir to start afresh." >&2
        exit 1
    fi
fi
cd "$dir/C/HXL3"
status=0
"$build/organizer" || status=$?

# The organizer appends each printed report to LPT1.TXT in the folder it was started in, or to
# what HXL_PRINTER names (a file, relative to that folder, or "|command").
printer=${HXL_PRINTER:-LPT1.TXT}
case "$printer" in
    "|"*) echo "Printed reports were piped to: ${printer#|}" ;;
    /*) echo "Printed reports go to $printer" ;;
    *) echo "Printed reports go to $dir/C/HXL3/$printer" ;;
esac
echo "To start the demo afresh, remove $dir and run this script again."
exit "$status"
