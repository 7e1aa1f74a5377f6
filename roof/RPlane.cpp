/*
 * Holds a roof plane's outline as two eaves points followed by a list of owned corner points,
 * closing back to the first eaves point. vUpdateGeometry derives the rest: it turns the outline so
 * that the roof lies left of the eaves direction, then places the slope arrow that vDraw shows.
 * Loading ends with that step, since the side and the arrow are not stored. vSerializeList stores
 * a plane list as a count and kind tags, with a body for the planes that are not automatic.
 */
#include "roof/RPlane.h"

#include "app/KapDoc.h"
#include "core/GPointArray.h"
#include "core/GeomFunc.h"
#include "core/PolyGeom.h"
#include "platform/afx/ui/AfxDC.h"
#include "roof/RPlaneAr.h"
#include "runtime/TypeSelect.h"
#include "views/DegMath.h"
#include "views/RDrawContext.h"

#include <cmath>
#include <memory>

IMPLEMENT_SERIAL(CRPlanePoint, CObject, 1)
IMPLEMENT_SERIAL(CRPlane, CObject, 1)
IMPLEMENT_SERIAL(CRPlaneMan, CRPlane, 1)
IMPLEMENT_SERIAL(CRPlaneAut, CRPlane, 1)

namespace kvplaneoutline
{
// Loading and storing must test the same two limits, or the fields after them are read from the
// wrong place.
constexpr short nLayerFormat = 158;
constexpr short nViewMaskFormat = 468;
// Twice the outline tolerance below, so the probe point cannot be taken as lying on the eaves line
// itself.
constexpr double dSideProbe = 0.1;
constexpr double dOnOutlineTol = 0.05;
constexpr double dNoDirection = 0.0001;
constexpr double dLevelTol = 0.001;
constexpr double dNoCrossing = 100000.0;
constexpr double dArrowHalf = 550.0;
constexpr double dHeadHalfWidth = 100.0;
constexpr double dHeadLength = 200.0;
constexpr short nSnapPlane = 8;
constexpr short nSnapArrow = 9;
constexpr int nShowArrows = 9;

short nFormatOf(CArchive& ar)
{
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    // An archive without a document counts as the newest format, so the layer and view mask are
    // included.
    return pDoc != nullptr ? pDoc->m_nFormatVersion : SHRT_MAX;
}

double dEdgeAngle(const CGPoint& a, const CGPoint& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    // Points that nearly coincide have no usable direction and give 0.
    if (std::fabs(dx) < dNoDirection && std::fabs(dy) < dNoDirection)
        return 0.0;
    return kvdeg::dNorm360(std::atan2(dy, dx) * 180.0 / M_PI);
}

CGPoint PlanMid(const CGPoint& a, const CGPoint& b) { return CGPoint((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, 0.0); }
} // namespace kvplaneoutline

CRPlane::~CRPlane() { vDeletePnts(); }

// The plane owns its points. The list is emptied as well, because loading and turning the outline
// refill it.
void CRPlane::vDeletePnts()
{
    for (INT_PTR i = 0; i < m_aPnts.GetSize(); ++i)
        delete m_aPnts.GetAt(i);
    m_aPnts.RemoveAll();
}

// The order matters to callers: edge 0 is the eaves line, and the last corner joins back to the
// first eaves point.
void CRPlane::vGetPolygon(CGPointArray& aResult) const
{
    aResult.RemoveAll();
    aResult.Add(m_Eaves1);
    aResult.Add(m_Eaves2);
    for (INT_PTR i = 0; i < m_aPnts.GetSize(); ++i)
        aResult.Add(GetPnt(i));
}

void CRPlane::Serialize(CArchive& ar)
{
    using namespace kvplaneoutline;
    const short nFormat = nFormatOf(ar);
    if (ar.IsStoring())
    {
        // The count is stored as a short, so an outline can have at most 32767 corners besides the
        // eaves points.
        ar << (short)m_aPnts.GetSize();
        for (INT_PTR i = 0; i < m_aPnts.GetSize(); ++i)
        {
            CGPoint p = GetPnt(i);
            p.Serialize(ar);
        }
        ar << m_dSlope << m_dHeight;
        m_Eaves1.Serialize(ar);
        m_Eaves2.Serialize(ar);
        // Older formats have no room for the layer or the view mask; an old
        // reader would take them for the next record.
        if (nFormat >= nLayerFormat)
            ar << (short)nGetLayer();
        if (nFormat >= nViewMaskFormat)
            ar << (int)nGetViewMask();
        return;
    }
    // Reading replaces the outline; old corners would otherwise stay in front of the new ones.
    vDeletePnts();
    short n = 0;
    ar >> n;
    for (short i = 0; i < n; ++i)
    {
        CGPoint p;
        p.Serialize(ar);
        vAddPnt(p);
    }
    ar >> m_dSlope >> m_dHeight;
    m_Eaves1.Serialize(ar);
    m_Eaves2.Serialize(ar);
    if (nFormat >= nLayerFormat)
    {
        short nLayer = 0;
        ar >> nLayer;
        vSetLayer(nLayer);
    }
    if (nFormat >= nViewMaskFormat)
    {
        int nMask = 0;
        ar >> nMask;
        vSetViewMask(nMask);
    }
    // Must come last, because it needs the corners, both eaves points and the slope.
    vUpdateGeometry();
}

// Takes the plane out of the document's list without deleting it, so the object still needs an
// owner afterwards.
void CRPlane::vRemove(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    CObArray* pPlanes = pDoc->pGetPlaneAr();
    const int i = iFindInArray(*pPlanes, this);
    if (i >= 0)
        pPlanes->RemoveAt(i);
}

void CRPlane::vUpdateExtents(CRExtent& extent)
{
    extent.vConsider(m_Eaves1);
    extent.vConsider(m_Eaves2);
    for (INT_PTR i = 0; i < m_aPnts.GetSize(); ++i)
        extent.vConsider(GetPnt(i));
}

// The first eaves point, not the middle of the outline, lands on p. With that point at (100, 50)
// and p at (300, 50), everything moves by 200 in x. Heights stay, and the arrow moves along, so no
// geometry update is needed.
void CRPlane::vSetCentrePnt(const CGPoint& p)
{
    // Taken before any shift, because the first eaves point itself moves.
    const double dx = p.x - m_Eaves1.x, dy = p.y - m_Eaves1.y;
    const auto vShift = [&](CGPoint& q) {
        q.x += dx;
        q.y += dy;
    };
    vShift(m_Eaves1);
    vShift(m_Eaves2);
    for (CGPoint& q : m_aArrow)
        vShift(q);
    for (INT_PTR i = 0; i < m_aPnts.GetSize(); ++i)
        vShift(static_cast<CRPlanePoint*>(m_aPnts.GetAt(i))->m_Pnt);
}

bool CRPlane::bUpdateSide()
{
    using namespace kvplaneoutline;
    const CGPoint ptMid = PlanMid(m_Eaves1, m_Eaves2);
    const double a = ::dGetAngle(m_Eaves1, m_Eaves2);
    CGPoint ptTest;
    // The eaves are turned level, the midpoint is lowered by the probe distance and turned back,
    // which puts it just right of the eaves direction. For eaves (0, 0) to (1000, 0) it is (500,
    // -0.1); with corners at y = 500 that is outside, so the roof is on the left.
    vRotateCGPoint(m_Eaves1, ptMid, -a, ptTest);
    ptTest.y -= dSideProbe;
    vRotateCGPoint(m_Eaves1, ptTest, a, ptTest);
    CGPointArray aPolygon;
    vGetPolygon(aPolygon);
    m_bLeftSide = iPntInPolygon(ptTest, aPolygon, dOnOutlineTol) <= 0 ? 1 : 0;
    return m_bLeftSide != 0;
}

void CRPlane::vUpdateGeometry()
{
    using namespace kvplaneoutline;
    bUpdateSide();
    if (m_bLeftSide == 0)
    {
        CGPointArray aPolygon;
        vGetPolygon(aPolygon);
        // The corners can be freed now because aPolygon holds copies.
        vDeletePnts();
        // Corners E1, E2, P1, P2 become E1, P2, P1, E2. The last and first then serve as the new
        // eaves, giving E2, E1, P2, P1: the same outline run the other way, with the same eaves
        // edge.
        aPolygon.vReverseKeepFirst();
        m_Eaves1 = aPolygon[aPolygon.GetSize() - 1];
        m_Eaves2 = aPolygon[0];
        aPolygon.RemoveAt(aPolygon.GetSize() - 1);
        aPolygon.RemoveAt(0);
        for (INT_PTR i = 0; i < aPolygon.GetSize(); ++i)
            vAddPnt(aPolygon[i]);
        m_bLeftSide = 1;
    }
    // A negative slope turns the arrow round; zero counts as positive.
    const double b = m_dSlope >= 0.0 ? 1.0 : -1.0;
    const CGPoint ptMid = PlanMid(m_Eaves1, m_Eaves2);
    const double a = ::dGetAngle(m_Eaves1, m_Eaves2);
    const CGPoint ptFar = GetFarCrossing(ptMid, a + 90.0);
    const CGPoint K = PlanMid(ptMid, ptFar);
    const double tx = dCosDeg(a), ty = dSinDeg(a);
    const double nx = -ty, ny = tx;
    const auto P = [&](double dAlong, double dAcross) {
        return CGPoint(K.x + dAlong * tx + dAcross * nx, K.y + dAlong * ty + dAcross * ny, 0.0);
    };
    // Point 0 is the tail, 1 the tip, 2 and 3 the head's corners. For eaves (0, 0) to (4000, 0),
    // far edge at y = 3000 and positive slope, the centre is (2000, 1500), the tail (2000, 2050),
    // the tip (2000, 950) and the head corners (1900, 1150) and (2100, 1150): the arrow points to
    // the eaves.
    m_aArrow[0] = P(0.0, dArrowHalf * b);
    m_aArrow[1] = P(0.0, -dArrowHalf * b);
    m_aArrow[2] = P(-dHeadHalfWidth, -dArrowHalf * b + dHeadLength * b);
    m_aArrow[3] = P(dHeadHalfWidth, -dArrowHalf * b + dHeadLength * b);
}

// Returns the nearest crossing of the direction with the outline on the roof side. The eaves edge
// is left out, since a start point on it would win with distance 0. Without corners the start
// point comes back, and without a crossing a default point.
CGPoint CRPlane::GetFarCrossing(const CGPoint& ptStart, double dAngle) const
{
    using namespace kvplaneoutline;
    if (m_aPnts.GetSize() == 0)
        return ptStart;
    CGPointArray aPolygon;
    vGetPolygon(aPolygon);
    const double dEaves = ::dGetAngle(m_Eaves1, m_Eaves2);
    bool bFound = false;
    double dBest = 0.0;
    CGPoint ptBest;
    // The edges after the eaves line, closing back to its first point.
    for (INT_PTR i = 1; i < aPolygon.GetSize(); ++i)
    {
        const CGPoint& a = aPolygon[i];
        const CGPoint& b = aPolygon[(i + 1) % aPolygon.GetSize()];
        CGPoint ptCross;
        if (iIntersectDirsPnt(ptStart, dAngle, a, dEdgeAngle(a, b), ptCross) == 0)
            continue;
        // The crossing is found on endless lines, so it must also lie on the edge itself and on
        // the roof's side of the eaves.
        if (!bPntOnSegment(a, b, ptCross, dOnOutlineTol) || bIsLeftOfLine(m_Eaves1, dEaves, ptCross) != (m_bLeftSide != 0))
            continue;
        const double d = ptStart.dDist(ptCross);
        if (!bFound || d < dBest)
        {
            bFound = true;
            dBest = d;
            ptBest = ptCross;
        }
    }
    return bFound ? ptBest : CGPoint();
}

// Gives the crossing nearest to ptStart, so swapping the ends can change the answer. ptResult is
// written only on success.
bool CRPlane::bCrossesSegment(const CGPoint& ptStart, const CGPoint& ptEnd, CGPoint& ptResult) const
{
    using namespace kvplaneoutline;
    CGPointArray aPolygon;
    vGetPolygon(aPolygon);
    // Also the search limit: a crossing 100000 or farther from ptStart is ignored.
    double dBest = ptStart.dDist(CGPoint(ptStart.x + dNoCrossing, ptStart.y, ptStart.z));
    bool bFound = false;
    for (INT_PTR i = 0; i < aPolygon.GetSize(); ++i)
    {
        const CGPoint& a = aPolygon[i];
        const CGPoint& b = aPolygon[(i + 1) % aPolygon.GetSize()];
        // Sloping edges are passed over; an edge counts when its ends differ in height by at most
        // 0.001.
        if (std::fabs(a.z - b.z) > dLevelTol)
            continue;
        CGPoint ptCross;
        if (!bIntersectSegments(a, b, ptStart, ptEnd, ptCross))
            continue;
        const double d = ptStart.dDist(ptCross);
        if (d < dBest)
        {
            dBest = d;
            ptResult = ptCross;
            bFound = true;
        }
    }
    return bFound;
}

void CRPlane::vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass)
{
    using namespace kvplaneoutline;
    if (pContext == nullptr || !pContext->bLayerVisible(nGetLayer()) || !bVisibleInDC(pContext))
        return;
    pContext->nSetType(nSnapPlane);
    CPen penWhite(PS_SOLID, 1, RGB(255, 255, 255));
    CPen penGreen(PS_SOLID, 1, RGB(0, 255, 0));
    // Mode 1 draws twice: solid white first, then dashed green on top. m_nDrawPass tells the
    // nested call which pass it is.
    if (nMode == 1 && m_nDrawPass == 0)
    {
        pContext->pSelectPen(&penWhite);
        pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    }
    else if (nMode == 1)
    {
        pContext->pSelectPen(&penGreen);
        pContext->iSetLineType(1, 200.0, 200.0, 0.0, false);
    }
    else
    {
        pContext->pSelectPen(&penGreen);
        pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    }
    pContext->pSetObject(this, nMode);
    if (nMode == 0)
        pContext->bSetCollectSnap(true);
    if (m_aPnts.GetSize() >= 1)
    {
        CGPointArray aPolygon;
        vGetPolygon(aPolygon);
        for (INT_PTR i = 0; i < aPolygon.GetSize(); ++i)
            pContext->vLine(aPolygon[i], aPolygon[(i + 1) % aPolygon.GetSize()]);
        if (pContext->bShow(nShowArrows))
        {
            pContext->nSetType(nSnapArrow);
            pContext->vLine(m_aArrow[0], m_aArrow[1]);
            // In mode 1 the shaft keeps the style of the pass, but the head is solid green in
            // both.
            if (nMode == 1)
            {
                pContext->pSelectPen(&penGreen);
                pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
            }
            pContext->vLine(m_aArrow[2], m_aArrow[3]);
            // The two slanting sides of the head are kept out of snap collection; the shaft and
            // the head's base come before this.
            pContext->bSetCollectSnap(false);
            pContext->vLine(m_aArrow[1], m_aArrow[2]);
            pContext->vLine(m_aArrow[3], m_aArrow[1]);
        }
    }
    if (nMode == 1 && m_nDrawPass == 0)
    {
        // The second pass dashes green over the white line.
        m_nDrawPass = 1;
        // The nested call finds m_nDrawPass at 1, draws the dashes and resets it to 0, so the
        // nesting ends after one level.
        vDraw(pDC, pContext, nMode, nPass);
    }
    else
        m_nDrawPass = 0;
}

// The list owns its planes; one taken out by CRPlane::vRemove is no longer deleted here.
CRPlaneAr::~CRPlaneAr()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    RemoveAll();
}

void CRPlaneAr::vSerializeList(CObArray& aPlanes, CArchive& ar)
{
    if (ar.IsStoring())
    {
        short nPlanes = 0;
        // Counted beforehand with the same test as the loop below, so the stored count matches the
        // records even if the list holds other objects.
        for (INT_PTR i = 0; i < aPlanes.GetSize(); ++i)
            nPlanes += dynamic_cast<CRPlane*>(aPlanes.GetAt(i)) != nullptr ? 1 : 0;
        ar << nPlanes;
        for (INT_PTR i = 0; i < aPlanes.GetSize(); ++i)
        {
            auto* pPlane = dynamic_cast<CRPlane*>(aPlanes.GetAt(i));
            if (pPlane == nullptr)
                continue;
            const bool bAutomatic = dynamic_cast<CRPlaneAut*>(pPlane) != nullptr;
            // An automatic plane is stored as its tag alone and returns as a new CRPlaneAut with
            // default values. A plane of any other class is stored as manual and returns as a
            // CRPlaneMan.
            ar << (short)(bAutomatic ? KIND_AUTOMATIC : KIND_MANUAL);
            if (!bAutomatic)
                pPlane->Serialize(ar);
        }
        return;
    }
    // Planes read are appended; whatever aPlanes already holds stays.
    short nCount = 0;
    ar >> nCount;
    for (short i = 0; i < nCount; ++i)
    {
        short nKind = 0;
        ar >> nKind;
        if (nKind == KIND_AUTOMATIC)
            aPlanes.Add(new CRPlaneAut);
        else if (nKind == KIND_MANUAL)
        {
            // A list cut short keeps the planes read before the break.
            auto pPlane = std::make_unique<CRPlaneMan>();
            pPlane->Serialize(ar);
            aPlanes.Add(pPlane.release());
        }
    }
}
