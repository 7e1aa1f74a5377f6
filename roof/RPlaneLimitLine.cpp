/*
 * Keeps the two end points of a boundary line, a flag for each point that has been set, the links
 * to its neighbours and the list of surfaces on it. End 1 goes with m_pPrev and end 2 with
 * m_pNext, and reversing a line swaps all of these together. Links are stored as indexes that the
 * parent area turns back into pointers, so the parent must be set before a line is loaded. A
 * copied line first holds the pointers of its source, until vUpdateRefs maps them to the copies.
 * The tolerance for free ends is shared by all lines.
 */
#include "roof/RPlaneLimitLine.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "roof/RPlaneLimitArea.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roofgen/RRoofPlaneIndex.h"
#include "views/DegMath.h"

#include <cmath>
#include <set>

IMPLEMENT_SERIAL(CRPlaneLimitLine, CObject, 0)

namespace kvlimitline
{
// One counter serves all lines of all areas, so a run lowers the tolerance everywhere until the
// matching vEndFineEnds.
int g_nFineEndRuns = 0;
constexpr double dEndTolerance = 1.0;
constexpr double dFineEndTolerance = 0.1;
constexpr double dOnLineTolerance = 0.05;
constexpr double dShortLine = 0.1;

// The test is a square, not a circle: with a tolerance of 1.0 a point off by 0.9 in both x and y
// still counts, though it is about 1.27 away. Exactly 1.0 does not.
bool bAtEnd(const CGPoint& p, const CGPoint& ptEnd, double dTol)
{
    return std::fabs(p.x - ptEnd.x) < dTol && std::fabs(p.y - ptEnd.y) < dTol;
}

}

double CRPlaneLimitLine::dGetEndTolerance()
{
    return kvlimitline::g_nFineEndRuns > 0 ? kvlimitline::dFineEndTolerance : kvlimitline::dEndTolerance;
}
void CRPlaneLimitLine::vBeginFineEnds() { ++kvlimitline::g_nFineEndRuns; }
void CRPlaneLimitLine::vEndFineEnds()
{
    if (kvlimitline::g_nFineEndRuns > 0)
        --kvlimitline::g_nFineEndRuns;
}

void CRPlaneLimitLine::Serialize(CArchive& ar)
{
    m_Pnt1.Serialize(ar);
    m_Pnt2.Serialize(ar);
    if (ar.IsStoring())
    {
        // Without an area a link cannot be written as an index: -1 then records that there was one
        // and -2 that there was none. Loading without an area gives null links for either.
        const short nNext = m_pMyParent != nullptr ? m_pMyParent->nIndexOf(m_pNext) : short(m_pNext ? -1 : -2);
        const short nPrev = m_pMyParent != nullptr ? m_pMyParent->nIndexOf(m_pPrev) : short(m_pPrev ? -1 : -2);
        ar << (BYTE)m_bPnt1 << (BYTE)m_bPnt2 << (BYTE)m_bToBeMoved << nNext << nPrev;
    }
    else
    {
        BYTE b1 = 0, b2 = 0, bMoved = 0;
        short nNext = -2, nPrev = -2;
        ar >> b1 >> b2 >> bMoved >> nNext >> nPrev;
        m_bPnt1 = b1;
        m_bPnt2 = b2;
        m_bToBeMoved = bMoved;
        m_pNext = m_pMyParent != nullptr ? m_pMyParent->pGetLine(nNext) : nullptr;
        m_pPrev = m_pMyParent != nullptr ? m_pMyParent->pGetLine(nPrev) : nullptr;
    }
}

bool CRPlaneLimitLine::bGetPnts(CGPoint& pt1, CGPoint& pt2) const
{
    vGetPnts(pt1, pt2);
    return m_bPnt1 && m_bPnt2;
}

void CRPlaneLimitLine::vSetPnt1(const CGPoint& p)
{
    m_Pnt1 = p;
    m_bPnt1 = 1;
}

void CRPlaneLimitLine::vSetPnt2(const CGPoint& p)
{
    m_Pnt2 = p;
    m_bPnt2 = 1;
}

// Ends are numbered 1 and 2 here, but 0 and 1 in vGetPntAt, vMovePnt and vRotatePnt. Other numbers
// change nothing.
void CRPlaneLimitLine::vSetPnt(int nEnd, const CGPoint& p)
{
    if (nEnd == 1)
        vSetPnt1(p);
    else if (nEnd == 2)
        vSetPnt2(p);
}

CRPlaneLimitLine* CRPlaneLimitLine::pGetNeighbour(int nEnd) const
{
    return nEnd == 1 ? m_pPrev : (nEnd == 2 ? m_pNext : nullptr);
}

void CRPlaneLimitLine::vSetNeighbour(int nEnd, CRPlaneLimitLine* pLine)
{
    if (nEnd == 1)
        m_pPrev = pLine;
    else if (nEnd == 2)
        m_pNext = pLine;
}

void CRPlaneLimitLine::vClear()
{
    m_pNext = m_pPrev = nullptr;
    m_bPnt1 = m_bPnt2 = m_bToBeMoved = m_bInMove = 0;
}

void CRPlaneLimitLine::vAddAssociatedSurface(CRRoofSurface* pSurface) { bAddUnique(m_aAssSurf, pSurface); }

void CRPlaneLimitLine::vRemoveAssociatedSurface(CRRoofSurface* pSurface, bool bAll)
{
    for (INT_PTR i = 0; i < m_aAssSurf.GetSize(); ++i)
        if (m_aAssSurf.GetAt(i) == pSurface)
        {
            // Stepping back lets the element that slides into this place be tested too when all
            // occurrences are to go.
            m_aAssSurf.RemoveAt(i--);
            if (!bAll)
                return;
        }
}

// Unlike vRemove, this tells neither the surfaces nor the neighbours, whose links to this line
// stay.
void CRPlaneLimitLine::vDetach()
{
    m_aAssSurf.RemoveAll();
    m_pMyParent = nullptr;
}

void CRPlaneLimitLine::vCopyFields(const CRPlaneLimitLine& src)
{
    m_pMyParent = src.m_pMyParent;
    m_pNext = src.m_pNext;
    m_pPrev = src.m_pPrev;
    m_Pnt1 = src.m_Pnt1;
    m_Pnt2 = src.m_Pnt2;
    m_bPnt1 = src.m_bPnt1;
    m_bPnt2 = src.m_bPnt2;
    m_bToBeMoved = src.m_bToBeMoved;
    m_bInMove = src.m_bInMove;
    vAppendArray(m_aAssSurf, src.m_aAssSurf);
}

int CRPlaneLimitLine::nTestFreeEnd(const CGPoint& p) const
{
    const double dTol = dGetEndTolerance();
    const bool bAtEnd2 = kvlimitline::bAtEnd(p, m_Pnt2, dTol);
    const bool bAtEnd1 = kvlimitline::bAtEnd(p, m_Pnt1, dTol);
    if (!((bAtEnd2 && m_bPnt2) || (bAtEnd1 && m_bPnt1)))
        return 0;
    if ((m_pNext != nullptr && m_pPrev != nullptr) || !m_bPnt1 || !m_bPnt2)
        return -1;
    if (m_pPrev == nullptr && bAtEnd1)
        return 1;
    if (m_pNext == nullptr && bAtEnd2)
        return 2;
    return -1;
}

int CRPlaneLimitLine::nPntOnLine(const CGPoint& p) const
{
    // The narrower answers come first, because a point at an end or in the middle also lies on the
    // segment and would otherwise be reported as 4.
    if (p.bNear2D(m_Pnt1))
        return 1;
    if (p.bNear2D(m_Pnt2))
        return 2;
    const CGPoint ptMid((m_Pnt1.x + m_Pnt2.x) / 2.0, (m_Pnt1.y + m_Pnt2.y) / 2.0, 0.0);
    if (p.bEqual(ptMid))
        return 3;
    if (bPntOnSegment(m_Pnt1, m_Pnt2, p, kvlimitline::dOnLineTolerance))
        return 4;
    return 0;
}

// The height of ptMid is left as the caller gave it. A line shorter than 0.1 has no usable
// direction, as with the lines of length 0 that vStretch inserts; vMove passes the direction of
// the move as the default, so such a line opens along it.
void CRPlaneLimitLine::vGetMidAndAngle(double dDefault, CGPoint& ptMid, double& dAngle) const
{
    ptMid = CGPoint((m_Pnt1.x + m_Pnt2.x) / 2.0, (m_Pnt1.y + m_Pnt2.y) / 2.0, ptMid.z);
    dAngle = m_Pnt1.dDist(m_Pnt2) < kvlimitline::dShortLine ? dDefault : ::dGetAngle(m_Pnt1, m_Pnt2);
}

void CRPlaneLimitLine::vReverse()
{
    std::swap(m_pNext, m_pPrev);
    std::swap(m_Pnt1, m_Pnt2);
    std::swap(m_bPnt1, m_bPnt2);
}

CObject* pMapCopied(CObject* pOld, CObArray& aOld, CObArray& aNew)
{
    const int i = iFindInArray(aOld, pOld);
    if (i < 0)
        return nullptr;
    // The two arrays must run in parallel. An old object without a counterpart at its index is an
    // error, unlike one that was not copied at all, which gives null.
    if (i >= aNew.GetSize())
        AfxThrowInvalidArgException();
    return aNew.GetAt(i);
}

void vMapCopiedList(CObArray& a, CObArray& aOld, CObArray& aNew)
{
    for (INT_PTR i = a.GetSize() - 1; i >= 0; --i)
    {
        CObject* pNew = pMapCopied(a.GetAt(i), aOld, aNew);
        if (pNew != nullptr)
            a.SetAt(i, pNew);
        else
            a.RemoveAt(i);
    }
}

void vReverseChain(CRPlaneLimitLine* pLine, int nDirection)
{
    std::set<CRPlaneLimitLine*> aDone;
    // The set stops a chain that loops without coming back to pLine; a second vReverse on a line
    // would undo the first.
    for (CRPlaneLimitLine* p = pLine; p != nullptr && aDone.insert(p).second;)
    {
        p->vReverse();
        // The links have just been swapped, so m_pNext now holds the former previous line.
        p = nDirection == 1 ? p->m_pNext : p->m_pPrev;
        if (p == pLine)
            break;
    }
}

CRObject* CRPlaneLimitLine::pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew)
{
    CRRoofPlane* pPlane = m_pMyParent != nullptr ? m_pMyParent->m_pMyParent : nullptr;
    return pPlane != nullptr ? pPlane->pDuplicateOnce(doc, aOld, aNew) : nullptr;
}

void CRPlaneLimitLine::vUpdateRefs(CObArray& aOld, CObArray& aNew)
{
    m_pMyParent = static_cast<CRPlaneLimitArea*>(pMapCopied(m_pMyParent, aOld, aNew));
    m_pNext = static_cast<CRPlaneLimitLine*>(pMapCopied(m_pNext, aOld, aNew));
    m_pPrev = static_cast<CRPlaneLimitLine*>(pMapCopied(m_pPrev, aOld, aNew));
    vMapCopiedList(m_aAssSurf, aOld, aNew);
}

void CRPlaneLimitLine::vGetPntAt(int nPnt, CGPoint& ptResult)
{
    if (nPnt == 0)
        ptResult = m_Pnt1;
    else if (nPnt == 1)
        ptResult = m_Pnt2;
}

int CRPlaneLimitLine::nGetLayer() { return m_pMyParent != nullptr ? m_pMyParent->nGetLayer() : CRObject::nGetLayer(); }

void CRPlaneLimitLine::vSetLayer(int nLayer)
{
    if (m_pMyParent != nullptr)
        m_pMyParent->vSetLayer(nLayer);
    else
        CRObject::vSetLayer(nLayer);
}

bool CRPlaneLimitLine::bIsOnObject(const CGPoint& p)
{
    // The ends themselves do not count as on the line, so bIntersect reports nothing where two
    // lines merely share a joint.
    if (!m_bPnt1 || !m_bPnt2 || p.bNear2D(m_Pnt1) || p.bNear2D(m_Pnt2))
        return false;
    return bPntOnSegment(m_Pnt1, m_Pnt2, p, kvlimitline::dOnLineTolerance);
}

void CRPlaneLimitLine::vGetConnected(CObArray& aConnected)
{
    // Both links are added even when null: vRemoveConnected relies on the next line at 0 and the
    // previous one at 1.
    aConnected.Add(m_pNext);
    aConnected.Add(m_pPrev);
}

void CRPlaneLimitLine::vRemoveConnected(CObArray& aObjects)
{
    if (aObjects.GetSize() < 2)
        AfxThrowInvalidArgException();
    // Place 1 is handled before place 0, since removing 0 first would shift the previous line out
    // of place 1.
    if (aObjects.GetAt(1) == m_pPrev)
        aObjects.RemoveAt(1);
    if (aObjects.GetAt(0) == m_pNext)
        aObjects.RemoveAt(0);
}

void CRPlaneLimitLine::GetCentrePnt(CGPoint& ptResult)
{
    ptResult.x = (m_Pnt1.x + m_Pnt2.x) / 2.0;
    ptResult.y = (m_Pnt1.y + m_Pnt2.y) / 2.0;
}

double CRPlaneLimitLine::dGetAngle() { return ::dGetAngle(m_Pnt1, m_Pnt2); }

void CRPlaneLimitLine::vDebugPrint(int nMode)
{
    if (nMode == 19)
        return;
    m_Pnt1.vDebugPrint("      m_Pnt1:  x = %6.6f  y = %6.6f  z = %6.6f", 0);
    m_Pnt2.vDebugPrint("      m_Pnt2:  x = %6.6f  y = %6.6f  z = %6.6f", 0);
}

CRIndex* CRPlaneLimitLine::pNewIndex()
{
    auto* pIndex = new CRRoofPlaneIndex;
    CKapDoc* pDoc = pGetActiveDoc();
    if (m_pMyParent != nullptr && m_pMyParent->m_pMyParent != nullptr && pDoc != nullptr)
        pIndex->vSetPlane((short)iFindInArray(*pDoc->pGetRoofPlaneAr(), m_pMyParent->m_pMyParent));
    if (m_pMyParent != nullptr)
        pIndex->vSetLine(m_pMyParent->nIndexOf(this));
    return pIndex;
}
