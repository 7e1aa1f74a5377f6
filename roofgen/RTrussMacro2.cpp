/*
 * Gives the two-sided truss macros their shared behaviour and measures a roof surface as a
 * quadrilateral. The marking pass and the neighbour pass both put m_aGenerated through
 * vKeepDocumentTrusses first and stop when no truss is left in it. Trusses that the neighbour pass
 * takes out gather in m_aSetAside until the macro is destroyed. The probe works apart from the
 * macros: bProbe fills its corners and lines, and vGetCorners hands the corners out afterwards.
 */
#include "roofgen/RTrussMacro2.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "core/GPointArray.h"
#include "designlink/MacroTrussMarks.h"
#include "designlink/TrussLists.h"
#include "platform/afx/AfxColl.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "roof/SurfaceLineRay.h"
#include "truss/Truss.h"
#include "trussedit/RReturnSpan.h"

#include <cmath>

namespace
{
CString strLoadTwoSided(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

// The outline point after the one at p in outline order; false when p is
// no corner of the outline.
bool bNextOutlinePnt(const CGPointArray& aOutline, const CGPoint& p, CGPoint& ptNext)
{
    const INT_PTR n = aOutline.GetSize();
    for (INT_PTR i = 0; i < n; ++i)
        if (aOutline[i].bNear2D(p))
        {
            ptNext = aOutline[(i + 1) % n];
            return true;
        }
    return false;
}

// A side line rising or falling more than 10 is no edge a macro can rest on.
bool bLevelEnough(const CRRoofSurfaceLine* pLine) { return std::fabs(pLine->m_Pnt1.z - pLine->m_Pnt2.z) <= 10.0; }
} // namespace

// ---- CRTrussMacro2 --------------------------------------------------------

CRTrussMacro2::~CRTrussMacro2()
{
    // The array holds bare pointers, so each truss set aside has to be deleted here. The macro
    // must therefore outlive the run that may still name them.
    for (INT_PTR i = 0; i < m_aSetAside.GetSize(); ++i)
        delete m_aSetAside.GetAt(i);
}

bool CRTrussMacro2::bAcceptsSurface(CRRoofSurface* pSurface) { return pSurface != nullptr && pSurface->nGetLineCount() == 4; }

void CRTrussMacro2::vAssignTrussMarks()
{
    vKeepDocumentTrusses(m_pDoc, m_aGenerated);
    CRTruss* pFirst = m_aGenerated.GetSize() > 0 ? m_aGenerated.pGetTruss(0) : nullptr;
    if (pFirst == nullptr)
        return;
    // Marking starts from the middle between the first truss's two points: x values of 0 and 800
    // give 400.
    const CGPoint ptMid((pFirst->m_Pnt[0].x + pFirst->m_Pnt[1].x) / 2, (pFirst->m_Pnt[0].y + pFirst->m_Pnt[1].y) / 2,
                        (pFirst->m_Pnt[0].z + pFirst->m_Pnt[1].z) / 2);
    vAssignMarksFrom(m_aGenerated, ptMid);
}

bool CRTrussMacro2::vAdjustNeighbourTrusses()
{
    vKeepDocumentTrusses(m_pDoc, m_aGenerated);
    if (m_aGenerated.GetSize() == 0)
        return false;
    return bAddAllReturnTrusses(this, m_aSetAside);
}

CRRoofPlane* CRTrussMacro2::pBuildRoofPlane(const CGPointArray& aPoints, CRRoofSurface* pSurface)
{
    return pBuildPlane(aPoints, pSurface);
}

// ---- CRGableGableMacro ----------------------------------------------------

CRGableGableMacro::CRGableGableMacro(CKapDoc* pDoc, int nMacroIndex) : CRTrussMacro2(pDoc, nMacroIndex)
{
    m_nCompactRows = 1;
    m_nFullRows = 4;
    m_strCompactLabels = strLoadTwoSided(62944);
    m_strFullLabels = strLoadTwoSided(63019);
    m_strGableLabels = strLoadTwoSided(63020);
    m_anBitmaps[0] = 196;
    m_anBitmaps[1] = 196;
    m_anBitmaps[2] = 183;
    m_anBitmaps[3] = 299;
    m_nFamilyKey = 1;
    vAddSpacingRow(0);
    vAddSpacingRow(1);
    m_bOption246 = 1;
}

bool CRGableGableMacro::bUsesCompactLayout(bool bFullLayout, bool bTrussAtGable) const
{
    return !(bFullLayout && bTrussAtGable);
}

void CRGableGableMacro::GetMacroName(CString& strNames, bool bFullLayout, bool bTrussAtGable) const
{
    // Without a truss at the gable, bFullLayout makes no difference to the labels.
    if (!bTrussAtGable)
        strNames = m_strCompactLabels;
    else
        strNames = bFullLayout ? m_strGableLabels : m_strFullLabels;
}

// ---- Four-corner probe ----------------------------------------------------

bool bHasMoreThanThreeLines(CRRoofSurface* pSurface) { return pSurface != nullptr && pSurface->nGetLineCount() > 3; }

bool CRFourCornerProbe::bProbe(CRRoofSurface* pSurface)
{
    if (pSurface == nullptr)
        return false;
    CGPoint p, q;
    pSurface->vGetBase1Pnt(p);
    pSurface->bGetBase2Pnt(q);
    const CGPointArray& aOutline = pSurface->pGetPolygon();
    if (aOutline.GetSize() <= 3)
        return false;
    CGPoint r, s, t;
    // Three steps along the outline from q must lead back to p. An outline p, q, r, s, x with five
    // different corners fails, since the third step gives x. So does a base that runs against the
    // outline order, because the first step from q then already lands on p.
    if (!bNextOutlinePnt(aOutline, q, r) || !bNextOutlinePnt(aOutline, r, s) || !bNextOutlinePnt(aOutline, s, t))
        return false;
    if (!t.bNear2D(p))
        return false;

    // The corners are stored before the lines are searched for. A false result further down leaves
    // them filled beside lines that may be null or left from an earlier probe, so the members
    // count only after a true result.
    m_dBaseAngle = CGLine(p, q).dGetAngle();
    m_aCorner[0] = p;
    m_aCorner[1] = q;
    m_aCorner[2] = r;
    m_aCorner[3] = s;

    // A list given to the constructor limits the search to its surfaces; with null the search that
    // takes no list is used.
    auto lineByRay = [this](const CGPoint& ptFrom, double dAngle) {
        return m_pSurfaces != nullptr ? pGetSurfaceLineByRayIn(*m_pSurfaces, ptFrom, dAngle)
                                      : pGetSurfaceLineByRay(ptFrom, dAngle);
    };
    const double a = m_dBaseAngle;
    CGPoint ptFrom;
    vPolarPnt(q, 50.0, a + 100.0, ptFrom);
    m_pLine1 = lineByRay(ptFrom, a + 100.0);
    if (m_pLine1 == nullptr || !bLevelEnough(m_pLine1))
        return false;
    // The start is kept off the corner p itself. With a base angle of 0 it lies about 8.7 along
    // the base and 49.2 away from it, and the ray then runs back at 180 degrees.
    vPolarPnt(p, 50.0, a + 80.0, ptFrom);
    m_pLine2 = lineByRay(ptFrom, a + 180.0);
    if (m_pLine2 == nullptr || !bLevelEnough(m_pLine2))
        return false;
    const CGPoint ptMid((p.x + q.x) / 2, (p.y + q.y) / 2, (p.z + q.z) / 2);
    vPolarPnt(ptMid, 10.0, a + 90.0, ptFrom);
    m_pLine3 = lineByRay(ptFrom, a - 90.0);
    return m_pLine3 != nullptr;
}

void CRFourCornerProbe::vGetCorners(CGPoint& p1, CGPoint& p2, CGPoint& p3, CGPoint& p4) const
{
    p1 = m_aCorner[0];
    p2 = m_aCorner[1];
    p3 = m_aCorner[2];
    p4 = m_aCorner[3];
}
