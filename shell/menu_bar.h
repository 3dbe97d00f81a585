#pragma once
#include <span>
#include <string_view>

#include "config/configuration.h"
#include "platform/console.h"
#include "shell/menu_tables.h"

using MenuLabels = std::span<const std::string_view>;

// Draws the labels on row 25 at 12-column spacing and returns the position (1..size) chosen
// with Left, Right and Return. The bar opens on item 1. A menu that offers fewer items
// than its table passes the first n of them.
int MenuBar(Console& console, const Configuration& config, MenuLabels items);
// The same, opening on item first (a question whose safe answer is not the first).
int MenuBar(Console& console, const Configuration& config, MenuLabels items, int first);
