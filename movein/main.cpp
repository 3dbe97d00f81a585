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

int main(int argc, char** argv) {
    if (argc > 1) {
        std::cerr << "usage: " << argv[0] << "   (movein takes no arguments)\n";
        return 1;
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
