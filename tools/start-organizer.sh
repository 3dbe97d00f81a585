#!/usr/bin/env bash
# Builds the programs and the distribution diskettes, installs them with movein into a demo
# folder (default: demo/ in the checkout) unless that is done already, and starts the organizer
# there. The folder's C/ subfolder stands for drive C:, the diskettes in build/dist for drive A:.
# Only the programs and the diskettes are built (not the tests or the benchmarks), and the
# build shows its progress: a first build takes a minute or more.
# Installed (as hooplex-start, the diskettes in share/hooplex beside its bin folder), it builds
# nothing: it installs the installed diskettes with the installed movein into ~/hooplex (or
# FOLDER) and starts the installed organizer there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -d "$here/../share/hooplex/disk1" ] && [ ! -f "$here/../CMakeLists.txt" ]; then
    programs=$here
    dist=$(cd "$here/../share/hooplex" && pwd)
    dir=${1:-"$HOME/hooplex"}
else
    top=$(cd "$(dirname "$0")/.." && pwd)
    dir=${1:-"$top/demo"}
    build="$top/build"

    echo "Building the organizer, movein, playgames, lpt2pdf, leaguedump, leaguesite and the distribution diskettes in $build ..."
    cmake -S "$top" -B "$build"
    cmake --build "$build" --target organizer movein playgames lpt2pdf leaguedump leaguesite dist --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
    programs=$build
    dist=$build/dist
fi

mkdir -p "$dir/C"
dir=$(cd "$dir" && pwd)
export HXL_DRIVE_C="$dir/C"
if [ ! -d "$dir/C/HXL3" ]; then
    disks="$dist/disk1:$dist/disk2:$dist/disk3"
    if ! (cd "$dist/disk1" && HXL_DRIVE_A="$disks" "$programs/movein"); then
        echo "movein did not finish; remove $dir to start afresh." >&2
        exit 1
    fi
fi
cd "$dir/C/HXL3"
status=0
"$programs/organizer" || status=$?

# The organizer appends each printed report to LPT1.TXT in the folder it was started in, or to
# what HXL_PRINTER names (a file, relative to that folder, NAME.pdf, or "|command"); why a print
# job failed, and what a command said, goes to PRINTER.LOG in that folder.
printer=${HXL_PRINTER:-LPT1.TXT}
case "$printer" in
    "|"*) echo "Printed reports were piped to: ${printer#|}" ;;
    /*) echo "Printed reports go to $printer" ;;
    *) echo "Printed reports go to $dir/C/HXL3/$printer" ;;
esac
echo "Printer failures are logged in $dir/C/HXL3/PRINTER.LOG"
echo "To start the demo afresh, remove $dir and run this script again."
exit "$status"
