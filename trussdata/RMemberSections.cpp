// The design-file sections that only some kinds of member have: the joist
// product trimmer, the wind-brace positions, the ladders a spandrel meets,
// and the bracing sizes the whole project uses.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "bracing/RBraceSettings.h"
#include "core/GeomFunc.h"
#include "core/PolyGeom.h"
#include "designlink/DesignOrder.h"
#include "designlink/TrussLists.h"
#include "runtime/Profile.h"
#include "trussdata/RDesignFileText.h"
#include "trussdata/RDesignValues.h"
#include "trussdata/RDimensions.h"
#include "views/DegMath.h"

#include <cmath>

namespace kvmembersections
{
constexpr int nPlywoodRafterBrace = 17;

// The brace's end at its level, moved by its sideways offset as the
// member's rotation turns it.
CGPoint ptBraceEnd(const CRTruss& brace, int i)
{
    // The const_cast is there because pGetPnt and dGetAngle are called through a non-const
    // reference. The point is copied into p, so the brace itself is not changed by what follows.
    CGPoint p = *const_cast<CRTruss&>(brace).pGetPnt(i);
    p.z = brace.m_dEndHeight[i];
    const double r = brace.dGetRotation();
    // The sideways offset is split by the rotation: its cosine part goes across the brace in plan,
    // its sine part into the height. An offset of 100 at a rotation of 30 degrees moves the end
    // about 86.6 across and 50 up; at 90 degrees it goes wholly into the height.
    const double dAcross = brace.m_dSideOffset * dCosDeg(r);
    CGPoint q;
    vPolarPnt(p, dAcross, const_cast<CRTruss&>(brace).dGetAngle() + 90.0, q);
    q.z = p.z + brace.m_dSideOffset * dSinDeg(r);
    return q;
}

} // namespace kvmembersections

bool bIsLoadTransferTrimmer(CKapDoc* pDoc, CRTruss* pTruss)
{
    // Only a trimmer that a metal-web joist hangs on, directly or through
    // other trimmers, is one the joist product designs.
    return bCarriesMetalWebJoist(pDoc, pTruss);
}

// Gives two distances as "%.1f,%.1f", both measured in space from the start of the member's
// rotated section line. The brace's ends are first brought square onto the plane of the member, so
// a brace lying beside that plane is measured as if it lay in it.
CString GetWindBraceRangeText(CRTruss* pTruss, CRTruss* pBrace)
{
    using namespace kvmembersections;
    CGLine section;
    pTruss->GetRotatedSectionLine(section);
    const double a = pTruss->dGetAngle();
    const CGPoint dir(dCosDeg(a), dSinDeg(a), 0.0);
    // The plane is spanned by the member's plan direction and its section line, and n is square to
    // both. It is not of unit length.
    CGPoint n = dir.Cross(section.m_ptEnd - section.m_ptStart);
    // This is the squared length of n. Dividing by it once in the projection makes up for n not
    // being a unit vector. It is zero when the section line has no length or runs along the
    // member; the ends then stay where they are and nothing is divided by zero.
    const double dNorm = n.dDot(n);
    CGPoint p[2];
    for (int i = 0; i < 2; ++i) {
        p[i] = ptBraceEnd(*pBrace, i);
        if (dNorm > 0.0)
            p[i] -= n * ((p[i] - section.m_ptStart).dDot(n) / dNorm);
    }
    // The lower end comes first. The order goes by height and not by distance, so the first number
    // can be the larger one.
    if (p[1].z < p[0].z)
        std::swap(p[0], p[1]);
    CString str;
    str.Format("%.1f,%.1f", section.m_ptStart.dDist3D(p[0]), section.m_ptStart.dDist3D(p[1]));
    return str;
}

// Builds a rectangle along the member's angle that covers the lengthwise extent of its plan
// outline. The corners run round it: 0 and 3 lie on the base line, 1 and 2 a thickness away from
// them.
void CRTruss::vGetOutlineRect(CGPoint pts[4])
{
    CGPoint outline[6];
    int nCount = 0;
    vGetPlanOutline(outline, &nCount);
    const double a = dGetAngle();
    // Without an outline the member's two end points stand in for it, so the code below has at
    // least one point to measure.
    if (nCount <= 0) {
        outline[0] = m_Pnt[0];
        outline[1] = m_Pnt[1];
        nCount = 2;
    }
    // Stations count from outline[0], so that corner itself gives 0 and others may be negative.
    // Stations of 0, 5000 and -40 give a rectangle from -40 to 5000.
    double dMin = 0.0, dMax = 0.0;
    for (int i = 0; i < nCount; ++i) {
        const double s = dGetStationAlongDir(outline[0], a, outline[i]);
        dMin = i == 0 ? s : std::min(dMin, s);
        dMax = i == 0 ? s : std::max(dMax, s);
    }
    // The width comes from the plan thickness, laid off to the +90 degree side of the line through
    // outline[0]. How far the outline itself reaches sideways is not measured.
    const double t = dGetPlanThickness();
    vPolarPnt(outline[0], dMin, a, pts[0]);
    vPolarPnt(outline[0], dMax, a, pts[3]);
    vPolarPnt(pts[0], t, a + 90.0, pts[1]);
    vPolarPnt(pts[3], t, a + 90.0, pts[2]);
}

// Replaces the contents of aPnts with the four corners of the ladder's area, in the same order
// round as vGetOutlineRect, so that the two can be compared by bRectsOverlap.
void CRTruss::vGetLadderLines(CKapDoc* pDoc, CGPointArray& aPnts)
{
    aPnts.SetSize(4);
    CGPoint pts[4];
    if (m_Type.m_nFamily == 6) {
        vGetLadderRect(pts);
    }
    else {
        // The truss and the one the spacing away on the ladder side.
        const bool bLeft = bLadderOnLeftSide(pDoc);
        // Changing the side also swaps the end the ring starts from. Without the swap the corners
        // of a right-hand ladder would run the opposite way round from those of a left-hand one.
        const double dSide = dGetAngle() + (bLeft ? 90.0 : -90.0);
        pts[0] = m_Pnt[bLeft ? 0 : 1];
        pts[3] = m_Pnt[bLeft ? 1 : 0];
        vPolarPnt(pts[0], m_dSpacing, dSide, pts[1]);
        vPolarPnt(pts[3], m_dSpacing, dSide, pts[2]);
    }
    for (int i = 0; i < 4; ++i)
        aPnts[i] = pts[i];
}

void CRTruss::vWriteJoistTrimmer(CKapDoc* pDoc, int, LPCTSTR pszFile)
{
    if (pDoc == nullptr)
        return;
    // The key is written for either answer, as 1 or 0.
    bWriteProfileInt("Tralvek", "LMTrimmer", bIsLoadTransferTrimmer(pDoc, this) ? 1 : 0, pszFile);
}

void CRTruss::vWriteSpandrelLadders(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile)
{
    // In these cases the method returns before writing, so the section in the file stays as it
    // was.
    if (nDirection == 0 || pDoc == nullptr || m_Type.m_nFamily != 7)
        return;
    const double a = dGetAngle();
    CGPoint rect[4];
    vGetOutlineRect(rect);
    CGPointArray aOwn;
    for (const CGPoint& p : rect)
        aOwn.Add(p);
    CObArray aLadders;
    vGetMultipleAndLadderTrusses(*pDoc->pGetTrussAr(), aLadders);
    CStringArray aTexts;
    for (INT_PTR i = 0; i < aLadders.GetSize(); ++i) {
        auto* pLadder = static_cast<CRTruss*>(aLadders[i]);
        CGPointArray aLadder;
        pLadder->vGetLadderLines(pDoc, aLadder);
        if (!bRectsOverlap(aOwn, aLadder))
            continue;
        // Both stations are measured from this member's first point along its own angle, not along
        // the ladder. A ladder running the other way gives s0 greater than s1, and one starting
        // before the member gives a negative value; both are passed on unsorted.
        const double s0 = dGetStationAlongDir(m_Pnt[0], a, *pLadder->pGetPnt(0));
        const double s1 = dGetStationAlongDir(m_Pnt[0], a, *pLadder->pGetPnt(1));
        aTexts.Add(GetDimensionRangeText(pLadder->m_Dimensions, s0, s1));
    }
    vWriteProfileStringArray("Spandrel", "Ladder", aTexts, pszFile);
}

void CRTruss::vWriteWindBraceKeys(CKapDoc* pDoc, int nDirection, LPCTSTR pszFile)
{
    if (nDirection == 0 || pDoc == nullptr || m_Type.m_nFamily != 4)
        return;
    // The variant decides which one key is written: PosL for 2, HorWeb for 1 and PosK for 0. Any
    // other variant writes none.
    switch (m_Type.m_nVariant) {
    case 2: {
        CObArray aL;
        vGetTrussesByType(*pDoc->pGetTrussAr(), 4, 1, aL);
        CGLine own;
        GetLine(own);
        // Nearness is judged in relation to the middle of this member: the distance from there to
        // the foot point on the other member's line. A candidate for which no foot point is found
        // drops out.
        const CGPoint m = own.GetMidPnt();
        CRTruss* pNearest = nullptr;
        double dNearest = 0.0;
        for (INT_PTR i = 0; i < aL.GetSize(); ++i) {
            auto* pL = static_cast<CRTruss*>(aL[i]);
            CGLine line;
            pL->GetLine(line);
            CGPoint f;
            if (!line.bGetFootPnt(m, f))
                continue;
            const double d = m.dDist(f);
            // The null test lets the first candidate in at any distance. With equal distances the
            // one earlier in the list is kept.
            if (pNearest == nullptr || d < dNearest) {
                pNearest = pL;
                dNearest = d;
            }
        }
        // With no candidate left the key is still written, with an empty value.
        bWriteProfileString("WindBrace", "PosL", pNearest != nullptr ? GetWindBraceRangeText(this, pNearest) : "",
                            pszFile);
        break;
    }
    case 1: bWriteProfileInt("WindBrace", "HorWeb", m_nHorWeb, pszFile); break;
    case 0: {
        CObArray aK;
        vGetTrussesByType(*pDoc->pGetTrussAr(), 4, 2, aK);
        CString strStations;
        int nCount = 0;
        for (INT_PTR i = 0; i < aK.GetSize(); ++i) {
            auto* pK = static_cast<CRTruss*>(aK[i]);
            if (!bIsCrossMemberAt(pK, false))
                continue;
            CString str;
            // Every station brings its own leading comma, so the count can be put in front
            // afterwards. Two crossings at 1200 and 3400 give "2,1200.0,3400.0", and no crossing
            // gives "0".
            str.Format(",%.1f", dGetMeetingStation(pK));
            strStations += str;
            ++nCount;
        }
        CString strValue;
        strValue.Format("%d", nCount);
        bWriteProfileString("WindBrace", "PosK", strValue + strStations, pszFile);
        break;
    }
    default: break;
    }
}

// Collects the sizes as texts first and numbers them afterwards. The settings' sizes come before
// those of the braces in the project, and this order decides the key numbers. The document must
// not be null here.
void vWriteProjectBracingSizes(CKapDoc* pDoc, CProfileSectionWrites& writes)
{
    using namespace kvmembersections;
    const CRBraceSettings* pSettings = pDoc->pGetBraceSettings();
    CStringArray aTexts;
    double a = 0.0, b = 0.0;
    CString strGrade;
    pSettings->vGetTimberSize(a, b);
    vAddPointText(a, b, aTexts);
    pSettings->vGetStrongback(a, b, strGrade);
    vAddPointText(a, b, aTexts);
    pSettings->vGetTimberSizeAlt(a, b);
    vAddPointText(a, b, aTexts);
    if (pDoc->eDesignCode == 15)
        for (double dWidth : {76.0, 114.0, 228.0, 152.0})
            vAddPointText(38.0, dWidth, aTexts);
    const CObArray& aBraces = *pDoc->pGetBraceAr();
    for (INT_PTR i = 0; i < aBraces.GetSize(); ++i) {
        auto* pBrace = dynamic_cast<CRBrace*>(aBraces[i]);
        if (pBrace == nullptr || pBrace->nGetType() == 6 || pBrace->nGetType() == 7)
            continue;
        vAddPointText(pBrace->m_dDepth, pBrace->m_dWidth, aTexts);
    }
    // The count is taken from the finished list, so it agrees with the number of Bracing_ keys
    // below, which start at 1.
    writes.vAddInt("Bracing", "NoBracing", int(aTexts.GetSize()));
    for (INT_PTR i = 0; i < aTexts.GetSize(); ++i)
        writes.vAdd("Bracing", CDesignText("Bracing_%i", int(i + 1)), aTexts[i]);
    writes.vAddInt("Bracing", "PlywoodRafter", pSettings->bIsAuto(nPlywoodRafterBrace) ? 1 : 0);
}
