/*
 * Turns the code files found by a wildcard into parallel arrays, the matched part of each file
 * name leading to the file whose entries give number and name.
 */
#include "project/DesignCodeList.h"

#include "platform/afx/AfxColl.h"
#include "project/SettingsResolver.h"
#include "runtime/Profile.h"
#include "runtime/FileHelpers.h"

int nListDesignCodes(CStringArray& aNames, CUIntArray& aNumbers, CStringArray* paTexts, CStringArray* paIds)
{
    const CString strSystem = strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_SYSTEM);
    CStringArray aParts;
    vListWildcardParts("code_*.int", aParts);
    for (INT_PTR i = 0; i < aParts.GetSize(); ++i)
    {
        // No separator is added, so the system setting has to end in a backslash.
        const CString strFile = strSystem + "code_" + aParts[i] + ".int";
        // A file without a number is still listed, as code 0. Code 11 is skipped before the first
        // Add, which keeps the arrays in step.
        const int nNumber = iGetProfileInt("ZOL", "CodeNr", 0, strFile);
        // Code 11 has no design program behind it any more.
        if (nNumber == 11)
            continue;
        char szName[63] = {};
        nGetProfileString("Code", "Name", aParts[i], szName, int(sizeof szName), strFile);
        aNames.Add(CString(szName));
        aNumbers.Add(UINT(nNumber));
        if (paTexts != nullptr)
            paTexts->Add(strGetProfileString("ZOL", "Code", "", strFile));
        if (paIds != nullptr)
            paIds->Add(aParts[i]);
    }
    return int(aNames.GetSize());
}
