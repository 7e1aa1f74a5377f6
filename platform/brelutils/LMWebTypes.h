// The web types of the metal-web joist product: their names, the joist
// depth in inches and the joist height older project files stored instead
// of the type.
#pragma once

#include <map>

enum eLMWebTypes
{
    LMWEB_8 = 8,
    LMWEB_9 = 9,
    LMWEB_10 = 10,
    LMWEB_12 = 12,
    LMWEB_14 = 14,
    LMWEB_16 = 16,
    LMWEB_14PLUS = 114,
};

struct LMWebTypeStruct
{
    const char* pszName;
    const char* pszText;
    int nDepthInches;
    int nHeightMm;
};

// Ascending by web-type number.
const std::map<int, LMWebTypeStruct>& GetLMWebTypes();
// The web type of a joist height in millimetres; the default for a height
// no web type has.
int GetLMWebTypeFromWidth(int nWidth, int nDefault);
