#include "project/DesignCodeNames.h"

namespace kvdesigncodes {

struct CodeName
{
    int nCode;
    const char* pszName;
};

const CodeName aNames[] = {
    {2, "NS"},     {3, "UK"},     {4, "DN"},     {5, "DS"},     {6, "FB"},     {7, "BK"},       {8, "EF"},
    {9, "FR"},     {10, "CZ"},    {11, "PL"},    {12, "EP"},    {13, "D4"},    {14, "D6"},      {15, "SA"},
    {17, "RU"},    {101, "ECSE"}, {102, "ECGB"}, {103, "ECFI"}, {104, "ECNO"}, {105, "ECDK"},   {106, "ECPL"},
    {107, "ECRO"}, {108, "ECIT"}, {109, "ECIS"}, {111, "ECGB2026"}, {112, "ECIS2026"},
};

} // namespace kvdesigncodes

CString strGetCodeName(int nDesignCode)
{
    for (const auto& entry : kvdesigncodes::aNames)
        if (entry.nCode == nDesignCode)
            return entry.pszName;
    return CString();
}
