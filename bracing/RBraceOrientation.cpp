// How a brace lies in space: the slope and rotation the roof surface under
// it gives, the offset of its section from the brace line, and the section
// profiles the 3D view extrudes.
#include "bracing/RBrace.h"

#include "app/KapDoc.h"
#include "bracing/AngleDeg.h"
#include "core/GeomFunc.h"
#include "roof/RRoofSurface.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"
#include "trussedit/RoofSurfaceAt.h"
#include "views/DegMath.h"
#include "roof/TanDeg.h"

#include <cmath>

namespace kvbraceorient
{
// The roof is looked up this far from the brace end, back along the brace, so the point does not
// sit on the end itself, where surfaces may meet.
constexpr double dProbe = 100.0;
constexpr double dDefaultFixWidth = 72.0;
constexpr int nFixWidthDimension = 10;
constexpr double dTailLength = 150.0;

double dSurfaceHeightAt(const CRRoofSurface& surface, const CGPoint& p)
{
    // Works on a copy, so the caller's point keeps its own height.
    CGPoint q = p;
    surface.GetSurfacePnt(q);
    return q.z;
}
} // namespace kvbraceorient

// An automatic rotation is worked out anew at each call from the active document and is not stored
// in m_dRotation, so it follows changes to the roof.
double CRBrace::dGetRotation()
{
    if (!m_bAutoRotation)
        return m_dRotation;
    double dSlope = 0.0, dRotation = 0.0;
    vGetAutoOrientation(pGetActiveDoc(), dSlope, dRotation);
    return dRotation;
}

// Gives the slope in p and the rotation in r, in degrees. Both are zeroed first, so a missing
// document or roof surface leaves them at 0. A gable strap is settled before the document is
// looked at.
void CRBrace::vGetAutoOrientation(CKapDoc* pDoc, double& p, double& r) const
{
    using namespace kvbraceorient;
    p = 0.0;
    r = 0.0;
    if (m_nType == BRACE_GABLE_STRAP)
    {
        r = 90.0;
        return;
    }
    switch (m_nType)
    {
    // These types take nothing from the roof and keep both angles at 0.
    case 3: case 7: case 8: case 9: case 10: case 16: case 21: case 22:
        return;
    default:
        break;
    }
    if (pDoc == nullptr)
        return;
    const CGPoint ptP = m_nType == BRACE_PLYWOOD_RAFTER ? (m_ptStart + m_ptEnd) * 0.5 : m_ptEnd;
    const CGPoint ptQ = ptPolarPnt(ptP, dProbe, ::dGetAngle(m_ptEnd, m_ptStart));
    CRRoofSurface* pSurface = pGetLowestRoofSurfaceAt(pDoc, ptQ);
    if (pSurface == nullptr)
        return;
    const double dPitch = pSurface->m_dPlaneAngle;
    const double dBrace = ::dGetAngle(m_ptStart, m_ptEnd);
    if (m_nType == BRACE_SHELF)
    {
        r = dPitch;
        // The sign of a shelf's rotation comes from a second probe to its left: with a pitch of 30
        // and a roof that rises to the left, r is -30. The slope p stays 0.
        const CGPoint ptLeft = ptPolarPnt(ptQ, dProbe, dBrace + 90.0);
        if (dSurfaceHeightAt(*pSurface, ptLeft) > dSurfaceHeightAt(*pSurface, ptQ))
            r = -r;
        return;
    }
    CGPoint ptBase1, ptBase2;
    pSurface->vGetBase1Pnt(ptBase1);
    pSurface->bGetBase2Pnt(ptBase2);
    const double f = ::dGetAngle(ptBase1, ptBase2);
    double q = 0.0;
    if (bRunsAcrossTrusses())
        q = -m_dSlope;
    else if (m_nType == BRACE_STEEL_TOP)
    {
        CGPoint ptM;
        // The crossing falls on the start when the brace runs square to the base line of the
        // surface; only then is the slope 0.
        const bool bMeet = iIntersectDirsPnt(m_ptStart, f, m_ptEnd, f + 90.0, ptM) != 0;
        q = bMeet && ptM.bNear2D(m_ptStart) ? 0.0 : dPitch;
    }
    else
    {
        // Starting from m_ptStart makes a failed crossing count as no run across the base line.
        // Otherwise m is the plan distance the brace covers square to that line.
        CGPoint ptM = m_ptStart;
        iIntersectDirsPnt(m_ptStart, f + 90.0, m_ptEnd, f + 180.0, ptM);
        const double m = ptM.dDist(m_ptStart);
        if ((ptM.bNear2D(m_ptStart) || (bIsPlywood() && m < 5.0)) && m_nType != BRACE_WEB_CHEVRON)
        {
            q = dPitch;
            if (bIsPlywood())
            {
                if (!CGLine(m_ptStart, m_ptEnd).bIsLeft(m_ptCorner3))
                    q = -q;
            }
            else
            {
                // Negated here and again when the brace does not run the way of the base line, so
                // q ends negative along the base line and positive against it.
                q = -q;
                if (!bSameAngle(dBrace, f, 0.005))
                    q = -q;
            }
        }
        else
            q = dGetAngleDeg(0.0, 0.0, m, m_ptEnd.z - m_ptStart.z);
    }
    // g is the plan angle between brace and base line. The rotation shrinks as the brace turns
    // away from that line: with q 45 and g 60, the tangent is 0.5 and r about 26.6; at g 90 it is
    // 0.
    const double g = dBrace - f;
    if (m_nType == BRACE_STEEL_TOP)
        r = dAsinDeg(dCosDeg(g) * std::fabs(dSinDeg(q)));
    else
        r = std::atan(dTanDeg(dNormalizeAngle(q)) * std::fabs(dCosDeg(g))) * kvdeg::kDegPerRad;
    if (!bRunsAcrossTrusses() && m_nType != BRACE_STEEL_TOP && !bIsPlywood())
    {
        // Two independent sign changes, which cancel when both apply: one when the brace runs
        // backwards along the readable direction t, one when it runs against t - 90.
        const double t = dReadableAngle(f + 90.0);
        CGPoint ptTurned = m_ptEnd;
        vRotateCGPoint(m_ptStart, m_ptEnd, -t, ptTurned);
        if (m_ptStart.x > ptTurned.x)
            r = -r;
        if (dCosDeg(dBrace - (t - 90.0)) < 0.0)
            r = -r;
    }
    p = q;
}

// The first linked truss with a design file and a value above zero decides. On false dValue is
// untouched, so the caller can supply its own default.
bool CRBrace::bGetTrussDim(int nKind, double& dValue) const
{
    for (CRTruss* pTruss : m_apTruss)
    {
        if (pTruss == nullptr || !pTruss->bHasDesignFile())
            continue;
        const int nMax = pTruss->m_Dimensions.nGetMaxValue(nKind);
        if (nMax > 0)
        {
            dValue = nMax;
            return true;
        }
    }
    return false;
}

// Finds how far the section is moved off the brace line, sideways in dy or upwards in dz. The
// shift is half the size a, measured square to the tilted section. Dividing by the cosine turns it
// into a vertical distance: with a 40 and b 60, dz is 20 / 0.5 = 40.
void CRBrace::vGetProfileOffset(CKapDoc*, double a, double b, double& dy, double& dz) const
{
    using namespace kvbraceorient;
    dy = 0.0;
    dz = 0.0;
    const double dCos = std::fabs(dCosDeg(b));
    // Within about 3 degrees of upright the division would blow up, so the types that test this
    // flag shift sideways instead.
    const bool bSteep = dCos < 0.05;
    const bool bRising = m_ptEnd.z > m_ptStart.z;
    switch (m_nType)
    {
    case BRACE_WEB_CHEVRON:
    case BRACE_RAKING:
    {
        double e = m_dFixWidth;
        // The fixing width is the brace's own, else that of a linked truss, else the default. With
        // 72 and a size a of 28 at b 0, dz is 50, or -50 when the brace rises towards its end.
        if (e == 0.0 && !bGetTrussDim(nFixWidthDimension, e))
            e = dDefaultFixWidth;
        if (bSteep)
        {
            const double h = dCosDeg(b + 90.0) * (e + a) / 2.0;
            dy = m_bFixOtherFace ? -h : h;
        }
        else
        {
            dz = ((e + a) / 2.0) / dCos;
            if (bRising)
                dz = -dz;
        }
        return;
    }
    case BRACE_LONGITUDINAL:
    case BRACE_DESIGN:
    case BRACE_RUNNER:
        if (bSteep)
            dy = -a / 2.0;
        else
            dy = dCosDeg(b) < 0.0 ? -a / 2.0 : a / 2.0;
        return;
    case BRACE_BATTEN:
        return;
    case BRACE_STEEL_TOP:
    case BRACE_SHELF:
        if (bSteep)
            dy = a / 2.0;
        else
            dz = (a / 2.0) / dCos;
        return;
    case BRACE_STEEL_BOTTOM:
        if (bSteep)
            dy = -a / 2.0;
        else
        {
            dz = (-a / 2.0) / dCos;
            if (bRising)
                dz = -dz;
        }
        return;
    case 8: case 9: case 10: case 15: case 16: case 21: case 22:
        if (dCos > 0.005)
            dz = (-a / 2.0) / dCos;
        return;
    default:
        if (dCos == 0.0)
            return;
        // Ceiling braces go up by half their size and rafter braces down; a brace at neither level
        // stays on its line.
        if (bIsAtCeiling())
            dz = (a / 2.0) / dCos;
        else if (bIsAtRafter())
            dz = (-a / 2.0) / dCos;
        return;
    }
}

// One rectangular face at half of b, centred on the brace line in z, with its corners in order
// round the outline.
void CRBrace::vGetBoxProfile(double dLength, double b, double c, CGPointArray& aResult) const
{
    aResult.RemoveAll();
    aResult.Add(CGPoint(0.0, b / 2.0, -c / 2.0));
    aResult.Add(CGPoint(dLength, b / 2.0, -c / 2.0));
    aResult.Add(CGPoint(dLength, b / 2.0, c / 2.0));
    aResult.Add(CGPoint(0.0, b / 2.0, c / 2.0));
}

void CRBrace::vGetPlywoodProfile(double dLength, double b, double c, CGPointArray& aResult) const
{
    const CGLine line(m_ptStart, m_ptEnd);
    // Puts the sheet on the side of the line where corner 3 lies. The far corners use their
    // stations along the brace, so skewed ends keep their shape.
    const double k = line.bIsLeft(m_ptCorner3) ? 1.0 : -1.0;
    aResult.RemoveAll();
    aResult.Add(CGPoint(0.0, b / 2.0, 0.0));
    aResult.Add(CGPoint(dLength, b / 2.0, 0.0));
    aResult.Add(CGPoint(line.dGetStation(m_ptCorner3), b / 2.0, -c * k));
    aResult.Add(CGPoint(line.dGetStation(m_ptCorner4), b / 2.0, -c * k));
}

void CRBrace::vGetStrapTailProfile(double b, double c, CGPointArray& aResult) const
{
    using namespace kvbraceorient;
    aResult.RemoveAll();
    aResult.Add(CGPoint(0.0, b / 2.0, -c / 2.0));
    aResult.Add(CGPoint(dTailLength, b / 2.0, -c / 2.0));
    aResult.Add(CGPoint(dTailLength, b / 2.0, c / 2.0));
    aResult.Add(CGPoint(0.0, b / 2.0, c / 2.0));
    if (m_nType != BRACE_GABLE_STRAP)
        return;
    // Exchanging x and z stands the tail upright: the corner (150, b/2, c/2) becomes (c/2, b/2,
    // 150).
    for (INT_PTR i = 0; i < aResult.GetSize(); ++i)
        std::swap(aResult[i].x, aResult[i].z);
}
