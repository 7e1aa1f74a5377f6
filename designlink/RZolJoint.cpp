/*
 * Turns the numbered joint lines of a truss design file into CRZolJoint records and places them in
 * the drawing. vReadZolJoints creates the records through bParse; their fields then serve the
 * point getters, vDraw and the free functions that collect points. A record holds distances and
 * heights along its truss, so the getters and vDraw need the truss's origin and angle as well.
 * Where neighbours at the same place matter, the whole joint list is passed in too.
 * vWriteLoadDependency is separate: it writes truss names into the design files of linked trusses.
 */
#include "designlink/RZolJoint.h"

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "core/RPointBuffer.h"
#include "designlink/DesignOrder.h"
#include "platform/afx/ui/AfxDC.h"
#include "runtime/Profile.h"
#include "runtime/SplitText.h"
#include "trussedit/RDesignLinks.h"
#include "truss/Truss.h"
#include "view3d/RColorTable.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kvzoljoint
{
CGPoint ptAlong(const CGPoint& ptOrigin, double dAngle, double dDist, double dHeight)
{
    CGPoint p = ptPolarPnt(ptOrigin, dDist, dAngle);
    p.z = ptOrigin.z + dHeight;
    return p;
}

// Snap registration stays off while a joint draws, so the joint's own
// primitives do not become snap points of their own.
class CSnapOff
{
public:
    // Works by scope: the constructor keeps the previous state and the destructor puts it back, so
    // an early return leaves the context as it was. The context must not be null and must outlive
    // the object.
    explicit CSnapOff(CRDrawContext* pContext) : m_pContext(pContext), m_bOld(pContext->bSetCollectSnap(false)) {}
    ~CSnapOff() { m_pContext->bSetCollectSnap(m_bOld); }
    CSnapOff(const CSnapOff&) = delete;
    CSnapOff& operator=(const CSnapOff&) = delete;

private:
    CRDrawContext* m_pContext;
    bool m_bOld;
};

CRPointBuffer* pBufferOf(CRDrawContext* pContext)
{
    return pContext->pGetView() != nullptr ? &pContext->pGetView()->pointBuffer : nullptr;
}
} // namespace kvzoljoint

// A short line returns before any member is written, and a field that is not a number becomes 0.
// For example, "4,100,0,1,120,0,1" gives type 4, the first point at 100, side 1, the main point at
// 120 and flag 1; the longitudinal code is 0 and the third point is copied from the first.
bool CRZolJoint::bParse(const CString& strLine)
{
    CStringArray aItems;
    vSplitByChar(strLine, ',', aItems, TRUE);
    const INT_PTR n = aItems.GetSize();
    if (n < 7)
        return false;
    auto d = [&](INT_PTR i) { return std::atof(aItems[i]); };
    auto k = [&](INT_PTR i) { return std::atoi(aItems[i]); };
    m_nType = k(0);
    m_dFirstDist = d(1);
    m_dFirstHeight = d(2);
    m_nSide = k(3);
    m_dMainDist = d(4);
    m_dMainHeight = d(5);
    m_nPointFlag = k(6);
    m_nLongitudinal = n > 7 ? k(7) : 0;
    // The third point and the slope count as one group: in a line of nine or ten fields the extra
    // values are ignored and the first point is used instead.
    if (n >= 11)
    {
        m_dThirdDist = d(8);
        m_dThirdHeight = d(9);
        m_dSlope = d(10);
    }
    else
    {
        m_dThirdDist = m_dFirstDist;
        m_dThirdHeight = m_dFirstHeight;
        m_dSlope = 0.0;
    }
    return true;
}

CGPoint CRZolJoint::GetPointAt(const CGPoint& ptOrigin, double dAngle) const
{
    return kvzoljoint::ptAlong(ptOrigin, dAngle, m_dMainDist, m_dMainHeight);
}

CGPoint CRZolJoint::GetPointAtOffset(const CGPoint& ptOrigin, double dAngle) const
{
    return kvzoljoint::ptAlong(ptOrigin, dAngle, m_dFirstDist, m_dFirstHeight);
}

CGPoint CRZolJoint::GetThirdPointAt(const CGPoint& ptOrigin, double dAngle) const
{
    return kvzoljoint::ptAlong(ptOrigin, dAngle, m_dThirdDist, m_dThirdHeight);
}

// The shift is applied once, however many joints share the place, because the loop stops at the
// first match. With main distances 1200.00 and 1200.05, a bottom joint at 1200.00 is returned at
// 1200.01.
CGPoint CRZolJoint::GetPointAtShifted(const CGPoint& ptOrigin, double dAngle, const CRZolJointAr& aJoints) const
{
    double dDist = m_dMainDist;
    if (m_nSide == 2)
        for (INT_PTR i = 0; i < aJoints.GetSize(); ++i)
            if (aJoints[i] != nullptr && aJoints[i] != this && std::fabs(aJoints[i]->m_dMainDist - m_dMainDist) <= 0.1)
            {
                dDist += 0.01;
                break;
            }
    return kvzoljoint::ptAlong(ptOrigin, dAngle, dDist, m_dMainHeight);
}

// Side 3 belongs to both chords, so one visible chord is enough. Codes outside 1 to 3 count as
// shown; vDraw rejects them for the joint itself, but a neighbour with such a code still passes
// this test.
bool CRZolJoint::bIsShown(bool bTop, bool bBottom) const
{
    switch (m_nSide)
    {
    case 1:
        return bTop;
    case 2:
        return bBottom;
    case 3:
        return bTop || bBottom;
    default:
        return true;
    }
}

void CRZolJoint::vDraw(CRDrawContext* pContext, int nSide, const CRZolJointAr& aJoints, const CGPoint& ptOrigin,
                       double dAngle, double dSize) const
{
    // A joint on both chords is drawn for side 1 and skipped for side 2, so one pass per chord
    // does not draw it twice.
    if (pContext == nullptr || m_nSide < 1 || m_nSide > 3 || (nSide != m_nSide && !(m_nSide == 3 && nSide == 1)))
        return;
    const CGPoint ptB = kvzoljoint::ptAlong(ptOrigin, dAngle, m_dMainDist, 0.0);
    const double dJointZ = ptOrigin.z + m_dMainHeight;
    CRPointBuffer* pBuffer = kvzoljoint::pBufferOf(pContext);

    if (bIsSpecialType())
    {
        CPen pen(PS_SOLID, 1, crGetColor(4, false));
        pContext->pSelectPen(&pen);
        kvzoljoint::CSnapOff snapOff(pContext);
        auto vCross = [&](double z) {
            CGPoint a = ptPolarPnt(ptB, dSize, dAngle + 90.0), b = ptPolarPnt(ptB, dSize, dAngle - 90.0);
            a.z = b.z = z;
            pContext->vLine(a, b);
            if (pBuffer != nullptr)
            {
                CGPoint ha = ptPolarPnt(ptB, dSize / 2.0, dAngle + 90.0), hb = ptPolarPnt(ptB, dSize / 2.0, dAngle - 90.0);
                ha.z = hb.z = z;
                pBuffer->vAddSegment(pContext->nGetType(), pContext->pGetObject(), ha, hb);
            }
        };
        // The else lets a marker on both chords appear once: at the origin's height while switch
        // 35 is on, otherwise at its own main height if 36 is on.
        if ((m_nSide == 1 || m_nSide == 3) && pContext->bShow(35))
            vCross(ptB.z);
        else if ((m_nSide == 2 || m_nSide == 3) && pContext->bShow(36))
            vCross(dJointZ);
        return;
    }

    const bool bTop = pContext->bShow(33), bBottom = pContext->bShow(34);
    if (!bIsShown(bTop, bBottom))
        return;
    // Hidden joints and markers do not count as neighbours, so hiding one chord can turn the wedge
    // of the other back into a circle.
    bool bShared = false;
    for (INT_PTR i = 0; i < aJoints.GetSize() && !bShared; ++i)
    {
        const CRZolJoint* pOther = aJoints[i];
        bShared = pOther != nullptr && pOther != this && !pOther->bIsSpecialType() && pOther->bIsShown(bTop, bBottom)
                  && std::fabs(pOther->m_dMainDist - m_dMainDist) <= 0.1;
    }
    const COLORREF crRed = RGB(255, 0, 0), crDarkRed = RGB(128, 0, 0);
    const COLORREF cr = m_nSide == 1 ? crRed : m_nSide == 2 ? crDarkRed : (bTop ? crRed : crDarkRed);
    CBrush brush(cr);
    CPen pen(PS_SOLID, 1, cr);
    pContext->pSelectBrush(&brush);
    pContext->pSelectPen(&pen);
    {
        kvzoljoint::CSnapOff snapOff(pContext);
        if (bShared)
        {
            // Two joints at one place: each chord's joint opens to its own side.
            const double dFrom = nSide != 2 ? dAngle + 90.0 + 15.0 : dAngle - 90.0 + 15.0;
            const double dTo = nSide != 2 ? dAngle + 270.0 - 15.0 : dAngle + 90.0 - 15.0;
            const double dArc = (dTo - dFrom) * M_PI / 180.0 * dSize;
            // The wedge spans 150 degrees: 105 to 255 degrees from the truss direction, or -75 to
            // 75 for side 2. A size of 600 gives an arc of about 1571 and so 31 steps; small
            // wedges still get 20.
            const int nSteps = std::max(20, int(dArc / 50.0));
            CGPointArray aPnts;
            aPnts.Add(ptB);
            for (int s = 0; s <= nSteps; ++s)
                aPnts.Add(ptPolarPnt(ptB, dSize, dFrom + (dTo - dFrom) * s / nSteps));
            aPnts.Add(ptB);
            pContext->vPolyline(aPnts.GetData(), int(aPnts.GetSize()));
        }
        else
            pContext->vCircle(ptB, dSize / 2.0, true);
    }
    if (pBuffer != nullptr)
    {
        // The segment lies across the truss, centred on the joint and dSize long. At a shared
        // place the one for side 2 moves 0.01 along the truss, so that the two segments do not
        // coincide.
        const CGPoint ptBase = bShared && nSide == 2 ? ptPolarPnt(ptB, 0.01, dAngle) : ptB;
        CGPoint a = ptPolarPnt(ptBase, dSize / 2.0, dAngle - 90.0);
        CGPoint b = ptPolarPnt(a, dSize, dAngle + 90.0);
        a.z = b.z = dJointZ;
        pBuffer->vAddSegment(22, pContext->pGetObject(), a, b);
    }
}

void vReadZolJoints(const CString& strFile, CRZolJointAr& aJoints)
{
    const int nJoints = iGetProfileInt("Geo_Zol", "Jnt_No", 0, strFile);
    for (int i = 1; i <= nJoints; ++i)
    {
        CString strKey;
        strKey.Format("Jnt_%d", i);
        char szLine[256] = {};
        nGetProfileString("Geo_Zol", strKey, "", szLine, sizeof(szLine), strFile);
        // Gaps in the numbering are skipped, so an index in aJoints need not match the key number.
        if (szLine[0] == '\0')
            continue;
        auto* pJoint = new CRZolJoint;
        if (pJoint->bParse(szLine))
            aJoints.Add(pJoint);
        else
            delete pJoint;
    }
}

// Points are added to the output arrays without clearing them, and the return value is the input
// list itself. A flagged joint of type 4 on side 3, for example, gives its first point for
// selection 1 and nothing for the others.
const CRZolJointAr& vGetFlaggedJointPoints(const CRZolJointAr& aJoints, int nSelection, const CGPoint& ptOrigin,
                                           double dAngle, CGPointArray& aPnts, CGPointArray& aType14Pnts)
{
    for (INT_PTR i = 0; i < aJoints.GetSize(); ++i)
    {
        const CRZolJoint* p = aJoints[i];
        if (p == nullptr || p->m_nPointFlag == 0)
            continue;
        // 0 none, 1 the first point, 2 the main point.
        int nWhich = 0;
        if (p->m_nSide == 1 && p->m_nType == 4)
            nWhich = nSelection == 0 ? 1 : nSelection == 3 ? 2 : 0;
        else if (p->m_nSide == 1)
            nWhich = nSelection == 2 ? 2 : 0;
        else if (p->m_nSide == 2 || p->m_nSide == 3)
            nWhich = nSelection == 1 ? (p->m_nType == 4 ? 1 : 2) : 0;
        if (nWhich == 0)
            continue;
        const CGPoint pt = nWhich == 1 ? p->GetPointAtOffset(ptOrigin, dAngle) : p->GetPointAt(ptOrigin, dAngle);
        (p->m_nType == 14 ? aType14Pnts : aPnts).Add(pt);
    }
    return aJoints;
}

// The side code must match exactly: a joint with code 3 is left out when side 1 or 2 is asked for.
void vGetSideJointPnts(const CRZolJointAr& aJoints, int nSide, const CGPoint& ptOrigin, double dAngle,
                       CGPointArray& aPnts)
{
    for (INT_PTR i = 0; i < aJoints.GetSize(); ++i)
        if (const CRZolJoint* p = aJoints[i]; p != nullptr && p->nGetSide() == nSide)
            aPnts.Add(p->GetPointAt(ptOrigin, dAngle));
}

void vWriteLoadDependency(CKapDoc* pDoc, CRTruss* pTruss)
{
    if (pDoc == nullptr || pTruss == nullptr)
        return;
    CObArray aOne;
    aOne.Add(pTruss);
    CStringArray aNames;
    vGetAnalysisNames(pDoc, aOne, aNames);
    CString strDepend;
    // Joins the names with question marks, for example T1?T2. With no names an empty text is still
    // passed on to the files.
    for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
        strDepend += (i > 0 ? "?" : "") + aNames[i];
    CObArray aLinked;
    if (pDoc->pGetDesignLinks() != nullptr)
        pDoc->pGetDesignLinks()->vGetLinkedTrusses(pDoc, pTruss, aLinked, 0);
    else
        aLinked.Add(pTruss);
    for (INT_PTR i = 0; i < aLinked.GetSize(); ++i)
    {
        auto* pLinked = static_cast<CRTruss*>(aLinked[i]);
        const CString strFile = pLinked->GetDesignFileName(pDoc);
        if (!strFile.IsEmpty())
            bWriteProfileString("Load_Trans", "Depend", strDepend, strFile);
    }
}
