#!/usr/bin/env bash
# Checks what an installation of HOOPLEX holds, and that it works.
#
#   tools/check-package.sh PACKAGE.deb     the Debian package: its files and its fields
#   tools/check-package.sh --tree PREFIX   a tree that `cmake --install --prefix PREFIX` made
#   tools/check-package.sh --run PREFIX    runs the programs installed under PREFIX: each one's
#                                          --version and --help, and movein installing the
#                                          diskettes into a scratch folder
#
# Every missing or wrong item is named; the exit status is 1 when there is any, 64 for a command
# line that is not understood.
set -euo pipefail

programs=(organizer movein playgames lpt2pdf leaguedump leaguesite)
pages=("${programs[@]}" hooplex-start)
disk1=(ORGANIZE.EXE MOVEIN.EXE CONFIG.HXL OPEN.SCN INIT.HXL INIT.NEW README RECORDS.HXL AUTO.SKD AUTO.NMS)
disk2=(README.TXT)
disk3=(LEAGUE.DAT DIVISON.DAT TEAM.DAT PLAYERS.DAT PARAM.HXL RECORDS.HXL AUTO.SKD AUTO.NMS SEASON1.PLY
    ARCHIVE/LEAGUE1.ARC)
# What the package needs on a fresh machine; tmux is only for the tests.
depends=(libncursesw6 zlib1g libsqlite3 fonts-dejavu-core)

faults=0
fault() {
    echo "check-package: $*" >&2
    faults=$((faults + 1))
}

usage() {
    echo "usage: tools/check-package.sh PACKAGE.deb | --tree PREFIX | --run PREFIX" >&2
    exit 64
}

# The files of an installed tree under PREFIX (/usr for the package).
CheckTree() {
    local prefix=$1 name page found
    for name in "${programs[@]}" hooplex-start; do
        [ -f "$prefix/bin/$name" ] && [ -x "$prefix/bin/$name" ] || fault "no program bin/$name"
    done
    for page in "${pages[@]}"; do
        found=""
        for name in "$prefix/share/man/man1/$page.1.gz" "$prefix/share/man/man1/$page.1"; do
            [ -f "$name" ] && found=$name
        done
        if [ -z "$found" ]; then
            fault "no manual page share/man/man1/$page.1(.gz)"
        elif command -v groff >/dev/null; then
            # A page with a roff mistake still renders; -ww makes groff say so.
            local warnings
            warnings=$( (case "$found" in *.gz) gzip -dc "$found" ;; *) cat "$found" ;; esac) |
                groff -man -Tutf8 -ww -z 2>&1 || true)
            [ -z "$warnings" ] || fault "$page.1 renders with warnings: $warnings"
            if (case "$found" in *.gz) gzip -dc "$found" ;; *) cat "$found" ;; esac) | grep -q '@PROJECT_VERSION@'; then
                fault "$page.1 has no version put in"
            fi
        fi
    done
    local share=$prefix/share/hooplex
    for name in "${disk1[@]}"; do [ -f "$share/disk1/$name" ] || fault "no share/hooplex/disk1/$name"; done
    for name in "${disk2[@]}"; do [ -f "$share/disk2/$name" ] || fault "no share/hooplex/disk2/$name"; done
    for name in "${disk3[@]}"; do [ -f "$share/disk3/$name" ] || fault "no share/hooplex/disk3/$name"; done
    # What the demo season's build leaves behind it is no file of the diskette.
    for name in HOOPLEX.LCK HOOPLEX.JNL; do
        [ ! -e "$share/disk3/$name" ] || fault "share/hooplex/disk3/$name should not be installed"
    done
    [ -x "$share/disk1/ORGANIZE.EXE" ] || fault "share/hooplex/disk1/ORGANIZE.EXE is not executable"
    [ -f "$prefix/share/doc/hooplex/README.md" ] || fault "no share/doc/hooplex/README.md"
}

# The package's fields: its name, section and the dependencies a fresh machine needs.
CheckFields() {
    local deb=$1 field value need
    value=$(dpkg-deb -f "$deb" Package)
    [ "$value" = hooplex ] || fault "Package is \"$value\", not hooplex"
    value=$(dpkg-deb -f "$deb" Section)
    [ "$value" = games ] || fault "Section is \"$value\", not games"
    for field in Version Architecture Maintainer Description; do
        [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fault "no $field"
    done
    value=$(dpkg-deb -f "$deb" Depends)
    for need in "${depends[@]}"; do
        # A library's package may carry its soname's number: libsqlite3-0 is
        # what libsqlite3 stands for.
        echo "$value" | grep -Eq "(^|[ ,|])$need(-?[0-9][0-9a-z.]*)?( |,|$)" || fault "Depends names no $need: $value"
    done
    if echo "$value" | grep -Eq "(^|[ ,])tmux( |,|$)"; then
        fault "Depends names tmux, which only the tests need"
    fi
    local file
    file=$(basename "$deb")
    case "$file" in
        hooplex_"$(dpkg-deb -f "$deb" Version)"_"$(dpkg-deb -f "$deb" Architecture)".deb) ;;
        *) fault "the package file $file is not named hooplex_VERSION_ARCH.deb" ;;
    esac
}

# The installed programs at work. Each --help and --version must exit 0 and print; movein then
# installs the diskettes into a scratch folder, answering its three pauses, and the organizer's
# files and the demo season must be there.
RunInstalled() {
    local prefix=$1 name out scratch
    local bin=$prefix/bin share=$prefix/share/hooplex
    for name in "${programs[@]}"; do
        out=$("$bin/$name" --version 2>&1) || fault "$name --version exits with $?"
        echo "$out" | grep -q "^$name (HOOPLEX) [0-9]" || fault "$name --version says \"$out\""
        "$bin/$name" --help >/dev/null 2>&1 || fault "$name --help exits with $?"
    done
    scratch=$(mktemp -d)
    mkdir -p "$scratch/C"
    if ! out=$(cd "$share/disk1" && printf '\n\n\n' |
            HXL_DRIVE_A="$share/disk1:$share/disk2:$share/disk3" HXL_DRIVE_C="$scratch/C" "$bin/movein" 2>&1); then
        fault "the installed movein did not install the diskettes: $out"
    fi
    for name in CONFIG.HXL OPEN.SCN INIT.HXL INIT.NEW ORGANIZE.EXE .hooplex-drives \
            HXLDATA1/LEAGUE.DAT HXLDATA1/PLAYERS.DAT HXLDATA1/ARCHIVE/LEAGUE1.ARC; do
        [ -e "$scratch/C/HXL3/$name" ] || fault "movein left no HXL3/$name"
    done
    [ ! -e "$scratch/C/HXL3/MOVEIN.EXE" ] || fault "movein left its own copy MOVEIN.EXE"
    rm -rf "$scratch"

    # hooplex-start installed builds nothing and installs into ~/hooplex; the organizer it then
    # starts refuses standard input that is no terminal, which ends the script with status 1.
    scratch=$(mktemp -d)
    out=$(cd "$scratch" && printf '\n\n\n' | HOME="$scratch" "$bin/hooplex-start" 2>&1) && true
    case "$out" in *Building*) fault "the installed hooplex-start tried to build: $out" ;; esac
    [ -f "$scratch/hooplex/C/HXL3/HXLDATA1/LEAGUE.DAT" ] ||
        fault "the installed hooplex-start left no ~/hooplex/C/HXL3/HXLDATA1/LEAGUE.DAT: $out"
    rm -rf "$scratch"
}

[ $# -ge 1 ] || usage
case "$1" in
    --tree)
        [ $# -eq 2 ] || usage
        CheckTree "$2"
        ;;
    --run)
        [ $# -eq 2 ] || usage
        RunInstalled "$2"
        ;;
    -*) usage ;;
    *)
        [ $# -eq 1 ] || usage
        [ -f "$1" ] || { echo "check-package: no package $1" >&2; exit 1; }
        CheckFields "$1"
        unpacked=$(mktemp -d)
        trap 'rm -rf "$unpacked"' EXIT
        dpkg-deb -x "$1" "$unpacked"
        CheckTree "$unpacked/usr"
        ;;
esac
if [ "$faults" -gt 0 ]; then
    echo "check-package: $faults fault(s)" >&2
    exit 1
fi
echo "check-package: all present"
