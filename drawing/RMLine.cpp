/*
 * Keeps a dimension line tied to the measure points it spans: one of them is the reference, and
 * the line's own point follows from it, a signed distance and the direction angle. vSetPnts picks
 * the reference when the line is placed; bUpdateMPoints drops invalid points and has
 * vUpdateReference choose again, after which vUpdateExtents moves the line's point along. The line
 * owns its measure points, and its two align points unless they are entries of the same array.
 * Loaded panel indices wait in a module-wide list until vResolvePendingPanelLines turns them into
 * ids.
 */
#include "drawing/RMLine.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/RID.h"
#include "core/RObAr.h"
#include "core/RObArTypes.h"
#include "core/RPointBuffer.h"
#include "drawing/RMPoint.h"
#include "platform/afx/AfxArchive.h"
#include "project/RCommon.h"
#include "project/RLayers.h"
#include "runtime/ClassNames.h"
#include "runtime/DebugTrace.h"
#include "runtime/Guard.h"
#include "runtime/TypeSelect.h"
#include "views/DegMath.h"
#include "views/KapView.h"

#include <cmath>
#include <vector>

IMPLEMENT_SERIAL(CRMLine, CObject, 1)

namespace kvmline
{
// Stored type numbers of the measure point kinds.
enum
{
    MLTYPE_MPOINT_END = 31,
    MLTYPE_MPOINT_MIDDLE = 32,
    MLTYPE_MPOINT_INTER = 33,
    MLTYPE_ID_TRUSS = 37,
    MLTYPE_MLINE = 5,
};
// Formats that added the fields after the first stored form.
constexpr short nFormatLayer = 158;
constexpr short nFormatScaling = 267;
constexpr short nFormatLabel = 443;
constexpr short nFormatViewMask = 468;
constexpr short nFormatInViewport = 548;
constexpr short nFormatPanel = 573;
constexpr UINT nCmdEditMeas = 32885;
// The far point that fixes the line's direction when it is placed.
constexpr double dDirectionReach = 10000.0;

// Translates a panel id into the index that is stored. While no hook is set, Serialize writes -1,
// which means no panel.
PFN_PANEL_INDEX g_pfnPanelIndex = nullptr;

// A loaded line whose panel is so far known only by its index. The entry does not own the line, so
// the list has to be resolved or cleared while the lines still exist.
struct CPendingPanelLine
{
    CRMLine* pLine;
    int nIndex;
};
std::vector<CPendingPanelLine> g_aPendingPanelLines;

CRMPoint* pPointAt(const CObArray& a, INT_PTR i) { return static_cast<CRMPoint*>(a.GetAt(i)); }

// A null point yields a default CGPoint, so callers may pass an align point that is not set.
CGPoint ptOf(CRMPoint* pPoint)
{
    CGPoint p;
    if (pPoint != nullptr)
        pPoint->vGetPnt(p);
    return p;
}

CGPoint ptMLinePolar(const CGPoint& p, double dDist, double dAngle)
{
    CGPoint q;
    vPolarPnt(p, dDist, dAngle, q);
    // The height is taken over explicitly, since the step is made in the plane only.
    q.z = p.z;
    return q;
}

// Takes the side from the sign of a dot product with the normal at dAngle - 90. For a level line
// through (0,0) the normal is (0,-1); a point at (5,-2) gives -1 * (0 + 2) = -2, which is below 0,
// so it lies to the right. A point on the line gives 0 and is not right.
bool bStrictlyRight(const CGPoint& ptOnLine, double dAngle, const CGPoint& p)
{
    const double b = dAngle - 90.0;
    // Dimension lines mostly run level or upright: there the cosine and sine
    // are taken exactly, so that a point lying on the line counts as on it,
    // not as right or left by a rounding remainder of cos(90°).
    double c = 0.0, s = 0.0;
    if (std::fmod(b, 90.0) == 0.0)
    {
        static const double ac[] = {1.0, 0.0, -1.0, 0.0};
        // The quadrant is brought into 0 to 3 even for negative angles: b = -90 gives -1, then 3,
        // so c = ac[3] = 0 and s = ac[2] = -1.
        const int q = (int)(((long long)std::llround(b / 90.0) % 4 + 4) % 4);
        c = ac[q];
        s = ac[(q + 3) % 4];
    }
    else
    {
        c = dCosDeg(b);
        s = dSinDeg(b);
    }
    return c * (ptOnLine.x - p.x) + s * (ptOnLine.y - p.y) < 0.0;
}

// The copy of a measure point of the same kind, rebuilt on its objects.
CRMPoint* pCopyOf(CRMPoint* pPoint)
{
    // Null and unknown kinds both end in nullptr, so callers have to test the result before using
    // it.
    if (auto* pEnd = dynamic_cast<CRMPointEnd*>(pPoint))
        return new CRMPointEnd(*pEnd);
    if (auto* pMiddle = dynamic_cast<CRMPointMiddle*>(pPoint))
        return new CRMPointMiddle(*pMiddle);
    if (auto* pInter = dynamic_cast<CRMPointInter*>(pPoint))
        return new CRMPointInter(*pInter);
    return nullptr;
}

// A kind that is written to files needs its number here. For a number not listed,
// vSerializePointRef reads no references, and the fields that follow would be read from the wrong
// place.
CRMPoint* pNewOfType(int nType)
{
    switch (nType)
    {
    case MLTYPE_MPOINT_END: return new CRMPointEnd;
    case MLTYPE_MPOINT_MIDDLE: return new CRMPointMiddle;
    case MLTYPE_MPOINT_INTER: return new CRMPointInter;
    default: return nullptr;
    }
}

// One measure point as its type number and, when not 0, its references.
void vSerializePointRef(CArchive& ar, CRMPoint*& pPoint)
{
    // On storing, a null point is written as type 0 with nothing after it, and loading turns that
    // back into a null point.
    if (ar.IsStoring())
    {
        const WORD nType = pPoint != nullptr ? nGetObjectTypeID(pPoint) : 0;
        ar << nType;
        if (nType != 0)
            pPoint->Serialize(ar);
        return;
    }
    WORD nType = 0;
    ar >> nType;
    pPoint = pNewOfType(nType);
    if (pPoint == nullptr)
        return;
    try
    {
        pPoint->Serialize(ar);
    }
    catch (...)
    {
        // A file that ends inside the point: no line takes it.
        delete pPoint;
        pPoint = nullptr;
        throw;
    }
}

// Degrees from 0 up to 360, seen from a. Points closer than 0.0001 in both x and y have no usable
// direction and give 0.
double dAngleFromFirst(const CGPoint& a, const CGPoint& b)
{
    if (std::fabs(b.x - a.x) < 0.0001 && std::fabs(b.y - a.y) < 0.0001)
        return 0.0;
    return kvdeg::dNorm360(std::atan2(b.y - a.y, b.x - a.x) * kvdeg::kDegPerRad);
}
} // namespace kvmline

using namespace kvmline;

CRMLine::CRMLine()
{
    m_bMarked = 1;
    if (CKapDoc* pDoc = pGetActiveDoc()) {
        m_dTextHeight = pDoc->pGetCommon()->dGetReal(5);
        m_dStrutLength = pDoc->pGetCommon()->dGetReal(6);
    }
}

// Copies the measure points as new objects, so that both lines can delete their own. An align
// point that is an entry of the source array becomes the matching entry of the copy; a separate
// one gets a separate copy in the last two steps.
CRMLine::CRMLine(const CRMLine& src)
    : CRObject(src), m_dAlignDist(src.m_dAlignDist), m_nAlignIndex(src.m_nAlignIndex),
      m_PntAlignAbs(src.m_PntAlignAbs), m_bFlipSide(src.m_bFlipSide), m_nDirection(src.m_nDirection),
      m_nType(src.m_nType), m_dTextHeight(src.m_dTextHeight), m_dStrutLength(src.m_dStrutLength),
      m_bAllOnOneSide(src.m_bAllOnOneSide), m_Scaling(src.m_Scaling), m_dScaleOverride(src.m_dScaleOverride),
      m_bAutoParallel(src.m_bAutoParallel), m_strText(src.m_strText), m_nTextPos(src.m_nTextPos),
      m_bInViewport(src.m_bInViewport), m_nPanelId(src.m_nPanelId)
{
    for (INT_PTR i = 0; i < src.m_MPointAr.GetSize(); ++i)
    {
        CRMPoint* pSource = pPointAt(src.m_MPointAr, i);
        CRMPoint* pCopy = pCopyOf(pSource);
        if (pCopy == nullptr)
            continue;
        m_MPointAr.Add(pCopy);
        if (pSource == src.m_pAlignPoint1)
            m_pAlignPoint1 = pCopy;
        if (pSource == src.m_pAlignPoint2)
            m_pAlignPoint2 = pCopy;
    }
    if (src.m_pAlignPoint1 != nullptr && !src.bIsEntry(src.m_pAlignPoint1))
        m_pAlignPoint1 = pCopyOf(src.m_pAlignPoint1);
    if (src.m_pAlignPoint2 != nullptr && !src.bIsEntry(src.m_pAlignPoint2))
        m_pAlignPoint2 = pCopyOf(src.m_pAlignPoint2);
}

CRMLine::~CRMLine()
{
    // The align points go first, while the array is still filled: bIsEntry needs it to tell which
    // of them are entries. With the array emptied beforehand, an align point that is an entry
    // would be deleted twice.
    vDeleteAlignPoint(m_pAlignPoint1);
    vDeleteAlignPoint(m_pAlignPoint2);
    for (INT_PTR i = 0; i < m_MPointAr.GetSize(); ++i)
        delete pPointAt(m_MPointAr, i);
    m_MPointAr.RemoveAll();
}

bool CRMLine::bIsEntry(const CRMPoint* pPoint) const { return iFindInArray(m_MPointAr, pPoint) >= 0; }

// Takes the pointer by reference and always leaves it null. An entry of the array is only let go
// here, because it is deleted together with the array.
void CRMLine::vDeleteAlignPoint(CRMPoint*& pPoint)
{
    if (pPoint != nullptr && !bIsEntry(pPoint))
        delete pPoint;
    pPoint = nullptr;
}

// The stream carries no field names, so both branches must keep the same order. The optional
// fields stand in the order layer, viewport, panel, scaling, label, view mask, which is not the
// order of their format numbers. A file of format 500, for instance, holds layer, scaling, label
// and view mask, but neither viewport nor panel.
void CRMLine::Serialize(CArchive& ar)
{
    const short nFormat = nGetArchiveFormat(ar);
    if (ar.IsStoring())
    {
        // An align point that cannot go into this format is written as none,
        // as the list leaves out such points: an older reader could not read
        // its references back.
        for (CRMPoint* pAlign : {m_pAlignPoint1, m_pAlignPoint2})
        {
            CRMPoint* pWritten = pAlign != nullptr && pAlign->bIsStorable(nFormat) ? pAlign : nullptr;
            vSerializePointRef(ar, pWritten);
        }
        ar << m_bFlipSide << m_dAlignDist << m_dTextHeight << m_dStrutLength << m_PntAlignAbs;
        ar << m_nType << m_nDirection << m_nAlignIndex;
        // The storable points are collected first because their count has to precede them in the
        // stream.
        CObArray aStored;
        for (INT_PTR i = 0; i < m_MPointAr.GetSize(); ++i)
            if (pPointAt(m_MPointAr, i) != nullptr && pPointAt(m_MPointAr, i)->bIsStorable(nFormat))
                aStored.Add(m_MPointAr.GetAt(i));
        ar << (WORD)aStored.GetSize();
        for (INT_PTR i = 0; i < aStored.GetSize(); ++i)
        {
            CRMPoint* pPoint = pPointAt(aStored, i);
            vSerializePointRef(ar, pPoint);
        }
        // Readers of the formats before the layer never read one: writing it
        // there would shift every field after it.
        if (nFormat >= nFormatLayer)
            ar << (WORD)nGetLayer();
        if (nFormat >= nFormatInViewport)
            ar << (BYTE)(m_bInViewport != 0 ? 1 : 0);
        if (nFormat >= nFormatPanel)
        {
            // The file holds the panel's index, not its id. It stays -1 without a panel, without a
            // hook, or when the archive belongs to no CKapDoc.
            int nIndex = -1;
            if (m_nPanelId != 0 && g_pfnPanelIndex != nullptr && DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument) != nullptr)
                nIndex = g_pfnPanelIndex(m_nPanelId);
            ar << (short)nIndex;
        }
        if (nFormat >= nFormatScaling)
            m_Scaling.Serialize(ar);
        if (nFormat >= nFormatLabel)
            ar << m_strText << (int32_t)m_nTextPos;
        if (nFormat >= nFormatViewMask)
            ar << (int32_t)m_nViewMask;
        return;
    }

    // The old align points are released first, as reading overwrites both pointers.
    vDeleteAlignPoint(m_pAlignPoint1);
    vDeleteAlignPoint(m_pAlignPoint2);
    vSerializePointRef(ar, m_pAlignPoint1);
    vSerializePointRef(ar, m_pAlignPoint2);
    ar >> m_bFlipSide >> m_dAlignDist >> m_dTextHeight >> m_dStrutLength >> m_PntAlignAbs;
    ar >> m_nType >> m_nDirection >> m_nAlignIndex;
    WORD nPoints = 0;
    ar >> nPoints;
    for (WORD i = 0; i < nPoints; ++i)
    {
        CRMPoint* pPoint = nullptr;
        vSerializePointRef(ar, pPoint);
        // A stored type 0 or an unlisted type leaves a null pointer, which must not enter the
        // array because other methods call its entries without a test.
        if (pPoint != nullptr)
            m_MPointAr.Add(pPoint);
    }
    if (nFormat >= nFormatLayer)
    {
        WORD nLayer = 0;
        ar >> nLayer;
        vSetLayer(nLayer);
    }
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    // This uses the points, the direction and the line's own point, so it has to follow their
    // reading. A document in quiet mode leaves the flag untouched; an archive without a CKapDoc
    // has it computed.
    if (pDoc == nullptr || !pDoc->m_bQuiet)
        m_bAllOnOneSide = bAllOnOneSide() ? 1 : 0;
    if (nFormat >= nFormatInViewport)
    {
        BYTE b = 0;
        ar >> b;
        m_bInViewport = b != 0 ? 1 : 0;
    }
    if (nFormat >= nFormatPanel)
    {
        short nIndex = -1;
        ar >> nIndex;
        // The id stays 0 until vResolvePendingPanelLines runs, since the index alone does not
        // identify the panel yet.
        m_nPanelId = 0;
        if (nIndex != -1)
            g_aPendingPanelLines.push_back({this, nIndex});
    }
    if (nFormat >= nFormatScaling)
        m_Scaling.Serialize(ar);
    if (nFormat >= nFormatLabel)
    {
        int32_t nPos = 0;
        ar >> m_strText >> nPos;
        m_nTextPos = nPos;
    }
    if (nFormat >= nFormatViewMask)
    {
        int32_t nMask = 0;
        ar >> nMask;
        m_nViewMask = nMask;
    }
}

// Loading appends to what the array already holds. On storing, entries that are not dimension
// lines are passed over and not counted.
void vSerializeMLines(CArchive& ar, CObArray& aLines)
{
    if (ar.IsStoring())
    {
        // Only dimension lines have this stored form; the count says how
        // many follow.
        std::vector<CRMLine*> aStored;
        for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
            if (auto* pLine = dynamic_cast<CRMLine*>(aLines.GetAt(i)))
                aStored.push_back(pLine);
        ar << (WORD)aStored.size();
        for (CRMLine* pLine : aStored)
            pLine->Serialize(ar);
        return;
    }
    WORD nCount = 0;
    ar >> nCount;
    for (WORD i = 0; i < nCount; ++i)
    {
        auto* pLine = new CRMLine;
        // The line enters the array before it is read, so that it stays reachable there if
        // Serialize throws on a damaged or short file.
        aLines.Add(pLine);
        pLine->Serialize(ar);
    }
}

void vClearPendingPanelLines() { g_aPendingPanelLines.clear(); }

// Call it once the panels can be found by their index. Without a callback the waiting lines get
// panel id 0. The list is empty afterwards, so a second call changes nothing.
void vResolvePendingPanelLines(int (*pfnPanelId)(int nIndex, void* pData), void* pData)
{
    for (const CPendingPanelLine& pending : g_aPendingPanelLines)
        pending.pLine->m_nPanelId = pfnPanelId != nullptr ? pfnPanelId(pending.nIndex, pData) : 0;
    g_aPendingPanelLines.clear();
}

void vSetPanelIndexHook(PFN_PANEL_INDEX pfn) { g_pfnPanelIndex = pfn; }

// ---- the object's place in the document

void CRMLine::vRemove(CKapDoc* pDoc)
{
    if (bCheckFailed(pDoc != nullptr))
        return;
    pDoc->vRemoveFromDrawingList(this);
    if (CKapView* pView = pDoc->pGetFirstKapView(); pView != nullptr && pView->pGetSelectedPanelObject() != nullptr)
        pView->vRemoveFromSelectedPanel(this);
    CRObAr* pLines = pDoc->pGetMLineAr();
    const int i = iFindInArray(*pLines, this);
    if (i >= 0)
        pLines->RemoveAt(i);
}

void CRMLine::vAdd(CKapDoc* pDoc)
{
    if (pDoc != nullptr)
        pDoc->pGetMLineAr()->Add(this);
}

void CRMLine::vInsert(CKapDoc* pDoc)
{
    // The model's object list for dimension lines is its pair of measure
    // line arrays; the second one holds those of the background, which is
    // where a line moved onto a background layer belongs.
    if (pDoc != nullptr && pDoc->pGetLayers()->bIsBackgroundLayer(nGetLayer()))
    {
        pDoc->vAddBackgroundDimensionLine(this);
        return;
    }
    vAdd(pDoc);
}

// Shifts only the line's own point and leaves the measure points, the reference and the distance
// as they are.
void CRMLine::vMove(double dx, double dy)
{
    m_PntAlignAbs.x += dx;
    m_PntAlignAbs.y += dy;
}

// Sets the line's point at the signed distance from the reference, at right angles to the
// direction. With angle 0, a reference at (100,200) and a distance of -50, the step goes along 90°
// by -50 and ends at (100,150). An index outside the array leaves the point where it was.
void CRMLine::vFollowReference(double dAngle)
{
    if (m_nAlignIndex >= 0 && m_nAlignIndex < m_MPointAr.GetSize())
        m_PntAlignAbs = ptMLinePolar(ptOf(pPointAt(m_MPointAr, m_nAlignIndex)), m_dAlignDist, dAngle + 90.0);
}

void CRMLine::vUpdateExtents(CRExtent& extent)
{
    const double a = dGetAngle();
    // The line's point is brought up to date before the measure points are projected, so that the
    // extents belong to the line's present place.
    if (!bIsSpecialType())
        vFollowReference(a);
    CGPointArray aPoints;
    vProjectMPoints(a, aPoints);
    for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
    {
        const CGPoint& p = aPoints.GetAt(i);
        extent.m_xMin.vConsider(p.x, p);
        extent.m_xMax.vConsider(p.x, p);
        extent.m_yMin.vConsider(p.y, p);
        extent.m_yMax.vConsider(p.y, p);
    }
}

// Only an angular line turns its own point. For a line that follows a reference, vUpdateExtents
// derives the point anew from the measure points and the angle.
void CRMLine::vRotate(const CGPoint& ptCentre, double dAngle)
{
    if (m_nType != MLINE_ANGULAR)
        return;
    CGPoint p;
    vRotateCGPoint(ptCentre, m_PntAlignAbs, dAngle, p);
    m_PntAlignAbs.x = p.x;
    m_PntAlignAbs.y = p.y;
}

// A mirror image is made by turning the point about the axis point by twice the angle between
// them. With the axis at 90° and the point at 30° the turn is 120°, which brings it to 150°.
void CRMLine::vMirror(const CGPoint& ptAxis, double dAxisAngle)
{
    const double dToPoint = ::dGetAngle(ptAxis, m_PntAlignAbs);
    CGPoint p;
    vRotateCGPoint(ptAxis, m_PntAlignAbs, 2.0 * (dAxisAngle - dToPoint), p);
    p.z = m_PntAlignAbs.z;
    m_PntAlignAbs = p;
    vSetPnts(p);
}

// Copies the line, lets pFindRowPnt move the copy into the row of a neighbouring line, and adds it
// to the document. Without an active view it returns nullptr before anything is allocated.
CRObject* CRMLine::pCopyAndAdd(CKapDoc& doc)
{
    if (pGetActiveKapView() == nullptr)
        return nullptr;
    auto* pCopy = new CRMLine(*this);
    CGPoint ptCentre;
    pCopy->GetCentrePnt(ptCentre);
    // vSetPnts is used rather than a plain assignment, because the new place may call for another
    // reference point and distance.
    pCopy->vSetPnts(pCopy->pFindRowPnt(ptCentre));
    pCopy->vAdd(&doc);
    return pCopy;
}

// Clones the points but does not add the copy to the document. The references are mapped from the
// old objects to the new ones later, in vUpdateRefs, when both lists are complete.
CRObject* CRMLine::pDuplicate(CKapDoc&, CRObAr&, CRObAr&)
{
    auto* pCopy = new CRMLine;
    pCopy->m_PntAlignAbs = m_PntAlignAbs;
    pCopy->m_nAlignIndex = m_nAlignIndex;
    pCopy->m_dAlignDist = m_dAlignDist;
    pCopy->m_bFlipSide = m_bFlipSide;
    pCopy->m_nDirection = m_nDirection;
    pCopy->m_nType = m_nType;
    pCopy->m_dTextHeight = m_dTextHeight;
    pCopy->m_dStrutLength = m_dStrutLength;
    pCopy->m_Scaling = m_Scaling;
    pCopy->m_dScaleOverride = m_dScaleOverride;
    pCopy->m_strText = m_strText;
    pCopy->m_nTextPos = m_nTextPos;
    for (INT_PTR i = 0; i < m_MPointAr.GetSize(); ++i)
    {
        CRMPoint* pSource = pPointAt(m_MPointAr, i);
        CRMPoint* pClone = pSource != nullptr ? pSource->pClone() : nullptr;
        if (pClone == nullptr)
            continue;
        pCopy->m_MPointAr.Add(pClone);
        if (pSource == m_pAlignPoint1)
            pCopy->m_pAlignPoint1 = pClone;
        if (pSource == m_pAlignPoint2)
            pCopy->m_pAlignPoint2 = pClone;
    }
    if (m_pAlignPoint1 != nullptr && !bIsEntry(m_pAlignPoint1))
        pCopy->m_pAlignPoint1 = m_pAlignPoint1->pClone();
    if (m_pAlignPoint2 != nullptr && !bIsEntry(m_pAlignPoint2))
        pCopy->m_pAlignPoint2 = m_pAlignPoint2->pClone();
    return pCopy;
}

// Align points that are entries have already been mapped in the first loop, so only the separate
// ones are handled afterwards. The validity check comes last, because it must see the mapped
// references.
void CRMLine::vUpdateRefs(CObArray& aOld, CObArray& aNew)
{
    for (INT_PTR i = 0; i < m_MPointAr.GetSize(); ++i)
        pPointAt(m_MPointAr, i)->vRemap(aOld, aNew);
    for (CRMPoint* pAlign : {m_pAlignPoint1, m_pAlignPoint2})
        if (pAlign != nullptr && !bIsEntry(pAlign))
            pAlign->vRemap(aOld, aNew);
    bUpdateMPoints(true);
}

// Tells whether p falls between the two outermost measure points along the line. Special types and
// lines with fewer than two projected points answer 1, which makes ptSnapPosition leave p alone.
int CRMLine::bAdjustTo(const CGPoint& p)
{
    if (bIsSpecialType())
        return 1;
    const double a = dGetAngle();
    CGPointArray aPoints;
    vProjectMPoints(a, aPoints);
    if (aPoints.GetSize() < 2)
        return 1;
    // Sorting along the direction puts the outermost points first and last, whatever order they
    // were picked in.
    vSortAlong(a, aPoints);
    return bProjectsOntoSegment(p, aPoints.GetAt(0), aPoints.GetAt(aPoints.GetSize() - 1)) ? 1 : 0;
}

void CRMLine::vSetCentrePnt(const CGPoint& p) { m_PntAlignAbs = p; }

// For a level line m_PntAlignAbs is an offset from the first measure point: a point at (100,200)
// and an offset of (0,50) give (100,250). vSetPnts makes the reverse step.
void CRMLine::GetCentrePnt(CGPoint& ptResult)
{
    if (m_nType == MLINE_LEVEL && m_MPointAr.GetSize() > 0)
        ptResult = ptOf(pPointAt(m_MPointAr, 0)) + m_PntAlignAbs;
    else
        ptResult = m_PntAlignAbs;
}

// Places the line through p and chooses the measure point nearest to it as reference, the first
// one winning a tie. The direction and the align points must be set beforehand, since dGetAngle
// depends on them. An angular line is left unchanged.
void CRMLine::vSetPnts(const CGPoint& p)
{
    if (m_nType == MLINE_LEVEL)
    {
        if (m_MPointAr.GetSize() > 0)
            m_PntAlignAbs = p - ptOf(pPointAt(m_MPointAr, 0));
        return;
    }
    if (m_nType == MLINE_ANGULAR)
        return;
    m_PntAlignAbs = p;
    const double a = dGetAngle();
    const CGPoint ptFar = ptMLinePolar(p, dDirectionReach, a);
    m_nAlignIndex = -1;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < m_MPointAr.GetSize(); ++i)
    {
        const CGPoint q = ptOf(pPointAt(m_MPointAr, i));
        double x = 0.0, y = 0.0;
        iGetFootPnt(p.x, p.y, ptFar.x, ptFar.y, q.x, q.y, x, y);
        const double d = dDistXY(q.x, q.y, x, y);
        if (m_nAlignIndex < 0 || d < dBest)
        {
            m_nAlignIndex = (short)i;
            dBest = d;
        }
    }
    if (m_nAlignIndex >= 0)
    {
        const CGPoint ptRef = ptOf(pPointAt(m_MPointAr, m_nAlignIndex));
        // The distance is negative when the line lies to the right of its reference. A level line
        // at y = -50 below a reference at y = 0 stores -50, and vFollowReference steps back to the
        // same place.
        m_dAlignDist = bStrictlyRight(ptRef, a, p) ? -dBest : dBest;
    }
    m_bAllOnOneSide = bAllOnOneSide() ? 1 : 0;
}

// A parallel line takes its angle from the two align points and falls back to 0 while either is
// missing. Otherwise the result is 90 for vertical and 0 for the rest.
double CRMLine::dGetAngle()
{
    if (m_nDirection == MLINE_PARALLEL)
    {
        if (m_pAlignPoint1 == nullptr || m_pAlignPoint2 == nullptr)
            return 0.0;
        return dGetLineAngle180(ptOf(m_pAlignPoint1), ptOf(m_pAlignPoint2));
    }
    return m_nDirection == MLINE_VERTICAL ? 90.0 : 0.0;
}

void CRMLine::vUpdate() { bUpdateMPoints(true); }

void CRMLine::vDebugPrint(int nTraceLevel)
{
    if (nTraceLevel != 11 && nTraceLevel != -1)
        return;
    for (INT_PTR i = 0; i < m_MPointAr.GetSize(); ++i)
        pPointAt(m_MPointAr, i)->vDebugPrint();
}

bool CRMLine::bCommandEnabled(UINT nCommandId) { return nCommandId == nCmdEditMeas && !bIsSpecialType(); }

// ---- measure points

CRMPoint* CRMLine::pNewMPoint(int nSnapKind)
{
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return nullptr;
    CRMPoint* pPoint = nullptr;
    switch (nSnapKind)
    {
    case HIT_MIDDLE: pPoint = new CRMPointMiddle(pView->pointBuffer); break;
    case HIT_END: pPoint = new CRMPointEnd(pView->pointBuffer); break;
    case HIT_INTERSECTION: pPoint = new CRMPointInter(pView->pointBuffer); break;
    default: return nullptr;
    }
    if (!pPoint->bIsValid())
    {
        delete pPoint;
        return nullptr;
    }
    return pPoint;
}

// Picking a place that already has a measure point removes that point. True means that a point was
// snapped, whether it was added or cancelled an old one.
bool CRMLine::bToggleMPoint(int nSnapKind)
{
    CRMPoint* pNew = pNewMPoint(nSnapKind);
    if (pNew == nullptr)
        return false;
    CObArray aNew;
    aNew.Add(pNew);
    vMergeMPoints(aNew);
    return true;
}

// Adds new points, but a new point at the same place as an existing one cancels it, and both are
// deleted. A point that is added also stays in aNew, though the line owns it from then on.
void CRMLine::vMergeMPoints(CObArray& aNew)
{
    // The loop runs backwards so that RemoveAt does not shift the entries still to be visited.
    for (INT_PTR i = aNew.GetSize() - 1; i >= 0; --i)
    {
        CRMPoint* pNew = pPointAt(aNew, i);
        if (pNew == nullptr)
        {
            aNew.RemoveAt(i);
            continue;
        }
        const CGPoint p = ptOf(pNew);
        INT_PTR nEqual = -1;
        for (INT_PTR k = 0; k < m_MPointAr.GetSize() && nEqual < 0; ++k)
            if (ptOf(pPointAt(m_MPointAr, k)).bEqual(p))
                nEqual = k;
        if (nEqual < 0)
        {
            m_MPointAr.Add(pNew);
            continue;
        }
        CRMPoint* pOld = pPointAt(m_MPointAr, nEqual);
        m_MPointAr.RemoveAt(nEqual);
        aNew.RemoveAt(i);
        // An align point may be this very entry. It has to be cleared before the delete, or it
        // would point to freed memory.
        if (m_pAlignPoint1 == pOld)
            m_pAlignPoint1 = nullptr;
        if (m_pAlignPoint2 == pOld)
            m_pAlignPoint2 = nullptr;
        delete pOld;
        delete pNew;
    }
}

// Takes over the point, or merely refers to it when it is an entry of the array. A null pointer
// clears the align point.
void CRMLine::vSetAlignPoint1(CRMPoint* pPoint)
{
    vDeleteAlignPoint(m_pAlignPoint1);
    m_pAlignPoint1 = pPoint;
}

void CRMLine::vSetAlignPoint2(CRMPoint* pPoint)
{
    vDeleteAlignPoint(m_pAlignPoint2);
    m_pAlignPoint2 = pPoint;
}

void CRMLine::vSetAlignPoint1(int nSnapKind) { vSetAlignPoint1(pNewMPoint(nSnapKind)); }
void CRMLine::vSetAlignPoint2(int nSnapKind) { vSetAlignPoint2(pNewMPoint(nSnapKind)); }

// Exchanges the whole list. Points found in both lists survive along with the align pointers to
// them; the others are deleted. aPoints must not be the line's own array, which is emptied before
// the new entries are appended.
void CRMLine::vReplaceMPoints(const CObArray& aPoints)
{
    for (INT_PTR i = 0; i < m_MPointAr.GetSize(); ++i)
    {
        CRMPoint* pOld = pPointAt(m_MPointAr, i);
        if (iFindInArray(aPoints, pOld) >= 0)
            continue;
        if (m_pAlignPoint1 == pOld)
            m_pAlignPoint1 = nullptr;
        if (m_pAlignPoint2 == pOld)
            m_pAlignPoint2 = nullptr;
        delete pOld;
    }
    m_MPointAr.RemoveAll();
    m_MPointAr.Append(aPoints);
}

// The points are only lent: the line goes on owning them, so the receiver must not delete them.
void CRMLine::vAppendMPoints(CObArray& aPoints) const
{
    for (INT_PTR i = 0; i < m_MPointAr.GetSize(); ++i)
        aPoints.Add(m_MPointAr.GetAt(i));
}

void CRMLine::vAddMPoint(CRMPoint* pPoint)
{
    if (pPoint != nullptr)
        m_MPointAr.Add(pPoint);
}

void CRMLine::vSetWithEndAlign(CObArray& aNew, const CGPoint& p, CRID* pRef1, CRID* pRef2)
{
    vMergeMPoints(aNew);
    // Direction and align points are set before vSetPnts, which needs the final angle to find the
    // reference and the sign of the distance.
    m_nDirection = MLINE_PARALLEL;
    vSetAlignPoint1(new CRMPointEnd(pRef1));
    vSetAlignPoint2(new CRMPointEnd(pRef2));
    vSetPnts(p);
}

// Acts unless both align points are already there; if just one is set, it is replaced too. Copies
// of the first and last measure point are used, so the align points do not depend on the entries'
// lifetime.
void CRMLine::vAutoAlignPoints()
{
    if ((m_pAlignPoint1 != nullptr && m_pAlignPoint2 != nullptr) || m_MPointAr.GetSize() == 0)
        return;
    vSetAlignPoint1(pCopyOf(pPointAt(m_MPointAr, 0)));
    vSetAlignPoint2(pCopyOf(pPointAt(m_MPointAr, m_MPointAr.GetSize() - 1)));
}

// One pair of points at equal height is enough for horizontal, provided no pair shares an x.
// Points at (0,0), (500,0) and (900,300) give horizontal. Adding (0,300) creates a shared x as
// well, and the result is parallel.
void CRMLine::vAutoDirection()
{
    const bool bSameY = bHasSameY();
    const bool bSameX = bHasSameX();
    if (bSameY && !bSameX)
        m_nDirection = MLINE_HORIZONTAL;
    else if (bSameX && !bSameY)
        m_nDirection = MLINE_VERTICAL;
    else
        m_nDirection = MLINE_PARALLEL;
}

// A level line is the one type that bUpdateMPoints keeps with a single measure point.
void CRMLine::vMakeLevelIfSingle()
{
    if (m_MPointAr.GetSize() != 1)
        return;
    m_nType = MLINE_LEVEL;
    m_nDirection = MLINE_HORIZONTAL;
}

// Sets the flag when the points lie on one straight line through the first, in either direction.
// Two points always qualify.
void CRMLine::vCheckAutoParallel()
{
    m_bAutoParallel = 0;
    if (m_MPointAr.GetSize() < 2)
        return;
    const CGPoint ptFirst = ptOf(pPointAt(m_MPointAr, 0));
    const double dFirst = dAngleFromFirst(ptFirst, ptOf(pPointAt(m_MPointAr, 1)));
    for (INT_PTR i = 2; i < m_MPointAr.GetSize(); ++i)
    {
        const double dDiff = std::fabs(dAngleFromFirst(ptFirst, ptOf(pPointAt(m_MPointAr, i))) - dFirst);
        // Differences of 0, 180 and 360 degrees all mean the same straight line. Angles of 30 and
        // 210 differ by 180, and 359.999 and 0.001 differ by 359.998, so both pairs pass.
        if (dDiff >= 0.005 && std::fabs(dDiff - 180.0) >= 0.005 && std::fabs(dDiff - 360.0) >= 0.005)
            return;
    }
    m_bAutoParallel = 1;
}

// Removes invalid points, repairs the align points and renews the reference. False means that the
// line can no longer stand, and vRemoveInvalidMLines deletes it on that answer. With bValidate
// false every point is deleted and the result is false.
bool CRMLine::bUpdateMPoints(bool bValidate)
{
    for (INT_PTR i = 0; i < m_MPointAr.GetSize();)
    {
        CRMPoint* pPoint = pPointAt(m_MPointAr, i);
        if (bValidate && pPoint->bIsValid())
        {
            ++i;
            continue;
        }
        if (m_pAlignPoint1 == pPoint)
            m_pAlignPoint1 = nullptr;
        if (m_pAlignPoint2 == pPoint)
            m_pAlignPoint2 = nullptr;
        delete pPoint;
        const INT_PTR nLast = m_MPointAr.GetSize() - 1;
        // The last entry fills the gap, so i is not advanced and the moved point is checked next.
        // The order changes: of A, B, C with A invalid, C, B remain. Stored indices are unreliable
        // until vUpdateReference has run.
        m_MPointAr.SetAt(i, m_MPointAr.GetAt(nLast));
        m_MPointAr.RemoveAt(nLast);
    }
    const INT_PTR n = m_MPointAr.GetSize();
    if (n == 0)
        return false;
    // A single point leaves nothing to measure, except for a level line.
    if (n == 1 && m_nType != MLINE_LEVEL)
    {
        CRMPoint* pLast = pPointAt(m_MPointAr, 0);
        if (m_pAlignPoint1 == pLast)
            m_pAlignPoint1 = nullptr;
        if (m_pAlignPoint2 == pLast)
            m_pAlignPoint2 = nullptr;
        delete pLast;
        m_MPointAr.RemoveAll();
        return false;
    }
    if (bValidate && m_nDirection == MLINE_PARALLEL && m_nType != MLINE_ANGULAR)
    {
        if (m_pAlignPoint1 == nullptr && m_pAlignPoint2 == nullptr)
            return false;
        const bool bValid1 = m_pAlignPoint1 != nullptr && m_pAlignPoint1->bIsValid();
        const bool bValid2 = m_pAlignPoint2 != nullptr && m_pAlignPoint2->bIsValid();
        // One valid align point is needed to replace the other, so at most one of the two repairs
        // below takes place.
        if (!bValid1 && !bValid2)
            return false;
        CRMPoint* pFirst = pPointAt(m_MPointAr, 0);
        CRMPoint* pLast = pPointAt(m_MPointAr, n - 1);
        if (m_pAlignPoint1 != nullptr && !bValid1)
        {
            // The replacement is the first measure point, unless the other align point already
            // lies there. Two align points at one place would give no direction.
            CRMPoint* pFrom = ptOf(m_pAlignPoint2).bEqual(ptOf(pFirst)) ? pLast : pFirst;
            vSetAlignPoint1(pFrom->pClone());
            if (m_pAlignPoint1 != nullptr)
                m_pAlignPoint1->vRegisterRefs();
        }
        if (m_pAlignPoint2 != nullptr && !bValid2)
        {
            CRMPoint* pFrom = ptOf(m_pAlignPoint1).bEqual(ptOf(pLast)) ? pFirst : pLast;
            vSetAlignPoint2(pFrom->pClone());
            if (m_pAlignPoint2 != nullptr)
                m_pAlignPoint2->vRegisterRefs();
        }
    }
    if (m_nType == MLINE_ANGULAR)
    {
        const bool bBad1 = m_pAlignPoint1 != nullptr && !m_pAlignPoint1->bIsValid();
        const bool bBad2 = m_pAlignPoint2 != nullptr && !m_pAlignPoint2->bIsValid();
        // An angular line needs both of its align points, so one that has become invalid takes the
        // other with it.
        if (bBad1 || bBad2)
        {
            vDeleteAlignPoint(m_pAlignPoint1);
            vDeleteAlignPoint(m_pAlignPoint2);
        }
    }
    if (m_nType != MLINE_LEVEL)
        vUpdateReference();
    return true;
}

// Chooses the reference again after the measure points have changed. It relies on the angle, so
// the align points must have been repaired before.
void CRMLine::vUpdateReference()
{
    if (bIsSpecialType() || m_MPointAr.GetSize() == 0)
        return;
    const double a = dGetAngle();
    // With the points on one side, the one nearest the line is the outermost, found by turning
    // them level and comparing y. For a negative distance the line lies below and the lowest point
    // wins: of y = 0 and y = -20 it is -20. The distance is kept, so the line moves along when
    // that point moves.
    if (m_bAllOnOneSide)
    {
        INT_PTR nBest = -1;
        double dBest = 0.0;
        for (INT_PTR i = 0; i < m_MPointAr.GetSize(); ++i)
        {
            CGPoint q;
            vRotateCGPoint(CGPoint(), ptOf(pPointAt(m_MPointAr, i)), -a, q);
            const bool bBetter = m_dAlignDist < 0.0 ? q.y < dBest : q.y > dBest;
            if (nBest < 0 || bBetter)
            {
                nBest = i;
                dBest = q.y;
            }
        }
        m_nAlignIndex = (short)nBest;
        return;
    }
    INT_PTR nBest = -1;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < m_MPointAr.GetSize(); ++i)
    {
        const CGPoint q = ptOf(pPointAt(m_MPointAr, i));
        CGPoint ptFoot;
        iIntersectDirsPnt(m_PntAlignAbs, a, q, a + 90.0, ptFoot);
        const double d = dDistXY(q.x, q.y, ptFoot.x, ptFoot.y);
        if (nBest < 0 || d < dBest)
        {
            nBest = i;
            dBest = d;
        }
    }
    // While the same point remains the reference, its stored distance stays valid. Only a change
    // of reference takes over the measured one.
    if (nBest != m_nAlignIndex)
    {
        m_nAlignIndex = (short)nBest;
        m_dAlignDist = dBest;
    }
    const CGPoint ptRef = ptOf(pPointAt(m_MPointAr, m_nAlignIndex));
    // The measured distance has no sign, so the side is determined again here, in the same sense
    // as in vSetPnts.
    m_dAlignDist = bStrictlyRight(ptRef, a, m_PntAlignAbs) ? -std::fabs(m_dAlignDist) : std::fabs(m_dAlignDist);
    m_bAllOnOneSide = bAllOnOneSide() ? 1 : 0;
}

// True as soon as any two points share an x within 0.1. This is not the opposite of bDiffersInX:
// for x values 0, 0 and 500 both are true.
bool CRMLine::bHasSameX() const
{
    for (INT_PTR i = 0; i < m_MPointAr.GetSize(); ++i)
        for (INT_PTR k = i + 1; k < m_MPointAr.GetSize(); ++k)
            if (std::fabs(ptOf(pPointAt(m_MPointAr, i)).x - ptOf(pPointAt(m_MPointAr, k)).x) < 0.1)
                return true;
    return false;
}

bool CRMLine::bHasSameY() const
{
    for (INT_PTR i = 0; i < m_MPointAr.GetSize(); ++i)
        for (INT_PTR k = i + 1; k < m_MPointAr.GetSize(); ++k)
            if (std::fabs(ptOf(pPointAt(m_MPointAr, i)).y - ptOf(pPointAt(m_MPointAr, k)).y) < 0.1)
                return true;
    return false;
}

// Compares with the first point only; false means that all points stand within 0.001 of its x.
bool CRMLine::bDiffersInX() const
{
    if (m_MPointAr.GetSize() == 0)
        return false;
    const double x = ptOf(pPointAt(m_MPointAr, 0)).x;
    for (INT_PTR i = 1; i < m_MPointAr.GetSize(); ++i)
        if (std::fabs(ptOf(pPointAt(m_MPointAr, i)).x - x) > 0.001)
            return true;
    return false;
}

bool CRMLine::bDiffersInY() const
{
    if (m_MPointAr.GetSize() == 0)
        return false;
    const double y = ptOf(pPointAt(m_MPointAr, 0)).y;
    for (INT_PTR i = 1; i < m_MPointAr.GetSize(); ++i)
        if (std::fabs(ptOf(pPointAt(m_MPointAr, i)).y - y) > 0.001)
            return true;
    return false;
}

// False only when points lie on both sides of the line. Without points the answer is true.
bool CRMLine::bAllOnOneSide()
{
    const double a = dGetAngle();
    bool bAnyLeft = false, bAnyRight = false;
    for (INT_PTR i = 0; i < m_MPointAr.GetSize(); ++i)
    {
        const CGPoint q = ptOf(pPointAt(m_MPointAr, i));
        if (bIsLeftOfLine(m_PntAlignAbs, a, q))
            bAnyLeft = true;
        else if (bStrictlyRight(m_PntAlignAbs, a, q))
            bAnyRight = true;
    }
    return !(bAnyLeft && bAnyRight);
}

bool CRMLine::bIsDescending() const
{
    return m_nType == MLINE_PROGRESSIVE_DESC || m_nType == MLINE_BOTH_DESC || m_nType == MLINE_BOTH_GROUPED_DESC;
}

// Lines whose points lie on one straight line are excluded through m_bAutoParallel, so
// vCheckAutoParallel must have run on the current points.
bool CRMLine::bCanEditInDialog() const
{
    return m_nType != MLINE_ANGULAR && m_nDirection == MLINE_PARALLEL && !m_bAutoParallel;
}

// Each # in the label stands for the dimension: "b = #" with "2.50" gives "b = 2.50". A label
// without # goes in front, so "b" gives "b 2.50".
CString CRMLine::strApplyLabel(const CString& strDimension) const
{
    if (m_strText.IsEmpty())
        return strDimension;
    if (m_strText.Find('#') < 0)
        return m_strText + " " + strDimension;
    CString str = m_strText;
    str.Replace("#", strDimension);
    return str;
}

bool CRMLine::bLastOnTrussLevel(int& nSide) const
{
    if (m_MPointAr.GetSize() == 0)
        return false;
    return nGetMPointLevel(pPointAt(m_MPointAr, m_MPointAr.GetSize() - 1), nSide);
}

CGPoint CRMLine::pFindRowPnt(const CGPoint& ptPick)
{
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return ptPick;
    return ptSnapPosition(ptPick, pView->pointBuffer);
}

// Moves p into the row of another dimension line found there. A point within the line's own span
// is returned unchanged, as it is when no suitable neighbour is found.
CGPoint CRMLine::ptSnapPosition(const CGPoint& p, CRPointBuffer& buffer)
{
    if (bAdjustTo(p))
        return p;
    // The search is limited to one object type. The buffer's type list is emptied before and
    // after, so a filter set by the caller is lost.
    buffer.vClearTypes();
    buffer.vAddType(7);
    CRObject* pObject = nullptr;
    WORD nType = 0;
    buffer.nFindObjectAt(p, pObject, nType);
    buffer.vClearTypes();
    auto* pOther = dynamic_cast<CRMLine*>(pObject);
    if (pOther == nullptr || pOther == this || pOther->bIsSpecialType())
        return p;
    const double dOwn = dGetAngle();
    const double dTheirs = pOther->dGetAngle();
    if (kvdeg::dNorm360(dOwn - dTheirs) >= 1.0)
        return p;
    CGPoint ptOwn, ptTheirs, ptResult;
    GetCentrePnt(ptOwn);
    pOther->GetCentrePnt(ptTheirs);
    // The perpendicular through the line's own centre is cut with the neighbour. For a level line
    // centred at (0,0) and a level neighbour at y = 100 this gives (0,100).
    if (iIntersectDirsPnt(ptOwn, dOwn + 90.0, ptTheirs, dTheirs, ptResult) == 0)
        return p;
    ptResult.z = p.z;
    return ptResult;
}

// Changes the flag only when the points agree: 0 if all lie to the right of the line, 1 if none
// does. Mixed sides or fewer than two points keep the old value.
void CRMLine::vUpdateFlipSide(double dAngle)
{
    if (m_MPointAr.GetSize() < 2)
        return;
    const bool bFirstRight = bStrictlyRight(m_PntAlignAbs, dAngle, ptOf(pPointAt(m_MPointAr, 0)));
    for (INT_PTR i = 1; i < m_MPointAr.GetSize(); ++i)
        if (bStrictlyRight(m_PntAlignAbs, dAngle, ptOf(pPointAt(m_MPointAr, i))) != bFirstRight)
            return;
    m_bFlipSide = bFirstRight ? 0 : 1;
}

// ---- arrays of lines

void vRemoveInvalidMLines(CObArray& aLines)
{
    for (INT_PTR i = aLines.GetSize() - 1; i >= 0; --i)
    {
        auto* pLine = dynamic_cast<CRMLine*>(aLines.GetAt(i));
        if (pLine == nullptr || pLine->bUpdateMPoints(true))
            continue;
        aLines.RemoveAt(i);
        delete pLine;
    }
}

// Compares with the first line only, lengths within a tolerance. The casts are unchecked, so the
// array may hold nothing but dimension lines. Fewer than two lines, or an unknown kind, count as
// the same.
bool bAllMLinesSame(int nKind, const CObArray& aLines)
{
    if (aLines.GetSize() < 2)
        return true;
    const auto* pFirst = static_cast<const CRMLine*>(aLines.GetAt(0));
    for (INT_PTR i = 1; i < aLines.GetSize(); ++i)
    {
        const auto* p = static_cast<const CRMLine*>(aLines.GetAt(i));
        bool bSame = true;
        switch (nKind)
        {
        case 1: bSame = std::fabs(p->m_dTextHeight - pFirst->m_dTextHeight) < 0.1; break;
        case 2: bSame = std::fabs(p->m_dStrutLength - pFirst->m_dStrutLength) < 0.01; break;
        case 3: bSame = p->m_nType == pFirst->m_nType; break;
        case 4: bSame = p->m_nDirection == pFirst->m_nDirection; break;
        case 5: bSame = p->m_Scaling == pFirst->m_Scaling; break;
        default: break;
        }
        if (!bSame)
            return false;
    }
    return true;
}

void vAddIfAny(CObArray& aLines, CRMLine* pLine)
{
    if (pLine != nullptr)
        aLines.Add(pLine);
}

void CRMLineAr::Serialize(CArchive& ar) { vSerializeMLines(ar, *this); }
