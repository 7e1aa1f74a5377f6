/*
 * Feeds outlines to the GLU tessellator and gathers what its callbacks return, either as combined
 * outlines or as triangles. CGSolidModeler sends copied vertices and collects the resulting points
 * with a running end index per contour, from which vSplitContours can rebuild separate outlines.
 * CGTriangulator sends indices instead and cuts the fans and strips it gets back into single
 * triangles, which bIntersects tests against another polygon. The output callbacks run while a
 * polygon is being ended, so vertex data must stay valid until then.
 */
#include "view3d/Tesselator.h"

#include "core/PolyGeom.h"
#include "platform/afx/AfxException.h"

#include <cmath>

namespace {

// The modeller whose combine callback is running: GLU's plain combine
// callback carries no polygon data.
CGSolidModeler* g_pCombiningModeler = nullptr;

void CALLBACK vModelerBegin(GLenum nType)
{
    glBegin(nType);
}

// Boundary-only output arrives as one begin/end pair per contour, so the point count at each end
// marks where that contour stops: a square followed by a triangle records 4 and then 7.
void CALLBACK vModelerEnd(void* pData)
{
    auto* pModeler = static_cast<CGSolidModeler*>(pData);
    pModeler->m_aContourEnds.Add((int)pModeler->m_aResult.GetSize());
    glEnd();
}

void CALLBACK vModelerVertex(void* pVertex, void* pData)
{
    static_cast<CGSolidModeler*>(pData)->m_aResult.Add(*static_cast<CGPoint*>(pVertex));
}

void CALLBACK vTessError(GLenum nError)
{
    // The text is taken and dropped: bad input simply yields no output.
    (void)gluErrorString(nError);
}

// GLU calls this where edges cross and a new vertex is needed. The point comes back later as
// pVertex in vModelerVertex, so it has to outlive the polygon; m_aCombined keeps it until vClear.
void CALLBACK vModelerCombine(GLdouble pCoords[3], void* /*pVertices*/[4], GLfloat /*pWeights*/[4],
                              void** ppOut)
{
    auto* pPoint = new CGPoint(pCoords[0], pCoords[1], pCoords[2]);
    if (g_pCombiningModeler)
        g_pCombiningModeler->m_aCombined.Add(pPoint);
    *ppOut = pPoint;
}

void CALLBACK vTriBegin(GLenum nType, void* pData)
{
    static_cast<CGTriangulator*>(pData)->vOnBegin(nType);
}

void CALLBACK vTriVertex(void* pVertex, void* pData)
{
    static_cast<CGTriangulator*>(pData)->vOnVertex((INT_PTR)pVertex);
}

void CALLBACK vTriEnd(void* pData)
{
    static_cast<CGTriangulator*>(pData)->vOnEnd();
}

void CALLBACK vTriCombine(GLdouble pCoords[3], void* /*pVertices*/[4], GLfloat /*pWeights*/[4],
                          void** ppOut, void* pData)
{
    *ppOut = (void*)static_cast<CGTriangulator*>(pData)->nOnCombine(pCoords);
}

// Index i is marked when the previous point lies on the segment from point i
// to the next one: the outline doubles back there.
void vRemoveSpikesOnce(CGPointArray& aPoints)
{
    const INT_PTR n = aPoints.GetSize();
    if (n < 3)
        return;
    CArray<INT_PTR, INT_PTR> aMarked;
    for (INT_PTR i = 0; i < n; ++i) {
        CGLine seg(aPoints.GetAt(i), aPoints.GetNextPnt(i));
        if (seg.bContains(aPoints.GetPrevPnt(i)))
            aMarked.Add(i);
    }
    for (INT_PTR k = aMarked.GetSize() - 1; k >= 0; --k)
        aPoints.RemoveAt(aMarked.GetAt(k));
}

} // namespace

// CGTesselator ---------------------------------------------------------------

CGTesselator::CGTesselator() : m_pTess(gluNewTess())
{
}

CGTesselator::~CGTesselator()
{
    if (m_pTess)
        gluDeleteTess(m_pTess);
    for (INT_PTR i = 0; i < m_aVertexCopies.GetSize(); ++i)
        delete m_aVertexCopies.GetAt(i);
}

void CGTesselator::vVertex(const CGPoint& pt)
{
    // The tessellator cannot place a point that is not a number and crashes
    // on it; such a point comes only from a damaged design file.
    if (!m_pTess || !std::isfinite(pt.x) || !std::isfinite(pt.y) || !std::isfinite(pt.z))
        return;
    // GLU keeps the data pointer and hands it to the vertex callback at the end of the polygon, so
    // the caller's point is copied to the heap. Passing &pCopy->x as three doubles relies on x, y
    // and z being adjacent in CGPoint.
    auto* pCopy = new CGPoint(pt);
    m_aVertexCopies.Add(pCopy);
    gluTessVertex(m_pTess, &pCopy->x, pCopy);
}

// Must not run between vBeginPolygon and vEndPolygon, while GLU still holds the addresses of these
// copies.
void CGTesselator::vClear()
{
    for (INT_PTR i = 0; i < m_aVertexCopies.GetSize(); ++i)
        delete m_aVertexCopies.GetAt(i);
    m_aVertexCopies.RemoveAll();
}

void CGTesselator::vBeginPolygon(void* pData)
{
    if (m_pTess)
        gluTessBeginPolygon(m_pTess, pData);
}

void CGTesselator::vEndPolygon()
{
    if (m_pTess)
        gluTessEndPolygon(m_pTess);
}

void CGTesselator::vBeginContour()
{
    if (m_pTess)
        gluTessBeginContour(m_pTess);
}

void CGTesselator::vEndContour()
{
    if (m_pTess)
        gluTessEndContour(m_pTess);
}

void CGTesselator::vSetCallback(GLenum nWhich, _GLUfuncptr pfn)
{
    if (m_pTess)
        gluTessCallback(m_pTess, nWhich, pfn);
}

void CGTesselator::vAddContour(const CGPointArray& aPoints)
{
    vBeginContour();
    for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
        vVertex(aPoints.GetAt(i));
    vEndContour();
}

// CGSolidModeler -------------------------------------------------------------

CGSolidModeler::CGSolidModeler()
{
    vSetCallback(GLU_TESS_BEGIN, (_GLUfuncptr)vModelerBegin);
    vSetCallback(GLU_TESS_END_DATA, (_GLUfuncptr)vModelerEnd);
    vSetCallback(GLU_TESS_VERTEX_DATA, (_GLUfuncptr)vModelerVertex);
    vSetCallback(GLU_TESS_ERROR, (_GLUfuncptr)vTessError);
    vSetCallback(GLU_TESS_COMBINE, (_GLUfuncptr)vModelerCombine);
}

CGSolidModeler::~CGSolidModeler()
{
    if (g_pCombiningModeler == this)
        g_pCombiningModeler = nullptr;
}

void CGSolidModeler::vClear()
{
    CGTesselator::vClear();
    m_aCombined.vDeleteAll();
    m_aResult.RemoveAll();
    m_aContourEnds.RemoveAll();
}

// The winding rule decides which regions count as inside, and their outline is appended to aOut.
// Contour ends count from the start of this result, so they index aOut directly only if it was
// empty before. They stay untouched when aOuter is passed through.
void CGSolidModeler::vCombine(const CGPointArray& aOuter, const CGPointArrayArray& aOthers,
                              CGPointArray& aOut, GLdouble dWindingRule,
                              CArray<int, int>* pContourEnds)
{
    if (!m_pTess)
        return;
    if (aOthers.GetSize() == 0 || aOuter.GetSize() == 0) {
        aOut.Append(aOuter);
        return;
    }
    g_pCombiningModeler = this;
    GLdouble dKeptRule = GLU_TESS_WINDING_ODD;
    GLdouble dKeptBoundary = GL_FALSE;
    gluGetTessProperty(m_pTess, GLU_TESS_WINDING_RULE, &dKeptRule);
    gluGetTessProperty(m_pTess, GLU_TESS_BOUNDARY_ONLY, &dKeptBoundary);
    gluTessProperty(m_pTess, GLU_TESS_BOUNDARY_ONLY, GL_TRUE);
    gluTessProperty(m_pTess, GLU_TESS_WINDING_RULE, dWindingRule);

    vBeginPolygon(this);
    vAddContour(aOuter);
    for (INT_PTR i = 0; i < aOthers.GetSize(); ++i)
        if (aOthers.GetAt(i))
            vAddContour(*aOthers.GetAt(i));
    vEndPolygon();

    if (m_aResult.GetSize() > 0) {
        aOut.Append(m_aResult);
        if (pContourEnds)
            pContourEnds->Append(m_aContourEnds);
    } else if (dWindingRule != GLU_TESS_WINDING_POSITIVE) {
        // For the intersection rule an empty result means no overlap, so aOut is emptied,
        // including points it held before the call.
        aOut.RemoveAll();
    } else {
        aOut.Append(aOuter);
    }
    // The tessellator's own settings and the working lists are put back on
    // every path, so the next combine starts clean.
    vClear();
    gluTessProperty(m_pTess, GLU_TESS_WINDING_RULE, dKeptRule);
    gluTessProperty(m_pTess, GLU_TESS_BOUNDARY_ONLY, dKeptBoundary);
    g_pCombiningModeler = nullptr;
}

// Keeps regions whose winding number is at least 2 in absolute value. Outlines running the same
// way give 2 in their overlap; opposite ones give 1 - 1 = 0 and nothing is kept, so both need the
// same direction.
void CGSolidModeler::vIntersect(const CGPointArray& a, const CGPointArray& b, CGPointArray* pOut,
                                CArray<int, int>* pContourEnds)
{
    if (!pOut)
        return;
    CGPointArrayArray aOthers;
    vAddPointArrayCopy(aOthers, b);
    vCombine(a, aOthers, *pOut, GLU_TESS_WINDING_ABS_GEQ_TWO, pContourEnds);
}

void CGSolidModeler::vUnion(const CGPointArray& a, const CGPointArray& b, CGPointArray* pOut,
                            CArray<int, int>* pContourEnds)
{
    if (!pOut)
        return;
    CGPointArrayArray aOthers;
    vAddPointArrayCopy(aOthers, b);
    vCombine(a, aOthers, *pOut, GLU_TESS_WINDING_POSITIVE, pContourEnds);
}

void CGSolidModeler::vUnionAll(const CGPointArray& a, const CGPointArrayArray& aOthers,
                               CGPointArray* pOut, CArray<int, int>* pContourEnds)
{
    if (!pOut)
        return;
    vCombine(a, aOthers, *pOut, GLU_TESS_WINDING_POSITIVE, pContourEnds);
}

// A hole is taken out only if it runs opposite to the outer outline, which makes the winding
// inside it 1 - 1 = 0. Running the same way it gives 2, still positive, and disappears into the
// polygon.
void CGSolidModeler::vGetBoundary(const CGPointArray& aPolygon, const CGPointArrayArray& aHoles,
                                  CGPointArray& aOut)
{
    vCombine(aPolygon, aHoles, aOut, GLU_TESS_WINDING_POSITIVE, nullptr);
}

// CGTriangulator -------------------------------------------------------------

CGTriangulator::CGTriangulator()
    : m_pTess(gluNewTess()), m_nPrimitive(0), m_pCurrent(nullptr), m_bFanCentreSet(0)
{
    if (!m_pTess)
        return;
    // No edge flag callback is registered, so GLU may emit fans and strips as well as separate
    // triangles; vOnVertex handles all three.
    gluTessCallback(m_pTess, GLU_TESS_BEGIN_DATA, (_GLUfuncptr)vTriBegin);
    gluTessCallback(m_pTess, GLU_TESS_END_DATA, (_GLUfuncptr)vTriEnd);
    gluTessCallback(m_pTess, GLU_TESS_VERTEX_DATA, (_GLUfuncptr)vTriVertex);
    gluTessCallback(m_pTess, GLU_TESS_ERROR, (_GLUfuncptr)vTessError);
    gluTessCallback(m_pTess, GLU_TESS_COMBINE_DATA, (_GLUfuncptr)vTriCombine);
}

CGTriangulator::CGTriangulator(const CGPointArray& aPoints) : CGTriangulator()
{
    vTriangulate(aPoints, FALSE);
}

CGTriangulator::~CGTriangulator()
{
    if (m_pTess)
        gluDeleteTess(m_pTess);
}

void CGTriangulator::vSetPolygon(const CGPointArray& aPoints, BOOL bClean)
{
    m_aPolygon.Append(aPoints);
    if (!bClean)
        return;
    vRemoveSpikesOnce(m_aPolygon);
    // One pass tests only the previous point, so the outline is also checked backwards. On a path
    // (0,0), (10,0), (4,0) the forward pass keeps (10,0), since (0,0) is not between it and (4,0).
    // Reversed, the previous point is (4,0), which lies between (10,0) and (0,0), so (10,0) goes.
    m_aPolygon.vReverse();
    vRemoveSpikesOnce(m_aPolygon);
    m_aPolygon.vReverse();
}

// Matters only when called before vTriangulate; without it GLU works out the normal from the
// vertices.
void CGTriangulator::vSetNormal(double dX, double dY, double dZ)
{
    if (m_pTess)
        gluTessNormal(m_pTess, dX, dY, dZ);
}

void CGTriangulator::vTriangulate(const CGPointArray& aPoints, BOOL bClean)
{
    if (!m_pTess)
        return;
    vSetPolygon(aPoints, bClean);
    gluTessBeginPolygon(m_pTess, this);
    gluTessBeginContour(m_pTess);
    // The point's index is its vertex data; the coordinates stay in the
    // polygon, which does not change until the polygon has ended.
    for (INT_PTR i = 0; i < m_aPolygon.GetSize(); ++i)
    {
        const CGPoint& pt = m_aPolygon.ElementAt(i);
        if (std::isfinite(pt.x) && std::isfinite(pt.y) && std::isfinite(pt.z))
            gluTessVertex(m_pTess, &m_aPolygon.ElementAt(i).x, (void*)i);
    }
    gluTessEndContour(m_pTess);
    gluTessEndPolygon(m_pTess);
}

CGPointArray* CGTriangulator::pGetTriangle(INT_PTR i) const
{
    if (i < 0 || i >= m_aTriangles.GetSize())
        AfxThrowInvalidArgException();
    return m_aTriangles.GetAt(i);
}

void CGTriangulator::vOnBegin(GLenum nType)
{
    m_nPrimitive = (int)nType;
    m_pCurrent = new CGPointArray;
    m_aTriangles.Add(m_pCurrent);
    m_bFanCentreSet = 0;
}

// Non-negative data is an index into m_aPolygon. Negative data from nOnCombine is the complement
// of an index into m_aCombined: -1 means entry 0, -2 entry 1.
void CGTriangulator::vOnVertex(INT_PTR nData)
{
    CGPoint pt;
    if (nData >= 0 && nData < m_aPolygon.GetSize())
        pt = m_aPolygon.GetAt(nData);
    else if (nData < 0 && ~nData < m_aCombined.GetSize())
        pt = *m_aCombined.GetAt(~nData);
    else
        return;
    if (!m_pCurrent)
        return;
    m_pCurrent->Add(pt);
    if (m_nPrimitive == GL_TRIANGLE_FAN && !m_bFanCentreSet) {
        m_ptFanCentre = pt;
        m_bFanCentreSet = 1;
    }
    if (m_pCurrent->GetSize() < 3)
        return;
    // The next triangle is seeded with the two points it shares with the full one. From v0, v1,
    // v2, v3 a strip gives (v0, v1, v2) and (v1, v2, v3), a fan (v0, v1, v2) and (v0, v2, v3);
    // separate triangles start empty.
    CGPointArray* pFull = m_pCurrent;
    m_pCurrent = new CGPointArray;
    m_aTriangles.Add(m_pCurrent);
    if (m_nPrimitive == GL_TRIANGLE_STRIP) {
        m_pCurrent->Add(pFull->GetAt(1));
        m_pCurrent->Add(pFull->GetAt(2));
    } else if (m_nPrimitive == GL_TRIANGLE_FAN) {
        m_pCurrent->Add(m_ptFanCentre);
        m_pCurrent->Add(pt);
    }
}

// vOnVertex opens a new triangle as soon as one is full, which leaves a remnant: two points after
// a fan or strip, none after separate triangles. Left in the list, an empty one would make
// bPolygonsMeet throw.
void CGTriangulator::vOnEnd()
{
    const INT_PTR n = m_aTriangles.GetSize();
    if (m_pCurrent && n > 0 && m_aTriangles.GetAt(n - 1) == m_pCurrent &&
        m_pCurrent->GetSize() != 3) {
        delete m_pCurrent;
        m_aTriangles.RemoveAt(n - 1);
    }
    m_pCurrent = nullptr;
}

INT_PTR CGTriangulator::nOnCombine(const GLdouble* pCoords)
{
    m_aCombined.Add(new CGPoint(pCoords[0], pCoords[1], pCoords[2]));
    return -(INT_PTR)m_aCombined.GetSize();
}

bool CGTriangulator::bIntersects(const CGPointArray& aPolygon) const
{
    for (INT_PTR i = 0; i < m_aTriangles.GetSize(); ++i)
        if (bPolygonsMeet(aPolygon, *m_aTriangles.GetAt(i)))
            return true;
    return false;
}

// Polygons in space ----------------------------------------------------------

bool bPolygonsMeet(const CGPointArray& a, const CGPointArray& t)
{
    if (a.GetSize() == 0 || t.GetSize() == 0)
        AfxThrowInvalidArgException();
    const CGLine planeA(a.GetAt(0), vGetUnitNormal(a));
    const CGLine planeT(t.GetAt(0), vGetUnitNormal(t));
    CGLine sT, sA;
    if (!bPlaneCut(planeA, t, sT) || !bPlaneCut(planeT, a, sA))
        return false;
    // Both segments lie on the line where the two planes meet, so one parameter can compare them.
    // Both directions are tested because a segment that encloses the other has neither of its own
    // ends inside it.
    return bSegmentHasPoint(sT, sA) || bSegmentHasPoint(sA, sT);
}

// Counting goes on past the two stored cuts, so an outline crossed more than twice is rejected. On
// false, segOut is unchanged.
bool bPlaneCut(const CGLine& plane, const CGPointArray& aPolygon, CGLine& segOut)
{
    CGPoint aCuts[2];
    int nCuts = 0;
    for (INT_PTR i = 0; i < aPolygon.GetSize(); ++i) {
        CGPoint ptCut;
        if (plane.bPlaneCutsSegment(CGLine(aPolygon.GetAt(i), aPolygon.GetNextPnt(i)), ptCut)) {
            if (nCuts < 2)
                aCuts[nCuts] = ptCut;
            ++nCuts;
        }
    }
    if (nCuts != 2)
        return false;
    segOut = CGLine(aCuts[0], aCuts[1]);
    return true;
}

bool bSegmentHasPoint(const CGLine& s1, const CGLine& s2)
{
    const double t0 = dSegmentParam(s1, s2.m_ptStart);
    const double t1 = dSegmentParam(s1, s2.m_ptEnd);
    return (t0 >= 0.0 && t0 <= 1.0) || (t1 >= 0.0 && t1 <= 1.0);
}

// Position of p along the segment, measured on the first axis where the segment spans at least
// 0.01: from (0,0,0) to (10,0,0), x = 2.5 gives 0.25. The distance from the line is not checked,
// so p must already lie on it. A segment too short on all axes returns -1, which bSegmentHasPoint
// reads as outside.
double dSegmentParam(const CGLine& segment, const CGPoint& p)
{
    const CGPoint d = segment.m_ptEnd - segment.m_ptStart;
    const CGPoint& s = segment.m_ptStart;
    if (std::fabs(d.x) >= 0.01)
        return (p.x - s.x) / d.x;
    if (std::fabs(d.y) >= 0.01)
        return (p.y - s.y) / d.y;
    if (std::fabs(d.z) < 0.01)
        return -1.0;
    return (p.z - s.z) / d.z;
}

// Helpers --------------------------------------------------------------------

CGPoint vRoundPoint2D(const CGPoint& pt)
{
    // Halves go up, also below zero: 0.0625 becomes 0.063 and -0.0625 becomes -0.062.
    auto round3 = [](double v) { return std::floor(v * 1000.0 + 0.5) / 1000.0; };
    return CGPoint(round3(pt.x), round3(pt.y), 0.0);
}

void vRoundPoints2D(CGPointArray& aPoints)
{
    for (INT_PTR i = 0; i < aPoints.GetSize(); ++i)
        aPoints.SetAt(i, vRoundPoint2D(aPoints.GetAt(i)));
}

// The leading 0 turns neighbouring ends into ranges: ends 4 and 7 give points 0 to 3 and 4 to 6.
// An index outside aPoints cuts that contour short, and without ends nothing is added.
void vSplitContours(const CGPointArray& aPoints, const CArray<int, int>& aContourEnds,
                    CGPointArrayArray& aOut)
{
    CArray<int, int> aEnds;
    aEnds.Add(0);
    aEnds.Append(aContourEnds);
    for (INT_PTR k = 1; k < aEnds.GetSize(); ++k) {
        CGPointArray aContour;
        for (int i = aEnds.GetAt(k - 1); i < aEnds.GetAt(k); ++i) {
            if (i < 0 || i >= aPoints.GetSize())
                break;
            aContour.Add(vRoundPoint2D(aPoints.GetAt(i)));
        }
        vAddPointArrayCopy(aOut, aContour);
    }
}
