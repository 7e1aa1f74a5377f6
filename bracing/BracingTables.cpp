/*
 * Turns the numbered, comma-separated lines of a design file's "Bracing" section into heap
 * records. Each reader takes a line count from the section, fetches the lines by key and lets the
 * record's bParse split and convert them. A record joins the caller's array only when bParse
 * succeeds. The four vRead functions share the signature CRZqiData::vFill expects, so any of them
 * can be passed to it with the matching record type.
 */
#include "bracing/BracingTables.h"

#include "app/KapDoc.h"
#include "runtime/Profile.h"
#include "runtime/SplitText.h"

#include <cstdlib>

namespace kvbracingtables
{
constexpr char szSection[] = "Bracing";
constexpr int nLineLength = 255;

// Text that doesn't start with a number converts to 0, so a malformed item doesn't make a line
// fail; only too few items do.
int nItem(const CStringArray& asItems, INT_PTR i) { return atoi(asItems[i]); }
double dItem(const CStringArray& asItems, INT_PTR i) { return atof(asItems[i]); }

void vSplit(const CString& strLine, CStringArray& asItems) { vSplitByChar(strLine, ',', asItems, TRUE); }

CString strLine(const CString& strFile, const char* pszKeyFormat, int i)
{
    CString strKey;
    strKey.Format(pszKeyFormat, i);
    char szLine[nLineLength + 1] = {};
    // The size passed is one less than the buffer, and the buffer starts zeroed, so the text stays
    // terminated. A missing key gives an empty string.
    nGetProfileString(szSection, strKey, "", szLine, nLineLength, strFile);
    return szLine;
}

// Lines 1 to the count; empty or unparsable lines are passed over.
template <class T>
void vReadTable(const CString& strFile, const char* pszCountKey, const char* pszKeyFormat, CArray<T*, T*>& aRecords)
{
    // A missing count reads as 0, so the loop doesn't run and the array is left as it was.
    const int nLines = iGetProfileInt(szSection, pszCountKey, 0, strFile);
    for (int i = 1; i <= nLines; ++i)
    {
        const CString strText = strLine(strFile, pszKeyFormat, i);
        if (strText.IsEmpty())
            continue;
        auto* pRecord = new T;
        if (pRecord->bParse(strText))
            aRecords.Add(pRecord);
        else
            delete pRecord;
    }
}
} // namespace kvbracingtables

void CRBraceLocation::vTakeLocation(const CStringArray& asItems)
{
    using namespace kvbracingtables;
    // Reads items 0 to 7 unchecked, so callers must test the item count first. The file gives x
    // and z only; y is set to 0.
    nJoint1 = nItem(asItems, 0);
    nJoint2 = nItem(asItems, 1);
    nKind = nItem(asItems, 2);
    nCount = nItem(asItems, 3);
    ptStart = CGPoint(dItem(asItems, 4), 0.0, dItem(asItems, 5));
    ptEnd = CGPoint(dItem(asItems, 6), 0.0, dItem(asItems, 7));
}

bool CRBraceChord::bParse(const CString& strLine)
{
    using namespace kvbracingtables;
    CStringArray asItems;
    vSplit(strLine, asItems);
    // Tested before any field is set, so a rejected line leaves the record unchanged.
    if (asItems.GetSize() < 8)
        return false;
    vTakeLocation(asItems);
    dFixWidth = asItems.GetSize() > 8 ? dItem(asItems, 8) : 0.0;
    return true;
}

bool CRWeb::bParse(const CString& strLine)
{
    using namespace kvbracingtables;
    CStringArray asItems;
    vSplit(strLine, asItems);
    if (asItems.GetSize() < 9)
        return false;
    vTakeLocation(asItems);
    nFixWidth = nItem(asItems, 8);
    nExtra = asItems.GetSize() > 9 ? nItem(asItems, 9) : 0;
    return true;
}

bool CRBraceRunner::bParse(const CString& strLine)
{
    using namespace kvbracingtables;
    CStringArray asItems;
    vSplit(strLine, asItems);
    if (asItems.GetSize() < 5)
        return false;
    ptPos = CGPoint(dItem(asItems, 0), 0.0, dItem(asItems, 1));
    dDepth = nItem(asItems, 2);
    dWidth = nItem(asItems, 3);
    dSlope = nItem(asItems, 4);
    return true;
}

bool CRBattenAlgorithm::bParse(const CString& strLine)
{
    using namespace kvbracingtables;
    CStringArray asItems;
    vSplit(strLine, asItems);
    if (asItems.GetSize() < 11)
        return false;
    // The record keeps the items in the order the batten rules use them.
    static const int anOrder[11] = {1, 2, 3, 4, 7, 10, 5, 6, 11, 8, 9};
    // anOrder counts items from 1, hence the - 1: m_adValues[4] comes from the seventh item of the
    // line, asItems[6].
    for (int i = 0; i < 11; ++i)
        m_adValues[i] = dItem(asItems, anOrder[i] - 1);
    // Index 2 is the slope. An angle of 120 becomes 60, while 90 and below stay as read.
    if (m_adValues[2] > 90.0)
        m_adValues[2] = 180.0 - m_adValues[2];
    return true;
}

void vReadBraceChords(const CString& strFile, CRBraceChordAr& aChords)
{
    kvbracingtables::vReadTable(strFile, "NoChords", "Chord_%d", aChords);
}

void vReadBraceRunners(const CString& strFile, CRBraceRunnerAr& aRunners)
{
    kvbracingtables::vReadTable(strFile, "NoRunners", "Runner_%d", aRunners);
}

void vReadBraceWebs(const CString& strFile, CRWebAr& aWebs)
{
    kvbracingtables::vReadTable(strFile, "NoWebs", "Web_%d", aWebs);
}

void vReadBattenLines(const CString& strFile, CRBattenAlgorithmAr& aBattens)
{
    using namespace kvbracingtables;
    const int nLines = iGetProfileInt(szSection, "NoBattens", 0, strFile);
    for (int i = 1; i <= nLines; ++i)
    {
        const CString strText = strLine(strFile, "BattenCC_%d", i);
        if (strText.IsEmpty())
            break;
        auto* pRecord = new CRBattenAlgorithm;
        if (pRecord->bParse(strText))
            aBattens.Add(pRecord);
        else
            delete pRecord;
    }
}

CString strGetBracingTableFile(const CKapDoc& doc, const CString& strName) { return doc.strGetZqiPath(strName); }
