/*
 * Plays scripted keys: a wait moves them from script to pending, and a discard empties only
 * pending.
 */
#include "platform/scripted_console.h"

void ScriptedBackend::TypeText(std::string_view text) {
    for (char c : text) Type(CharKey(c));
}

void ScriptedBackend::Arrive() {
    if (!pending.empty()) return;
    if (script.empty()) throw ScriptExhausted();
    pending.push_back(script.front().key);
    script.pop_front();
    // With A, B marked typedAhead, then C, A and B become pending together and C stays for a later
    // wait.
    while (!script.empty() && script.front().typedAhead) {
        pending.push_back(script.front().key);
        script.pop_front();
    }
}

Key ScriptedBackend::WaitKey(const ScreenBuffer& screen) {
    ++presents;
    if (onWait) onWait(screen);
    Arrive();
    Key key = pending.front();
    pending.pop_front();
    return key;
}

std::optional<Key> ScriptedBackend::PollKey(const ScreenBuffer& screen) {
    // Takes a key just as a wait does, so it never returns nullopt.
    return WaitKey(screen);
}

void ScriptedBackend::DiscardTypeAhead() {
    keysDiscarded += static_cast<int>(pending.size());
    pending.clear();
}

std::string RowText(const ScreenBuffer& screen, int row) { return TextAt(screen, row, 1, screenColumns); }

std::string TextAt(const ScreenBuffer& screen, int row, int col, int length) {
    std::string text;
    // Stops at the last column: col 79 with length 5 gives two characters.
    for (int c = col; c < col + length && c <= screenColumns; ++c) text += static_cast<char>(CellAt(screen, row, c).ch);
    return text;
}
