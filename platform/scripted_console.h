#pragma once
// A console backend that plays a script of keys, for tests and benchmarks. Each key normally
// arrives only once the program waits for input with nothing pending, as if the user typed it
// then; a key marked typedAhead arrives together with the one before it, so a type-ahead
// discard throws it away.
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console.h"

struct ScriptedKey {
    Key key;
    bool typedAhead = false;
};

// Thrown when the program asks for a key after the script has run out.
struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("key script exhausted") {}
};

struct ScriptedBackend : ConsoleBackend {
    std::deque<ScriptedKey> script;   // still to be typed
    std::deque<Key> pending;          // typed, not yet read
    int beeps = 0;
    int presents = 0;
    int keysDiscarded = 0;
    // Called with the screen each time the program waits for a key, before the key arrives.
    std::function<void(const ScreenBuffer&)> onWait;
    // Called with the screen each time the program brings the terminal up to date without a wait.
    std::function<void(const ScreenBuffer&)> onPresent;

    void Type(Key key) { script.push_back({key, false}); }
    void TypeAhead(Key key) { script.push_back({key, true}); }
    void TypeText(std::string_view text);   // one key per character, then nothing else

    Key WaitKey(const ScreenBuffer& screen) override;
    std::optional<Key> PollKey(const ScreenBuffer& screen) override;
    void DiscardTypeAhead() override;
    void Beep() override { ++beeps; }
    void Present(const ScreenBuffer& screen) override {
        ++presents;
        if (onPresent) onPresent(screen);
    }

  private:
    void Arrive();
};

// The text of one screen row (1-based) as code page 437 bytes, all 80 columns.
std::string RowText(const ScreenBuffer& screen, int row);
// The text of columns col .. col+length-1 of a row.
std::string TextAt(const ScreenBuffer& screen, int row, int col, int length);
