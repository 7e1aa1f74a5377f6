// The roof surface sheet seen from the surfaces: what they hand it, what
// they take back, and the test of which values several surfaces share.
#include "roof/RRoofSurface.h"

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "roof/RRoofPlane.h"
#include "roofgen/RSurfaceEditData.h"
#include "roofgen/RSurfaceSheet.h"

#include <cmath>

namespace kvroofsurfaceedit
{
// One tolerance for lengths, heights and the pitch angle alike, so pitches of 35.0 and 35.05 count
// as the same.
constexpr double dSameSize = 0.1;
// Single bits, joined with | when the model is updated.
constexpr int nStageRoof = 4;
constexpr int nStageSurfaces = 16;

bool bNear(double a, double b) { return std::fabs(a - b) <= dSameSize; }

// Compares one property by its number. A new case also needs the upper limit in bAllSurfacesAgree
// raised, or it is rejected there before reaching this switch.
bool bSame(int nProperty, const CRRoofSurface& a, const CRRoofSurface& b)
{
    switch (nProperty)
    {
    case 1: return bNear(a.m_dBoarding, b.m_dBoarding);
    case 2: return a.m_nUnderlyingLines == b.m_nUnderlyingLines;
    case 3: return a.m_bClipWall == b.m_bClipWall;
    case 4: return a.m_bClipConn == b.m_bClipConn;
    case 5: return a.m_bVirtual == b.m_bVirtual;
    case 6: return a.m_bClipHigher == b.m_bClipHigher;
    case 7:
        // The texture name counts only when the surfaces are textured. Testing a alone is enough,
        // as the flags have already been found equal.
        return a.m_bColourFill == b.m_bColourFill && a.m_bTextured == b.m_bTextured
               && (!a.m_bTextured || a.m_strTexture == b.m_strTexture);
    case 8: return a.m_nSurfaceKind == b.m_nSurfaceKind;
    case 9: return a.m_nTransparency == b.m_nTransparency;
    case 10: return a.m_crColour == b.m_crColour;
    case 11: return a.m_bOwnTransparency == b.m_bOwnTransparency;
    case 12: return bNear(a.m_dPlaneAngle, b.m_dPlaneAngle);
    case 13: return bNear(a.dGetBaseHeight(0), b.dGetBaseHeight(0));
    case 14: return bNear(a.dGetBaseHeight(1), b.dGetBaseHeight(1));
    case 15: return a.m_bUseForAutofit == b.m_bUseForAutofit;
    default: return false;
    }
}
} // namespace kvroofsurfaceedit

// Compares every surface with the first one found, not with its neighbour: base heights of 10.0,
// 10.08 and 9.92 agree, although the last two differ by 0.16. Other objects in the list are
// skipped, and with fewer than two surfaces the answer is true.
bool bAllSurfacesAgree(int nProperty, const CObArray& aSurfaces)
{
    // Needed because an unknown number would otherwise count as agreed when there is no second
    // surface to compare.
    if (nProperty < 1 || nProperty > 15)
        return false;
    const CRRoofSurface* pFirst = nullptr;
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
    {
        const auto* pSurface = dynamic_cast<const CRRoofSurface*>(aSurfaces.GetAt(i));
        if (pSurface == nullptr)
            continue;
        if (pFirst == nullptr)
            pFirst = pSurface;
        else if (!kvroofsurfaceedit::bSame(nProperty, *pFirst, *pSurface))
            return false;
    }
    return true;
}

// Merges this surface into a record that bEditRoofSurfaces passes to each surface in turn, so it
// adds to what is there and must not reset it.
void CRRoofSurface::vFillSheetRecord(CRSurfaceEditData& record) const
{
    // A plane with two or more surfaces reports PLANE_SHARED instead of its own automatic setting;
    // a surface without a plane reports 0.
    short nPlaneFlag = 0;
    if (m_pMyParent != nullptr)
        nPlaneFlag = m_pMyParent->nGetSurfaceCount() >= 2 ? (short)CRSurfaceEditData::PLANE_SHARED
                                                          : (short)(m_pMyParent->m_bAutomatic != 0 ? 1 : 0);
    record.vMerge(nPlaneFlag, m_dPlaneAngle, m_dHeightBase1, (short)m_bGetHeightP1, m_dHeightBase2,
                  (short)m_bGetHeightP2, (short)m_bClipBaseLine, (short)m_bGetHeightTr, m_dTextHeight, m_dSymbolSize);
    record.vMergeLouvreDim(m_dLouvredHip);
}

// Each getter tells whether its value is to be taken. Where it returns false the surface keeps its
// own, so nFlag and d are read only after a true result.
void CRRoofSurface::vApplySheetRecord(const CRSurfaceEditData& record)
{
    short nFlag = 0;
    // The plane itself refuses to switch off while surfaces share it.
    if (record.bGetPlaneFlag(nFlag) && m_pMyParent != nullptr)
        m_pMyParent->vSetAutomatic(nFlag);
    if (record.bGetHeightP1Flag(nFlag))
        m_bGetHeightP1 = nFlag;
    if (record.bGetHeightP2Flag(nFlag))
        m_bGetHeightP2 = nFlag;
    if (record.bGetClipBaseLine(nFlag))
        m_bClipBaseLine = nFlag;
    if (record.bGetHeightTrFlag(nFlag))
        m_bGetHeightTr = nFlag;
    double d = 0.0;
    if (record.bGetPitch(d))
        m_dPlaneAngle = d;
    if (record.bGetBaseHeight1(d))
        m_dHeightBase1 = d;
    if (record.bGetBaseHeight2(d))
        m_dHeightBase2 = d;
    if (record.bGetTextHeight(d))
        m_dTextHeight = d;
    if (record.bGetSlopeSymbol(d))
        m_dSymbolSize = d;
    if (record.bGetLouvreDim(d))
        m_dLouvredHip = d;
    // The adjustment comes after the heights are assigned, or they would overwrite it. A height of
    // 2400 that was not replaced becomes 2500 with an adjustment of 100. Applying the record again
    // would add it again.
    m_dHeightBase1 += record.dGetAdjust();
    m_dHeightBase2 += record.dGetAdjust();
}

int CRRoofSurface::bEditProperties(CRSelAr* pSelection) { return bEditRoofSurfaces(this, pSelection, 0) ? 1 : 0; }

// Edits the roof surfaces in pList, or pSurface alone when the list is null or holds none. Returns
// true only when the sheet is closed with OK.
bool bEditRoofSurfaces(CRRoofSurface* pSurface, CObArray* pList, int nMode)
{
    using namespace kvroofsurfaceedit;
    if (pSurface == nullptr)
        return false;
    CRSurfaceEditData record;
    record.vClearAdjust();
    record.vReset();
    CRSurfaceSheet sheet;
    for (INT_PTR i = 0; pList != nullptr && i < pList->GetSize(); ++i)
        if (auto* pListed = dynamic_cast<CRRoofSurface*>(pList->GetAt(i)))
            sheet.m_aSurfaces.Add(pListed);
    if (sheet.m_aSurfaces.GetSize() == 0)
        sheet.m_aSurfaces.Add(pSurface);
    // All surfaces are merged before the sheet opens. The plain cast holds because the list was
    // filled above with checked roof surfaces only.
    for (INT_PTR i = 0; i < sheet.m_aSurfaces.GetSize(); ++i)
        static_cast<CRRoofSurface*>(sheet.m_aSurfaces.GetAt(i))->vFillSheetRecord(record);
    // The sheet works on the local record by pointer. Surfaces get their values in the loop after
    // OK, so leaving here on cancel applies nothing from the record.
    sheet.m_pData = &record;
    sheet.m_bNewSurface = nMode == nEditNewSurfaceMode;
    if (sheet.DoModal() != IDOK)
        return false;
    for (INT_PTR i = 0; i < sheet.m_aSurfaces.GetSize(); ++i)
        static_cast<CRRoofSurface*>(sheet.m_aSurfaces.GetAt(i))->vApplySheetRecord(record);
    pSurface->m_bHeightGiven = 1;
    // Without an active document the surfaces keep their new values, but nothing is marked as
    // modified or rebuilt, and the result is still true.
    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        pDoc->vSetModified(true);
        pDoc->vUpdateModel(nStageRoof | nStageSurfaces);
    }
    return true;
}
