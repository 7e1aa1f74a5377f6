/*
 * Keeps one process-wide list of load cases, shared by the functions below. GetCodeLoadCases fills
 * it on demand from the active document's code file, going through nReadCodeLoadCases and the
 * parser aReadCodeCaseEntries. bGetLoadCase and bGetFirstLoadCase only look at the list as it
 * stands, so it has to be filled before they can find anything.
 */
#include "loads/RLoadLineCases.h"

#include <cstdlib>

#include "app/KapDoc.h"
#include "platform/win32/WinProfile.h"

namespace
{
std::vector<CRLoadCaseEntry>& aCodeLoadCasesLc()
{
    static std::vector<CRLoadCaseEntry> s_aCases;
    return s_aCases;
}
}

std::vector<CRLoadCaseEntry> aReadCodeCaseEntries(const CString& strCodeFile)
{
    std::vector<CRLoadCaseEntry> aEntries;
    if (strCodeFile.IsEmpty())
        return aEntries;
    char szCases[4096] = {};
    GetPrivateProfileString("LoadCase", "Cases", "", szCases, sizeof(szCases), strCodeFile);
    const CString strCases = szCases;
    int nStart = 0;
    // With <= the text after the last comma is read too, and nStart = length + 1 ends the loop.
    // "1,,3" gives "1", an empty item that is skipped, and "3".
    while (nStart <= strCases.GetLength())
    {
        int nEnd = strCases.Find(',', nStart);
        if (nEnd < 0)
            nEnd = strCases.GetLength();
        const CString strItem = strCases.Mid(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        if (strItem.IsEmpty())
            continue;
        CRLoadCaseEntry entry;
        entry.nNumber = std::atoi(strItem);
        CString strKey;
        strKey.Format("Case_%d", entry.nNumber);
        char szName[1024] = {};
        GetPrivateProfileString("LoadCase", strKey, "", szName, sizeof(szName), strCodeFile);
        entry.strName = szName;
        if (entry.strName.GetLength() >= 2)
            aEntries.push_back(entry);
    }
    return aEntries;
}

int nReadCodeLoadCases(const CString& strCodeFile)
{
    std::vector<CRLoadCaseEntry>& aCases = aCodeLoadCasesLc();
    // Nothing is replaced or checked for duplicates: reading the same file twice lists its cases
    // twice unless vClearLoadCases runs between.
    for (const CRLoadCaseEntry& entry : aReadCodeCaseEntries(strCodeFile))
        aCases.push_back(entry);
    return (int)aCases.size();
}

const std::vector<CRLoadCaseEntry>& GetCodeLoadCases()
{
    // A list that stays empty is read again on the next call.
    if (aCodeLoadCasesLc().empty())
        if (CKapDoc* pDoc = pGetActiveDoc(); pDoc != nullptr)
            nReadCodeLoadCases(pDoc->strGetCodeFile());
    return aCodeLoadCasesLc();
}

void vClearLoadCases()
{
    aCodeLoadCasesLc().clear();
}

bool bGetLoadCase(int nIndex, CString& strName, int& nNumber)
{
    const std::vector<CRLoadCaseEntry>& aCases = aCodeLoadCasesLc();
    // On failure both output arguments keep their old values.
    if (nIndex < 0 || nIndex >= (int)aCases.size() || aCases[(size_t)nIndex].nNumber <= 0
        || aCases[(size_t)nIndex].strName.IsEmpty())
        return false;
    strName = aCases[(size_t)nIndex].strName;
    nNumber = aCases[(size_t)nIndex].nNumber;
    return true;
}

bool bGetFirstLoadCase(CString& strName, int& nNumber)
{
    return bGetLoadCase(0, strName, nNumber);
}
