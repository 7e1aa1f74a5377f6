#include "roofgen/RRoofInputText.h"

#include <cstdlib>

bool bIsPlainNumberEntry(const CString& strText)
{
    CString str = strText;
    str.Trim();
    if (str.IsEmpty())
        return false;
    char* pEnd = nullptr;
    std::strtod(str.GetString(), &pEnd);
    return pEnd != nullptr && *pEnd == '\0';
}
