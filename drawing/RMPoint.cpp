/*
 * Binds the points of a dimension line to drawn objects through owned references, so that a
 * position is worked out at each request instead of being stored. A snap is split into objects and
 * points, a point picked on a sheet is mapped into the model where a viewport applies, and the
 * object is asked for a reference there. vGetPnt goes the other way, from reference to model point
 * to sheet. Up to four slots hold the references; vTakeRef fills them and registers each reference
 * with its object. Storing, cloning and remapping go slot by slot, null standing for a missing
 * reference.
 */
#include "drawing/RMPoint.h"

#include "app/KapDoc.h"
#include "commands/RCmdMLine.h"
#include "core/GPoint.h"
#include "core/GeomFunc.h"
#include "core/RArc.h"
#include "core/RCircle.h"
#include "core/RID.h"
#include "core/RMeasObj.h"
#include "core/RObAr.h"
#include "core/RPointBuffer.h"
#include "drawing/RIDPolygon.h"
#include "drawing/RLine.h"
#include "floor/RIDCassette.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxColl.h"
#include "roof/RRoofSurface.h"
#include "runtime/ClassNames.h"
#include "runtime/DebugTrace.h"
#include "mainframe/MainFrame.h"
#include "truss/Truss.h"
#include "views/KapView.h"
#include "views/RModelViewPort.h"
#include "views/ViewPortMapping.h"
#include "walls/ROpening.h"
#include "walls/RWall.h"

#include <cmath>

// Run-time creation needs a default constructor, which the derived kinds get from their null
// default arguments. The class also sets the slot count, so a newly created point already knows
// how many references to read.
IMPLEMENT_SERIAL(CRMPoint, CObject, 1)
IMPLEMENT_SERIAL(CRMPointEnd, CRMPoint, 1)
IMPLEMENT_SERIAL(CRMPointMiddle, CRMPoint, 1)
IMPLEMENT_SERIAL(CRMPointInter, CRMPoint, 1)

namespace {

// Stored type numbers of the reference kinds.
enum
{
    // vSerializeIDOfType writes these numbers into files, so changing one makes stored references
    // read as another kind or as none. A new kind also needs a case in pNewIDOfType.
    TYPE_ID_WALL = 29,
    TYPE_ID_TRUSS = 37,
    TYPE_ID_ROOF_SURFACE = 64,
    TYPE_ID_LINE = 66,
    TYPE_ID_RECTANGLE = 77,
    TYPE_ID_CIRCLE = 78,
    TYPE_ID_ARC = 81,
    TYPE_ID_CASSETTE = 83,
    TYPE_ID_OPENING = 76,
    TYPE_ID_POLYGON = 87,
    TYPE_ID_MODEL_VIEWPORT = 96,
};
// Format 116 stored roof-surface references under the number after theirs.
constexpr int nOldRoofSurfaceType = 65;
constexpr int nOldRoofSurfaceFormat = 116;
// Files of these formats stored polygon references before they had a number.
constexpr int nFirstUnnumberedPolygonFormat = 438;
constexpr int nLastUnnumberedPolygonFormat = 450;
// Arc references came with this format.
constexpr int nFirstArcRefFormat = 321;
// A point lies on a truss side closer than this across the side line.
constexpr double dTrussSideTolerance = 0.1;
// Points of a window pick closer than this in plan are one point.
constexpr double dDuplicateReach = 0.5;

CKapDoc* pDocOfArchive(CArchive& ar)
{
    // The document matters because its format version decides how some type numbers are read; the
    // active one stands in when the archive carries none.
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    return pDoc != nullptr ? pDoc : pGetActiveDoc();
}

void vGetSnap(const CRPointBuffer& snap, CGPoint& ptEnd1, CGPoint& ptEnd2, CRObject*& pFirst, CGPoint& ptSecond1,
              CGPoint& ptSecond2, CRObject*& pSecond, CGPoint& ptSnap)
{
    double dDist = 0.0;
    // Both objects start as null, so one that the buffer leaves unset makes pNewIDAt give no
    // reference instead of following a stray pointer.
    pFirst = pSecond = nullptr;
    snap.vGetLastSnap(dDist, ptEnd1, ptEnd2, pFirst, ptSecond1, ptSecond2, pSecond, ptSnap);
}

CRMeasObj* pObjectOf(CRID* pRef) { return pRef != nullptr ? pRef->pGetObject() : nullptr; }

// The view showing a sheet, when a document is active: only then do sheet
// and model coordinates differ.
CKapView* pSheetView()
{
    if (pGetActiveDoc() == nullptr)
        return nullptr;
    CKapView* pView = pGetActiveKapView();
    return pView != nullptr && pView->pFindSelectedPanel() != nullptr ? pView : nullptr;
}

// A point picked on a sheet inside one of its model viewports is asked of
// the model in the model's coordinates. The first viewport a dimension line
// picks in becomes its own, so that all its points bind to objects seen
// through that one viewport; a point in another viewport stays as picked.
void vMapPickIntoModel(CGPoint& p)
{
    CKapView* pView = pSheetView();
    if (pView == nullptr)
        return;
    CRModelViewPort* pViewPort = pFindViewPortAt(*pView->pFindSelectedPanel(), nDeviceCoordinate(p.x), nDeviceCoordinate(p.y));
    auto* pCommand = DYNAMIC_DOWNCAST(CRCmdMLine, pGetActiveCommand());
    // Only a running dimension-line command maps its picks. Under another command, or outside the
    // viewports, the point is kept as it is.
    if (pViewPort == nullptr || pCommand == nullptr)
        return;
    if (pCommand->m_pViewPort == nullptr)
        pCommand->m_pViewPort = pViewPort;
    if (pCommand->m_pViewPort != pViewPort)
        return;
    CGPoint q;
    // GetRefPnt passes the same two transforms in the opposite order, which makes this step sheet
    // to model and that one model to sheet. A change to one has to be matched in the other.
    vMapPnt(pView->transform, q, p, pViewPort->m_lastTransform);
    p = q;
}

// The viewport whose model a sheet shows a reference's point through: the
// dimension line's own while one is being drawn, else the one drawing now.
CRModelViewPort* pMappingViewPort(CKapView* pView)
{
    // The inner cast also fails on a null m_pViewPort, so a dimension line that has not yet picked
    // inside a viewport falls back to the current one.
    if (auto* pCommand = DYNAMIC_DOWNCAST(CRCmdMLine, pGetActiveCommand()))
        if (auto* pViewPort = dynamic_cast<CRModelViewPort*>(pCommand->m_pViewPort))
            return pViewPort;
    return pView->pCurViewPort;
}

} // namespace

bool bRefsStorable(int nFormat, CRID* const* apRefs, int nRefs)
{
    for (int i = 0; i < nRefs; ++i)
    {
        CRID* pRef = apRefs[i];
        if (pRef == nullptr)
            return false;
        // At format 320 one arc reference makes the whole list unstorable; at 321 it goes on to
        // the validity test like the others.
        if (nFormat < nFirstArcRefFormat && nGetObjectTypeID(pRef) == TYPE_ID_ARC)
            return false;
        if (!pRef->bIsValid())
            return false;
    }
    return true;
}

CRID* pNewIDAt(CRObject* pObject, const CGPoint& p)
{
    // A null object fails this cast as well, so callers may pass on whatever the snap gave them.
    auto* pMeas = dynamic_cast<CRMeasObj*>(pObject);
    if (pMeas == nullptr)
        return nullptr;
    // vMapPickIntoModel writes to its argument, so it works on a copy and the caller's point stays
    // as picked.
    CGPoint ptAsked = p;
    vMapPickIntoModel(ptAsked);
    CRID* pRef = pMeas->pGetID(ptAsked);
    if (pRef != nullptr)
        pMeas->vAddRef(pRef);
    return pRef;
}

CRID* pCopyID(CRID* pSource)
{
    // Unlike a clone, the copy is the object's own fresh answer for the position the source has
    // now. A source that is null or has lost its object gives null.
    CRMeasObj* pObject = pObjectOf(pSource);
    if (pObject == nullptr)
        return nullptr;
    CGPoint p;
    pSource->GetPnt(p);
    return pNewIDAt(pObject, p);
}

CRID* pNewIDOfType(int nType, CKapDoc* pDoc)
{
    // Without a document the format counts as 0, so the two cases below that depend on it give
    // null while the plain numbers still work.
    const int nFormat = pDoc != nullptr ? pDoc->m_nFormatVersion : 0;
    switch (nType)
    {
    case TYPE_ID_WALL: return new CRIDWall;
    case TYPE_ID_TRUSS: return new CRIDTruss;
    case TYPE_ID_ROOF_SURFACE: return new CRIDRoofSurface;
    case TYPE_ID_LINE: return new CRIDLine;
    case TYPE_ID_RECTANGLE: return new CRIDRectangle;
    case TYPE_ID_CIRCLE: return new CRIDCircle;
    case TYPE_ID_ARC: return new CRIDArc;
    case TYPE_ID_CASSETTE: return new CRIDCassette;
    case TYPE_ID_OPENING: return new CRIDOpening;
    case TYPE_ID_POLYGON: return new CRIDPolygon;
    case TYPE_ID_MODEL_VIEWPORT: return new CRIDModelViewPort;
    case nOldRoofSurfaceType: return nFormat == nOldRoofSurfaceFormat ? new CRIDRoofSurface : nullptr;
    // Zero otherwise marks an empty slot. In format 440 it creates a polygon reference, in format
    // 451 it gives null.
    case 0:
        return nFormat >= nFirstUnnumberedPolygonFormat && nFormat <= nLastUnnumberedPolygonFormat ? new CRIDPolygon
                                                                                                     : nullptr;
    default: return nullptr;
    }
}

void vSerializeIDOfType(CArchive& ar, CRID*& pRef)
{
    if (ar.IsStoring())
    {
        const WORD nType = nGetObjectTypeID(pRef);
        ar << nType;
        // For 0 no fields follow, which also keeps a null reference from being used here.
        if (nType != 0)
            pRef->Serialize(ar);
        return;
    }
    WORD nType = 0;
    ar >> nType;
    // The old reference is freed first, so a slot that is already filled can be read into. A
    // number without a kind leaves the slot null, and no fields are read for it.
    delete pRef;
    pRef = pNewIDOfType(nType, pDocOfArchive(ar));
    if (pRef != nullptr)
        pRef->vSerializeAndRegister(ar);
}

CRMPoint::~CRMPoint()
{
    // All four slots are walked whatever the kind; the unused ones are null, and deleting null
    // does nothing.
    for (CRID*& pRef : m_apRef) {
        delete pRef;
        pRef = nullptr;
    }
}

void CRMPoint::Serialize(CArchive& ar)
{
    // No count is stored. The reader must first create the same kind of point, because m_nRefs
    // alone says how many references follow: one for an end point, four for an intersection.
    for (int i = 0; i < m_nRefs; ++i)
        vSerializeIDOfType(ar, m_apRef[i]);
}

void CRMPoint::vTakeRef(int nSlot, CRID* pRef)
{
    // Ownership passes to the slot. Its former content is overwritten and not deleted, so the slot
    // must be empty beforehand.
    m_apRef[nSlot] = pRef;
    if (pRef != nullptr && pRef->pGetObject() != nullptr)
        pRef->pGetObject()->vAddRef(pRef);
}

bool CRMPoint::bAllRefsValid() const
{
    for (int i = 0; i < m_nRefs; ++i)
        if (m_apRef[i] == nullptr || !m_apRef[i]->bIsValid())
            return false;
    return true;
}

bool CRMPoint::bAllRefsPresent() const
{
    for (int i = 0; i < m_nRefs; ++i)
        if (m_apRef[i] == nullptr)
            return false;
    return true;
}

void CRMPoint::vCloneRefsInto(CRMPoint& copy) const
{
    // Missing references stay null at the same index, so the copy keeps the meaning of each slot.
    // It must be of the same kind and still empty.
    for (int i = 0; i < m_nRefs; ++i)
        if (m_apRef[i] != nullptr)
            copy.vTakeRef(i, m_apRef[i]->pClone());
}

void CRMPoint::vCopyRefsFrom(const CRMPoint& src)
{
    // A source reference without an object leaves a null slot, and the copied point is then not
    // valid.
    for (int i = 0; i < m_nRefs; ++i)
        vTakeRef(i, pCopyID(src.m_apRef[i]));
}

// The plain point is refused in every format; the derived kinds answer through bRefsStorable.
bool CRMPoint::bIsStorable(int) { return false; }

void CRMPoint::vGetPnt(CGPoint& ptResult)
{
    if (m_apRef[0] != nullptr)
        ptResult = GetRefPnt(m_apRef[0]);
}

CGPoint CRMPoint::GetRefPnt(CRID* pRef)
{
    CGPoint p(0.0, 0.0, 0.0);
    if (pRef == nullptr)
        return p;
    pRef->GetPnt(p);
    // A viewport's own measure points are sheet points already.
    if (dynamic_cast<CRIDModelViewPort*>(pRef) != nullptr)
        return p;
    CKapView* pView = pSheetView();
    // Without a sheet or a viewport to map through, the model point itself is the answer.
    CRModelViewPort* pViewPort = pView != nullptr ? pMappingViewPort(pView) : nullptr;
    if (pViewPort == nullptr)
        return p;
    CGPoint q;
    vMapPnt(pViewPort->m_lastTransform, q, p, pView->transform);
    return q;
}

CRID* CRMPoint::pGetRef(int) { return m_apRef[0]; }

bool CRMPoint::bRefersToAny(const CObArray& aObjects)
{
    // One match is enough: an intersection counts when a single one of its four references is on a
    // listed object.
    for (int i = 0; i < m_nRefs; ++i)
        if (m_apRef[i] != nullptr && iFindInArray(aObjects, m_apRef[i]->pGetObject()) >= 0)
            return true;
    return false;
}

void CRMPoint::vRemap(CObArray& aOld, CObArray& aNew)
{
    for (int i = 0; i < m_nRefs; ++i)
        if (m_apRef[i] != nullptr)
            m_apRef[i]->vRemap(aOld, aNew);
}

void CRMPoint::vRegisterRefs()
{
    // Does for slots already filled what vTakeRef does while filling them; references without an
    // object are passed over.
    for (int i = 0; i < m_nRefs; ++i)
        if (m_apRef[i] != nullptr && m_apRef[i]->pGetObject() != nullptr)
            m_apRef[i]->pGetObject()->vAddRef(m_apRef[i]);
}

bool CRMPoint::bGetTrussSide(int& nSide)
{
    // The type number is what justifies the static cast below, so this test has to come first.
    if (nGetObjectTypeID(m_apRef[0]) != TYPE_ID_TRUSS)
        return false;
    CRTruss* pTruss = static_cast<CRIDTruss*>(m_apRef[0])->pGetTruss();
    if (pTruss == nullptr)
        return false;
    CGPoint p;
    vGetPnt(p);
    const double dAngle = pTruss->dGetAngle();
    for (short i = 0; i < 3; ++i)
    {
        // Only the distance across the side line counts, not the position along it. With a truss
        // at 90 degrees and a side point (5, 0), the point (5, 3) turns to (8, 0): the y values
        // agree and the side matches.
        CGPoint ptSide, ptTurned;
        pTruss->GetSidePnt(ptSide, -1, 0, i);
        // Turned about the side point onto the truss's axis, the point lies
        // on that side when it has the side point's y.
        vRotateCGPoint(ptSide, p, -dAngle, ptTurned);
        if (std::fabs(ptTurned.y - ptSide.y) < dTrussSideTolerance)
        {
            nSide = i;
            return true;
        }
    }
    return false;
}

bool nGetMPointLevel(CRMPoint* pPoint, int& nLevel) { return pPoint != nullptr && pPoint->bGetTrussSide(nLevel); }

void vRemoveDuplicateMPoints(CObArray& aPoints)
{
    // Going backwards, a removal shifts only elements already handled. Points at x 0, 0.4 and 0.8
    // shrink to the first: 0.8 goes because of 0.4, then 0.4 because of 0, although 0.8 lies
    // beyond the reach of 0.
    for (INT_PTR i = aPoints.GetSize() - 1; i > 0; --i)
    {
        auto* pPoint = static_cast<CRMPoint*>(aPoints[i]);
        CGPoint p;
        pPoint->vGetPnt(p);
        for (INT_PTR j = 0; j < i; ++j)
        {
            CGPoint q;
            static_cast<CRMPoint*>(aPoints[j])->vGetPnt(q);
            if (std::hypot(p.x - q.x, p.y - q.y) < dDuplicateReach)
            {
                delete pPoint;
                aPoints.RemoveAt(i);
                // The point has just been deleted, so it must not be compared any further.
                break;
            }
        }
    }
}

CRMPointEnd::CRMPointEnd(CRID* pRef) : CRMPoint(1) { vTakeRef(0, pRef); }

CRMPointEnd::CRMPointEnd(const CRPointBuffer& snap) : CRMPoint(1)
{
    CGPoint ptEnd1, ptEnd2, ptSecond1, ptSecond2, ptSnap;
    CRObject *pFirst, *pSecond;
    vGetSnap(snap, ptEnd1, ptEnd2, pFirst, ptSecond1, ptSecond2, pSecond, ptSnap);
    // The snapped point itself is bound here, while the other two kinds bind the ends of the
    // snapped segments.
    vTakeRef(0, pNewIDAt(pFirst, ptSnap));
}

CRMPointEnd::CRMPointEnd(const CRMPointEnd& src) : CRMPoint(1) { vCopyRefsFrom(src); }

bool CRMPointEnd::bIsStorable(int nFormat) { return bRefsStorable(nFormat, m_apRef, m_nRefs); }

CRMPoint* CRMPointEnd::pClone()
{
    // The new point starts with a null slot, which receives a clone of the reference; the copy
    // constructor asks the object for a new one instead.
    auto* pCopy = new CRMPointEnd;
    vCloneRefsInto(*pCopy);
    return pCopy;
}

void CRMPointEnd::vDebugPrint()
{
    if (!bAllRefsPresent())
        return;
    CString str;
    str.Format("End: %p", (void*)m_apRef[0]->pGetObject());
    vTrace(2, str);
    m_apRef[0]->vDebugPrint();
}

bool CRMPointEnd::bIsModelPoint()
{
    CRMeasObj* pObject = pObjectOf(m_apRef[0]);
    return pObject != nullptr && pObject->bIsModelObject();
}

CRMPointMiddle::CRMPointMiddle(CRID* pStart, CRID* pEnd) : CRMPoint(2)
{
    vTakeRef(0, pStart);
    vTakeRef(1, pEnd);
}

CRMPointMiddle::CRMPointMiddle(const CRPointBuffer& snap) : CRMPoint(2)
{
    CGPoint ptEnd1, ptEnd2, ptSecond1, ptSecond2, ptSnap;
    CRObject *pFirst, *pSecond;
    vGetSnap(snap, ptEnd1, ptEnd2, pFirst, ptSecond1, ptSecond2, pSecond, ptSnap);
    // Both ends belong to the first object, and the middle itself is not kept. It is computed from
    // the two references, so it moves when either end moves.
    vTakeRef(0, pNewIDAt(pFirst, ptEnd1));
    vTakeRef(1, pNewIDAt(pFirst, ptEnd2));
}

CRMPointMiddle::CRMPointMiddle(const CRMPointMiddle& src) : CRMPoint(2) { vCopyRefsFrom(src); }

bool CRMPointMiddle::bIsStorable(int nFormat) { return bRefsStorable(nFormat, m_apRef, m_nRefs); }

void CRMPointMiddle::vGetPnt(CGPoint& ptResult)
{
    // Each end is brought to the sheet before the middle is taken: (0, 0) and (10, 4) give (5, 2).
    // With one end missing the result is left as it was.
    if (bAllRefsPresent())
        ptResult = GetRefPnt(m_apRef[0]).GetMid(GetRefPnt(m_apRef[1]));
}

// Index 1 is slot 0 and index 2 is slot 1; index 0 gives null.
CRID* CRMPointMiddle::pGetRef(int nIndex) { return nIndex == 1 || nIndex == 2 ? m_apRef[nIndex - 1] : nullptr; }

CRMPoint* CRMPointMiddle::pClone()
{
    auto* pCopy = new CRMPointMiddle;
    vCloneRefsInto(*pCopy);
    return pCopy;
}

void CRMPointMiddle::vDebugPrint()
{
    if (!bAllRefsPresent())
        return;
    CString str;
    str.Format("Middle: %p, %p", (void*)m_apRef[0]->pGetObject(), (void*)m_apRef[1]->pGetObject());
    vTrace(2, str);
    m_apRef[0]->vDebugPrint();
    m_apRef[1]->vDebugPrint();
}

bool CRMPointMiddle::bIsModelPoint()
{
    CRMeasObj* pStart = pObjectOf(m_apRef[0]);
    CRMeasObj* pEnd = pObjectOf(m_apRef[1]);
    // One end on an object outside the model, or without an object, is enough for a no.
    return pStart != nullptr && pEnd != nullptr && pStart->bIsModelObject() && pEnd->bIsModelObject();
}

CRMPointInter::CRMPointInter(CRID* pStart1, CRID* pEnd1, CRID* pStart2, CRID* pEnd2) : CRMPoint(4)
{
    vTakeRef(0, pStart1);
    vTakeRef(1, pEnd1);
    vTakeRef(2, pStart2);
    vTakeRef(3, pEnd2);
}

CRMPointInter::CRMPointInter(const CRPointBuffer& snap) : CRMPoint(4)
{
    CGPoint ptEnd1, ptEnd2, ptSecond1, ptSecond2, ptSnap;
    CRObject *pFirst, *pSecond;
    vGetSnap(snap, ptEnd1, ptEnd2, pFirst, ptSecond1, ptSecond2, pSecond, ptSnap);
    vTakeRef(0, pNewIDAt(pFirst, ptEnd1));
    vTakeRef(1, pNewIDAt(pFirst, ptEnd2));
    // The second segment may lie on another object, so its ends are asked of pSecond. Slots 0 and
    // 1 form one line and slots 2 and 3 the other; a different order would cross the wrong lines.
    vTakeRef(2, pNewIDAt(pSecond, ptSecond1));
    vTakeRef(3, pNewIDAt(pSecond, ptSecond2));
}

CRMPointInter::CRMPointInter(const CRMPointInter& src) : CRMPoint(4) { vCopyRefsFrom(src); }

bool CRMPointInter::bIsValid()
{
    if (!bAllRefsValid())
        return false;
    // The model points, not their place on a drawing sheet.
    CGPoint a, b, c, d, ptCross;
    m_apRef[0]->GetPnt(a);
    m_apRef[1]->GetPnt(b);
    m_apRef[2]->GetPnt(c);
    m_apRef[3]->GetPnt(d);
    // Stricter than vGetPnt. With (0, 0)-(10, 0) and (5, 1)-(5, 5) the lines still cross at (5,
    // 0), but outside the second segment, so the point has a position and yet is not valid.
    return bIntersectSegments(a, b, c, d, ptCross);
}

bool CRMPointInter::bIsStorable(int nFormat) { return bRefsStorable(nFormat, m_apRef, m_nRefs); }

void CRMPointInter::vGetPnt(CGPoint& ptResult)
{
    if (!bAllRefsPresent())
        return;
    const CGPoint a = GetRefPnt(m_apRef[0]);
    const CGPoint b = GetRefPnt(m_apRef[1]);
    const CGPoint c = GetRefPnt(m_apRef[2]);
    const CGPoint d = GetRefPnt(m_apRef[3]);
    // Parallel lines answer the middle of the first and third points.
    double x = 0.0, y = 0.0;
    iIntersectLines(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y, x, y);
    // The crossing is found in plan only, so z is 0 whatever the heights of the ends.
    ptResult = CGPoint(x, y, 0.0);
}

CRID* CRMPointInter::pGetRef(int nIndex) { return nIndex >= 1 && nIndex <= 4 ? m_apRef[nIndex - 1] : nullptr; }

CRMPoint* CRMPointInter::pClone()
{
    auto* pCopy = new CRMPointInter;
    vCloneRefsInto(*pCopy);
    return pCopy;
}

void CRMPointInter::vRemap(CObArray& aOld, CObArray& aNew)
{
    // Stops at the first null slot, where the base version skips it and goes on: with slot 1
    // missing, slots 2 and 3 keep their old objects.
    for (int i = 0; i < m_nRefs && m_apRef[i] != nullptr; ++i)
        m_apRef[i]->vRemap(aOld, aNew);
}

void CRMPointInter::vDebugPrint()
{
    // The trace below uses all four references without further tests, so an incomplete point
    // prints nothing.
    if (!bAllRefsPresent())
        return;
    CString str;
    str.Format("Inter: %p, %p, %p, %p", (void*)m_apRef[0]->pGetObject(), (void*)m_apRef[1]->pGetObject(),
               (void*)m_apRef[2]->pGetObject(), (void*)m_apRef[3]->pGetObject());
    vTrace(2, str);
    for (int i = 0; i < m_nRefs; ++i)
        m_apRef[i]->vDebugPrint();
}
