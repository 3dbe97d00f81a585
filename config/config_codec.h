#pragma once
// CONFIG.HXL as items: thirteen in file order, the active path, five quoted paths and seven
// numbers. Pure code on the items, shared by every program that reads or writes the file.
#include <string>
#include <vector>

#include "config/configuration.h"
#include "platform/dos_files.h"

// The thirteen items in file order: active path, five quoted paths, seven numbers.
std::vector<std::string> ConfigurationLines(const Configuration& config);
// Parses the thirteen items; on failure sets problem to a short description.
bool ParseConfiguration(const std::vector<TextItem>& items, Configuration& config, std::string& problem);
