// What lies on top of a member and what it trims, as the geometry section
// "Geo_KAP" of its design file tells the design program: the sheeting on
// the roof surface over it, the infill load of the opening it trims, and the
// openings its design base line crosses.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "designlink/MasterTrusses.h"
#include "project/RCommon.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "runtime/Profile.h"
#include "truss/EdgeAngles.h"
#include "trussdata/RDesignFileText.h"
#include "trussdata/RDesignValues.h"
#include "trussedit/CollectSurfaces.h"
#include "walls/ROpening.h"

#include <cmath>

namespace
{
constexpr const char* kGeo = "Geo_KAP";
constexpr double dOnTopDegToRad = 3.14159265358979323846 / 180.0;

// The highest roof surface of the member's storey holding the point in
// plan, with its height there.
CRRoofSurface* pHighestSurfaceAt(CKapDoc* pDoc, CRTruss* pTruss, const CGPoint& pt, double& dHeight)
{
    // The result can be null, and dHeight is then left as the caller set it.
    CRRoofSurface* pBest = nullptr;
    CObArray aSurfaces;
    vCollectSurfacesOnLayerOf(pDoc, pTruss, aSurfaces);
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
    {
        auto* pSurface = dynamic_cast<CRRoofSurface*>(aSurfaces[i]);
        // Every surface gets a fresh copy of the point, because GetSurfacePnt puts the surface's
        // height into it.
        CGPoint p = pt;
        if (pSurface == nullptr || !pSurface->bIsInside(p))
            continue;
        pSurface->GetSurfacePnt(p);
        // The null test comes first so that the first surface is taken whatever its height, even
        // below zero. Of two surfaces at the same height the first one found stays.
        if (pBest == nullptr || p.z > dHeight)
        {
            pBest = pSurface;
            dHeight = p.z;
        }
    }
    return pBest;
}

CString strEdgeText(bool bFound, const CREdgeAngles& record)
{
    return bFound ? record.GetText() : CString();
}
} // namespace

bool bIsRafterBetweenSurfaces(CKapDoc* pDoc, CRTruss* pTruss)
{
    // The null tests must stand before the member is looked at. A rafter here means family 5,
    // variant 0, with a fit type of 3 at its first end.
    if (pDoc == nullptr || pTruss == nullptr || !(pTruss->m_Type.m_nFamily == 5 && pTruss->m_Type.m_nVariant == 0) || pTruss->m_nFitType[0] != 3)
        return false;
    const CGPoint ptMid((pTruss->m_Pnt[0].x + pTruss->m_Pnt[1].x) / 2.0,
                        (pTruss->m_Pnt[0].y + pTruss->m_Pnt[1].y) / 2.0, 0.0);
    // The two surfaces a rafter meets are its storey's: the roof of another
    // floor over it in plan is not one of them while roof planes of other
    // layers are kept apart (setting 161).
    int nInside = 0;
    CObArray aSurfaces;
    vCollectSurfacesOnLayerOf(pDoc, pTruss, aSurfaces);
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
    {
        CGPoint p = ptMid;
        if (auto* pSurface = dynamic_cast<CRRoofSurface*>(aSurfaces[i]); pSurface != nullptr && pSurface->bIsInside(p))
            ++nInside;
    }
    // Exactly two surfaces must hold the middle of the member in plan. One, or three lying over
    // each other, gives false.
    return nInside == 2;
}

// Measures how far the member's first end height stands from the highest roof surface there: an
// end at 2500 with the surface at 2400 gives 100. The result is 0 when the given surface is itself
// the highest, since there is then no other roof to measure to.
double CRTruss::dGetDepthBelowRoof(CKapDoc* pDoc, CRRoofSurface* pSurface)
{
    if (m_bEndFollowsLine[0] == 0 || pSurface == nullptr)
        return 0.0;
    // The highest surface is chosen at the middle of the member, but its height is then taken at
    // the side point of the first end.
    const CGPoint ptMid((m_Pnt[0].x + m_Pnt[1].x) / 2.0, (m_Pnt[0].y + m_Pnt[1].y) / 2.0, 0.0);
    double dHighest = 0.0;
    CRRoofSurface* pHighest = pHighestSurfaceAt(pDoc, this, ptMid, dHighest);
    if (pHighest == nullptr || pHighest == pSurface)
        return 0.0;
    CGPoint pt;
    GetEndSidePnt(pt, -1, 0, 1);
    pHighest->GetSurfacePnt(pt);
    return m_dEndHeight[0] - pt.z;
}

// Compares the surface's height on the reference side with that on the opposite side. Sides 0 and
// 2 change places through 2 - m_nRefLine; a reference of 1 compares the middle with itself and
// gives false.
bool CRTruss::bIsHighSideSurface(CRRoofSurface* pSurface)
{
    if (pSurface == nullptr)
        return false;
    CGPoint p1, p2;
    GetSidePnt(p1, -1, 0, m_nRefLine);
    GetSidePnt(p2, -1, 0, short(2 - m_nRefLine));
    pSurface->GetSurfacePnt(p1);
    pSurface->GetSurfacePnt(p2);
    return p1.z > p2.z;
}

// Gives the vertical measure of what lies on the member: the boarding and any plank, plus or minus
// a share of the roof's rise across the member's thickness. Which share it is depends on the
// family and on the reference line.
double CRTruss::dGetOnTopMeas(CKapDoc* pDoc, CRRoofSurface* pSurface, CRTruss* pPlank)
{
    if (pSurface == nullptr || pDoc == nullptr)
        return 0.0;
    const double dSlope = pSurface->m_dPlaneAngle * dOnTopDegToRad;
    double a = pSurface->m_dBoarding;
    if (pPlank != nullptr)
        a += pPlank->m_dWidth;
    const double dCos = std::cos(dSlope);
    // The layers are measured square to the slope, so the cosine turns them into a vertical
    // height. Boarding of 22 and a plank of 45 at 60 degrees give 67 / 0.5 = 134.
    const double v = dCos != 0.0 ? a / dCos : a;
    const double t = m_dWidth * m_nPlies;
    const double dTan = std::tan(dSlope);
    if (m_Type.m_nFamily != 5)
    {
        // The tangent times the thickness of all plies is the roof's rise across the member. At 45
        // degrees and a thickness of 90, the values 1 and -2 add 45, 2 adds 90 and the others add
        // nothing.
        switch (pDoc->nGetCommonInt(28))
        {
        case 1:
        case -2:
            return v + dTan * t / 2.0;
        case 2:
            return v + dTan * t;
        default:
            return v;
        }
    }
    // A member of family 5 that does not lie between two surfaces has no measure on top.
    if (!bIsRafterBetweenSurfaces(pDoc, this))
        return 0.0;
    const double w = dGetDepthBelowRoof(pDoc, pSurface) + v;
    // For a rafter the rise is taken off, not added: half of it for the middle reference, and for
    // a side reference the whole, but just when that side is the higher one.
    switch (m_nRefLine)
    {
    case 1:
        return w - dTan * t / 2.0;
    case 0:
    case 2:
        return bIsHighSideSurface(pSurface) ? w - dTan * t : w;
    default:
        return w;
    }
}

double CRTruss::dGetValleyOnTopMeas(CKapDoc* pDoc, CRRoofSurface* pSurface)
{
    return m_Type.bIsValleyMember() ? dGetOnTopMeas(pDoc, pSurface, nullptr) : 0.0;
}

void CRTruss::vWriteOnTopSheeting(CKapDoc* pDoc, LPCTSTR pszFile)
{
    if (pDoc == nullptr || pDoc->pGetCommon() == nullptr)
        return;
    // Every value is measured on the model in memory, none read from the
    // file: the keys go in one write per section.
    CProfileSectionWrites writes(pszFile);
    const auto vAddKey = [&](UINT nKey, LPCTSTR pszValue) { writes.vAdd(kGeo, strDesignText(nKey), pszValue); };
    const int nRef = pDoc->nGetCommonInt(28);
    const int nType = pDoc->nGetCommonInt(29);
    vAddKey(62976, strDesignFormat("%d", nRef));
    // Swaps 0 and 1 and leaves values from 2 up as they are: 0 is written as 1, 1 as 0, and 3 as
    // 3.
    vAddKey(62980, strDesignFormat("%d", nType < 2 ? 1 - nType : nType));

    CRTruss* pPlank = pGetCrossingPlank(pDoc);
    CRRoofSurface* pSurface = pGetRoofSurface(pDoc);
    vAddKey(62987, pPlank != nullptr ? "1" : "0");
    if (pSurface != nullptr)
    {
        const double dSlope = pSurface->m_dPlaneAngle;
        vAddKey(62978, strDesignFormat("%f", dSlope));
        vAddKey(62977, strDesignFormat("%f", dGetOnTopMeas(pDoc, pSurface, pPlank)));
        writes.vAdd(kGeo, "OnTopSheeting", strDesignFormat("%.2f", pSurface->m_dBoarding));
        const double w = m_dWidth * m_nPlies;
        const double dTan = std::tan(dSlope * dOnTopDegToRad);
        double t = 0.0;
        // This is the counterpart of the share dGetOnTopMeas adds for members outside family 5.
        // For settings from -2 to 2 the two shares make up one whole rise: with a rise of 90,
        // setting 0 gives 0 there and 90 here, 1 gives 45 and 45, and 2 gives 90 and 0.
        if (nRef == -1 || nRef == 0)
            t = dTan * w;
        else if (nRef == -2 || nRef == 1)
            t = dTan * w / 2.0;
        vAddKey(62979, strDesignFormat("%f", pDoc->dGetCommonReal(22) + t));
    }
    else
    {
        // Without a roof surface the same four keys are added with a null value. Both branches
        // must name the same keys, so a key added to one belongs in the other too.
        vAddKey(62978, nullptr);
        vAddKey(62977, nullptr);
        vAddKey(62979, nullptr);
        writes.vAdd(kGeo, "OnTopSheeting", nullptr);
    }
    writes.vAdd(kGeo, "OnTopNo", strDesignFormat("%d", nCountTrussesAtRoofLine(this, pDoc)));

    if (m_Type.m_nFamily == 0 && m_Type.m_nVariant == 4)
    {
        const CRCommon& common = *pDoc->pGetCommon();
        writes.vAdd("Chamfer", "Active", GetTransferChamferText(pDoc, this));
        CREdgeAngles record;
        // The record is passed by reference, so strEdgeText reads it after the chamfer call has
        // filled it in. The text is empty when that call finds no chamfer.
        const CString strTop = strEdgeText(bChamferAtRoofLine0(common, pSurface, record), record);
        const CString& strTopKeyL = strDesignText(63133), strTopKeyR = strDesignText(63135);
        // Both top keys get the same text, and an empty text is passed on as null.
        writes.vAdd("Chamfer", strTopKeyL, strTop.IsEmpty() ? nullptr : (LPCTSTR)strTop);
        writes.vAdd("Chamfer", strTopKeyR, strTop.IsEmpty() ? nullptr : (LPCTSTR)strTop);
        CREdgeAngles second;
        const CString strBottom = strEdgeText(bChamferAtRoofLine1(common, pSurface, second), second);
        writes.vAdd("Chamfer", "BC", strBottom.IsEmpty() ? nullptr : (LPCTSTR)strBottom);
    }
    // The values have been gathered up to here. A return placed between the first vAdd and this
    // line would leave them out of the file.
    writes.bWrite();
}

void CRTruss::vGetDesignBaseLine(CGPoint& ptOrigin, CGPoint& ptEnd)
{
    CGPoint ptStart;
    GetExtremePnt(ptStart, 0);
    GetExtremePnt(ptEnd, 1);
    // The angle points from the end back to the start, so a positive offset lengthens the line
    // beyond the start. With a start at (0,0), an end at (5000,0) and an offset of 100, the angle
    // is 180 degrees and the origin lands at (-100,0).
    const double dBack = std::atan2(ptStart.y - ptEnd.y, ptStart.x - ptEnd.x) / dOnTopDegToRad;
    ptOrigin = ptPolarPnt(ptStart, m_dDesignXOffset, dBack);
}

void CRTruss::vWriteInfillLoadAndOpenings(CKapDoc* pDoc, LPCTSTR pszFile)
{
    if (pDoc == nullptr)
        return;
    CRObAr& aOpenings = *pDoc->pGetOpeningAr();
    CString strValue;
    if (m_Type.m_nFamily == 5 && (m_Type.m_nVariant == 6 || m_Type.m_nVariant == 7 || m_Type.m_nVariant == 15))
    {
        const CROpening* pFound = nullptr;
        // The search stops at the first match and does not begin when the mode is 0. It goes
        // through the openings of the whole document, unlike the crossing test further down.
        for (INT_PTR i = 0; m_nOpeningMode != 0 && pFound == nullptr && i < aOpenings.GetSize(); ++i)
        {
            const auto* pOpening = dynamic_cast<const CROpening*>(aOpenings.GetAt(i));
            if (pOpening == nullptr || !pOpening->bIsTrimmingMember(this))
                continue;
            // Mode 1 needs an opening in the ceiling and mode 2 one in the rafters. Any other mode
            // finds nothing.
            if ((m_nOpeningMode == 1 && pOpening->bInCeiling()) || (m_nOpeningMode == 2 && pOpening->bInRafters()))
                pFound = pOpening;
        }
        // The key is written even when no opening was found; the code is then asked for as if
        // there were no infill load.
        strValue.Format("%d", nGetDormerLinkCode(pFound != nullptr && pFound->bHasInfillLoad(), this));
        bWriteProfileString(kGeo, "InfLoad", strValue, pszFile);
    }
    if (m_Type.bIsValleyDormerBeamOrNonTruss())
    {
        // These members report zero openings without any being tested.
        bWriteProfileString(kGeo, "Open_no", "0", pszFile);
        return;
    }
    CGPoint ptOrigin, ptEnd;
    vGetDesignBaseLine(ptOrigin, ptEnd);
    // The line starts at the shifted design origin, not at the member's own end, so it takes in
    // the offset as well.
    const CGLine line(ptOrigin, ptEnd);
    // The design gets the openings its member goes through: one of another
    // floor over or under it in plan is none while storeys are kept apart.
    CObArray aStoreyOpenings;
    pDoc->vGetOpeningsOnLayerOf(this, aStoreyOpenings);
    int n = 0;
    for (INT_PTR i = 0; i < aStoreyOpenings.GetSize(); ++i)
    {
        const auto* pOpening = dynamic_cast<const CROpening*>(aStoreyOpenings.GetAt(i));
        double dNear = 0.0, dFar = 0.0;
        if (pOpening == nullptr || !pOpening->bGetCutPnts(line, dNear, dFar))
            continue;
        CString strKey;
        // The number goes up just for openings the line really cuts, so the keys run from Open_1
        // without gaps and n ends as the value of Open_no.
        strKey.Format("Open_%d", ++n);
        bWriteDesignFormat(kGeo, strKey, pszFile, "%d,%.2f,%.2f,%d", pOpening->nGetOptionValue(), dNear, dFar,
                           pOpening->nGetIntersectMode());
    }
    strValue.Format("%d", n);
    bWriteProfileString(kGeo, "Open_no", strValue, pszFile);
}
