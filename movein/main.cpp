// movein: the hard-disk installer. The steps are in the library; this connects the real drives,
// screen and keyboard and turns an early end into its report and exit status.
#include <exception>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>

#include "movein/console_io.h"
#include "movein/install.h"
#include "platform/dos_files.h"
#include "platform/program_end.h"
#include "platform/version.h"

namespace {

constexpr int usageStatus = 64;

const char* const usage =
    "Usage: movein [--help | --version]\n"
    "Installs HOOPLEX on the hard disk, as from the first distribution diskette in drive A:\n"
    "makes C:\\HXL3 and C:\\HXL3\\HXLDATA1, copies the three diskettes into them (it pauses\n"
    "for each), points CONFIG.HXL at the new data directory and records the host folder of\n"
    "drive C: in C:\\HXL3\\.hooplex-drives, so that the programs started in C:\\HXL3 find it.\n"
    "  --help     this text\n"
    "  --version  the program's version\n"
    "Drives: HXL_DRIVE_A lists the diskette folders in order (disk1:disk2:disk3); unset, drive\n"
    "A: is the folder movein is started in. HXL_DRIVE_C names the hard disk's folder; unset, it\n"
    "is the folder C of the start folder.\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        const std::string arg = argv[1];
        if (argc == 2 && arg == "--help") {
            std::cout << usage;
            return 0;
        }
        if (argc == 2 && arg == "--version") {
            std::cout << VersionLine("movein") << '\n';
            return 0;
        }
        std::cerr << "movein: " << (arg == "--help" || arg == "--version" ? "too many arguments" : "unknown argument \"" + arg + "\"")
                  << "\nusage: movein [--help | --version]   (the install itself takes no arguments)\n";
        return usageStatus;
    }
    // A file-size limit fails the copy like a full disk instead of killing the installer.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        DosFiles files = DosFilesFromEnvironment(std::filesystem::current_path());
        files.writes.program = "movein";
        InstallerIo io = ConsoleInstallerIo();
        RunInstaller(files, io);
    } catch (const ProgramEnd& end) {
        std::cout.flush();
        for (const std::string& line : end.report) std::cerr << line << '\n';
        return end.status;
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "movein: " << e.what() << '\n';
        return exitFileError;
    }
    return 0;
}
