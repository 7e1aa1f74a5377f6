/*
 * Keeps a joist's strongback records in step with two sources, the braces of the layout and the
 * list in the joist's design file; the state of a record tells which of them knows it.
 * vUpdateStrongbacks drives this in two rounds: it takes the layout's part out of the records and
 * marks the braces that cross the joist now, then vReadStrongbacks takes the file's part out and
 * reads the list again. Points are matched with a tolerance throughout, so a strongback found in
 * both sources ends up as one record.
 */
#include "loads/RStrongbackData.h"

#include "app/KapDoc.h"
#include "bracing/BraceTypes.h"
#include "bracing/RBrace.h"
#include "core/GeomFunc.h"
#include "loads/RTrussAuxData.h"
#include "platform/afx/AfxColl.h"
#include "runtime/Profile.h"
#include "runtime/SplitText.h"
#include "truss/Truss.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kvstrongback
{
constexpr LPCTSTR pszSection = "Tralvek";
constexpr LPCTSTR pszList = "SB";
// A brace this far above or below the joist's design origin still crosses it.
constexpr double dLevelTol = 200.0;
} // namespace kvstrongback

bool bStrongbackAtJoistLevel(double dBraceZ, double dOriginZ)
{
    return std::fabs(dBraceZ - dOriginZ) <= kvstrongback::dLevelTol;
}

bool bSameStrongbackPoint(const CGPoint& a, const CGPoint& b)
{
    // Each axis is tested by itself and the height is ignored: 1000 and 1020 match, 1000 and 1021
    // do not.
    return std::fabs(a.x - b.x) <= 20.0 && std::fabs(a.y - b.y) <= 20.0;
}

bool CRStrongbackData::bMatches(const CGPoint& p) const
{
    return bSameStrongbackPoint(m_Pnt, p) || (m_bHasSecond && bSameStrongbackPoint(m_Pnt2, p));
}

bool CRStrongbackData::bParse(const CString& strText, const CGPoint& ptOrigin, double dAngle)
{
    CStringArray aFields;
    vSplitByChar(strText, ',', aFields, TRUE);
    // An entry is station, height and state, optionally followed by 1 and the station and height
    // of a second point. With the origin at (0, 0, 2700) and angle 0, station 1200 and height 50
    // give the point (1200, 0, 2750).
    if (aFields.GetSize() < 3)
        return false;
    auto fnPoint = [&](const CString& strStation, const CString& strHeight) {
        CGPoint p = ptPolarPnt(ptOrigin, double(atoi(strStation)), dAngle);
        p.z = ptOrigin.z + atof(strHeight);
        return p;
    };
    // Built apart and copied over only at the end, so a refused entry leaves this record as it
    // was.
    CRStrongbackData parsed;
    parsed.m_Pnt = fnPoint(aFields[0], aFields[1]);
    parsed.m_nState = std::clamp(atoi(aFields[2]), int(STATE_BOTH), int(STATE_LAYOUT_ONLY));
    if (aFields.GetSize() > 3 && aFields[3].Trim() == "1")
    {
        // A second point announced but not given: the entry is not taken.
        if (aFields.GetSize() < 6)
            return false;
        parsed.m_bHasSecond = 1;
        parsed.m_Pnt2 = fnPoint(aFields[4], aFields[5]);
    }
    *this = parsed;
    return true;
}

// --------------------------------------------------------- auxiliary data

int CRTrussAuxData::nFindStrongback(const CGPoint& p) const
{
    for (INT_PTR i = 0; i < m_aStrongbacks.GetSize(); ++i)
        if (m_aStrongbacks[i].bMatches(p))
            return int(i);
    return -1;
}

bool CRTrussAuxData::bGetStrongbackAt(const CGPoint& p, CRStrongbackData& data) const
{
    // Compares first points only, unlike nFindStrongback, which also accepts a record's second
    // point. Without a match, data is left untouched.
    for (INT_PTR i = 0; i < m_aStrongbacks.GetSize(); ++i)
        if (bSameStrongbackPoint(m_aStrongbacks[i].m_Pnt, p))
        {
            data = m_aStrongbacks[i];
            return true;
        }
    return false;
}

void CRTrussAuxData::vMarkStrongbackAt(const CGPoint& p)
{
    const int nIndex = nFindStrongback(p);
    if (nIndex >= 0)
    {
        m_aStrongbacks[nIndex].m_nState = CRStrongbackData::STATE_BOTH;
        return;
    }
    CRStrongbackData data;
    data.m_nState = CRStrongbackData::STATE_LAYOUT_ONLY;
    data.m_Pnt = p;
    m_aStrongbacks.Add(data);
}

void CRTrussAuxData::vGetStrongbackPoints(CGPointArray& aPnts) const
{
    // A record that only the layout knows is left out; the points are added to whatever the array
    // already holds.
    for (INT_PTR i = 0; i < m_aStrongbacks.GetSize(); ++i)
        if (m_aStrongbacks[i].m_nState != CRStrongbackData::STATE_LAYOUT_ONLY)
            aPnts.Add(m_aStrongbacks[i].m_Pnt);
}

void CRTrussAuxData::vReadStrongbacks(CRTruss* pJoist, const CString& strFile)
{
    // Drops duplicates: a record goes when an earlier one already matches its point, so the first
    // of a group stays. Running backwards keeps the indexes still to be visited valid after a
    // removal.
    for (INT_PTR i = m_aStrongbacks.GetSize() - 1; i >= 0; --i)
        if (nFindStrongback(m_aStrongbacks[i].m_Pnt) != int(i))
            m_aStrongbacks.RemoveAt(i);
    // Takes the file's part out before the list is read again; otherwise an entry since deleted
    // from the file would still count as known there.
    for (INT_PTR i = m_aStrongbacks.GetSize() - 1; i >= 0; --i)
    {
        CRStrongbackData& data = m_aStrongbacks[i];
        if (data.m_nState == CRStrongbackData::STATE_BOTH)
            data.m_nState = CRStrongbackData::STATE_LAYOUT_ONLY;
        else if (data.m_nState == CRStrongbackData::STATE_FILE_ONLY)
            m_aStrongbacks.RemoveAt(i);
    }
    CGLine extent;
    pJoist->GetExtentLine(extent);
    CGPoint ptDesign;
    pJoist->GetDesignOrigin(ptDesign, 1, -1);
    // Stations count from the start of the extent line, heights from the level of the design
    // origin.
    CGPoint ptOrigin = extent.m_ptStart;
    ptOrigin.z = ptDesign.z;
    const double dAngle = pJoist->dGetAngle();
    CStringArray aEntries;
    vGetProfileStringArray(kvstrongback::pszSection, kvstrongback::pszList, strFile, aEntries);
    for (INT_PTR i = 0; i < aEntries.GetSize(); ++i)
    {
        CRStrongbackData parsed;
        // The file may also list records that only the layout had when it was written; these do
        // not count as the file's own.
        if (!parsed.bParse(aEntries[i], ptOrigin, dAngle) || parsed.m_nState == CRStrongbackData::STATE_LAYOUT_ONLY)
            continue;
        const int nIndex = nFindStrongback(parsed.m_Pnt);
        if (nIndex >= 0)
            m_aStrongbacks[nIndex].m_nState = CRStrongbackData::STATE_BOTH;
        else
        {
            parsed.m_nState = CRStrongbackData::STATE_FILE_ONLY;
            m_aStrongbacks.Add(parsed);
        }
    }
}

void CRTrussAuxData::vWriteStrongbacks(CRTruss* pJoist, const CString& strFile) const
{
    CGPoint ptOrigin;
    pJoist->GetDesignOrigin(ptOrigin, 1, -1);
    const double dAngle = pJoist->dGetAngle();
    CStringArray aEntries;
    for (INT_PTR i = 0; i < m_aStrongbacks.GetSize(); ++i)
    {
        const CRStrongbackData& data = m_aStrongbacks[i];
        CString str;
        // Records of every state are written, and the third field lets the reader tell them apart.
        str.Format("%.2f,%.2f,%d", dGetStationAlongDir(ptOrigin, dAngle, data.m_Pnt), data.m_Pnt.z - ptOrigin.z,
                   data.m_nState);
        aEntries.Add(str);
    }
    vWriteProfileStringArray(kvstrongback::pszSection, kvstrongback::pszList, aEntries, strFile);
}

void CRTruss::vUpdateStrongbacks(CKapDoc* pDoc)
{
    if (m_Type.m_nFamily != 8 || pDoc == nullptr)
        return;
    CRTrussAuxData* pAux = pGetAuxData();
    CArray<CRStrongbackData, const CRStrongbackData&>& aRecords = pAux->m_aStrongbacks;
    // The counterpart of the step in vReadStrongbacks: here the layout's part goes, so a record
    // whose brace was moved or deleted does not stay marked as drawn.
    for (INT_PTR i = aRecords.GetSize() - 1; i >= 0; --i)
    {
        if (aRecords[i].m_nState == CRStrongbackData::STATE_BOTH)
            aRecords[i].m_nState = CRStrongbackData::STATE_FILE_ONLY;
        else if (aRecords[i].m_nState == CRStrongbackData::STATE_LAYOUT_ONLY)
            aRecords.RemoveAt(i);
    }
    CGLine extent;
    GetExtentLine(extent);
    CGPoint ptOrigin;
    GetDesignOrigin(ptOrigin, 1, -1);
    CRObAr* pBraces = pDoc->pGetBraceAr();
    for (INT_PTR i = 0; i < pBraces->GetSize(); ++i)
    {
        auto* pBrace = dynamic_cast<CRBrace*>(pBraces->GetAt(i));
        if (pBrace == nullptr || pBrace->nGetType() != BRACE_STRONGBACK)
            continue;
        CGLine line;
        pBrace->GetLine(line);
        CGPoint ptCross;
        // Crossing in plan is not enough, since a brace on another storey can lie over the same
        // joist.
        if (bIntersectSegments(line.m_ptStart, line.m_ptEnd, extent.m_ptStart, extent.m_ptEnd, ptCross) &&
            bStrongbackAtJoistLevel(pBrace->m_ptStart.z, ptOrigin.z))
            pAux->vMarkStrongbackAt(ptCross);
    }
    const CString strFile = GetDesignFileName(pDoc);
    CGOpenProfiles open(strFile, 2);
    pAux->vReadStrongbacks(this, strFile);
}

bool CRTruss::bGetStrongbackDataAt(const CGPoint& p, CRStrongbackData& data) const
{
    // A truss without auxiliary data has no records; the answer is then false and data stays as it
    // was.
    return m_pAux != nullptr && m_pAux->bGetStrongbackAt(p, data);
}

void CRTruss::vGetStrongbackPoints(CGPointArray& aPnts) const
{
    if (m_pAux != nullptr)
        m_pAux->vGetStrongbackPoints(aPnts);
}
