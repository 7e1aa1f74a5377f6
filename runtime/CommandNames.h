// The names by which the hosted XAML pages reach menu commands: an element
// named "MFCID:" followed by one of these names acts as that command.
#pragma once

#include <map>
#include <string>

// Built before the entry point (in the start-up order of runtime/StaticInit.h),
// read-only afterwards; byte-wise (case-sensitive) keys.
const std::map<std::string, int>& rGetCmdNameToId();
#define g_mapCmdNameToId (rGetCmdNameToId())

