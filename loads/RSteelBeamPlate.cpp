/*
 * Places a plate on a beam from a reference edge, an adjustment and a width, and gives the result
 * as a plan outline, a 3D solid or a text line for a section. The same placing rule is worked out
 * separately in vFitOutline, vDraw3D and vAddCrossingText, each in its own coordinates, so a
 * change to the rule has to be made in all three; they share only dGetOffset. The 3D view follows
 * the chord lines from vGetChordLines, while the section text looks up one of them to find the
 * height of the beam's top. An inactive plate draws nothing and adds no text.
 */
#include "loads/RSteelBeamPlate.h"

#include "core/GeomFunc.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/gl/GLCalls.h"
#include "truss/Truss.h"
#include "trussdata/RChord.h"
#include "view3d/RColorTable.h"
#include "view3d/RSolid.h"
#include "views/DegMath.h"
#include "views/RDrawContext.h"
#include "views/RViewTransform.h"

#include <cfloat>
#include <cmath>

namespace
{
constexpr int nDrawMarkSet = 1;
constexpr int nDrawCurrent = 6;

// Display colours of the plate: its fill and its outline.
constexpr short nFillColour = 6, nPenColour = 4;
constexpr short nPrintFillColour = 8, nPrintSmallPenColour = 7;

// The height of a line of the beam's own frame (x along, z up) at a station.
double dHeightAt(const CGLine& line, double x)
{
    const double dx = line.m_ptEnd.x - line.m_ptStart.x;
    // A line with no length along x would divide by zero, so its start height stands for all of
    // it. Stations beyond the ends are extrapolated: a line from (0, 0) to (4000, 400) gives 100
    // at x = 1000 and 500 at x = 5000.
    if (std::fabs(dx) < 1e-9)
        return line.m_ptStart.z;
    return line.m_ptStart.z + (line.m_ptEnd.z - line.m_ptStart.z) * (x - line.m_ptStart.x) / dx;
}
} // namespace

void CRSteelBeamPlate::vSerialize(CArchive& ar)
{
    // Both branches must keep the same fields in the same order. The flag and the reference go
    // through int32_t so that their stored size is fixed.
    if (ar.IsStoring())
        ar << (int32_t)(m_bActive ? 1 : 0) << m_dHeight << m_dWidth << (int32_t)m_nReference << m_dAdjust;
    else
    {
        int32_t nActive = 0, nReference = 0;
        ar >> nActive >> m_dHeight >> m_dWidth >> nReference >> m_dAdjust;
        m_bActive = nActive != 0;
        m_nReference = nReference;
    }
}

double CRSteelBeamPlate::dGetOffset() const
{
    switch (m_nReference)
    {
    case REF_FRONT:
    case REF_CENTRE:
        return m_dAdjust;
    case REF_BACK:
        // Turned round because a positive adjustment moves the plate inwards from the back edge,
        // against the front-to-back direction the callers measure in.
        return -m_dAdjust;
    default:
        return 0.0;
    }
}

void CRSteelBeamPlate::vFitOutline(CGPoint* pPnts) const
{
    if (!m_bActive || pPnts == nullptr)
        return;
    // The corners are copied first because the results are written over the same four points.
    const CGPoint c0 = pPnts[0], c1 = pPnts[1], c2 = pPnts[2], c3 = pPnts[3];
    const CGLine e0(c0, c1), e1(c2, c3);
    const double a = ::dGetAngle(c0, c3);
    const double n = a + 90.0;
    const double o = dGetOffset();
    CGPoint d, e;
    // In each case d becomes the plate's front edge and e its back edge. On a beam 200 wide with a
    // plate of 100 and an adjustment of 10, measured from the beam's front, REF_FRONT gives 10 to
    // 110, REF_CENTRE 60 to 160 and REF_BACK 90 to 190.
    switch (m_nReference)
    {
    case REF_FRONT:
        d = ptPolarPnt(c0, o, n);
        e = ptPolarPnt(d, m_dWidth, n);
        break;
    case REF_BACK:
        e = ptPolarPnt(c1, o, n);
        d = ptPolarPnt(e, -m_dWidth, n);
        break;
    default:
        // A reference the list does not know sits the plate on the middle.
        d = ptPolarPnt(e0.GetMidPnt(), o - m_dWidth / 2.0, n);
        e = ptPolarPnt(d, m_dWidth, n);
        break;
    }
    // The plate's long edges are cut with the beam's own end edges, so a beam with skewed ends
    // gets a plate with the same skew.
    pPnts[0] = e0.GetRayCut(d, a);
    pPnts[1] = e0.GetRayCut(e, a);
    pPnts[2] = e1.GetRayCut(e, a);
    pPnts[3] = e1.GetRayCut(d, a);
}

void CRSteelBeamPlate::vGetPlanOutline(CRTruss* pBeam, CGPoint* pPnts, int& nCount) const
{
    pBeam->GetOutlineEndPnt(pPnts[0], 0, 0);
    pBeam->GetOutlineEndPnt(pPnts[1], 0, 2);
    pBeam->GetOutlineEndPnt(pPnts[2], 1, 2);
    pBeam->GetOutlineEndPnt(pPnts[3], 1, 0);
    vFitOutline(pPnts);
    nCount = 4;
}

void CRSteelBeamPlate::vDraw(CRTruss* pBeam, CRDrawContext* pContext, int nType) const
{
    if (!m_bActive || pBeam == nullptr || pContext == nullptr)
        return;
    short nFill = nFillColour, nPen = nPenColour;
    if (nType != nDrawMarkSet && pContext->bPrintTestFlag())
    {
        const CRViewTransform* pTransform = pContext->pGetTransform();
        if (pTransform != nullptr && pTransform->dScaleX > 0.2)
            nFill = nPrintFillColour;
        else
            nPen = nPrintSmallPenColour;
    }
    // The brush and the pen live on the stack, so the old ones must be selected back before the
    // function ends and these are destroyed.
    CBrush brush(crGetShadedColor(nFill, false, -1));
    CPen pen(PS_SOLID, 1, crGetShadedColor(nPen, false, -1));
    CBrush* pOldBrush = pContext->pSelectBrush(&brush);
    CPen* pOldPen = pContext->pSelectPen(&pen);
    const bool bWasCollecting = pContext->bSetCollectSnap(true);
    if (nType != nDrawMarkSet && nType != nDrawCurrent)
        pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    CGPoint aOutline[4];
    int nCount = 0;
    vGetPlanOutline(pBeam, aOutline, nCount);
    pContext->vPolyline(aOutline, nCount);
    pContext->bSetCollectSnap(bWasCollecting);
    pContext->pSelectPen(pOldPen);
    pContext->pSelectBrush(pOldBrush);
}

void CRSteelBeamPlate::vDraw3D(CRRenderer* pRenderer, CRTruss* pBeam, bool bFaces, bool bEdges) const
{
    if (!m_bActive || pBeam == nullptr)
        return;
    CArray<CGLine, const CGLine&> aLines;
    vGetChordLines(pBeam, aLines);
    const double t = pBeam->dGetPlanThickness();
    double dAcross = 0.0;
    // dAcross is where the plate's back edge lies, counted from the beam's back face. With a width
    // of 100 on a beam 140 thick it is -40 for the front reference, -20 for the centre and 0 for
    // the back, before the offset is added.
    if (m_nReference == REF_FRONT)
        dAcross = m_dWidth - t;
    else if (m_nReference == REF_CENTRE)
        dAcross = m_dWidth / 2.0 - t / 2.0;
    dAcross += dGetOffset();
    CGLSink& gl = glSink();
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
    {
        const CGPoint p0 = aLines[i].m_ptStart, p1 = aLines[i].m_ptEnd;
        const double dSlope = dGetAngleXZ(p0, p1);
        // The height is measured square to the chord, not straight up. With a height of 50, a
        // level chord gives dx 0 and dz 50, one rising at 30 degrees gives dx -25 and dz about
        // 43.3.
        const double dUp = (dSlope + 90.0) * M_PI / 180.0;
        const double dx = m_dHeight * std::cos(dUp), dz = m_dHeight * std::sin(dUp);
        CGPointArray aProfile;
        aProfile.Add(p0);
        aProfile.Add(p1);
        aProfile.Add(CGPoint(p1.x + dx, p1.y, p1.z + dz));
        aProfile.Add(CGPoint(p0.x + dx, p0.y, p0.z + dz));
        gl.vPushMatrix();
        // The chords extrude from the beam's back face towards its front;
        // the plate is moved across from there.
        gl.vTranslate(0.0, dAcross, 0.0);
        CRExtrusion(&aProfile, nullptr).vDraw(pRenderer, m_dWidth, dSlope, bFaces, bEdges);
        gl.vPopMatrix();
    }
}

void CRSteelBeamPlate::vAddCrossingText(CRTruss* pBeam, const CGLine& line, CStringArray& aTexts) const
{
    if (!m_bActive || pBeam == nullptr)
        return;
    const double a = pBeam->dGetAngle();
    const double n = a + 90.0;
    const double t = pBeam->dGetPlanThickness();
    CGPoint s;
    pBeam->GetDesignOrigin(s, 1, -1);
    s = ptPolarPnt(s, dGetOffset(), n);
    CGPoint u, v;
    switch (m_nReference)
    {
    case REF_FRONT:
        u = ptPolarPnt(s, -t / 2.0, n);
        v = ptPolarPnt(u, m_dWidth, n);
        break;
    case REF_BACK:
        v = ptPolarPnt(s, t / 2.0, n);
        u = ptPolarPnt(v, -m_dWidth, n);
        break;
    default:
        u = ptPolarPnt(s, -m_dWidth / 2.0, n);
        v = ptPolarPnt(s, m_dWidth / 2.0, n);
        break;
    }
    CGPoint pu = line.GetRayCut(u, a), pv = line.GetRayCut(v, a);
    // Both points get the same base level here; the height of the beam's top at each station is
    // added only once the overlap is certain.
    pu.z = pv.z = pBeam->m_dEndHeight[0];
    CGLine overlap;
    if (!CGLine(pu, pv).bOverlap(line, overlap))
        return;
    const double dStationU = dGetStationAlongDir(s, a, pu), dStationV = dGetStationAlongDir(s, a, pv);
    CGLine top;
    GetSteelBeamTopLine(top, pBeam, dStationU, dStationV);
    pu.z += dHeightAt(top, dStationU);
    pv.z += dHeightAt(top, dStationV);
    CString str;
    // The second number is the level of the plate's mid-height above the start of the line: beam
    // top at 2700, line start at 2500 and a height of 50 give 225. The overlap is measured along
    // the line, so one that crosses a plate of 100 fully at 45 degrees gives 141.42.
    str.Format("0,%.2f,%.2f,%.2f,%.2f", line.dGetStation(pu.GetMid(pv)), m_dHeight / 2.0 + pu.z - line.m_ptStart.z,
               overlap.dLength2D(), m_dHeight);
    CString strTail;
    strTail.Format(",%d,%d,%d,%s", pBeam->m_nUniqueId, nGetTypeCode(pBeam), 0, (LPCTSTR)pBeam->m_strDesignName);
    aTexts.Add(str + strTail);
}

void vGetChordLines(CRTruss* pTruss, CArray<CGLine, const CGLine&>& aLines)
{
    if (pTruss == nullptr)
        return;
    for (INT_PTR i = 0; i < pTruss->m_aChords.GetSize(); ++i)
    {
        const auto* pChord = dynamic_cast<const CRChord*>(pTruss->m_aChords[i]);
        // Entries that are not a CRChord are passed over, so a line's index need not equal the
        // index in m_aChords.
        if (pChord == nullptr)
            continue;
        CGPoint s, e;
        pChord->bGetEndPnts(&s, &e);
        aLines.Add(CGLine(s, e));
    }
}

bool bIsBetween(double dLow, double dValue, double dHigh) { return dLow <= dValue && dValue <= dHigh; }

void vFindChordLineAt(CGLine& line, CRTruss* pTruss, double x0, double x1)
{
    CArray<CGLine, const CGLine&> aLines;
    vGetChordLines(pTruss, aLines);
    if (aLines.GetSize() == 0)
    {
        line = CGLine(CGPoint(0.0, 0.0, 0.0), CGPoint(pTruss != nullptr ? pTruss->dGetLength() : 0.0, 0.0, 0.0));
        return;
    }
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
    {
        const double s = aLines[i].m_ptStart.x, e = aLines[i].m_ptEnd.x;
        // The first chord that holds either station wins: with chords 0 to 3000 and 3000 to 6000,
        // stations 2950 and 3050 give the first one.
        if (bIsBetween(s, x0, e) || bIsBetween(s, x1, e))
        {
            line = aLines[i];
            return;
        }
    }
    double dBest = DBL_MAX;
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
    {
        const double s = aLines[i].m_ptStart.x, e = aLines[i].m_ptEnd.x;
        // The smallest of the four distances between a station and a chord end decides; on a tie
        // the earlier chord stays.
        const double d = std::min({std::fabs(x0 - s), std::fabs(x1 - s), std::fabs(x0 - e), std::fabs(x1 - e)});
        if (d < dBest)
        {
            dBest = d;
            line = aLines[i];
        }
    }
}

void GetSteelBeamTopLine(CGLine& line, CRTruss* pBeam, double dStationA, double dStationB)
{
    vFindChordLineAt(line, pBeam, dStationA, dStationB);
}
