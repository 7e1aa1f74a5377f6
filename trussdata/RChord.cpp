/*
 * Turns the text line of one designed truss member into polygons and cuts them to the shape that
 * remains on site. Parsing fills two equal outlines. The opening, end, hip and support steps then
 * change only the site-cut outline and the split pieces, while the design outline takes just
 * chamfers and edge holes. Holes that reach an edge are collected as rings and subtracted at the
 * end, so the finishing step must follow the last hole. The polygon class beneath keeps points and
 * chamfer records paired by index through every edit.
 */
#include "trussdata/RChord.h"

#include "app/KapDoc.h"
#include "core/GPoint.h"
#include "core/GeomFunc.h"
#include "project/DesignCodeTests.h"
#include "truss/Truss.h"
#include "trussdata/RChordDetails.h"
#include "view3d/RMemberProfile.h"
#include "view3d/RZolOpening.h"
#include "walls/ROpening.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace kvchord
{
// Items between commas, blanks trimmed; empty items stay in place.
std::vector<CString> aSplitItems(const CString& strLine)
{
    std::vector<CString> aItems;
    int nStart = 0;
    const int nLength = strLine.GetLength();
    if (nLength == 0)
        return aItems;
    // The loop runs one past the last character so that the final item is closed too. "a,,b" gives
    // three items and "a," gives two, the second empty.
    for (int i = 0; i <= nLength; ++i)
        if (i == nLength || strLine[i] == ',')
        {
            CString strItem = strLine.Mid(nStart, i - nStart);
            strItem.Trim();
            aItems.push_back(strItem);
            nStart = i + 1;
        }
    return aItems;
}

// Text without a leading number becomes 0 and trailing text is ignored, so a malformed item raises
// no error here.
int nToInt(const CString& s) { return (int)std::strtol(s.GetString(), nullptr, 10); }
double dToDouble(const CString& s) { return std::strtod(s.GetString(), nullptr); }
}

// CRChordPolygon ---------------------------------------------------------------

void CRChordPolygon::vPadChamfers()
{
    // Points may have been put into the list directly. Without the padding, a record added after
    // three such points would land at index 0 instead of 3.
    while (m_aChamfers.GetSize() < m_aPnts.GetSize())
        m_aChamfers.Add(nullptr);
}

CRAvfInfo* CRChordPolygon::pGetChamfer(INT_PTR i) const
{
    if (i < 0 || i >= m_aChamfers.GetSize())
        return nullptr;
    return m_aChamfers.GetAt(i);
}

void CRChordPolygon::vAdd(const CGPoint& p, const CRAvfInfo* pChamfer)
{
    vPadChamfers();
    m_aPnts.Add(p);
    // The record is copied, so the caller keeps its own.
    m_aChamfers.Add(pChamfer != nullptr ? new CRAvfInfo(*pChamfer) : nullptr);
}

void CRChordPolygon::vInsertAt(INT_PTR i, const CGPoint& p)
{
    // An index equal to the size is allowed and appends. The new vertex starts without a chamfer.
    if (i < 0 || i > m_aPnts.GetSize())
        AfxThrowInvalidArgException();
    vPadChamfers();
    m_aPnts.InsertAt(i, p);
    m_aChamfers.InsertAt(i, static_cast<CRAvfInfo*>(nullptr), 1);
}

void CRChordPolygon::vRemoveAt(INT_PTR i)
{
    // The range check comes first, so a bad index raises before anything is freed or removed.
    m_aPnts.GetAt(i);  // raises outside the polygon
    vPadChamfers();
    delete m_aChamfers.GetAt(i);
    m_aChamfers.RemoveAt(i);
    m_aPnts.RemoveAt(i);
}

void CRChordPolygon::vRemoveAll()
{
    m_aPnts.RemoveAll();
    m_aChamfers.vDeleteAll();
}

void CRChordPolygon::vCopy(const CRChordPolygon& other)
{
    for (INT_PTR i = 0; i < other.GetSize(); ++i)
        vAdd(other.m_aPnts[i], other.pGetChamfer(i));
}

void CRChordPolygon::vSetPoints(const CGPointArray& aPnts)
{
    // Appends to the points already there; a caller that wants to replace them clears the polygon
    // first.
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
        vAdd(aPnts[i]);
}

void CRChordPolygon::vReverse()
{
    // The swap below uses the same indices on both lists, so they must have equal length.
    vPadChamfers();
    const INT_PTR n = m_aPnts.GetSize();
    for (INT_PTR i = 0, j = n - 1; i < j; ++i, --j)
    {
        const CGPoint p = m_aPnts[i];
        m_aPnts[i] = m_aPnts[j];
        m_aPnts[j] = p;
        CRAvfInfo* pChamfer = m_aChamfers[i];
        m_aChamfers[i] = m_aChamfers[j];
        m_aChamfers[j] = pChamfer;
    }
}

void CRChordPolygon::vSetChamfer(INT_PTR i, CRAvfInfo* pChamfer)
{
    m_aPnts.GetAt(i);
    vPadChamfers();
    // Setting the record that is already in place must not free it.
    if (m_aChamfers[i] != pChamfer)
        delete m_aChamfers[i];
    m_aChamfers[i] = pChamfer;
}

void CRChordPolygon::vSwapChamfers()
{
    for (INT_PTR i = 0; i < m_aChamfers.GetSize(); ++i)
        if (CRAvfInfo* p = m_aChamfers[i])
            p->vSwap();
}

// CRChord ------------------------------------------------------------------------

CRChord::CRChord() : m_dShade(double(std::rand() % 32768) / 32767.0) {}

CRChord::~CRChord() { delete m_pProfile; }

void CRChord::vSetProfile(const CString& strText)
{
    delete m_pProfile;
    m_pProfile = new CRMemberProfile;
    // A text that does not parse leaves no profile at all, even when an earlier one was valid.
    if (!m_pProfile->bParse(strText))
    {
        delete m_pProfile;
        m_pProfile = nullptr;
    }
}

bool CRChord::bReadDesignLine(int nPolygon, const CString& strDesignLine, const CString& strCamber, bool bCamber,
                              const CString& strProfile)
{
    m_strDesignLine = strDesignLine;
    // Until a camber text replaces it, the parse line equals the design line, so both variants
    // then give the same member.
    m_strParseLine = strDesignLine;
    m_strProfile = strProfile;
    m_nPolygon = nPolygon;
    if (!strProfile.IsEmpty())
        vSetProfile(strProfile);
    if (!strCamber.IsEmpty())
    {
        // The camber text stands in for the count and the point pairs.
        const std::vector<CString> aItems = kvchord::aSplitItems(strDesignLine);
        // Only the thickness is kept from the front of the design line.
        CString strLine = (aItems.empty() ? CString() : aItems[0]) + "," + strCamber;
        if (aItems.size() > 1)
        {
            // A count far beyond the line must not wrap round into a small one.
            const long long n = kvchord::nToInt(aItems[1]);
            // The tail starts after thickness, count and pairs: with 4 points these fill items 0
            // to 9, and copying begins at item 10.
            for (size_t i = size_t(std::max(0LL, 2 * n + 2)); i < aItems.size(); ++i)
                strLine += "," + aItems[i];
        }
        m_strParseLine = strLine;
    }
    return bParseLine(bCamber ? 1 : 0);
}

void CRChord::vSetMemberCode(int nCode)
{
    // The last three digits are the kind and the thousands pick the side, with 1 and 2 exchanged:
    // 1004 is kind 4, side 2, and 2007 is kind 7, side 1.
    m_nMemberKind = nCode % 1000;
    switch (nCode / 1000)
    {
    case 1: m_nSideCode = 2; break;
    case 2: m_nSideCode = 1; break;
    case 3: m_nSideCode = 3; break;
    default: m_nSideCode = 0; break;
    }
}

bool CRChord::bParseLine(int nVariant)
{
    using kvchord::dToDouble;
    using kvchord::nToInt;
    // Both outlines are emptied before any check, so a line that fails to parse leaves no stale
    // polygon behind.
    m_DesignOutline.vRemoveAll();
    m_SiteCutOutline.vRemoveAll();
    const std::vector<CString> aItems = kvchord::aSplitItems(nVariant == 1 ? m_strParseLine : m_strDesignLine);
    if (aItems.size() < 2)
        return false;
    m_dThickness = double(nToInt(aItems[0]));
    const int n = nToInt(aItems[1]);
    size_t iNext = 2;
    // Halving the remaining items instead of doubling the count keeps a huge count from
    // overflowing. A count of 4 needs at least 8 more items.
    if (n <= 0 || (aItems.size() - iNext) / 2 < size_t(n))
        return false;
    // The y given here is provisional; the loop further down replaces it with the negated offset.
    for (int i = 0; i < n; ++i, iNext += 2)
        m_SiteCutOutline.vAdd(CGPoint(dToDouble(aItems[iNext]), m_dThickness, dToDouble(aItems[iNext + 1])));
    double dOffset = 0.0;
    // Offset and member code are read only as a pair. A single remaining item is taken as the type
    // code, with kind and side 0.
    if (aItems.size() - iNext >= 2)
    {
        dOffset = dToDouble(aItems[iNext]);
        vSetMemberCode(nToInt(aItems[iNext + 1]));
        iNext += 2;
    }
    else
    {
        m_nMemberKind = 0;
        m_nSideCode = 0;
    }
    m_bDesigned = 1;
    m_nTypeCode = 0;
    if (iNext < aItems.size())
    {
        m_nTypeCode = nToInt(aItems[iNext++]);
        // A type code from 100 up carries the "not designed" mark: 110 becomes type 10 with the
        // flag cleared.
        if (m_nTypeCode >= 100)
        {
            m_nTypeCode -= 100;
            m_bDesigned = 0;
        }
    }
    m_dTypeValue = 0.0;
    // The next item depends on the type: a number for types 1 and 10, profile text for type 6,
    // which replaces any profile set before.
    if ((m_nTypeCode == 1 || m_nTypeCode == 10) && iNext < aItems.size())
        m_dTypeValue = dToDouble(aItems[iNext]);
    else if (m_nTypeCode == 6 && iNext < aItems.size())
        vSetProfile("x,2," + aItems[iNext]);
    CGPointArray& aPnts = m_SiteCutOutline.m_aPnts;
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
        aPnts[i].y = -dOffset;
    // The polygon closes by itself, so a repeated first point at the end would add an edge of zero
    // length.
    if (aPnts.GetSize() > 1 && aPnts[0].bEqual(aPnts[aPnts.GetSize() - 1]))
        m_SiteCutOutline.vRemoveAt(aPnts.GetSize() - 1);
    m_DesignOutline.vCopy(m_SiteCutOutline);
    return true;
}

void CRChord::vApplyChamfers(const CArray<CRChamfer3D, const CRChamfer3D&>& aChamfers, int nPolygon)
{
    for (INT_PTR i = 0; i < aChamfers.GetSize(); ++i)
    {
        const CRChamfer3D& c = aChamfers[i];
        // Edge numbers count from 1, so edge 3 sets the record of vertex 2. Numbers outside the
        // outline are skipped.
        if (c.m_nPolygon != nPolygon || c.m_nEdge <= 0 || c.m_nEdge > m_DesignOutline.GetSize())
            continue;
        CRAvfInfo info;
        info.m_dFront = c.m_dFront;
        info.m_dBack = c.m_dBack;
        info.m_dApexDist = c.m_dThird;
        info.m_bHasApexDist = c.m_bThird ? 1 : 0;
        // Each outline gets its own copy because the setter takes the record over; a shared one
        // would have two owners.
        m_DesignOutline.vSetChamfer(c.m_nEdge - 1, new CRAvfInfo(info));
        if (c.m_nEdge <= m_SiteCutOutline.GetSize())
            m_SiteCutOutline.vSetChamfer(c.m_nEdge - 1, new CRAvfInfo(info));
    }
}

void CRChord::vTakeHousings(CArray<CRHousing*, CRHousing*>& aHousings, int nPolygon)
{
    // Runs backwards because removing an entry shifts those after it. The pointers move to this
    // member, in reverse of their list order.
    for (INT_PTR i = aHousings.GetSize() - 1; i >= 0; --i)
        if (CRHousing* p = aHousings[i]; p != nullptr && p->m_nId == nPolygon)
        {
            m_aHousings.Add(p);
            aHousings.RemoveAt(i);
        }
}

void CRChord::vApplySiteCuts(CRTruss* pTruss, CObArray* pOpenings)
{
    vApplyModelOpenings(pTruss, pOpenings);
    // Openings may cut members of any kind, but only kinds 1 and 2 go on to the end and hip trims.
    if (m_nMemberKind != 1 && m_nMemberKind != 2)
        return;
    bTrimAtLinkedEnds(pTruss);
    // A top chord of a hip-end truss stops where the hip line crosses it.
    if (double dX = 0.0; pTruss != nullptr && pTruss->bGetHipSetback(m_nMemberKind == 1 ? 1 : 0, dX))
        vTrimAtHipSetback(dX);
}

void CRChord::vApplyModelOpenings(CRTruss* pTruss, CObArray* pOpenings)
{
    if (pTruss == nullptr || pOpenings == nullptr || pTruss->m_Type.bIsValleyDormerBeamOrNonTruss())
        return;
    CGLine line;
    pTruss->GetLine(line);
    for (INT_PTR i = 0; i < pOpenings->GetSize(); ++i)
    {
        auto* pOpening = dynamic_cast<CROpening*>(pOpenings->GetAt(i));
        if (pOpening == nullptr || pOpening->nGetIntersectMode() != CROpening::INTERSECT_SITE_CUT)
            continue;
        // Kind 7 is cut only by an opening on both levels, ceiling kinds only by one in the
        // ceiling, and rafter kinds only by one in the rafters. Other kinds have no such
        // condition.
        if (m_nMemberKind == 7 && pOpening->nGetLevel() != CROpening::LEVEL_BOTH)
            continue;
        if (bIsCeilingKind() && !pOpening->bInCeiling())
            continue;
        if (bIsRafterKind() && !pOpening->bInRafters())
            continue;
        double a = 0.0, b = 0.0;
        if (!pOpening->bGetCutPnts(line, a, b))
            continue;
        // A returned piece goes to the split pieces after the edge rings collected so far are
        // taken out of it and of the outline.
        if (CRChordPolygon* pPiece = m_SiteCutOutline.pSplitAtStations(a, b))
        {
            m_SiteCutOutline.vSubtract(m_aEdgeHoles);
            pPiece->vSubtract(m_aEdgeHoles);
            m_aSplitPieces.Add(pPiece);
        }
    }
}

bool CRChord::bTrimAtLinkedEnds(CRTruss* pTruss)
{
    if (pTruss == nullptr || !pTruss->m_Type.bIsMainHipOrDiagGroup() || !pTruss->bAllowsOverhangCutOff())
        return false;
    bool bCut = false;
    for (short i = 0; i < 2; ++i)
        if (pTruss->bIsEndLinked(i) && pTruss->pGetEndObject(i) != nullptr)
        {
            // End 1 keeps the part below its station and end 0 the part above.
            m_SiteCutOutline.vCutAtStation(pTruss->dGetEndTrimStation(i), i == 1);
            bCut = true;
        }
    return bCut;
}

void CRChord::vTrimAtHipSetback(double dX)
{
    const bool bHigh = m_nMemberKind == 1;
    CRChordPolygon& poly = m_SiteCutOutline;
    // The margin of 1.0 draws near vertices onto the cut: for kind 1 at 5000, a vertex at 4999.5
    // counts as beyond. A vertex already moved to the cut does too, so it never serves as an inner
    // neighbour.
    auto bBeyond = [&](const CGPoint& p) { return bHigh ? p.x > dX - 1.0 : p.x < dX + 1.0; };
    for (INT_PTR i = poly.GetSize() - 1; i >= 0; --i)
    {
        const INT_PTR n = poly.GetSize();
        if (i >= n)
            continue;
        const CGPoint v = poly.m_aPnts[i];
        if (!bBeyond(v))
            continue;
        // The next vertex is tried first, then the previous one. With both beyond the cut the
        // vertex goes; otherwise it slides along that edge. From x 6000, z 600 towards x 4000, z
        // 400, a cut at 5000 gives z 500.
        CGPoint q = poly.m_aPnts[(i + 1) % n];
        if (bBeyond(q))
            q = poly.m_aPnts[(i + n - 1) % n];
        if (bBeyond(q))
        {
            poly.vRemoveAt(i);
            continue;
        }
        poly.m_aPnts[i] = CGPoint(dX, v.y, dInterpolateY(v.x, v.z, q.x, q.z, dX));
    }
}

void CRChord::vClipToSupportLines(const CGPointArray& aLines)
{
    INT_PTR iRising = -1, iFalling = -1;
    double dRisingX = 0.0, dFallingX = 0.0;
    // The points are read in pairs, one line each, and an odd last point is ignored. Of the rising
    // lines the leftmost is kept, of the falling ones the rightmost.
    for (INT_PTR i = 0; i + 1 < aLines.GetSize(); i += 2)
    {
        const CGPoint& p = aLines[i];
        const CGPoint& q = aLines[i + 1];
        if (std::fabs(q.z - p.z) <= 1.0)
            continue;
        const double a = dGetAngleXZ(p, q);
        // A slope counts as rising whichever end comes first: 45 and 225 degrees are the same
        // line. A vertical line falls into the other group.
        if (a < 90.0 || (a >= 180.0 && a < 270.0))
        {
            const double x = std::min(p.x, q.x);
            if (iRising < 0 || x < dRisingX)
            {
                iRising = i;
                dRisingX = x;
            }
        }
        else
        {
            const double x = std::max(p.x, q.x);
            if (iFalling < 0 || x > dFallingX)
            {
                iFalling = i;
                dFallingX = x;
            }
        }
    }
    for (const INT_PTR i : {iRising, iFalling})
    {
        if (i < 0)
            continue;
        // The clip works in plan, so the truss's x-z plane is swapped into x-y.
        const CGPoint p = aLines[i].GetXZY(), q = aLines[i + 1].GetXZY();
        // The line is lengthened so that the clip is not limited to the short stretch of the
        // support line.
        const CGLine seg = CGLine(p, q).GetExtended(10000.0);
        // The order of the line's two points decides the kept side: a direction of 30 gives -60,
        // the reverse direction of 210 gives 120.
        const double dKeep = dGetAngleXZ(aLines[i], aLines[i + 1]) - 90.0;
        CGPointArray& aPnts = m_SiteCutOutline.m_aPnts;
        for (INT_PTR j = 0; j < aPnts.GetSize(); ++j)
            aPnts[j] = aPnts[j].GetXZY();
        m_SiteCutOutline.vClip(seg.m_ptStart, seg.m_ptEnd, dKeep);
        // Swapping y and z a second time restores the truss plane. The size is read afresh because
        // the clip may have changed the number of points.
        for (INT_PTR j = 0; j < aPnts.GetSize(); ++j)
            aPnts[j] = aPnts[j].GetXZY();
    }
}

void CRChord::vCutByDesignOpening(const CRZolOpening& opening, CRChordPolygon& poly)
{
    CRChordPolygon first, second;
    if (!opening.bAppliesTo(m_nPolygon) || !opening.bCut(poly, first, second))
        return;
    // The polygon becomes the first part, or the second when the first is empty. It is cleared
    // before each copy because copying appends.
    if (first.GetSize() == 0)
    {
        poly.vRemoveAll();
        poly.vCopy(second);
    }
    else
    {
        poly.vRemoveAll();
        poly.vCopy(first);
        if (second.GetSize() > 0)
        {
            auto* pPiece = new CRChordPolygon;
            pPiece->vCopy(second);
            pPiece->vSubtract(m_aEdgeHoles);
            m_aSplitPieces.Add(pPiece);
        }
    }
    poly.vSubtract(m_aEdgeHoles);
}

void CRChord::vApplyDesignOpening(const CRZolOpening& opening)
{
    vCutByDesignOpening(opening, m_SiteCutOutline);
    // The count is fixed before the loop, since a cut may append a piece that this opening has
    // already shaped. A piece just split off the outline is still included.
    const INT_PTR nPieces = m_aSplitPieces.GetSize();
    for (INT_PTR i = 0; i < nPieces; ++i)
        vCutByDesignOpening(opening, *m_aSplitPieces[i]);
}

void CRChord::vAddHole(double dX, double dZ, double dRadius)
{
    // Centre and outline are both laid into x-y for the distance test.
    const CGPoint c(dX, dZ, 0.0);
    const CGPointArray& aPnts = m_DesignOutline.m_aPnts;
    const INT_PTR n = aPnts.GetSize();
    bool bReachesEdge = false;
    // Only a distance below the radius reaches the edge: with radius 30, a centre 20 away makes an
    // edge hole, while one exactly 30 away stays a round hole.
    for (INT_PTR i = 0; i < n && !bReachesEdge; ++i)
        bReachesEdge = dDistPntSegment(c, aPnts[i].GetXZY(), aPnts[(i + 1) % n].GetXZY()) < dRadius;
    if (!bReachesEdge)
    {
        m_aHoles.Add(new CRHole{dX, dZ, dRadius});
        return;
    }
    m_aEdgeHoles.Add(pNewHoleRing(dX, dZ, dRadius));
}

CGPointArray* pNewHoleRing(double dX, double dZ, double dRadius)
{
    auto* pRing = new CGPointArray;
    for (int k = 0; k < 20; ++k)
    {
        // Steps of 18 degrees put the points at 0 to 342; the first is not repeated because the
        // ring closes itself.
        const double t = 18.0 * k * M_PI / 180.0;
        pRing->Add(CGPoint(dX + dRadius * std::cos(t), 0.0, dZ + dRadius * std::sin(t)));
    }
    pRing->vReverse();
    return pRing;
}

void CRChord::vFinishGeometry()
{
    if (m_aEdgeHoles.GetSize() == 0)
        return;
    // The opening steps leave the design outline alone, so its edge holes are taken out here.
    // Rings added after this call would not be cut.
    m_DesignOutline.vSubtract(m_aEdgeHoles);
    m_SiteCutOutline.vSubtract(m_aEdgeHoles);
    for (INT_PTR i = 0; i < m_aSplitPieces.GetSize(); ++i)
        m_aSplitPieces[i]->vSubtract(m_aEdgeHoles);
}

void CRChord::vMirrorChamfers()
{
    // Each polygon owns its chamfer records, so the outlines and every split piece are swapped
    // separately.
    m_DesignOutline.vSwapChamfers();
    m_SiteCutOutline.vSwapChamfers();
    for (INT_PTR i = 0; i < m_aSplitPieces.GetSize(); ++i)
        m_aSplitPieces[i]->vSwapChamfers();
}

// The truss's debug dump lists no chord details.
void CRChord::vDebugPrint(char, CRTruss*) const {}

void CRChord::GetPieces(CArray<CRChordPolygon*, CRChordPolygon*>& aPieces)
{
    // Empty polygons are left out, which lets the face value below read the first vertex without a
    // check.
    if (m_SiteCutOutline.GetSize() > 0)
        aPieces.Add(&m_SiteCutOutline);
    for (INT_PTR i = 0; i < m_aSplitPieces.GetSize(); ++i)
        if (CRChordPolygon* p = m_aSplitPieces.GetAt(i); p != nullptr && p->GetSize() > 0)
            aPieces.Add(p);
}

double CRChord::dGetFaceValue(const CRChordPolygon& poly, double dMemberWidth, bool bOutlineSwitch) const
{
    // The first vertex stands for the whole polygon, as parsing gives every vertex the same y.
    const double y0 = poly.m_aPnts[0].y;
    if (!bIsOffsetMember(0.0))
        return -y0;
    // For an offset member with y -50, thickness 40 and width 100, the switch gives -100 and its
    // absence 40. With y 50 the results are 50 and -100.
    if (bOutlineSwitch)
        return y0 < 0.0 ? -dMemberWidth : y0;
    return y0 < 0.0 ? m_dThickness : -dMemberWidth;
}

void CRChord::vGetFacePolygons(double dMemberWidth, bool bOutlineSwitch, CGCArray<CGPointArray>& aFaces)
{
    CArray<CRChordPolygon*, CRChordPolygon*> aPieces;
    GetPieces(aPieces);
    for (INT_PTR i = 0; i < aPieces.GetSize(); ++i)
    {
        const CRChordPolygon& poly = *aPieces[i];
        const double y = dGetFaceValue(poly, dMemberWidth, bOutlineSwitch);
        // The y values are changed on a copy, so the member's own polygon keeps its offset.
        auto* pFace = new CGPointArray;
        pFace->Copy(poly.m_aPnts);
        for (INT_PTR j = 0; j < pFace->GetSize(); ++j)
            (*pFace)[j].y = y;
        aFaces.Add(pFace);
    }
}
