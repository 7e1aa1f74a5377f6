// The names by which the hosted XAML pages reach menu commands: an element
// named "MFCID:" followed by one of these names acts as that command.
#pragma once

#include <map>
#include <string>

// Built before the entry point (in the start-up order of runtime/StaticInit.h),
// read-only afterwards; byte-wise (case-sensitive) keys.
const std::map<std::string, int>& rGetCmdNameToId();
#define g_mapCmdNameToId (rGetCmdNameToId())

// The command an element name binds: the text after the first "MFCID:" is
// looked up exactly; 0 when the name has no prefix or the key is unknown.
int nCommandIdOfElementName(const std::string& strElementName);
