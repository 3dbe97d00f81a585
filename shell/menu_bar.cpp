/*
 * Runs a one-row menu with a highlighted item moved by the arrow keys. The position s and its
 * screen column c always move together, so that c stays 12 * (s - 1) + 1, and both ends wrap
 * round. The list must hold at least one label.
 */
#include "shell/menu_bar.h"

#include "shell/screen_toolkit.h"

int MenuBar(Console& console, const Configuration& config, MenuLabels items) { return MenuBar(console, config, items, 1); }

int MenuBar(Console& console, const Configuration& config, MenuLabels items, int first) {
    const int n = static_cast<int>(items.size());
    auto label = [&](int i) { return items[static_cast<std::size_t>(i - 1)]; };
    ClearRows(console, 25, 25);
    // A first outside 1..n opens on item 1.
    int s = first >= 1 && first <= n ? first : 1;
    // Item 3, for example, starts at 12 * 2 + 1 = column 25.
    int c = 12 * (s - 1) + 1;
    SetNormalColors(console, config);
    for (int i = 1; i <= n; ++i) PrintAt(console, label(i), 25, 12 * (i - 1) + 1);
    SetReverseColors(console, config);
    PrintAt(console, label(s), 25, c);
    SetNormalColors(console, config);
    for (;;) {
        FlushTypeAhead(console);
        Key key = ReadKey(console);
        // Takes the highlight off the old item while s still names it; the reverse print below
        // puts it on the new one, or back on the same one after Return or a wrong key.
        PrintAt(console, label(s), 25, c);
        bool done = false;
        if (key == keyRight) {
            if (s == n) {
                s = 1;
                c = 1;
            } else {
                ++s;
                c += 12;
            }
        } else if (key == keyLeft) {
            if (s == 1) {
                s = n;
                // The last item's column: with five items 60 - 11 = 49, the same as 12 * 4 + 1.
                c = 12 * n - 11;
            } else {
                --s;
                c -= 12;
            }
        } else if (key == keyReturn) {
            done = true;
        } else {
            Beep(console);
        }
        SetReverseColors(console, config);
        PrintAt(console, label(s), 25, c);
        SetNormalColors(console, config);
        if (done) return s;
    }
}
