// Wall macros laying out their walls: the outline walk of each shape, the
// walls it makes and how they join the building, undoing a build, the
// rubber band, the stored dimensions and the floor and roof areas the truss
// macros fill.
#include "roof/RWallMacroBas.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "mainframe/PrimitiveTypeAr.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxDC.h"
#include "project/RCommon.h"
#include "runtime/AppUtils.h"
#include "trussedit/RTrussMacroBas.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <cmath>

namespace kvwallmacrowalls
{
// Used twice: vMakeWalls makes no wall below this length, and the U's removal drops a leftover
// below it.
constexpr double dShortestWall = 1.0;
// Must stay the setting vBuildOutline reads, since bGetAreaOutline switches it on to get a
// corrected outline.
constexpr int nMeasureToSide3Setting = 169;
constexpr int nCorrectRefPntSetting = 168;
constexpr int nRemoveWallSetting = 63;
constexpr int nNoCorrectionSide = 3;
constexpr int nMacroNumberK74 = 74;
constexpr short nJoinSide = 3;

// The line through p in direction a meets the line through q in direction b.
CGPoint ptCrossing(const CGPoint& p, double a, const CGPoint& q, double b)
{
    CGPoint x = p;
    iIntersectDirsPnt(p, a, q, b, x);
    return x;
}

bool bFirstIsK74(const CObArray& aTrussMacros)
{
    if (aTrussMacros.GetSize() == 0)
        return false;
    const auto* pMacro = dynamic_cast<const CRTrussMacroBas*>(aTrussMacros.GetAt(0));
    return pMacro != nullptr && pMacro->m_nMacroIndex == nMacroNumberK74;
}

void vSetDefaults(CKapDoc* pDoc, int nMacro, std::initializer_list<double> aValues)
{
    // Only the document's list is filled. A macro that already exists keeps its own m_aValues; the
    // new defaults reach macros constructed afterwards.
    CRPrimitiveTypeAr<double>* pList = pDoc != nullptr ? pDoc->pGetWallMacroValues(nMacro) : nullptr;
    if (pList == nullptr)
        return;
    pList->RemoveAll();
    for (double d : aValues)
        pList->Add(d);
}

// The area record as the truss macros take it: line and reference point
// drawn together by the leaf depth.
CRFloorArea MakeArea(const CGLine& line, const CGPoint& ptRef, CObject* pOwner, double w)
{
    // Line and reference point each move by w towards the other, so the gap shrinks by twice the
    // leaf depth: 8000 apart with w = 300 leaves 7400.
    CRFloorArea area(line, ptRef, pOwner);
    area.vOffsetLine(w);
    area.vOffsetRefPnt(w);
    area.m_dValue = w;
    return area;
}
} // namespace kvwallmacrowalls

// ---------------------------------------------------------------------------
// Shared operations

void CRWallMacroBas::Serialize(CArchive& ar)
{
    // What is stored and read is the document's list for the macro number, not this object's
    // m_aValues, so dimensions set on the macro reach the file only after nStoreParams.
    CRPrimitiveTypeAr<double>* pList = m_pDoc != nullptr ? m_pDoc->pGetWallMacroValues(m_nMacro) : nullptr;
    if (ar.IsStoring())
    {
        // A document that never had its macro values gets the defaults
        // stored rather than a failed save.
        if (pList != nullptr && pList->GetSize() < m_nParams)
            vSetDefaultParams(m_pDoc);
        // Still reached when there is no list, or when the shape's vSetDefaultParams adds nothing,
        // as in the base class. Throwing before the count is written keeps a half record out of
        // the archive.
        if (pList == nullptr || pList->GetSize() < m_nParams)
            AfxThrowInvalidArgException();
        ar << (WORD)m_nParams;
        for (INT_PTR i = 0; i < m_nParams; ++i)
            ar << pList->GetAt(i);
        return;
    }
    // The count and its values are read even without a list to put them in, so that the archive
    // stands at the next record afterwards.
    WORD n = 0;
    ar >> n;
    if (pList != nullptr)
        pList->RemoveAll();
    // The values join the document's list only once all were read: a record
    // cut short leaves the list empty, not shorter than the shape, which no
    // macro could be made from afterwards (emptying the project makes one).
    CArray<double, double> aRead;
    for (WORD i = 0; i < n; ++i)
    {
        double d = 0.0;
        ar >> d;
        aRead.Add(d);
    }
    // A count of 0 leaves the list empty, which the constructor accepts and the next save fills
    // with defaults. A record with more values than the shape needs is kept whole.
    if (pList != nullptr)
        for (INT_PTR i = 0; i < aRead.GetSize(); ++i)
            pList->Add(aRead[i]);
    // A record with fewer values than the shape has dimensions cannot seed
    // a macro (every macro made from it would fail): the shape starts from
    // its defaults instead.
    if (pList != nullptr && pList->GetSize() > 0 && pList->GetSize() < m_nParams)
        vSetDefaultParams(m_pDoc);
}

int CRWallMacroBas::nStoreParams()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRPrimitiveTypeAr<double>* pList = pDoc != nullptr ? pDoc->pGetWallMacroValues(m_nMacro) : nullptr;
    if (pList == nullptr)
        return 0;
    // Tested before the list is emptied, so a macro with too few dimensions throws and the
    // document keeps its last values.
    if (m_aValues.GetSize() < m_nParams)
        AfxThrowInvalidArgException();
    pList->RemoveAll();
    for (INT_PTR i = 0; i < m_nParams; ++i)
        pList->Add(m_aValues[i]);
    return m_nParams;
}

void CRWallMacroBas::vSetChoice(const CArray<double, double>& aValues, short nRefSide, short nWallType)
{
    // The index must be set before pGetWallType, which looks the type up by it. Making that type
    // the document's current one is how the choice reaches the walls, because vMakeWalls asks the
    // document for the current type.
    m_nRefSide = nRefSide;
    m_nWallType = nWallType;
    if (m_pDoc != nullptr)
        if (CRWallType* pType = pGetWallType(m_pDoc))
            m_pDoc->vSetCurrentWallType(pType);
    nSetParams(aValues);
}

CRWallType* CRWallMacroBas::pGetWallType(CKapDoc* pDoc) const
{
    // The index is checked against the list on each call, so one that is negative or past the end
    // gives null, and callers then work without a type.
    CRWallTypeAr* pTypes = pDoc != nullptr ? pDoc->pGetWallTypeAr() : nullptr;
    if (pTypes == nullptr || m_nWallType < 0 || m_nWallType >= pTypes->GetSize())
        return nullptr;
    return pTypes->GetAt(m_nWallType);
}

CGPoint CRWallMacroBas::GetRefPnt(CKapDoc* pDoc, const CGPoint& p, double dAngle)
{
    using namespace kvwallmacrowalls;
    CRWallType* pType = pGetWallType(pDoc);
    if (pDoc == nullptr || pType == nullptr || pDoc->nGetCommonInt(nCorrectRefPntSetting) == 0
        || m_nRefSide == nNoCorrectionSide)
        return p;
    // The point moves by the same distance along both axes of the macro's direction: with s = 100
    // and angle 0, (0, 0) becomes (100, 100). Without the setting, without a wall type or with
    // reference side 3 it comes back unmoved.
    const double s = pType->dGetSideOffset(m_nRefSide) - pType->dGetSideOffset(nNoCorrectionSide);
    return ptRotatedAbout(p, CGPoint(p.x + s, p.y + s, p.z), dAngle);
}

void CRWallMacroBas::vBeginWalk(const CGPoint& ptStart)
{
    // Sets the turning centre and the offset only. The point arrays are not emptied here; vClear
    // does that, so a second build without vClear in between would add to the first one's points.
    m_StartPnt = ptStart;
    m_bFirstPnt = 1;
    m_StepOffset = CGPoint(0.0, 0.0, 0.0);
}

void CRWallMacroBas::vAddPnt()
{
    // The first point stays unturned because the walks begin at offset (0, 0), which is the
    // turning centre itself. In a preview it draws nothing and only gives the next point a place
    // to draw from.
    CGPoint p(m_StartPnt.x + m_StepOffset.x, m_StartPnt.y + m_StepOffset.y, m_StartPnt.z);
    if (!m_bFirstPnt)
        p = ptRotatedAbout(m_StartPnt, p, m_dAngle);
    if (!m_bPreview)
        m_aWallPnts.Add(p);
    else if (!m_bFirstPnt && m_pPreviewContext != nullptr)
        m_pPreviewContext->vLine(m_LastPnt, p);
    m_bFirstPnt = 0;
    m_LastPnt = p;
}

void CRWallMacroBas::vAddOutlinePnt()
{
    // Stored unturned, since vBuildOutline does the turning. A point turned here would be turned
    // twice.
    if (!m_bPreview)
        m_aOutlinePnts.Add(CGPoint(m_StartPnt.x + m_StepOffset.x, m_StartPnt.y + m_StepOffset.y, m_StartPnt.z));
}

void CRWallMacroBas::vStep(double x, double y, bool bOutline, bool bWall)
{
    // The offset counts from the start point, not from the previous step. It stays set after the
    // call, and vFinishAttached relies on that for its last point.
    m_StepOffset = CGPoint(x, y, 0.0);
    if (bOutline)
        vAddOutlinePnt();
    if (bWall)
        vAddPnt();
}

void CRWallMacroBas::vMakeWalls()
{
    if (m_bPreview)
        return;
    // Set before the point count is tested: it marks the build as done for vClear, which does
    // nothing without it. A preview returns earlier and so leaves nothing to clear.
    m_nMade = m_nMadeValue;
    if (m_aWallPnts.GetSize() < 2)
        return;
    CRWallType* pType = m_pDoc != nullptr ? m_pDoc->pGetCurrentWallType() : nullptr;
    CGPoint ptAt = m_aWallPnts[0];
    CRWall* pPrevious = nullptr;
    for (INT_PTR i = 1; i < m_aWallPnts.GetSize(); ++i)
    {
        const CGPoint& ptNext = m_aWallPnts[i];
        // A side that is too short makes no wall, but ptAt still moves on. The next wall then
        // starts at the following corner and is linked to the last wall made. Fewer walls than
        // sides can come out, so an index into m_aWalls names a fixed side only when no side was
        // skipped.
        if (ptAt.dDist3D(ptNext) >= kvwallmacrowalls::dShortestWall)
        {
            auto* pWall = new CRWall;
            pWall->vSetDefaults();
            pWall->PntStart = ptAt;
            pWall->PntEnd = ptNext;
            if (pType != nullptr)
                pWall->pWallType = pType;
            pWall->nRef = m_nRefSide;
            pWall->vSetZ(0, CRWall::LEVEL_UPPER, m_dWallHeight);
            pWall->vSetZ(1, CRWall::LEVEL_UPPER, m_dWallHeight);
            if (pPrevious != nullptr)
                pWall->vLinkTo(0, pPrevious);
            m_aWalls.Add(pWall);
            pPrevious = pWall;
        }
        ptAt = ptNext;
    }
}

void CRWallMacroBas::vFinishClosed()
{
    // Offset (0, 0) brings the walk back to the start, which gives a rectangle its fifth wall
    // point and so its fourth wall. The outline does not take the point, and a preview draws the
    // closing line here.
    vStep(0.0, 0.0, false, true);
    vMakeWalls();
    if (m_bPreview || m_aWalls.GetSize() == 0 || m_pDoc == nullptr)
        return;
    auto* pFirst = static_cast<CRWall*>(m_aWalls.GetAt(0));
    // vMakeWalls links each wall only to the one before it; this link between first and last
    // closes the ring.
    pFirst->vLinkTo(0, static_cast<CRWall*>(m_aWalls.GetAt(m_aWalls.GetSize() - 1)));
    const int nLayer = nGetActiveFrameLayer();
    for (INT_PTR i = 0; i < m_aWalls.GetSize(); ++i)
    {
        auto* pWall = static_cast<CRWall*>(m_aWalls.GetAt(i));
        // From here the document's list and m_aWalls hold the same pointers, which is why vClear
        // takes a wall out of the document before deleting it.
        m_pDoc->pGetWallAr()->Add(pWall);
        pWall->vSetLayer(nLayer);
    }
    for (INT_PTR i = 0; i < m_aWalls.GetSize(); ++i)
        if (CRWallType* pType = static_cast<CRWall*>(m_aWalls.GetAt(i))->pGetType();
            pType != nullptr && pType->bShowTimberFrameNote())
            break;
    m_pDoc->SetModifiedFlag();
    m_pDoc->UpdateAllViews(nullptr);
}

void CRWallMacroBas::vFinishAttached()
{
    using namespace kvwallmacrowalls;
    // The last vStep of the U set the offset without adding a wall point; this adds it, at (d2, 0)
    // from the start. In a preview it draws the second leg.
    vAddPnt();
    vMakeWalls();
    if (m_bPreview || m_aWalls.GetSize() == 0 || m_pDoc == nullptr)
        return;
    auto* pFirst = static_cast<CRWall*>(m_aWalls.GetAt(0));
    auto* pLast = static_cast<CRWall*>(m_aWalls.GetAt(m_aWalls.GetSize() - 1));
    // Without a wall under the start the end joins as it would to a free end.
    short j1 = -1;
    // The joint code says where the point meets the wall found: 1 at its start, 2 at its end, 0
    // along its side. The last argument of vJoin uses the same code for the wall joined to. At an
    // end of the found wall, that wall does the joining; along its side, the new wall does.
    CGPoint ptStart = m_aWallPnts[0];
    if (CRWall* pFound = CRWall::pPickWallAt(ptStart))
    {
        j1 = pFound->nClassifyJoint(ptStart, -9999.0);
        if (j1 == 1)
            pFound->vJoin(0, pFirst, 1);
        else if (j1 == 2)
            pFound->vJoin(1, pFirst, 1);
        else
            pFirst->vJoin(0, pFound, j1);
    }
    CGPoint ptEnd = m_aWallPnts[m_aWallPnts.GetSize() - 1];
    if (CRWall* pFound = CRWall::pPickWallAt(ptEnd))
    {
        const short j2 = pFound->nClassifyJoint(ptEnd, -9999.0);
        if (j1 == 1)
        {
            if (j2 != 0)
                pLast->vJoin(0, pFound, j2);
            else
                pLast->vJoin(1, pFound, 0);
        }
        else if (j1 == 0)
        {
            // The last wall is met at its far end, hence code 2 when the found wall does the
            // joining, where the start above passed 1.
            if (j2 == 1)
                pFound->vJoin(0, pLast, 2);
            else if (j2 == 2)
                pFound->vJoin(1, pLast, 2);
            else
                pLast->vJoin(1, pFound, j2);
        }
        else
            pLast->vJoin(1, pFound, j2);
    }
    // The new walls enter the document's list only now, after both picks, so while the joints were
    // being sought that list held none of them.
    const int nLayer = nGetActiveFrameLayer();
    for (INT_PTR i = 0; i < m_aWalls.GetSize(); ++i)
    {
        auto* pWall = static_cast<CRWall*>(m_aWalls.GetAt(i));
        m_pDoc->pGetWallAr()->Add(pWall);
        pWall->vSetLayer(nLayer);
    }
    m_pDoc->SetModifiedFlag();
}

void CRWallMacroBas::vClear()
{
    // Nothing was built, or the build has been cleared already. m_nMade is reset at the end, so a
    // second call does nothing.
    if (m_nMade != m_nMadeValue)
        return;
    if (m_pDoc != nullptr)
    {
        // The walls this macro made go, and only they: counting walls off the
        // end of the list took walls that were there before whenever the
        // shape made fewer walls than it has corners (a corner nearer than
        // 1 mm, a wall split by the U's removal), and then deleted a made
        // wall the document still held.
        CRWallAr* pWalls = m_pDoc->pGetWallAr();
        for (INT_PTR i = m_aWalls.GetSize() - 1; i >= 0; --i)
        {
            auto* pWall = dynamic_cast<CRWall*>(m_aWalls.GetAt(i));
            for (INT_PTR k = pWalls->GetSize() - 1; pWall != nullptr && k >= 0; --k)
                if (pWalls->GetAt(k) == pWall)
                {
                    // Taken out while the wall still exists; the loop further down deletes it. The
                    // search stops here because the list has just changed.
                    pWall->vRemove(m_pDoc);
                    break;
                }
        }
    }
    // Without this the next vCreate would continue the old walk, and the outline would hold the
    // corners of both builds.
    m_aWallPnts.RemoveAll();
    m_aOutlinePnts.RemoveAll();
    for (INT_PTR i = 0; i < m_aWalls.GetSize(); ++i)
        delete m_aWalls.GetAt(i);
    m_aWalls.RemoveAll();
    m_bPreview = 0;
    m_bFirstPnt = 0;
    m_nMade = 0;
}

void CRWallMacroBas::vDrawPreview(CDC* pDC, const CGPoint& ptStart)
{
    if (pDC == nullptr)
        return;
    CPen pen(PS_SOLID, 0, RGB(255, 255, 255));
    CRDrawContext context(pDC, pGetActiveKapView(), CRDrawContext::OUTPUT_SCREEN);
    context.bSetCollectSnap(false);
    CPen* pOld = context.pSelectPen(&pen);
    m_pPreviewContext = &context;
    // With the flag set, vCreate runs the same walk as a real build, but vAddPnt draws lines
    // instead of keeping points and vMakeWalls returns at once. The flag and the context pointer
    // are reset together because the context lives only as long as this call.
    m_bPreview = 1;
    vCreate(ptStart);
    m_bPreview = 0;
    m_pPreviewContext = nullptr;
    // The old pen goes back before the local pen is destroyed, so the device is not left holding a
    // pen that no longer exists.
    context.pSelectPen(pOld);
}

bool CRWallMacroBas::bGetAreaOutline(CKapDoc* pDoc, CGPointArray& aOutline, INT_PTR nNeeded)
{
    if (pDoc == nullptr)
        return false;
    CRCommon* pCommon = pDoc->pGetCommon();
    // The setting belongs to the whole project and is borrowed for one call, so that vBuildOutline
    // corrects the corners whatever the user chose. Nothing may leave the function between the two
    // vSetInt calls, or the project would keep the value 1.
    const short nWas = pCommon->nGetInt(kvwallmacrowalls::nMeasureToSide3Setting);
    pCommon->vSetInt(kvwallmacrowalls::nMeasureToSide3Setting, 1);
    vGetOutline(pDoc, aOutline);
    pCommon->vSetInt(kvwallmacrowalls::nMeasureToSide3Setting, nWas);
    // False also covers a macro that has not been laid out yet, whose outline is empty. The area
    // operations then add one default record instead of reading missing corners.
    return aOutline.GetSize() >= nNeeded;
}

// ---------------------------------------------------------------------------
// Rectangle

CRWallMacro1::CRWallMacro1(CKapDoc* pDoc) : CRWallMacroBas(pDoc, 0, 2) { m_nPictureId = 132; }

void CRWallMacro1::vCreate(const CGPoint& ptStart)
{
    const double d1 = m_aValues.GetSize() > 0 ? m_aValues[0] : 0.0;
    const double d2 = m_aValues.GetSize() > 1 ? m_aValues[1] : 0.0;
    // 16000 by 8000 gives the outline (0, 0), (16000, 0), (16000, 8000). The fourth corner becomes
    // a wall point only; the area operations work it out from the other three.
    vBeginWalk(ptStart);
    vStep(0, 0, true, true);
    vStep(d1, 0, true, true);
    vStep(d1, d2, true, true);
    vStep(0, d2, false, true);
    vFinishClosed();
}

bool CRWallMacro1::bCheckParams(const CArray<double, double>& a)
{
    return a.GetSize() >= 2 && a[0] > 0.0 && a[1] > 0.0;
}

void CRWallMacro1::vSetDefaultParams(CKapDoc* pDoc) { kvwallmacrowalls::vSetDefaults(pDoc, m_nMacro, {16000, 8000}); }

void CRWallMacro1::vGetParamTypes(CArray<short, short>& aTypes)
{
    aTypes.Add(3);
    aTypes.Add(1);
}

void CRWallMacro1::vGetFloorArea(CKapDoc* pDoc, CRFloorAreaAr& aAreas)
{
    CGPointArray o;
    if (!bGetAreaOutline(pDoc, o, 3))
    {
        aAreas.Add(CRFloorArea());
        return;
    }
    const double a = ::dGetAngle(o[0], o[1]);
    CRWallType* pType = pGetWallType(pDoc);
    const double w = pType != nullptr ? pType->dGetLeafDepth() : 0.0;
    // The corner the outline leaves out: square to the first edge through o[0], parallel to it
    // through o[2]. For (0, 0), (16000, 0), (16000, 8000) it is (0, 8000), so the area's line is
    // the left side and its reference point lies on the right.
    const CGPoint Pn = kvwallmacrowalls::ptCrossing(o[0], a + 90.0, o[2], a);
    aAreas.Add(kvwallmacrowalls::MakeArea(CGLine(o[0], Pn), o[2], nullptr, w));
}

void CRWallMacro1::vGetRoofArea(CKapDoc* pDoc, CRFloorAreaAr& aAreas, const CObArray& aTrussMacros)
{
    using namespace kvwallmacrowalls;
    CGPointArray o;
    if (!bGetAreaOutline(pDoc, o, 3))
    {
        aAreas.Add(CRFloorArea());
        return;
    }
    const double a = ::dGetAngle(o[0], o[1]);
    CRWallType* pType = pGetWallType(pDoc);
    const double w = pType != nullptr ? pType->dGetLeafDepth() : 0.0;
    const CGPoint Pn = ptCrossing(o[0], a + 90.0, o[2], a);
    // For macro index 74 the reference point starts from the corner at the end of the first edge,
    // otherwise from the one opposite the start, each moved by w along the right side towards the
    // other. At 16000 by 8000 with w = 300 that is (16000, 300) or (16000, 7700).
    const CGPoint ptRef = bFirstIsK74(aTrussMacros) ? ptPolarPnt(ptCrossing(o[0], a, o[2], a + 90.0), w, a + 90.0)
                                                    : ptPolarPnt(o[2], w, a - 90.0);
    CObject* pOwner = m_aWalls.GetSize() > 0 ? m_aWalls.GetAt(0) : nullptr;
    aAreas.Add(MakeArea(CGLine(o[0], Pn), ptRef, pOwner, w));
}

// ---------------------------------------------------------------------------
// L-shaped plan

CRWallMacro2::CRWallMacro2(CKapDoc* pDoc) : CRWallMacroBas(pDoc, 1, 4) { m_nPictureId = 133; }

void CRWallMacro2::vCreate(const CGPoint& ptStart)
{
    double d[4] = {};
    for (INT_PTR i = 0; i < 4 && i < m_aValues.GetSize(); ++i)
        d[i] = m_aValues[i];
    // The defaults 16000, 16000, 8000, 8000 give the corners (0, 0), (16000, 0), (16000, 16000),
    // (8000, 16000), (8000, 8000) and (0, 8000). The outline keeps the first three and the inner
    // corner (8000, 8000), which vGetRoofArea reads as o[3].
    vBeginWalk(ptStart);
    vStep(0, 0, true, true);
    vStep(d[0], 0, true, true);
    vStep(d[0], d[1], true, true);
    vStep(d[0] - d[2], d[1], false, true);
    vStep(d[0] - d[2], d[3], true, true);
    vStep(0, d[3], false, true);
    vFinishClosed();
}

bool CRWallMacro2::bCheckParams(const CArray<double, double>& a)
{
    // The wing must be narrower than the whole length and reach beyond the other part's depth; if
    // either pair were equal, the inner corner would vanish and the L become a rectangle.
    return a.GetSize() >= 4 && a[0] > 0.0 && a[1] > 0.0 && a[2] > 0.0 && a[3] != 0.0 && a[0] > a[2] && a[1] > a[3];
}

void CRWallMacro2::vSetDefaultParams(CKapDoc* pDoc)
{
    kvwallmacrowalls::vSetDefaults(pDoc, m_nMacro, {16000, 16000, 8000, 8000});
}

bool CRWallMacro2::bWingDeepEnough()
{
    if (m_aValues.GetSize() < 4)
        return true;
    // The default 8000 and 8000 gives true, as does 7999.5 against 8000, while 7990 against 8000
    // gives false.
    return std::fabs(m_aValues[3] - m_aValues[2]) < 1.0 || m_aValues[3] > m_aValues[2];
}

void CRWallMacro2::vGetRoofArea(CKapDoc* pDoc, CRFloorAreaAr& aAreas, const CObArray&)
{
    CGPointArray o;
    if (!bGetAreaOutline(pDoc, o, 4))
    {
        aAreas.Add(CRFloorArea());
        return;
    }
    const double a = ::dGetAngle(o[0], o[1]);
    CRWallType* pType = pGetWallType(pDoc);
    const double w = pType != nullptr ? pType->dGetLeafDepth() : 0.0;
    CObject* pOwner = m_aWalls.GetSize() > 0 ? m_aWalls.GetAt(0) : nullptr;
    // Here the line is the first edge itself and the reference point comes from the inner corner.
    // With the default sizes and w = 300, (8000, 8000) first becomes (8300, 8000); MakeArea then
    // brings the line to y = 300 and the point to y = 7700.
    aAreas.Add(kvwallmacrowalls::MakeArea(CGLine(o[0], o[1]), ptPolarPnt(o[3], w, a), pOwner, w));
}

// ---------------------------------------------------------------------------
// Rectangle with a bay

CRWallMacro3::CRWallMacro3(CKapDoc* pDoc) : CRWallMacroBas(pDoc, 2, 5) { m_nPictureId = 134; }

void CRWallMacro3::Serialize(CArchive& ar)
{
    CRWallMacroBas::Serialize(ar);
    if (ar.IsStoring())
        return;
    auto* pDoc = dynamic_cast<CKapDoc*>(ar.m_pDocument);
    CRPrimitiveTypeAr<double>* pList = m_pDoc != nullptr ? m_pDoc->pGetWallMacroValues(m_nMacro) : nullptr;
    constexpr short nFormatBayOrder = 407;
    if (pDoc == nullptr || pList == nullptr || pDoc->m_nFormatVersion > nFormatBayOrder || pList->GetSize() != 5)
        return;
    // The old order held the overall depth second, the bay's width third and the main depth
    // fourth. 16000, 12000, 6000, 8000, 5000 becomes 16000, 8000, 4000, 6000, 5000. All are read
    // before the first SetAt, because the new places overlap the old ones.
    const double d1 = pList->GetAt(0), d2 = pList->GetAt(1), d3 = pList->GetAt(2), d4 = pList->GetAt(3);
    pList->SetAt(1, d4);
    pList->SetAt(2, d2 - d4);
    pList->SetAt(3, d3);
    pList->SetAt(0, d1);
}

void CRWallMacro3::vCreate(const CGPoint& ptStart)
{
    double d[5] = {};
    for (INT_PTR i = 0; i < 5 && i < m_aValues.GetSize(); ++i)
        d[i] = m_aValues[i];
    // The defaults 16000, 8000, 4000, 6000, 5000 put the bay between x = 5000 and x = 11000, from
    // y = 8000 out to 12000. The fifth value is the stretch to the right of the bay. The outline
    // keeps (0, 0), (16000, 0), (11000, 12000) and (5000, 8000), the bay's two opposite corners
    // standing in for all four.
    vBeginWalk(ptStart);
    vStep(0, 0, true, true);
    vStep(d[0], 0, true, true);
    vStep(d[0], d[1], false, true);
    vStep(d[0] - d[4], d[1], false, true);
    vStep(d[0] - d[4], d[1] + d[2], true, true);
    vStep(d[0] - d[3] - d[4], d[1] + d[2], false, true);
    vStep(d[0] - d[3] - d[4], d[1], true, true);
    vStep(0, d[1], false, true);
    vFinishClosed();
}

void CRWallMacro3::vSetDefaultParams(CKapDoc* pDoc)
{
    kvwallmacrowalls::vSetDefaults(pDoc, m_nMacro, {16000, 8000, 4000, 6000, 5000});
}

void CRWallMacro3::vGetParamTypes(CArray<short, short>& aTypes)
{
    aTypes.Add(1);
    aTypes.Add(7);
}

void CRWallMacro3::vGetProjectionWall(CObArray& aWalls)
{
    // With all eight walls made, index 4 is the bay's front, from (11000, 12000) to (5000, 12000)
    // at the default sizes.
    if (m_aWalls.GetSize() > 4)
        aWalls.Add(m_aWalls.GetAt(4));
}

// ---------------------------------------------------------------------------
// Open U

CRWallMacro4::CRWallMacro4(CKapDoc* pDoc) : CRWallMacroBas(pDoc, 3, 2) { m_nPictureId = 135; }

void CRWallMacro4::vCreate(const CGPoint& ptStart)
{
    const double d1 = m_aValues.GetSize() > 0 ? m_aValues[0] : 0.0;
    const double d2 = m_aValues.GetSize() > 1 ? m_aValues[1] : 0.0;
    // The U runs from the start down the first leg, across, and back up to the level of the start.
    // The start itself is no outline corner, so o[0] is the foot of the first leg. The last step
    // records only an outline corner, as vFinishAttached adds the wall point.
    vBeginWalk(ptStart);
    vStep(0, 0, false, true);
    vStep(0, -d1, true, true);
    vStep(d2, -d1, true, true);
    vStep(d2, 0, true, false);
    vFinishAttached();
    // Comes after the joining because the removal finds the existing wall through the links of the
    // legs. It needs all three walls, since it takes index 0 and 2 for the legs.
    if (!m_bPreview && m_pDoc != nullptr && m_pDoc->nGetCommonInt(kvwallmacrowalls::nRemoveWallSetting) != 0
        && m_aWalls.GetSize() == 3)
        vRemoveWallBetween();
}

bool CRWallMacro4::bCheckParams(const CArray<double, double>& a)
{
    return a.GetSize() >= 2 && a[0] > 0.0 && a[1] > 0.0;
}

void CRWallMacro4::vSetDefaultParams(CKapDoc* pDoc) { kvwallmacrowalls::vSetDefaults(pDoc, m_nMacro, {8000, 8000}); }

void CRWallMacro4::vGetParamTypes(CArray<short, short>& aTypes)
{
    aTypes.Add(0);
    aTypes.Add(2);
}

void CRWallMacro4::vGetProjectionWall(CObArray& aWalls)
{
    // Index 1 is the wall across the two legs, provided the first leg was long enough to be made.
    if (m_aWalls.GetSize() > 1)
        aWalls.Add(m_aWalls.GetAt(1));
}

void CRWallMacro4::vSetRemoveOption(bool bOn)
{
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->pGetCommon()->vSetInt(kvwallmacrowalls::nRemoveWallSetting, bOn ? 1 : 0);
}

int CRWallMacro4::nGetRemoveOption()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->nGetCommonInt(kvwallmacrowalls::nRemoveWallSetting) : 0;
}

CGPoint CRWallMacro4::GetRefPnt(CKapDoc* pDoc, const CGPoint& p, double dAngle)
{
    using namespace kvwallmacrowalls;
    CRWallType* pType = pGetWallType(pDoc);
    if (pDoc == nullptr || pType == nullptr || pDoc->nGetCommonInt(nCorrectRefPntSetting) == 0
        || m_nRefSide == nNoCorrectionSide)
        return p;
    const double s = pType->dGetSideOffset(m_nRefSide) - pType->dGetSideOffset(nNoCorrectionSide);
    // Unlike the base, this moves the point only across the first leg; its depth on the line the U
    // starts from stays the same.
    return ptRotatedAbout(p, CGPoint(p.x + s, p.y, p.z), dAngle);
}

void CRWallMacro4::vGetRoofArea(CKapDoc* pDoc, CRFloorAreaAr& aAreas, const CObArray& aTrussMacros)
{
    using namespace kvwallmacrowalls;
    CGPointArray o;
    if (!bGetAreaOutline(pDoc, o, 3))
    {
        aAreas.Add(CRFloorArea());
        return;
    }
    const double a = ::dGetAngle(o[0], o[1]);
    CRWallType* pType = pGetWallType(pDoc);
    const double w = pType != nullptr ? pType->dGetLeafDepth() : 0.0;
    // For 8000 by 8000, o[0] is (0, -8000) and o[2] is (8000, 0), so Pn is the start point (0, 0)
    // and the line is the first leg.
    const CGPoint Pn = ptCrossing(o[0], a + 90.0, o[2], a);
    const CGPoint ptRef =
        bFirstIsK74(aTrussMacros) ? ptPolarPnt(ptCrossing(o[0], a, o[2], a + 90.0), w, a - 90.0) : o[2];
    CObject* pOwner = m_aWalls.GetSize() > 0 ? m_aWalls.GetAt(0) : nullptr;
    aAreas.Add(MakeArea(CGLine(o[0], Pn), ptRef, pOwner, w));
}

void CRWallMacro4::vRemoveWallBetween()
{
    if (m_pDoc == nullptr || m_aWalls.GetSize() != 3)
        return;
    auto* W1 = static_cast<CRWall*>(m_aWalls.GetAt(0));
    auto* W3 = static_cast<CRWall*>(m_aWalls.GetAt(2));
    if (W1 == nullptr || W3 == nullptr || !W1->bIsLinked(0) || !W3->bIsLinked(1))
        return;
    CRWall* E = W1->pGetLink(0);
    CRWall* F = W3->pGetLink(1);
    auto bAtEnd = [](const CGPoint& p, const CRWall* w) { return p.bNear2D(w->PntStart) || p.bNear2D(w->PntEnd); };
    CRWall* T = nullptr;
    // Different walls at the two legs mean that one leg may stand on a corner both walls share.
    // The wall wanted is the one running between the legs: F when the first leg is at the corner,
    // E when the last one is. With no shared corner there is no single wall to cut, and nothing is
    // changed.
    if (E != F)
    {
        if (bAtEnd(W1->PntStart, E) && bAtEnd(W1->PntStart, F))
        {
            E->vRemoveAttached(W1);
            E->vRemoveAttached(W3);
            T = F;
        }
        else if (bAtEnd(W3->PntEnd, E) && bAtEnd(W3->PntEnd, F))
        {
            F->vRemoveAttached(W1);
            F->vRemoveAttached(W3);
            T = E;
        }
        else
            return;
    }
    else
        T = E;
    if (T == nullptr || W1->nGetLinkType(0) != CRWall::LINK_SIDE || T->nRef != W1->nRef || T->nDir != W1->nDir)
        return;
    // The legs stop being attached to the wall's side here, because further down they are linked
    // to the ends of its two parts.
    T->vRemoveAttached(W1);
    T->vRemoveAttached(W3);
    CRObAr aOld, aNew;
    auto* N = dynamic_cast<CRWall*>(T->pDuplicate(*m_pDoc, aOld, aNew));
    if (N == nullptr)
        return;
    // Saved before the links below change: vLinkTo on end 1 replaces the far partner, and
    // vRestoreWallBetween needs the old ends, the partner and the way they were joined.
    m_pCutWall = T;
    m_pCutCopy = N;
    m_ptCutStart = T->PntStart;
    m_ptCutEnd = T->PntEnd;
    m_pCutEndPartner = T->bIsLinked(1) ? T->pGetLink(1) : nullptr;
    m_bCutEndOnSide = T->nGetLinkType(1) == CRWall::LINK_SIDE;
    m_nPartnerEnd = m_pCutEndPartner != nullptr && m_pCutEndPartner->pGetLink(1) == T ? 1 : 0;
    N->vSetLayer(T->nGetLayer());
    // The existing wall's far part goes over to the copy with its end partner.
    if (CRWall* G = T->bIsLinked(1) ? T->pGetLink(1) : nullptr)
    {
        if (N->nGetLinkType(1) == CRWall::LINK_SIDE)
        {
            // A side joint is kept in two places, the link of the wall's end and the partner's
            // attached list, so both must change from the old wall to the copy.
            G->vRemoveAttached(T);
            N->bSetSideLink(1, G);
            G->arAttached.Add(N);
        }
        else
            G->vLinkTo(0, N);
    }
    // The existing wall keeps the part up to the first leg and the copy takes the part from the
    // last leg on. For a wall from -2000 to 12000 and a U from 0 to 8000, those are -2000 to 0 and
    // 8000 to 12000.
    T->vLinkTo(1, W1);
    N->vLinkTo(0, W3);
    T->vUpdate();
    N->vUpdate();
    // A leftover shorter than a millimetre is no wall.
    auto bDropShort = [&](CRWall* w) {
        if (w->PntStart.dDist(w->PntEnd) >= kvwallmacrowalls::dShortestWall)
            return false;
        // Where the short piece sat end to end between two walls, they are linked directly before
        // it goes, so the run of walls stays joined. Any other kind of joint is left alone. The
        // caller removes and deletes the piece when this returns true.
        CRWall* a = w->bIsLinked(0) ? w->pGetLink(0) : nullptr;
        CRWall* b = w->bIsLinked(1) ? w->pGetLink(1) : nullptr;
        if (a != nullptr && b != nullptr && w->nGetLinkType(0) == CRWall::LINK_END
            && w->nGetLinkType(1) == CRWall::LINK_END && a->pGetLink(1) == w && b->pGetLink(0) == w)
            a->vLinkTo(1, b);
        return true;
    };
    if (bDropShort(T))
    {
        T->vRemove(m_pDoc);
        delete T;
        // Null tells vRestoreWallBetween that there is no cut wall to put back, and keeps it from
        // using a deleted one.
        m_pCutWall = nullptr;
    }
    // The copy is added to the document only once it has proved long enough.
    if (bDropShort(N))
    {
        N->vRemove(m_pDoc);
        delete N;
        m_pCutCopy = nullptr;
    }
    else
        N->vAdd(m_pDoc);
}

void CRWallMacro4::vClear()
{
    // The restoring must come before the base call, which deletes the legs the cut wall is still
    // linked to. The test is the base's own, so both act on the same builds.
    if (m_nMade == m_nMadeValue)
        vRestoreWallBetween();
    m_pCutWall = m_pCutCopy = m_pCutEndPartner = nullptr;
    CRWallMacroBas::vClear();
}

void CRWallMacro4::vRestoreWallBetween()
{
    // The wall may have been deleted since the cut, so its address is looked up in the document's
    // list before anything is read through it. The copy and the partner are checked the same way.
    CRWall* T = m_pCutWall;
    if (m_pDoc == nullptr || T == nullptr || iFindInArray(*m_pDoc->pGetWallAr(), T) < 0)
        return;
    // The copy goes first: removing it frees the far partner's link to it.
    if (CRWall* N = m_pCutCopy; N != nullptr && iFindInArray(*m_pDoc->pGetWallAr(), N) >= 0)
    {
        N->vRemove(m_pDoc);
        delete N;
    }
    T->PntStart = m_ptCutStart;
    T->PntEnd = m_ptCutEnd;
    CRWall* G = m_pCutEndPartner;
    // A partner that is gone counts as none, and the restored end then gets no link.
    if (G != nullptr && iFindInArray(*m_pDoc->pGetWallAr(), G) < 0)
        G = nullptr;
    // The U's first wall held the end; it goes with the U.
    if (T->nGetLinkType(1) == CRWall::LINK_END && T->pGetLink(1) != nullptr && T->pGetLink(1) != G)
    {
        // The link is cleared from both sides, whichever end of the leg holds it, so that neither
        // wall points at the other when the leg is deleted.
        CRWall* pLeg = T->pGetLink(1);
        for (short m = 0; m < 2; ++m)
            if (pLeg->pGetLink(m) == T)
                pLeg->vClearLink(m);
        T->vClearLink(1);
    }
    if (G != nullptr && m_bCutEndOnSide)
    {
        // A side joint needs both the link and the entry in the partner's list. For an end joint,
        // m_nPartnerEnd says which end of the partner pointed back before the cut.
        T->bSetSideLink(1, G);
        G->arAttached.Add(T);
    }
    else if (G != nullptr)
    {
        G->vSetEndLink(m_nPartnerEnd, T);
        T->vSetEndLink(1, G);
    }
    // Updated last, when the ends and links are back in place.
    T->vUpdate();
    if (G != nullptr)
        G->vUpdate();
}
