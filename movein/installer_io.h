#pragma once
// What the installer needs of a screen and a keyboard: printed lines and the command
// interpreter's "pause". The real program puts them on the terminal; tests record them.
#include <functional>
#include <string>

struct InstallerIo {
    std::function<void()> clearScreen;
    // Cursor to row, column 1 (nothing is cleared), the text, a new line.
    std::function<void(int row, const std::string& text)> showAt;
    // The text on the line after the previous output, then a new line.
    std::function<void(const std::string& text)> show;
    // Prints "Press any key to continue . . ." and returns once a key has been read.
    std::function<void()> pause;
};

inline void ClearScreen(InstallerIo& io) { io.clearScreen(); }
inline void ShowAt(InstallerIo& io, int row, const std::string& text) { io.showAt(row, text); }
inline void Show(InstallerIo& io, const std::string& text) { io.show(text); }
inline void Pause(InstallerIo& io) { io.pause(); }

inline constexpr const char* pausePrompt = "Press any key to continue . . .";
