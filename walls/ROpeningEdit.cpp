// What the editing commands, the selection and other subsystems ask of an
// opening: adding and removing, moving, turning, mirroring, copying, corner
// references and the small geometric queries about its outline.
#include "walls/ROpening.h"

#include <cmath>

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "floor/RDeckingBoundary.h"
#include "truss/Truss.h"
#include "views/DegMath.h"

namespace kvopeningedit
{
// A mirrored point that coincides with the axis point keeps direction 0.
constexpr double dOnAxis = 1e-4;
constexpr double dOnSegment = 0.05;
// Members closer to the centre than half the width less this lie inside.
constexpr double dSideAllowance = 2.0;
constexpr int nFamilyLooseTimber = 5;
constexpr short nFamilyTruss = 0;
constexpr short nFamilyFloorJoist = 2;
constexpr short nVariantIntermediateJoist = 2;
constexpr short nFamilyMetalWebJoist = 8;
constexpr short nFamilyFloorTruss = 10;

} // namespace kvopeningedit

// Rebuilds the four corners from origin, width, height and angle. Origin (0,0), width 1000, height
// 600 and angle 0 give (0,0), (1000,0), (1000,600), (0,600). A negative height, as vMirror leaves
// it, puts the last two corners on the other side of the width edge.
void CROpening::vMakeOutline()
{
        m_Outline.RemoveAll();
    const CGPoint p1 = ptPolarPnt(m_PntOrigin, m_dWidth, m_dAngle);
    m_Outline.Add(m_PntOrigin);
    m_Outline.Add(p1);
    m_Outline.Add(ptPolarPnt(p1, m_dHeight, m_dAngle + 90.0));
    m_Outline.Add(ptPolarPnt(m_PntOrigin, m_dHeight, m_dAngle + 90.0));
}

// The document's array receives this very object, not a copy. An opening without size is still
// listed but does not get marked invalid.
void CROpening::vAdd(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    pDoc->pGetOpeningAr()->Add(this);
    if (bHasSize())
        pDoc->vAddInvalidObject(this);
}

void CROpening::vRemove(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    // The deck components and the affected boundaries are dealt with while the opening is still
    // listed; the new layout below runs only after it has left the array, so the document no
    // longer holds it by then.
    vRemoveDeckComponents(pDoc);
    CObArray aBoundaries;
    vGetDeckingBoundaries(pDoc, aBoundaries);
    CRObAr* pOpenings = pDoc->pGetOpeningAr();
    const int nIndex = iFindInArray(*pOpenings, this);
    if (nIndex >= 0)
        pOpenings->RemoveAt(nIndex);
    // The decking closes over the hole again; an area that goes in the same
    // deletion would only put its sheets back into the project.
    for (INT_PTR i = 0; i < aBoundaries.GetSize(); ++i)
    {
        // The cast is unchecked and relies on vGetDeckingBoundaries filling the array with decking
        // boundaries only.
        auto* pBoundary = static_cast<CRDeckingBoundary*>(aBoundaries.GetAt(i));
        if (pDoc->bIsInDeleteList(pBoundary))
            continue;
        pBoundary->vLayoutComponents();
        pBoundary->vUpdateComponentNames(pDoc);
    }
}

// Outline and origin must shift together, because vMakeOutline rebuilds the corners from the
// origin and would otherwise put them back at the old place.
void CROpening::vMove(double dx, double dy)
{
    for (INT_PTR i = 0; i < m_Outline.GetSize(); ++i)
    {
        m_Outline[i].x += dx;
        m_Outline[i].y += dy;
    }
    m_PntOrigin.x += dx;
    m_PntOrigin.y += dy;
}

void CROpening::vMovePolar(double dAngle, double dDist)
{
    // The angle comes in degrees: 90 with a distance of 500 moves by 0 in x and 500 in y.
    const double dRad = dAngle * M_PI / 180.0;
    vMove(dDist * std::cos(dRad), dDist * std::sin(dRad));
}

void CROpening::vRotate(const CGPoint& ptCentre, double dAngle)
{
    for (INT_PTR i = 0; i < m_Outline.GetSize(); ++i)
        vRotateCGPoint(ptCentre, m_Outline[i], dAngle, m_Outline[i]);
    vRotateCGPoint(ptCentre, m_PntOrigin, dAngle, m_PntOrigin);
    // The angle is read back from the turned width edge, so it matches the corners. With fewer
    // than two corners there is no edge to read and the old angle stays.
    if (m_Outline.GetSize() >= 2)
        m_dAngle = ::dGetAngle(m_Outline[0], m_Outline[1]);
}

void CROpening::vMirror(const CGPoint& ptAxis, double dAxisAngle)
{
    // Reflects by turning: a point seen from the axis point in direction c must end at twice the
    // axis angle less c. With an axis at 90 and a point at 30, the turn is 120 and the point lands
    // at 150.
    auto vReflect = [&](CGPoint& p) {
        const double c = p.dDist(ptAxis) < kvopeningedit::dOnAxis ? 0.0 : ::dGetAngle(ptAxis, p);
        vRotateCGPoint(ptAxis, p, 2.0 * (dAxisAngle - c), p);
    };
    for (INT_PTR i = 0; i < m_Outline.GetSize(); ++i)
        vReflect(m_Outline[i]);
    vReflect(m_PntOrigin);
    // The reflected rectangle runs the other way round: the same sizes
    // rebuild it from the insertion corner with the height turned over.
    m_dHeight = -m_dHeight;
    // With an axis at 90, angle 0 becomes 180, so the width runs the other way. The height
    // direction would then be 270, and the negated height turns it back to 90. The result is not
    // brought into a fixed range: axis 0 and angle 30 give -30.
    m_dAngle = 2.0 * dAxisAngle - m_dAngle;
}

// The copy takes over the members by assignment and is not entered in the document or in the
// arrays passed in.
CRObject* CROpening::pDuplicate(CKapDoc&, CRObAr&, CRObAr&)
{
    CROpening* pCopy = new CROpening;
    *pCopy = *this;
    return pCopy;
}

// Each derived opening creates its own type here; the base version would yield a plain CROpening
// and lose the derived part.
CRObject* CRFloorOpening::pDuplicate(CKapDoc&, CRObAr&, CRObAr&)
{
    CRFloorOpening* pCopy = new CRFloorOpening;
    *pCopy = *this;
    return pCopy;
}

CRObject* CRDeckingOpening::pDuplicate(CKapDoc&, CRObAr&, CRObAr&)
{
    CRDeckingOpening* pCopy = new CRDeckingOpening;
    *pCopy = *this;
    return pCopy;
}

// The point handed out is the insertion corner; the middle of the rectangle comes from
// GetOutlineCentre.
void CROpening::GetCentrePnt(CGPoint& ptResult) { ptResult = m_PntOrigin; }

// A hit returns a newly allocated reference holding the index of the first corner near the point;
// a miss returns null.
CRID* CROpening::pGetID(const CGPoint& p)
{
    for (INT_PTR i = 0; i < m_Outline.GetSize(); ++i)
        if (m_Outline[i].bNear2D(p))
            return new CRIDOpening(this, (int)i);
    return nullptr;
}

// Succeeds only with exactly two crossings inside edges, and gives their distances from the line's
// start in ascending order. A line along a diagonal meets corners only and so fails. On failure
// dNear and dFar keep their previous values.
bool CROpening::bGetCutPnts(const CGLine& line, double& dNear, double& dFar) const
{
    CGPointArray aCuts;
    const INT_PTR nCount = m_Outline.GetSize();
    for (INT_PTR i = 0; i < nCount; ++i)
    {
        const CGLine edge(m_Outline[i], m_Outline[(i + 1) % nCount]);
        CGPoint ptCut;
        // A line through a corner touches the opening rather than crossing it.
        if (line.bIntersect(edge, ptCut) && !edge.bHasEndAt(ptCut))
            aCuts.Add(ptCut);
    }
    if (aCuts.GetSize() != 2)
        return false;
    const double d0 = line.m_ptStart.dDist(aCuts[0]);
    const double d1 = line.m_ptStart.dDist(aCuts[1]);
    dNear = std::min(d0, d1);
    dFar = std::max(d0, d1);
    return true;
}

// Placement counts only for infill; under any other intersect mode an inactive placement is
// ignored.
bool CROpening::bHasActivePlacement() const
{
    return !(m_nIntersectMode == INTERSECT_INFILL && m_nPlacement == PLACEMENT_INACTIVE);
}

// Finds the nearest truss on each side of the centre, measured along the width direction. Either
// both pointers are set or both are null.
void CROpening::vGetSideTrussesByWidth(CRTrussAr& aTrusses, CRTruss*& pLeft, CRTruss*& pRight) const
{
    using namespace kvopeningedit;
    pLeft = pRight = nullptr;
    if (m_Outline.GetSize() < 3)
        return;
    const CGPoint ptCentre = GetOutlineCentre();
    const CGPoint ptAlong = ptPolarPnt(ptCentre, 1000.0, m_dAngle);
    const CGLine across(ptCentre, ptPolarPnt(ptCentre, 1000.0, m_dAngle + 90.0));
    double dLeft = 0.0, dRight = 0.0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = aTrusses.pGetTruss(i);
        if (pTruss == nullptr || pTruss->m_Type.m_nFamily == nFamilyLooseTimber)
            continue;
        CGLine trussLine;
        pTruss->GetLine(trussLine);
        CGPoint ptCross;
        // The truss must really reach the line through the centre: a crossing that lies only on
        // its extension is rejected by the segment test.
        if (iIntersectLines(ptCentre.x, ptCentre.y, ptAlong.x, ptAlong.y, trussLine.m_ptStart.x,
                            trussLine.m_ptStart.y, trussLine.m_ptEnd.x, trussLine.m_ptEnd.y, ptCross.x, ptCross.y)
                == 0
            || !bPntOnSegment(trussLine.m_ptStart, trussLine.m_ptEnd, ptCross, dOnSegment))
            continue;
        const double dDist = ptCentre.dDist(ptCross);
        // For a width of 1000, trusses crossing less than 498 from the centre are skipped, while
        // one standing at the opening's edge still counts.
        if (dDist < m_dWidth / 2.0 - dSideAllowance)
            continue;
        if (across.bIsLeft(ptCross))
        {
            if (pLeft == nullptr || dDist < dLeft)
            {
                pLeft = pTruss;
                dLeft = dDist;
            }
        }
        else if (pRight == nullptr || dDist < dRight)
        {
            pRight = pTruss;
            dRight = dDist;
        }
    }
    // A truss on one side alone is dropped, so callers need not handle a half-filled pair.
    if (pLeft == nullptr || pRight == nullptr)
        pLeft = pRight = nullptr;
}

// Each corner is projected onto both lines and must lie between its two feet. One corner that
// misses a segment or falls outside ends the check with the flag unchanged; an already set flag is
// never cleared here.
void CROpening::vSetManualIfBetween(const CGLine& lineA, const CGLine& lineB)
{
    for (INT_PTR i = 0; i < m_Outline.GetSize(); ++i)
    {
        const CGPoint& p = m_Outline[i];
        CGPoint ptFootA, ptFootB;
        if (!bGetFootPntOnSegment(lineA.m_ptStart, lineA.m_ptEnd, p, ptFootA)
            || !bGetFootPntOnSegment(lineB.m_ptStart, lineB.m_ptEnd, p, ptFootB)
            || !bPntOnSegment(ptFootA, ptFootB, p, kvopeningedit::dOnSegment))
            return;
    }
    m_bManual = true;
}

// Family nFamilyTruss is affected at either level, intermediate floor joists only when the
// question concerns the ceiling.
bool CROpening::bAffectsTruss(const CRTruss* pTruss, bool bCeiling) const
{
    if (pTruss == nullptr)
        return false;
    const CRTrussType& t = pTruss->m_Type;
    return t.m_nFamily == kvopeningedit::nFamilyTruss
           || (bCeiling && t.m_nFamily == kvopeningedit::nFamilyFloorJoist
               && t.m_nVariant == kvopeningedit::nVariantIntermediateJoist);
}

bool CRFloorOpening::bAffectsTruss(const CRTruss* pTruss, bool) const
{
    return pTruss != nullptr
           && (pTruss->m_Type.m_nFamily == kvopeningedit::nFamilyMetalWebJoist
               || pTruss->m_Type.m_nFamily == kvopeningedit::nFamilyFloorTruss);
}

// Takes out one occurrence in aB for each entry of aA, so an object listed twice in aB and once in
// aA remains there once. Only the pointers are removed; the objects themselves are not deleted.
void vRemoveFromArray(const CObArray& aA, CObArray& aB)
{
    for (INT_PTR i = 0; i < aA.GetSize(); ++i)
    {
        const int nIndex = iFindInArray(aB, aA.GetAt(i));
        if (nIndex >= 0)
            aB.RemoveAt(nIndex);
    }
}
