// The switches that give an outside program of the family the settings files
// this program runs with, so that both read the same settings.
#pragma once

#include "platform/afx/AfxString.h"

// " /KAPINI=\"<application INI>\"" when the program was started with an
// application INI of its own, then " /KAPSETUPINI=\"<setup INI>\"" when it
// was started with a setup INI of its own; empty otherwise.
CString strGetIniSwitches();
