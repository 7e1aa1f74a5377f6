#include "runtime/DisplayTexts.h"

#include "app/KapDoc.h"
#include "loads/RUnit.h"

#include <ctime>
#include <mutex>
#include <string>

CString strFillDatePattern(const CString& strPattern, int64_t tTime)
{
    std::string str = (LPCTSTR)strPattern;
    std::tm tmLocal {};
    bool bOk = false;
    {
        static std::mutex s_lock;  // localtime shares one record
        std::lock_guard<std::mutex> g(s_lock);
        time_t t = time_t(tTime);
        if (const std::tm* p = std::localtime(&t))
        {
            tmLocal = *p;
            bOk = true;
        }
    }
    const struct { char ch; int nValue; } fields[] = {
        { 'Y', bOk ? tmLocal.tm_year + 1900 : 0 },
        { 'M', bOk ? tmLocal.tm_mon + 1 : 0 },
        { 'D', bOk ? tmLocal.tm_mday : 0 },
    };
    for (const auto& f : fields)
    {
        size_t nAt = str.find(f.ch);
        if (nAt == std::string::npos)
            continue;
        size_t nRun = 0;
        while (nAt + nRun < str.size() && str[nAt + nRun] == f.ch)
            ++nRun;
        CString strValue;
        strValue.Format("%04d", f.nValue);
        std::string strDigits = (LPCTSTR)strValue;
        // One D or M is the day or month without a leading zero, as the short
        // date patterns mean it: its last digit alone would turn 14 December
        // into the 4th of February.
        if (nRun == 1 && f.ch != 'Y')
        {
            strValue.Format("%d", f.nValue);
            str.replace(nAt, 1, (LPCTSTR)strValue);
            continue;
        }
        // A run longer than the digits is filled from its start; the rest of
        // the letters stay.
        if (nRun > strDigits.size())
            nRun = strDigits.size();
        str.replace(nAt, nRun, strDigits.substr(strDigits.size() - nRun));
    }
    return CString(str.c_str());
}

CString strGetPaperName(int nPaper)
{
    static const struct { int nCode; const char* pszName; } papers[] = {
        { 8, "A3" }, { 9, "A4" }, { 11, "A5" }, { 66, "A2" },
        { -1, "A2 (1)" }, { -2, "A3 (1)" }, { -3, "A4 (1)" },
        { -4, "A2 (2)" }, { -5, "A3 (2)" }, { -6, "A4 (2)" },
    };
    for (const auto& p : papers)
        if (p.nCode == nPaper)
            return CString(p.pszName);
    return CString();
}

CString strGetForceUnit(CRUnit& unit, BOOL bPerMetre)
{
    CString str = unit.nGetUnit(CRUnit::QUANTITY_DEAD_LOAD) == 0 ? "kN" : "N";
    if (bPerMetre)
        str += "/m";
    return str;
}

CString strGetForceUnit(BOOL bPerMetre)
{
    if (CKapDoc* pDoc = pGetActiveDoc())
        return strGetForceUnit(*pDoc->pGetUnit(), bPerMetre);
    CRUnit unitNew;
    return strGetForceUnit(unitNew, bPerMetre);
}
