#pragma once
#include <array>
#include <string>
#include <string_view>

#include "config/configuration.h"
#include "platform/console.h"
#include "shell/menu_tables.h"

// Draws the first n labels on row 25 at 12-column spacing and returns the position (1..n)
// chosen with Left, Right and Return. The bar always opens on item 1.
int MenuBar(Console& console, const Configuration& config, const MenuItems& items, int n);

// The division list is filled at run time; its labels live here while a bar shows them.
struct DivisionMenuItems {
    std::array<std::string, 7> labels;   // 1..6
};
int MenuBar(Console& console, const Configuration& config, const DivisionMenuItems& items, int n);
