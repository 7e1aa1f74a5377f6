/*
 * Reads a timber list file into entries, one line at a time, by cutting each line at its blanks.
 */
#include "trussprops/TimberList.h"

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxFile.h"

#include <cstdlib>

// A file that is missing and one without timbers both give an empty vector, so the caller cannot
// tell them apart.
std::vector<CRTimberListEntry> aReadTimberList(const CString& strFile)
{
    constexpr int nHeaderLines = 3;
    std::vector<CRTimberListEntry> aEntries;
    CStdioFile file;
    if (strFile.IsEmpty() || !file.Open(strFile, CFile::modeRead | CFile::typeText))
        return aEntries;
    CString strLine;
    for (int nLine = 0; file.ReadString(strLine); ++nLine)
    {
        if (nLine < nHeaderLines)
            continue;
        CStringArray aItems;
        // Tabs become blanks first, so one separator is enough for the split below.
        strLine.Replace('\t', ' ');
        for (int nStart = 0; nStart < strLine.GetLength();)
        {
            // Runs of blanks count as one separator: "2  C24 45" gives "2", "C24" and "45", and
            // trailing blanks add no item.
            while (nStart < strLine.GetLength() && strLine[nStart] == ' ')
                ++nStart;
            int nEnd = strLine.Find(' ', nStart);
            if (nEnd < 0)
                nEnd = strLine.GetLength();
            if (nEnd > nStart)
                aItems.Add(strLine.Mid(nStart, nEnd - nStart));
            nStart = nEnd + 1;
        }
        // A blank line holds no timber.
        if (aItems.GetSize() == 0 || std::atoi(aItems[0]) == 1)
            continue;
        CRTimberListEntry entry;
        // Short lines are kept with the defaults.
        if (aItems.GetSize() > 1)
            entry.strGrade = aItems[1];
        if (aItems.GetSize() > 2)
            entry.nWidth = std::atoi(aItems[2]);
        if (aItems.GetSize() > 3)
            entry.nDepth = std::atoi(aItems[3]);
        aEntries.push_back(entry);
    }
    return aEntries;
}
