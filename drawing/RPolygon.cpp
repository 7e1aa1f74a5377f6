/*
 * Implements the closed polygon: copying, archiving, moving, hit testing and editing at the
 * cursor. The geometry works on m_aPnts, where edge i runs from vertex i to the next one and the
 * last edge leads back to vertex 0. Tests for a point on the border go through nEdgeAt with one
 * common tolerance. Label point, text angle, stretching and vertex deletion instead take the edge
 * or vertex nearest the cursor, which is read through the hook set by vSetPolygonCursorHook.
 * Copying appends vertices, so a target needs an empty outline to end up with exactly the
 * source's.
 */
#include "drawing/RPolygon.h"

#include "app/KapDoc.h"
#include "core/GRect.h"
#include "core/RDrawingObject.h"
#include "core/GeomFunc.h"
#include "core/RSelAr.h"
#include "drawing/RPolygonDlg.h"
#include "drawing/RScaling.h"
#include "platform/afx/AfxArchive.h"
#include "views/DegMath.h"

#include <cmath>

IMPLEMENT_SERIAL(CRPolygon, CRMeasObj, 1)

namespace
{
// First document formats that archive the filling spacing and the view mask. Reading an older
// document leaves both members at the values they already have.
constexpr short nPolygonSpacingFormat = 453;
constexpr short nPolygonViewMaskFormat = 468;
// How far a point may lie off an edge and still count as on it, for hit tests as well as for
// finding vertices that can be dropped.
constexpr double dPolygonEdgeTolerance = 0.05;
PFN_CURSOR_POINT g_pfnPolygonCursor = nullptr;
}

void vSetPolygonCursorHook(PFN_CURSOR_POINT pfn) { g_pfnPolygonCursor = pfn; }

CRPolygon::CRPolygon() { vInitDefaults(); }

CRPolygon::CRPolygon(const CRPolygon& src) : CRMeasObj()
{
    // The defaults come first because vCopyFrom only overwrites the angle lists the source has.
    vInitDefaults();
    vCopyFrom(src);
}

CRPolygon::CRPolygon(const CGPointArray& aOutline, const CRPolygon& style)
{
    vInitDefaults();
    // vCopyFrom appends the outline of the style polygon as well, so the result has just the
    // vertices of aOutline only if style has none.
    m_aPnts.Append(aOutline);
    vCopyFrom(style);
}

void CRPolygon::vInitDefaults()
{
    // Two angles stand for two crossing families of lines, one angle for a single family.
    m_mapPatterns.SetAt(HATCH_LINES_GRID, CRCustomPattern(0.0, 90.0));
    m_mapPatterns.SetAt(HATCH_LINES_DIAGONAL_GRID, CRCustomPattern(45.0, -45.0));
    m_mapPatterns.SetAt(HATCH_LINES_RISING, CRCustomPattern(45.0));
    m_mapPatterns.SetAt(HATCH_LINES_FALLING, CRCustomPattern(-45.0));
    m_mapPatterns.SetAt(HATCH_LINES_ALONG, CRCustomPattern(0.0));
    m_mapPatterns.SetAt(HATCH_LINES_ACROSS, CRCustomPattern(90.0));
}

CRPolygon& CRPolygon::operator=(const CRPolygon& src)
{
    // Copying onto itself would append the outline to itself and double its vertices.
    if (&src != this)
        vCopyFrom(src);
    return *this;
}

void CRPolygon::vCopyFrom(const CRPolygon& src)
{
    m_aPnts.Append(src.m_aPnts);
    m_nLineType = src.m_nLineType;
    m_nThickness = src.m_nThickness;
    m_crFill = src.m_crFill;
    m_nFillType = src.m_nFillType;
    m_nFillLineType = src.m_nFillLineType;
    m_nFillThickness = src.m_nFillThickness;
    m_bSnapEnabled = src.m_bSnapEnabled;
    m_dFillSpacing = src.m_dFillSpacing;
    m_nViewMask = src.m_nViewMask;
    m_BorderColor = src.m_BorderColor;
    // Lists of types the source lacks stay as they are.
    for (POSITION pos = src.m_mapPatterns.GetStartPosition(); pos != nullptr;)
    {
        HatchPattern nType = HATCH_NONE;
        CRCustomPattern aAngles;
        src.m_mapPatterns.GetNextAssoc(pos, nType, aAngles);
        m_mapPatterns.SetAt(nType, aAngles);
    }
}

void CRPolygon::Serialize(CArchive& ar)
{
    // Without a CKapDoc behind the archive there is no format to go by, and not even the outline
    // is read or written.
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    if (pDoc == nullptr)
        return;
    // The document's format also governs storing, so saving in an older format leaves out the
    // later fields. Both branches must keep the same order and the same format tests, or
    // everything read afterwards is shifted.
    const short nFormat = pDoc->m_nFormatVersion;
    m_aPnts.Serialize(ar);
    if (ar.IsStoring())
    {
        ar << (DWORD)m_crFill << m_nLineType << m_nThickness << (int)m_nLayer << m_nFillLineType << m_nFillThickness
           << m_nFillType << (int)(m_bSnapEnabled ? 1 : 0);
        m_BorderColor.Serialize(ar);
        if (nFormat >= nPolygonSpacingFormat)
            ar << m_dFillSpacing;
        if (nFormat >= nPolygonViewMaskFormat)
            ar << (int)m_nViewMask;
        return;
    }
    // Colour, layer and snap flag are archived as DWORD and int, so they are read into variables
    // of those types and converted afterwards.
    DWORD nFill = 0;
    int nLayer = 0, nSnap = 0;
    ar >> nFill >> m_nLineType >> m_nThickness >> nLayer >> m_nFillLineType >> m_nFillThickness >> m_nFillType >>
        nSnap;
    m_crFill = (COLORREF)nFill;
    m_nLayer = nLayer;
    m_bSnapEnabled = nSnap != 0;
    m_BorderColor.Serialize(ar);
    if (nFormat >= nPolygonSpacingFormat)
        ar >> m_dFillSpacing;
    if (nFormat >= nPolygonViewMaskFormat)
    {
        int nMask = 3;
        ar >> nMask;
        m_nViewMask = nMask;
    }
    // Listed once, when read; adding lists new objects itself, and saving
    // again must not offer the same objects twice.
    if (bHasSize())
        pDoc->vAddInvalidObject(this);
}

void CRPolygon::vMovePnt(int nPnt, double dx, double dy)
{
    CGPoint& p = m_aPnts.ElementAt(nPnt);
    p.x += dx;
    p.y += dy;
}

void CRPolygon::vMove(double dx, double dy)
{
    for (INT_PTR i = 0; i < m_aPnts.GetSize(); ++i)
    {
        m_aPnts[i].x += dx;
        m_aPnts[i].y += dy;
    }
}

void CRPolygon::vMovePolar(double dAngle, double dDist)
{
    vMove(dDist * dCosDeg(dAngle), dDist * dSinDeg(dAngle));
}

void CRPolygon::vUpdateExtents(CRExtent& extent)
{
    for (INT_PTR i = 0; i < m_aPnts.GetSize(); ++i)
    {
        const CGPoint& p = m_aPnts[i];
        // The point is handed over with its coordinate, so that each limit can be tied to the
        // vertex that set it.
        extent.m_xMin.vConsider(p.x, p);
        extent.m_xMax.vConsider(p.x, p);
        extent.m_yMin.vConsider(p.y, p);
        extent.m_yMax.vConsider(p.y, p);
    }
}

void CRPolygon::vRotatePnt(int nPnt, const CGPoint& ptCentre, double dAngle)
{
    CGPoint& p = m_aPnts.ElementAt(nPnt);
    // The centre of rotation stays fixed while p is both source and target; the copy keeps the
    // source intact while the result is written.
    vRotateCGPoint(ptCentre, CGPoint(p), dAngle, p);
}

void CRPolygon::vRotate(const CGPoint& ptCentre, double dAngle)
{
    for (INT_PTR i = 0; i < m_aPnts.GetSize(); ++i)
        vRotatePnt((int)i, ptCentre, dAngle);
}

void CRPolygon::vMirror(const CGPoint& ptAxis, double dAxisAngle)
{
    for (INT_PTR i = 0; i < m_aPnts.GetSize(); ++i)
    {
        CGPoint& p = m_aPnts[i];
        // Mirroring is done as a rotation about ptAxis by twice the angle from the point to the
        // axis. With the axis at 0 degrees and a point at 30, the turn is 2 * (0 - 30) = -60 and
        // the point ends at -30, its distance unchanged.
        const double d = ::dGetAngle(ptAxis, p);
        vRotateCGPoint(ptAxis, CGPoint(p), 2.0 * (dAxisAngle - d), p);
    }
}

CRObject* CRPolygon::pDuplicate(CKapDoc&, CRObAr&, CRObAr&) { return new CRPolygon(*this); }

void CRPolygon::vRemove(CKapDoc* pDoc) { vRemoveDrawingObject(this, pDoc); }
void CRPolygon::vAdd(CKapDoc* pDoc) { vAddDrawingObject(this, pDoc); }

void CRPolygon::vTransform(const CRScaling& scaling)
{
    for (INT_PTR i = 0; i < m_aPnts.GetSize(); ++i)
        m_aPnts[i] = scaling.Transform(m_aPnts[i]);
}

namespace
{
// The first edge the point lies on, -1 for none.
int nEdgeAt(const CGPointArray& aPnts, const CGPoint& p)
{
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
        if (bPntOnSegment(aPnts[i], aPnts.GetNextPnt(i), p, dPolygonEdgeTolerance))
            return int(i);
    return -1;
}
} // namespace

void CRPolygon::vSplitAt(CKapDoc*, const CGPoint& p)
{
    const int nEdge = nEdgeAt(m_aPnts, p);
    if (nEdge < 0 || p.bNear2D(m_aPnts[nEdge]) || p.bNear2D(m_aPnts.GetNextPnt(nEdge)))
        return;
    // Index nEdge + 1 lies between the two ends of the edge; for the closing edge it equals the
    // vertex count, so the point is appended.
    vInsertPnt(nEdge + 1, p);
}

bool CRPolygon::bIntersect(const CGLine& segment, CGPoint& ptResult)
{
    for (INT_PTR i = 0; i < m_aPnts.GetSize(); ++i)
    {
        CGPoint ptCut;
        if (!CGLine(m_aPnts[i], m_aPnts.GetNextPnt(i)).bIntersect(segment, ptCut))
            continue;
        // The search ends at the first edge in index order that is met, even if a later one would
        // give a crossing away from the segment's ends. ptResult is set in that case too, although
        // false is returned.
        ptResult = ptCut;
        return !segment.bHasEndAt(ptCut);
    }
    return false;
}

bool CRPolygon::bGetSegmentAt(const CGPoint& p, CGLine& result)
{
    const int nEdge = nEdgeAt(m_aPnts, p);
    if (nEdge < 0)
        return false;
    result = CGLine(m_aPnts[nEdge], m_aPnts.GetNextPnt(nEdge));
    return true;
}

void CRPolygon::vSelectPntsInRect(const CGRect& rc)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    for (INT_PTR i = 0; i < m_aPnts.GetSize(); ++i)
        if (rc.bIsInside(m_aPnts[i]))
            vAddSelPnt(*pDoc->pGetSelPntAr(), this, (int)i);
}

void CRPolygon::vSelectNearestPnt(const CGPoint& p)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // Takes vertices that coincide with p in plan, several if they lie on one another, and none if
    // p is merely close by.
    for (INT_PTR i = 0; i < m_aPnts.GetSize(); ++i)
        if (m_aPnts[i].bNear2D(p))
            vAddSelPnt(*pDoc->pGetSelPntAr(), this, (int)i);
}

void CRPolygon::vEraseGrips() { m_aPnts.RemoveAll(); }

void CRPolygon::vGetPntAt(int nPnt, CGPoint& ptResult) { ptResult = m_aPnts.GetAt(nPnt); }

bool CRPolygon::bIsOnObject(const CGPoint& p) { return nEdgeAt(m_aPnts, p) >= 0; }

void CRPolygon::GetCentrePnt(CGPoint& ptResult)
{
    // The midpoint of the first edge, not the centre of the area. The outline must have at least
    // one vertex; with just one, that vertex is the result.
    const CGPoint& a = m_aPnts.GetAt(0);
    ptResult = m_aPnts.GetSize() > 1 ? a.GetMid(m_aPnts[1]) : a;
}

int CRPolygon::nNearestEdge(const CGPoint& p) const
{
    int nBest = 0;
    double dBest = 0.0;
    for (INT_PTR i = 0; i < m_aPnts.GetSize(); ++i)
    {
        const double d = dDistPntSegment(p, m_aPnts[i], m_aPnts.GetNextPnt(i));
        if (i == 0 || d < dBest)
        {
            nBest = (int)i;
            dBest = d;
        }
    }
    return nBest;
}

namespace
{
// Without a main window there is no cursor: the first edge or vertex serves.
int nCursorEdge(const CRPolygon& polygon)
{
    CGPoint ptCursor;
    return g_pfnPolygonCursor != nullptr && g_pfnPolygonCursor(ptCursor) ? polygon.nNearestEdge(ptCursor) : 0;
}

int nCursorVertex(const CGPointArray& aPnts)
{
    CGPoint ptCursor;
    if (g_pfnPolygonCursor == nullptr || !g_pfnPolygonCursor(ptCursor))
        return 0;
    int nBest = 0;
    // The strict comparison keeps the lower index when two vertices are equally far from the
    // cursor.
    for (INT_PTR i = 1; i < aPnts.GetSize(); ++i)
        if (aPnts[i].dDist(ptCursor) < aPnts[nBest].dDist(ptCursor))
            nBest = int(i);
    return nBest;
}

// Moves the vertex by the vector: onto its neighbour it goes, along the
// edge towards the neighbour it slides, else the moved point joins it by a
// new edge inserted at nInsertAt. Returns how the vertex count changed.
int nMoveStretchedEnd(CGPointArray& aPnts, int nVertex, int nNeighbour, int nInsertAt, double dAngle, double dDist)
{
    CGPoint p;
    vPolarPnt(aPnts.GetAt(nVertex), dDist, dAngle, p);
    const CGPoint ptNeighbour = aPnts.GetAt(nNeighbour);
    if (p.bNear2D(ptNeighbour))
    {
        aPnts.RemoveAt(nVertex);
        return -1;
    }
    // Drops a perpendicular from p onto the line of the edge; if its foot is p itself, the vertex
    // can slide. With the neighbour at (0,0) and the vertex at (10,0), a move to (13,0) just sets
    // the vertex, while a move to (10,5) has its foot at (10,0) and inserts a new point.
    const double dEdge = ::dGetAngle(ptNeighbour, aPnts.GetAt(nVertex));
    CGPoint ptFoot;
    if (iIntersectDirsPnt(aPnts.GetAt(nVertex), dEdge, p, dEdge + 90.0, ptFoot) != 0 && ptFoot.bNear2D(p))
    {
        aPnts.SetAt(nVertex, p);
        return 0;
    }
    aPnts.InsertAt(nInsertAt, p);
    return 1;
}
} // namespace

void CRPolygon::GetLabelPnt(CGPoint& ptResult)
{
    const int nEdge = nCursorEdge(*this);
    ptResult = m_aPnts.GetAt(nEdge).GetMid(m_aPnts.GetNextPnt(nEdge));
}

double CRPolygon::dGetTextAngle()
{
    const int nEdge = nCursorEdge(*this);
    const CGPoint& a = m_aPnts.GetAt(nEdge);
    // At right angles to the edge: one running from (0,0) to (10,0) has the angle 0 and gives 90.
    return ::dGetAngle(a, m_aPnts.GetNextPnt(nEdge)) + 90.0;
}

void CRPolygon::vStretch(double dAngle, double dDist)
{
    const int nCount = int(m_aPnts.GetSize());
    // The edge from b to e is fixed here once, before any vertex moves, since moving the first end
    // could change which edge is nearest the cursor.
    const int b = nCursorEdge(*this);
    const int e = nCount > 0 ? (b + 1) % nCount : 0;
    const int m = nCount > 0 ? (e + 1) % nCount : 0;
    // The edge from e to m keeps its direction while e moves.
    const int nEndChange = nMoveStretchedEnd(m_aPnts, e, m, e, dAngle, dDist);
    // Only the wrap-around edge has its end vertex before its start.
    const int w = e < b ? b + nEndChange : b;
    // Uses the current vertex count, as moving e may have added or removed a vertex. For a
    // four-sided outline with b = 3 and e = 0, an insertion at 0 shifts the start vertex to w = 4
    // and its predecessor to a = 3.
    const int a = w > 0 ? w - 1 : int(m_aPnts.GetSize()) - 1;
    // Inserting at e again puts the moved start directly before the moved end, so the order along
    // the outline becomes old start, new start, new end, old end.
    nMoveStretchedEnd(m_aPnts, w, a, e, dAngle, dDist);
}

bool CRPolygon::bIsConnected()
{
    const int n = nCursorVertex(m_aPnts);
    return bPntOnSegment(m_aPnts.GetPrevPnt(n), m_aPnts.GetNextPnt(n), m_aPnts.GetAt(n), dPolygonEdgeTolerance);
}

void CRPolygon::vDeletePnt()
{
    const int n = nCursorVertex(m_aPnts);
    // Repeats the test of bIsConnected, so a vertex that forms a real corner stays even when
    // deletion is asked for.
    if (bPntOnSegment(m_aPnts.GetPrevPnt(n), m_aPnts.GetNextPnt(n), m_aPnts.GetAt(n), dPolygonEdgeTolerance))
        m_aPnts.RemoveAt(n);
}

bool CRPolygon::bHasSize()
{
    if (m_aPnts.GetSize() == 0)
        return false;
    // True if the bounding box exceeds the limit in width or in height, so a long thin outline
    // counts as well. Serialize uses this to report oversized polygons to the document after
    // reading.
    const CGRect rc = m_aPnts.GetBoundRect();
    const double dLimit = 10000.0 * g_dObjectSizeUnit;
    return std::fabs(rc.right - rc.left) > dLimit || std::fabs(rc.top - rc.bottom) > dLimit;
}

void CRPolygon::vInsertPnt(int nIndex, const CGPoint& p) { m_aPnts.InsertAt(nIndex, p); }

void CRPolygon::vSetFillSpacing(double dSpacing)
{
    if (dSpacing >= 0.9)
        m_dFillSpacing = dSpacing;
}

bool CRPolygon::bIsInside(const CGPoint& p) const { return m_aPnts.bIsInside(p); }

int CRPolygon::bEditProperties(CRSelAr* pSelection)
{
    CRPolygonDlg dlg;
    // Objects of other kinds in the selection are passed over, while classes derived from
    // CRPolygon are taken along. With a selection given, this polygon is edited only if it is part
    // of it.
    for (INT_PTR i = 0; pSelection != nullptr && i < pSelection->GetSize(); ++i)
        if (auto* pPolygon = dynamic_cast<CRPolygon*>(pSelection->GetAt(i)))
            dlg.m_aPolygons.Add(pPolygon);
    if (pSelection == nullptr)
        dlg.m_aPolygons.Add(this);
    return dlg.DoModal() == IDOK;
}
