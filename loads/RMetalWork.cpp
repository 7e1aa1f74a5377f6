// Where a metalwork item sits on its truss, when it counts as placed and
// shown, and how its label is hit.
#include "loads/RMetalWork.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "truss/Truss.h"
#include "trussdata/RDesignFileText.h"
#include "truss/TrussAr.h"
#include "view3d/RSceneExport.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "platform/afx/AfxCodePage.h"

#include <cmath>

namespace kvmetalwork
{
// The project switches for the kinds that can be hidden.
struct SKindSwitch
{
    // Compared with nGetKind, the item id divided by 1000: id 3012 is kind 3 and depends on
    // setting 117.
    int nKind;
    int nSetting;
};
constexpr SKindSwitch aKindSwitches[] = {{1, 115}, {3, 117}, {6, 116}};

constexpr int nShowLevel = 37;
constexpr int nShowCollarAtRafter = 64;
// Applied to the X and the Z distance separately.
constexpr double dSamePlace = 0.1;

// Without an active view the flag reads as off.
bool bActiveViewFlag(int nFlag)
{
    CKapView* pView = pGetActiveKapView();
    return pView != nullptr && pView->showMode.uGetFlag(nFlag) != 0;
}
} // namespace kvmetalwork

// Kinds missing from the table are always enabled; a kind in the table counts as disabled when
// there is no document.
bool CRMetalWork::bIsEnabled(const CKapDoc* pDoc) const
{
    for (const auto& s : kvmetalwork::aKindSwitches)
        if (s.nKind == nGetKind())
            return pDoc != nullptr && pDoc->nGetCommonInt(s.nSetting) != 0;
    return true;
}

// The mask is not a bit test on the view kind: mask 1 shows in kind 2, mask 2 in kind 1, mask 3 in
// both and mask 4 in kind 4 only. Other view kinds show everything.
bool CRMetalWork::bShowsInKind(int nViewKind) const
{
    switch (nViewKind)
    {
    case 1: return m_nViewMask == 2 || m_nViewMask == 3;
    case 2: return m_nViewMask == 1 || m_nViewMask == 3;
    case 4: return m_nViewMask == 4;
    default: return true;
    }
}

// Combines the item's own mask with the views its truss appears in. The truss bits pair up like
// the item masks: bit 1 with view kind 2, bit 2 with view kind 1, bit 4 with view kind 4.
bool CRMetalWork::bVisibleInKind(int nViewKind, CRTruss* pTruss) const
{
    const bool f64 = kvmetalwork::bActiveViewFlag(kvmetalwork::nShowCollarAtRafter);
    // These defaults serve a null truss. Kinds 1 and 4 then follow the item's mask alone, and kind
    // 2 also shows mask 4 items while the flag is on.
    bool m1 = true, m2 = true, m4 = true, k7 = true;
    if (pTruss != nullptr)
    {
        const short f = pTruss->m_Type.m_nFamily, v = pTruss->m_Type.m_nVariant;
        // For these variants the truss decides alone and the item's mask plays no part.
        if (f == 5 && (v == 6 || v == 7))
            return pTruss->bVisibleIn((short)nViewKind, f64 ? 1 : 0);
        const int nMask = pTruss->nGetViewMask();
        m1 = (nMask & 1) != 0;
        m2 = (nMask & 2) != 0;
        m4 = (nMask & 4) != 0;
        k7 = pTruss->bHasMemberKinds(4);
    }
    const bool in1 = bShowsInKind(1), in2 = bShowsInKind(2), in4 = bShowsInKind(4);
    switch (nViewKind)
    {
    case 2:
    {
        // The flag's way into view kind 2, for trusses that have bit 4. With truss mask 4 it lets
        // every item in. With truss mask 5 it lets in items of mask 2, 3 or 4, but not those of
        // mask 1, which the in2 test below accepts.
        const bool r = f64 && m4 && (in4 || (!m1 && !m2) || (in1 && !(m2 && k7)));
        if (!m1)
            return r;
        if (in2)
            return true;
        // A truss seen in this view kind alone shows all its items here, whatever their masks.
        if (!m2 && !m4)
            return true;
        return r;
    }
    case 1:
        if (!m2)
            return false;
        if (in1)
            return true;
        // A mask 4 item also shows here, provided the truss has no members of the kind asked for
        // above.
        if (in4 && !k7)
            return true;
        return !m1 && !m4;
    case 4:
        if (!m4)
            return false;
        // A truss with bit 4 alone skips this block and shows every item. With truss mask 6, an
        // item of mask 3 shows only while k7 is false, and an item of mask 1 never does.
        if (!in4 && (m1 || m2))
        {
            if (!in1)
                return false;
            if (m2 && k7)
                return false;
        }
        return true;
    default: return true;
    }
}

bool CRMetalWork::bVisibleInContext(CRDrawContext* pContext, CRTruss* pTruss) const
{
    // Without a context the kind is 0, which lands in the default case.
    return bVisibleInKind(pContext != nullptr ? pContext->iGetShowValue(kvmetalwork::nShowLevel) : 0, pTruss);
}

CString strSymbolText(short nSymbol)
{
    // The cast keeps codes from 0x8000 up positive: 0xF041 is stored as -4031 in a short, and sign
    // extension would make it miss the 0xF001 range. Here it gives byte 0x41, "A".
    const unsigned nCode = (unsigned short)nSymbol;
    int nByte = -1;
    if (nCode >= 0x01 && nCode <= 0xFF)
        nByte = int(nCode);
    else if (nCode >= 0xF001 && nCode <= 0xF0FF)
        nByte = int(nCode & 0xFF);
    else if (nCode != 0)
        nByte = KvUnicodeToCp1252(char32_t(nCode));
    return nByte > 0 ? CString(char(nByte)) : CString();
}

bool CRMetalWork::bSameLabel(const CRMetalWork& other) const
{
    if (m_nLabelSide != other.m_nLabelSide)
        return false;
    // Once this item has a symbol the names no longer matter.
    if (m_nSymbol != 0)
        return m_nSymbol == other.m_nSymbol;
    return m_strName == other.m_strName;
}

bool CRMetalWork::bIsSame(const CString&, const CGPoint&) const { return false; }

// Needs a truss; the callers here test for null first. At an angle of 90 degrees the point (100,
// 0) lands 100 above the origin in plan y, and z is the origin's.
CGPoint CRMetalWork::ptToPlan(CRTruss* pTruss, double x, double y)
{
    CGPoint o;
    pTruss->GetDesignOrigin(o, 1, -1);
    const double a = pTruss->dGetAngle();
    const double c = dCosDeg(a), s = dSinDeg(a);
    return CGPoint(o.x + x * c - y * s, o.y + x * s + y * c, o.z);
}

// Neutral answers for kinds that do not override them: the origin as position, no placing and no
// hit.
CGPoint CRMetalWork::GetPosition(CRTruss*, int) { return CGPoint(); }
CGPoint CRMetalWork::GetAttachPnt(CRTruss*, CRTruss*) { return CGPoint(); }
bool CRMetalWork::bCanPlaceOn(CRTruss*, const CRMetalWorkAr&) { return false; }
bool CRMetalWork::bIsNear(CRTruss*, const CGPoint&, double&, int&) { return false; }

// Supports ------------------------------------------------------------------

CGPoint CRMetalSupport::GetAttachPnt(CRTruss* pTruss, CRTruss*)
{
    if (pTruss == nullptr)
        return CGPoint();
    // The hanger's bearing edge faces the nearer end of the truss.
    const double x = m_dX < pTruss->dGetPlanLength() / 2.0 ? m_dX - m_dWidth / 2.0 : m_dX + m_dWidth / 2.0;
    // For width 50 on a truss 6000 long, an item at 100 attaches at 75 and one at 5900 at 5925.
    CGPoint p = ptToPlan(pTruss, x, 0.0);
    p.z += m_dZ;
    return p;
}

CGPoint CRMetalSupport::GetPosition(CRTruss* pTruss, int nSide)
{
    if (pTruss == nullptr)
        return CGPoint();
    const double t = pTruss->dGetThickness();
    // Five units clear of the face: with thickness 38, side 0 lies at y = 24 and any other side at
    // y = -24.
    return ptToPlan(pTruss, m_dX + m_dWidth / 2.0, nSide == 0 ? t / 2.0 + 5.0 : -t / 2.0 - 5.0);
}

bool CRMetalSupport::bCanPlaceOn(CRTruss* pTruss, const CRMetalWorkAr& aItems)
{
    if (pTruss == nullptr || !pTruss->bAcceptsSupportAt(ptToPlan(pTruss, m_dX, 0.0)))
        return false;
    // A masonry support at the same place stands for this one.
    for (INT_PTR i = 0; i < aItems.GetSize(); ++i)
    {
        const CRMetalWork* p = aItems[i];
        // The list may hold this item itself, hence the test against this. Both X and Z have to
        // agree, so supports one above the other do not exclude each other.
        if (p != nullptr && p != this && p->bIsMasonry() && std::fabs(p->m_dX - m_dX) < kvmetalwork::dSamePlace &&
            std::fabs(p->m_dZ - m_dZ) < kvmetalwork::dSamePlace)
            return false;
    }
    return true;
}

// Both slots are filled in any case; the result says how many count. Drawing order is side 1
// first, then side 0.
int CRMetalSupport::nLabelPlaces(CRTruss* pTruss, CGPoint aAnchors[2], int anOffsetSides[2], int anAligns[2]) const
{
    auto* self = const_cast<CRMetalSupport*>(this);
    // fmod keeps the sign, so -90 stays -90 and becomes 270 in the next step.
    double a = std::fmod(pTruss->dGetAngle(), 360.0);
    if (a < 0.0)
        a += 360.0;
    const bool bLeftFirst = a >= 0.0 && a <= 180.0;
    // The margin of 0.1 leaves an exactly upright truss, at 90 or 270 degrees, without the extra
    // align flag.
    const int nVert = a > 90.1 && a < 269.9 ? 8 : 0;
    aAnchors[0] = self->GetPosition(pTruss, 1);
    // A single label stands at the side 1 anchor but takes its stored offset from side 0.
    anOffsetSides[0] = m_nSides == 1 ? 0 : 1;
    anAligns[0] = (bLeftFirst ? 0 : 2) | nVert;
    aAnchors[1] = self->GetPosition(pTruss, 0);
    anOffsetSides[1] = 0;
    anAligns[1] = (bLeftFirst ? 2 : 0) | nVert;
    // More than two sides still give two labels, and zero or fewer give none.
    return m_nSides >= 2 ? 2 : m_nSides == 1 ? 1 : 0;
}

bool CRMetalSupport::bIsNear(CRTruss* pTruss, const CGPoint& p, double& dBest, int& nSide)
{
    if (pTruss == nullptr)
        return false;
    CGPoint aAnchors[2];
    int anSides[2] = {}, anAligns[2] = {};
    const int n = nLabelPlaces(pTruss, aAnchors, anSides, anAligns);
    bool bHit = false;
    for (int i = 0; i < n; ++i)
    {
        CGPoint vOffset;
        pTruss->GetMetalWorkPnt(vOffset, this, anSides[i]);
        const double d = p.dDist(aAnchors[i] + vOffset);
        // dBest comes in as the limit and goes out as the new best, so one value can be carried
        // across many items. On equal distance the later place wins.
        if (d <= dBest)
        {
            dBest = d;
            nSide = anSides[i];
            bHit = true;
        }
    }
    return bHit;
}

bool CRMetalMasonry::bCanPlaceOn(CRTruss* pTruss, const CRMetalWorkAr&)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pTruss == nullptr || pDoc == nullptr)
        return false;
    CGPoint a = ptToPlan(pTruss, m_dX - m_dWidth / 2.0, 0.0);
    CGPoint b = ptToPlan(pTruss, m_dX + m_dWidth / 2.0, 0.0);
    a.z = b.z = m_dZ;
    // The truss bears on a wall of its own storey: while storeys are kept
    // apart the floor below's wall under it in plan holds no masonry support.
    CObArray aWalls;
    pDoc->vGetWallsForTruss(pTruss, aWalls);
    // One wall has to accept the whole width from a to b; two walls holding half each do not
    // count.
    for (INT_PTR i = 0; i < aWalls.GetSize(); ++i)
        if (auto* pWall = dynamic_cast<CRWall*>(aWalls.GetAt(i)); pWall != nullptr && pWall->bHoldsSegment(a, b))
            return true;
    return false;
}

// Loads ----------------------------------------------------------------------

bool CRMetalLoad::bIsSame(const CString& strTruss, const CGPoint& p) const
{
    // Coordinates are compared exactly, so a point recomputed with rounding does not match.
    return m_strLoadingTruss == strTruss && m_Pnt.x == p.x && m_Pnt.y == p.y && m_Pnt.z == p.z;
}

CGPoint CRMetalLoad::GetPosition(CRTruss* pTruss, int)
{
    if (pTruss == nullptr)
        return CGPoint();
    const double t = pTruss->dGetThickness();
    const double d = m_dWidth / 2.0 + 5.0;
    // The label goes on the face opposite to the one GetAttachPnt uses for the same side number.
    // With width 50, thickness 38 and offset 1000, side 3 gives (1030, 24) and the others (970,
    // -24).
    if (m_nLabelSide == 3)
        return ptToPlan(pTruss, m_dOffsetX + d, t / 2.0 + 5.0);
    return ptToPlan(pTruss, m_dOffsetX - d, -t / 2.0 - 5.0);
}

CGPoint CRMetalLoad::GetAttachPnt(CRTruss* pTruss, CRTruss* pOther)
{
    if (pTruss == nullptr)
        return CGPoint();
    int nSide = m_nLabelSide;
    if (pOther != nullptr)
    {
        // The loading truss comes from the side its far end lies on.
        CGLine line;
        pTruss->GetLine(line);
        const CGPoint& a = line.m_ptStart;
        const CGPoint& b = line.m_ptEnd;
        // The end farther from this truss's line is taken, because the near end lies at the joint
        // and tells little about the side.
        const CGPoint& e = dDistPntLine(a, b, pOther->m_Pnt[0]) >= dDistPntLine(a, b, pOther->m_Pnt[1])
                               ? pOther->m_Pnt[0]
                               : pOther->m_Pnt[1];
        // Positive when e lies left of the direction from a to b: a = (0, 0), b = (10, 0), e = (5,
        // 3) gives 30, so side 1 and y = +t/2. Zero falls to side 3.
        const double dCross = (b.x - a.x) * (e.y - a.y) - (b.y - a.y) * (e.x - a.x);
        nSide = dCross > 0.0 ? 1 : 3;
    }
    const double t = pTruss->dGetThickness();
    const double y = nSide == 1 ? t / 2.0 : nSide == 3 ? -t / 2.0 : 0.0;
    CGPoint p = ptToPlan(pTruss, m_dOffsetX, y);
    double dHeight = 0.0;
    // A chord height found on the loading truss replaces z outright; m_dZ is added to the origin's
    // z only as the fallback.
    if (pOther != nullptr && pOther->bGetLowestChordHeight(p, dHeight, 10.0))
        p.z = dHeight;
    else
        p.z += m_dZ;
    return p;
}

bool CRMetalLoad::bIsNear(CRTruss* pTruss, const CGPoint& p, double& dBest, int& nSide)
{
    if (pTruss == nullptr)
        return false;
    CGPoint vOffset;
    // A load has one label, so -1 stands for its side here and in the result.
    pTruss->GetMetalWorkPnt(vOffset, this, -1);
    const double d = p.dDist(GetPosition(pTruss, -1) + vOffset);
    if (d > dBest)
        return false;
    dBest = d;
    nSide = -1;
    return true;
}

// Wall straps ---------------------------------------------------------------

CRWallStrap::CRWallStrap(const CString& strText, int nCount)
{
    CStringArray aItems;
    nSplitDesignItems(strText, aItems);
    // Any other number of items, three included, leaves id, name, symbol and colour at their
    // defaults.
    if (aItems.GetSize() == 2 || aItems.GetSize() == 4)
    {
        m_nId = atoi(aItems[0]);
        m_strName = aItems[1];
    }
    if (aItems.GetSize() == 4)
    {
        m_nSymbol = (short)atoi(aItems[2]);
        m_crColour = (COLORREF)atoi(aItems[3]);
    }
    // Holds a count of straps here, not of label sides, and is set even when the text did not fit.
    m_nSides = nCount;
}

// 3D text export ------------------------------------------------------------

void CRMetalWork::vWriteToDesign(CRTruss* pTruss, CRTruss* pOther)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (!bSceneExporting() || pTruss == nullptr || pDoc == nullptr)
        return;
    CRMetalWorkAr* pItems = pDoc->pFindMetalWork(pTruss->m_strDesignName);
    // Wall straps and kinds without their own placing test stop here, since theirs answers false.
    if (pItems == nullptr || !bCanPlaceOn(pTruss, *pItems))
        return;
    // Virtual, so supports give their bearing edge and loads the face the other truss comes from.
    const CGPoint p = GetAttachPnt(pTruss, pOther);
    CString strLine;
    strLine.Format("$MetalWork %s\n", (LPCTSTR)strGetCatalogueName(pDoc->strGetZqiPath("general")));
    vSceneWriteString(strLine);
    strLine.Format("Type %d\n", nGetKind());
    vSceneWriteString(strLine);
    strLine.Format("Position %0.2f %0.2f %0.2f\n", p.x, p.y, p.z);
    vSceneWriteString(strLine);
    vSceneWriteString("\n");
}
