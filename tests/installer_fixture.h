#pragma once
// The installer on a temporary drive C: with the three distribution diskettes as folders of drive
// A:, and a recording of what it shows.
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "movein/install.h"
#include "platform/dos_files.h"
#include "platform/program_end.h"
#include "tests/test_support.h"

inline const std::string shippedConfig =
    "1\r\n\"A:\"\r\n\"B:\"\r\n\"C:\\HXL3\\HXLDATA2\\\"\r\n\"\"\r\n\"\"\r\n7\r\n0\r\n14\r\n2\r\n1\r\n7\r\n1\r\n";

inline std::string CrLfLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

inline std::set<std::string> FileNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    if (!std::filesystem::is_directory(folder)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) names.insert(entry.path().filename().string());
    }
    return names;
}

// The three distribution diskettes as folders of drive A:, and an empty drive C:.
struct Diskettes {
    std::filesystem::path root;
    std::filesystem::path disk1, disk2, disk3, driveC;

    explicit Diskettes(const std::filesystem::path& at, const std::string& config = shippedConfig)
        : root(at), disk1(at / "disk1"), disk2(at / "disk2"), disk3(at / "disk3"), driveC(at / "C") {
        for (const auto& folder : {disk1, disk2, disk3, driveC}) std::filesystem::create_directories(folder);
        WriteFileText(disk1 / "CONFIG.HXL", config);
        for (const char* name : {"OPEN.SCN", "INIT.HXL", "INIT.NEW", "AUTO.SKD", "AUTO.NMS", "RECORDS.HXL",
                                 "MOVEIN.EXE", "ORGANIZE.EXE"}) {
            WriteFileText(disk1 / name, std::string("disk 1 ") + name);
        }
        WriteFileText(disk2 / "readme.txt", "disk 2 README");
        WriteFileText(disk2 / "GAME.EXE", "disk 2 GAME.EXE");
        for (const char* name : {"LEAGUE.DAT", "DIVISON.DAT", "TEAM.DAT", "PLAYERS.DAT", "PARAM.HXL"}) {
            WriteFileText(disk3 / name, std::string("disk 3 ") + name);
        }
    }

    DosFiles Files() const {
        DosFiles files = DosFilesForTest(root);
        files.drives.folders[0] = {disk1, disk2, disk3};
        return files;
    }
    std::filesystem::path ProgramDir() const { return driveC / "HXL3"; }
    std::filesystem::path DataDir() const { return driveC / "HXL3" / "HXLDATA1"; }
};

// Records the screen as one entry per call: "CLS", "@<row> text", plain text for a line without a
// row, and "PAUSE". onPause sees the drives while the user would be swapping diskettes.
struct RecordedIo {
    std::vector<std::string> events;
    int pauses = 0;
    std::function<void(int pauseNo)> onPause;
    InstallerIo io;

    RecordedIo() {
        io.clearScreen = [this] { events.push_back("CLS"); };
        io.showAt = [this](int row, const std::string& text) { events.push_back("@" + std::to_string(row) + " " + text); };
        io.show = [this](const std::string& text) { events.push_back(text); };
        io.pause = [this] {
            events.push_back("PAUSE");
            ++pauses;
            if (onPause) onPause(pauses);
        };
    }
};

// Runs the installer and returns its early end, if it had one.
inline std::optional<ProgramEnd> Install(DosFiles& files, RecordedIo& screen) {
    try {
        RunInstaller(files, screen.io);
    } catch (const ProgramEnd& end) {
        return end;
    }
    return std::nullopt;
}

// What the installer shows before it makes or copies anything.
inline const std::vector<std::string> instructionScreen{
    "CLS",
    "@1 HXL 3.01  Hard Disk Install...5.25 version",
    "@2 After installing, you should:",
    "@3   1.  Read the User's Manual",
    "@4   2.  Read the README file on the distribution disk",
    "@5   3.  Remember, when in SETUP, directory paths must end in '\\'",
    "@7 If an error occurs (e.g. Error 53):",
    "@8   1.  Make sure the AUTO.NMS, AUTO.SKD and RECORDS.HXL are on/in disk/dir",
    "@9   2.  If they are not, copy them from the ORG/RPTs distribution disk",
    "@11 Beginning install process...",
};
