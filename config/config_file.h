#pragma once
// Reading and writing CONFIG.HXL, reading PARAM.HXL and OPEN.SCN.
#include <string>
#include <vector>

#include "config/config_codec.h"
#include "config/configuration.h"
#include "shell/organizer.h"

// A CONFIG.HXL that is missing or refused ends the program with the standard error report.
void LoadConfiguration(Organizer& app);
// Asks for the program diskette when it is in drive A:, proves CONFIG.HXL is there, rewrites it.
void SaveConfiguration(Organizer& app);
// Asks for the data diskette when needed and reads the player pool size from PARAM.HXL.
void LoadParameters(Organizer& app);
void LoadOpeningScreen(Organizer& app);

bool ActivePathOnDriveA(const Organizer& app);
bool ActivePathOnDriveB(const Organizer& app);
// Program and data diskettes share drive A:.
bool SharedDisketteDrive(const Organizer& app);
