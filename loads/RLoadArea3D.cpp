// A load area in the 3D view: a translucent body on the area's level whose
// top follows the load, with a 200 mm grid of lines over that top.
#include "loads/RLoadArea.h"

#include <cmath>

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "platform/gl/GLCalls.h"
#include "view3d/RFaceDraw.h"
#include "view3d/RRenderer.h"
#include "view3d/Tesselator.h"

namespace kvloadarea3d
{
constexpr double dGrid = 200.0;
constexpr double dGridTol = 0.1;
enum { nSelectionTruss = 2 };

// The lower end, every grid multiple inside, the upper end; ends that fall
// on a multiple are not repeated.
void vGridValues(double dLow, double dHigh, CArray<double, double>& aValues)
{
    // From 150 to 650 the list becomes 150, 200, 400, 600, 650; from 200 to 400 it is just 200,
    // 400. A range between two multiples, such as 50 to 120, skips the loop and gives its two
    // ends.
    aValues.RemoveAll();
    const double m1 = std::ceil(dLow / dGrid) * dGrid;
    const double m2 = std::floor(dHigh / dGrid) * dGrid;
    if (std::fabs(m1 - dLow) >= dGridTol)
        aValues.Add(dLow);
    // The tolerance keeps the last multiple in the list even if the repeated addition ends
    // slightly above it.
    for (double m = m1; m < m2 + dGridTol; m += dGrid)
        aValues.Add(m);
    if (std::fabs(m2 - dHigh) >= dGridTol)
        aValues.Add(dHigh);
}

// The tolerance is a share of the grid step, 0.2 mm here: 400.1 counts as on the grid, 401 does
// not.
bool bOnGrid(double x) { return std::fabs(x / dGrid - std::round(x / dGrid)) < 0.001; }

// Maps plan points to the top of the body and draws lines on it. It keeps a reference to the area,
// so it must not outlive it.
class CSurface
{
public:
    CSurface(const CRLoadArea& area, double z0, double k) : m_area(area), m_z0(z0), m_k(k) {}
    CGPoint At(double x, double y) const
    {
        const CGPoint p(x, y, 0.0);
        // Height is the total load times the scale, on top of the base: a load of 750 with scale 2
        // over a base of 2500 lies at 4000.
        return CGPoint(x, y, m_area.dGetTotalLoadAt(p) * m_k + m_z0);
    }
    void vLine(const CGPoint& a, const CGPoint& b) const
    {
        CGLSink& gl = glSink();
        gl.vBegin(GL_LINES);
        gl.vVertex(a.x, a.y, a.z);
        gl.vVertex(b.x, b.y, b.z);
        gl.vEnd();
    }
    // The point of the line from A to B (in plan) at the x of P.
    bool bCut(const CGPoint& a, const CGPoint& b, double x, CGPoint& ptOut) const
    {
        // A line that runs at constant x has no single point for a given x; the result is false
        // and ptOut keeps its old value.
        if (std::fabs(b.x - a.x) < 1e-9)
            return false;
        const double t = (x - a.x) / (b.x - a.x);
        // The height is computed from the load at the cut point, not interpolated between A and B,
        // so the point lies on the load surface.
        ptOut = At(x, a.y + (b.y - a.y) * t);
        return true;
    }
    void vTriangle(const CGPoint* apCorners) const;

private:
    const CRLoadArea& m_area;
    double m_z0;
    double m_k;
};

// Sweeps the triangle in rows of constant y. Each row is drawn as a strip over the surface and
// then joined to the row before it by lines at the grid multiples of x, cut off at the triangle's
// edges where one row is wider than the other. The pointer must lead to three corners.
void CSurface::vTriangle(const CGPoint* apCorners) const
{
    CGLSink& gl = glSink();
    const double dLow = std::min({apCorners[0].y, apCorners[1].y, apCorners[2].y});
    const double dHigh = std::max({apCorners[0].y, apCorners[1].y, apCorners[2].y});
    CArray<double, double> aRows;
    vGridValues(dLow, dHigh, aRows);
    CGPointArray aPrevious;
    for (INT_PTR r = 0; r < aRows.GetSize(); ++r) {
        const double y = aRows[r];
        double dMinX = 0.0, dMaxX = 0.0;
        bool bAny = false;
        for (int e = 0; e < 3; ++e) {
            const CGPoint& a = apCorners[e];
            const CGPoint& b = apCorners[(e + 1) % 3];
            // Edges that do not reach this row are skipped; the small margin keeps rows that pass
            // exactly through a corner.
            if (y < std::min(a.y, b.y) - 1e-9 || y > std::max(a.y, b.y) + 1e-9)
                continue;
            const double x = std::fabs(b.y - a.y) < 1e-9 ? (a.x + b.x) / 2.0 : a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
            // An edge lying along the row contributes both its ends, so the row covers its full
            // width; another edge contributes its one crossing point three times, which does no
            // harm to the minimum and maximum.
            for (double xx : {x, std::fabs(b.y - a.y) < 1e-9 ? std::min(a.x, b.x) : x,
                              std::fabs(b.y - a.y) < 1e-9 ? std::max(a.x, b.x) : x}) {
                dMinX = bAny ? std::min(dMinX, xx) : xx;
                dMaxX = bAny ? std::max(dMaxX, xx) : xx;
                bAny = true;
            }
        }
        CGPointArray aRow;
        if (bAny) {
            CArray<double, double> aColumns;
            vGridValues(dMinX, dMaxX, aColumns);
            for (INT_PTR c = 0; c < aColumns.GetSize(); ++c)
                aRow.Add(At(aColumns[c], y));
            gl.vBegin(GL_LINE_STRIP);
            for (INT_PTR c = 0; c < aRow.GetSize(); ++c)
                gl.vVertex(aRow[c].x, aRow[c].y, aRow[c].z);
            gl.vEnd();
        }
        if (aRow.GetSize() > 0 && aPrevious.GetSize() > 0) {
            const CGPoint& ptPrevFirst = aPrevious[0];
            const CGPoint& ptPrevLast = aPrevious[aPrevious.GetSize() - 1];
            const CGPoint& ptFirst = aRow[0];
            const CGPoint& ptLast = aRow[aRow.GetSize() - 1];
            CGPoint ptCut;
            // Where this row starts further left than the previous one, its extra grid columns
            // have no partner there and run to the triangle's left edge instead.
            for (INT_PTR c = 0; c < aRow.GetSize() && aRow[c].x <= ptPrevFirst.x - dGridTol; ++c)
                if (bOnGrid(aRow[c].x) && bCut(ptPrevFirst, ptFirst, aRow[c].x, ptCut))
                    vLine(aRow[c], ptCut);
            // Grid points of the previous row go to the left edge if this row starts right of
            // them, to the right edge if it ends left of them, and otherwise to the point of this
            // row at the same x. Row ends off the grid are skipped.
            for (INT_PTR c = 0; c < aPrevious.GetSize(); ++c) {
                const CGPoint& p = aPrevious[c];
                if (!bOnGrid(p.x))
                    continue;
                if (p.x < ptFirst.x - dGridTol) {
                    if (bCut(ptPrevFirst, ptFirst, p.x, ptCut))
                        vLine(p, ptCut);
                } else if (p.x < ptLast.x + dGridTol) {
                    for (INT_PTR k = 0; k < aRow.GetSize(); ++k)
                        if (std::fabs(aRow[k].x - p.x) <= dGridTol) {
                            vLine(p, aRow[k]);
                            break;
                        }
                } else if (bCut(ptPrevLast, ptLast, p.x, ptCut))
                    vLine(p, ptCut);
            }
            // The same for extra columns on the right, walked from the right end inwards until the
            // previous row's end is reached.
            for (INT_PTR c = aRow.GetSize() - 1; c >= 0 && aRow[c].x >= ptPrevLast.x + dGridTol; --c)
                if (bOnGrid(aRow[c].x) && bCut(ptPrevLast, ptLast, aRow[c].x, ptCut))
                    vLine(aRow[c], ptCut);
        }
        // An empty row is copied as well, so the next row is then not joined to anything.
        aPrevious.Copy(aRow);
    }
}
void CALLBACK vPlainBegin(GLenum nType) { glSink().vBegin(nType); }
void CALLBACK vPlainEnd() { glSink().vEnd(); }
void CALLBACK vPlainVertex(void* pVertex, void*)
{
    // The vertex pointer is read as a CGPoint, so the contour handed to the tesselator has to
    // consist of those.
    const CGPoint& p = *static_cast<const CGPoint*>(pVertex);
    glSink().vVertex(p.x, p.y, p.z);
}
} // namespace kvloadarea3d

// Fills the base of a load-area body with plain vertices: the body is a
// picture of the load over the model, so it takes no texture and writes no
// face into the 3D scene export, which would count it to the object drawn
// before it.
class CRPlainTesselator : public CGTesselator
{
public:
    CRPlainTesselator()
    {
        vSetCallback(GLU_TESS_BEGIN, (_GLUfuncptr)kvloadarea3d::vPlainBegin);
        vSetCallback(GLU_TESS_END, (_GLUfuncptr)kvloadarea3d::vPlainEnd);
        vSetCallback(GLU_TESS_VERTEX_DATA, (_GLUfuncptr)kvloadarea3d::vPlainVertex);
    }
    void vFill(const CGPointArray& aContour)
    {
        vBeginPolygon(this);
        vAddContour(aContour);
        vEndPolygon();
    }
};

// The grid over the top is drawn on both calls. Without bFill the base outline and an upright at
// each corner are added, with it the base and the side walls; the top itself is not filled.
void CRLoadArea::vDrawLoadSurface(CKapDoc* pDoc, bool bFill)
{
    using namespace kvloadarea3d;
    const INT_PTR n = m_aPnts.GetSize();
    if (pDoc == nullptr || n < 3)
        return;
    const double z0 = m_dLevelHeight;
    const CSurface surface(*this, z0, pDoc->dGetCommonReal(140));
    CGTriangulator triangulator;
    // The outline may be concave, so the grid is laid triangle by triangle. Grid multiples count
    // from the plan origin, not from the triangle, so the lines of neighbouring triangles meet at
    // their common edge.
    triangulator.vTriangulate(m_aPnts, FALSE);
    for (INT_PTR t = 0; t < triangulator.nGetTriangleCount(); ++t) {
        const CGPointArray* pTriangle = triangulator.pGetTriangle(t);
        if (pTriangle == nullptr || pTriangle->GetSize() != 3)
            continue;
        const CGPoint aCorners[3] = {pTriangle->GetAt(0), pTriangle->GetAt(1), pTriangle->GetAt(2)};
        surface.vTriangle(aCorners);
    }
    CGPointArray aBase, aTop;
    for (INT_PTR i = 0; i < n; ++i) {
        const CGPoint& c = m_aPnts[i];
        aBase.Add(CGPoint(c.x, c.y, z0));
        aTop.Add(surface.At(c.x, c.y));
    }
    CGLSink& gl = glSink();
    if (!bFill) {
        gl.vBegin(GL_LINE_LOOP);
        for (INT_PTR i = 0; i < n; ++i)
            gl.vVertex(aBase[i].x, aBase[i].y, aBase[i].z);
        gl.vEnd();
        for (INT_PTR i = 0; i < n; ++i)
            surface.vLine(aBase[i], aTop[i]);
        return;
    }
    // A concave base cannot be drawn as one fan, hence the tesselator; the walls below are simple
    // four-sided faces.
    CRPlainTesselator().vFill(aBase);
    for (INT_PTR i = 0; i < n; ++i) {
        // The wrap to corner 0 closes the ring of walls.
        const INT_PTR j = (i + 1) % n;
        gl.vBegin(GL_TRIANGLE_FAN);
        for (const CGPoint* p : {&aBase[i], &aBase[j], &aTop[j], &aTop[i]})
            gl.vVertex(p->x, p->y, p->z);
        gl.vEnd();
    }
}

void CRLoadArea::vDraw3D(CRRenderer* pRenderer, int /*nMode*/)
{
    using namespace kvloadarea3d;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CGLSink& gl = glSink();
    gl.vEnable(GL_POLYGON_OFFSET_LINE);
    gl.vPolygonOffset(-1.0, -1.0);
    vGLColor(RGB(128, 0, 0));
    gl.vPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    vDrawLoadSurface(pDoc, false);
    gl.vDisable(GL_POLYGON_OFFSET_LINE);
    // Fill mode is restored before the application is checked, so the early return does not leave
    // line mode on for what is drawn next.
    gl.vPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    const CKapApp* pApp = pGetKapApp();
    if (pApp == nullptr)
        return;
    // The stronger highlight is used in the highlight pass, except while trusses are being
    // selected; then the area keeps its faint red, with an opacity of 0.1 instead of 0.3.
    if (pRenderer != nullptr && pRenderer->bHighlightPass() && pApp->m_n3DSelectionMode != nSelectionTruss)
        vGLColorAlpha(pDoc->m_crHighlight3D, 0.3);
    else
        vGLColorAlpha(RGB(204, 0, 0), 0.1);
    vDrawLoadSurface(pDoc, true);
}
