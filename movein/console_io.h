#pragma once
// The installer's screen and keyboard on standard output and input. On a terminal the screen is
// driven with ANSI cursor controls and "pause" takes one key; otherwise lines are printed plainly
// and "pause" takes one line of input (end of input counts as a key), so a script can drive it.
#include "movein/installer_io.h"

InstallerIo ConsoleInstallerIo();
