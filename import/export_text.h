#pragma once
// A game as an export file holds it: the visitors' team number with their team line on one
// line, each of their twelve player rows on a line of its own, then the same for the home team;
// values separated by commas, every line ended by CR LF.
#include <string>

#include "import/export_file.h"

std::string ExportGameText(const GameExportRecord& game);
// A value in plain decimal form, as short as it can be and still read back as the same real.
std::string ExportValueText(float value);
