/*
 * Reads numbered or listed entries from the sections of a design file and turns their
 * comma-separated texts into maps, arrays and holes on chords. The numbered readers take a count
 * from the section, visit the key numbers found there and fetch each text into a buffer that is
 * cleared first. Entries with too few items or an unusable chord number are passed over, so one
 * bad entry does not stop the rest. Results are added to what the caller's containers already
 * hold. Housings are kept as plain pointers and must be released through vDeleteHousingRecords.
 */
#include "trussdata/RChordDetails.h"

#include "platform/afx/AfxColl.h"
#include "runtime/ProfileKeys.h"
#include "runtime/Profile.h"
#include "runtime/SplitText.h"
#include "trussdata/RChord.h"
#include "view3d/RChordBody.h"
#include "view3d/RZolOpening.h"

#include <cstdlib>

namespace kvdetails
{
// Split at every comma, items as they stand.
void vSplitRaw(const CString& strLine, CStringArray& aItems)
{
    // The loop runs one position past the last character so that the final item is added too.
    // "1,,3" gives "1", "" and "3"; an empty line gives one empty item.
    int nStart = 0;
    for (int i = 0; i <= strLine.GetLength(); ++i)
        if (i == strLine.GetLength() || strLine[i] == ',')
        {
            aItems.Add(strLine.Mid(nStart, i - nStart));
            nStart = i + 1;
        }
}

// Neither helper checks the index, so callers test the item count first. Text that is no number
// reads as 0.
double d(const CStringArray& a, INT_PTR i) { return std::atof(a[i].GetString()); }
int n(const CStringArray& a, INT_PTR i) { return std::atoi(a[i].GetString()); }

CString strKey(LPCTSTR pszFormat, int i)
{
    CString s;
    s.Format(pszFormat, i);
    return s;
}

// The text after the first comma under the number before it; a later entry
// of the same number wins.
int nReadNumberedTexts(LPCTSTR pszSection, LPCTSTR pszFile, LPCTSTR pszCountKey, LPCTSTR pszName, int nBuffer,
                       bool bWholeValue, CRNumberTextMap& map)
{
    const int nCount = iGetProfileInt(pszSection, pszCountKey, 0, pszFile);
    std::vector<char> buffer(size_t(nBuffer), '\0');
    int nRead = 0;
    // Only the entries the section has: a damaged count of billions would
    // otherwise ask the file for each number in turn.
    for (long long i : aGetProfileKeyNumbers(pszSection, pszName, pszFile, nCount))
    {
        // Cleared in each round so that text of the previous entry cannot be taken for this one.
        buffer[0] = '\0';
        if (nGetProfileString(pszSection, strKey((CString(pszName) + "_%d").GetString(), int(i)), "", buffer.data(),
                              nBuffer, pszFile) <= 0)
            continue;
        const CString strValue(buffer.data());
        const int nComma = strValue.Find(',');
        // Without a comma the whole text is the number.
        const int nNumber = std::atoi(nComma < 0 ? strValue.GetString() : strValue.Left(nComma).GetString());
        // For "12,abc" the key is 12; the stored text is "12,abc" with bWholeValue and "abc"
        // without it.
        map.SetAt(nNumber, bWholeValue ? strValue : (nComma < 0 ? strValue : strValue.Mid(nComma + 1)));
        // Counts entries, not different numbers: two entries for polygon 12 add 2 although the map
        // keeps one text.
        ++nRead;
    }
    return nRead;
}
}

int nReadProfiles(LPCTSTR pszSection, LPCTSTR pszFile, CRNumberTextMap& mapProfiles)
{
    // Profile texts keep their leading polygon number; camber texts are stored without it.
    return kvdetails::nReadNumberedTexts(pszSection, pszFile, "Prof_No", "Prof", 3000, true, mapProfiles);
}

int nReadCambers(LPCTSTR pszSection, LPCTSTR pszFile, CRNumberTextMap& mapCambers)
{
    return kvdetails::nReadNumberedTexts(pszSection, pszFile, "Camb_No", "Camb", 3000, false, mapCambers);
}

void vReadChamfers(LPCTSTR pszSection, LPCTSTR pszFile, CRChamfer3DArray& aChamfers)
{
    using namespace kvdetails;
    CStringArray aEntries;
    vGetProfileStringArray(pszSection, "Chamf", pszFile, aEntries);
    for (INT_PTR i = 0; i < aEntries.GetSize(); ++i)
    {
        CStringArray a;
        vSplitRaw(aEntries[i], a);
        if (a.GetSize() < 4)
            continue;
        CRChamfer3D c;
        c.m_nPolygon = n(a, 0);
        c.m_nEdge = n(a, 1);
        c.m_dFront = d(a, 2);
        c.m_dBack = d(a, 3);
        // Tells a missing fifth item from one that is given as 0.
        c.m_bThird = a.GetSize() > 4;
        c.m_dThird = c.m_bThird ? d(a, 4) : 0.0;
        aChamfers.Add(c);
    }
}

void vReadHousings(LPCTSTR pszSection, LPCTSTR pszFile, CRHousingList& aHousings)
{
    CStringArray aEntries;
    vGetProfileStringArray(pszSection, "Housing", pszFile, aEntries);
    for (INT_PTR i = 0; i < aEntries.GetSize(); ++i)
        if (CRHousing* p = pParseDepthCut(aEntries[i]))
            aHousings.Add(p);
}

void vReadHoles(CObArray& aChords, LPCTSTR pszFile)
{
    using namespace kvdetails;
    const int nCount = iGetProfileInt("Geo_ZOL", "Hole_no", 0, pszFile);
    char szValue[128];
    for (long long nHole : aGetProfileKeyNumbers("Geo_ZOL", "Hole", pszFile, nCount))
    {
        const int i = int(nHole);
        szValue[0] = '\0';
        if (nGetProfileString("Geo_ZOL", strKey("Hole_%d", i), "", szValue, int(sizeof szValue), pszFile) <= 0)
            continue;
        CStringArray a;
        vSplitByChar(szValue, ',', a, TRUE);
        // Exactly four items are accepted: the chord number and the three values handed to
        // vAddHole.
        if (a.GetSize() != 4)
            continue;
        // Chord numbers count from 1, so number 1 is list index 0.
        const int nChord = n(a, 0);
        if (nChord < 1 || nChord > aChords.GetSize())
            continue;
        if (auto* pChord = dynamic_cast<CRChord*>(aChords.GetAt(nChord - 1)))
            pChord->vAddHole(d(a, 1), d(a, 2), d(a, 3));
    }
}

void vReadDesignOpenings(LPCTSTR pszFile, CRZolOpeningArray& aOpenings)
{
    using namespace kvdetails;
    const int nCount = iGetProfileInt("Geo_zol", "Open_no", 0, pszFile);
    char szValue[128];
    for (long long nOpening : aGetProfileKeyNumbers("Geo_zol", "Open", pszFile, nCount))
    {
        const int i = int(nOpening);
        szValue[0] = '\0';
        if (nGetProfileString("Geo_zol", strKey("Open_%d", i), "", szValue, int(sizeof szValue), pszFile) <= 0)
            continue;
        CStringArray a;
        vSplitByChar(szValue, ',', a, TRUE);
        if (a.GetSize() < 4)
            continue;
        // An odd number of outline items lacks a value; such an entry is left out.
        if (a.GetSize() != 4 && a.GetSize() % 2 != 0)
            continue;
        CRZolOpening opening(a);
        szValue[0] = '\0';
        // The member text is optional and is found under the same number as the opening.
        if (nGetProfileString("Geo_zol", strKey("OpenPoly_%d", i), "", szValue, int(sizeof szValue), pszFile) > 0)
            opening.vSetMembers(szValue);
        // The array owns its items, so it gets a heap copy of the local opening.
        aOpenings.Add(new CRZolOpening(opening));
    }
}

void vMirrorChamfers(CRChamfer3DArray& aChamfers)
{
    for (INT_PTR i = 0; i < aChamfers.GetSize(); ++i)
    {
        CRChamfer3D& c = aChamfers[i];
        std::swap(c.m_dFront, c.m_dBack);
        // The third value changes sign while front and back trade places, so mirroring twice
        // restores the record.
        c.m_dThird = -c.m_dThird;
    }
}

void vDeleteHousingRecords(CRHousingList& aHousings)
{
    for (INT_PTR i = aHousings.GetSize() - 1; i >= 0; --i)
        delete aHousings[i];
    // Emptied after the deletes so that no dangling pointers stay in the list.
    aHousings.RemoveAll();
}
