/*
 * Answers yes-or-no questions about trusses, their marks and the layers on show, and finds or
 * filters trusses by them. Layer questions go through viewLayersOf, which captures the active
 * frame's filter once so that a whole list is judged by the same state. Mark questions gather or
 * look up the trusses of a mark first and then compare them. CRMarkSortPair holds two marks side
 * by side: both entries are set before bFirstGoesAfter compares them, and vTakeSecond moves the
 * second into first place. The lists filled here hold plain pointers to trusses that belong
 * elsewhere.
 */
#include "designlink/TrussPredicates.h"

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "app/KapMDIChildFrame.h"
#include "core/GPointArray.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "designlink/TypeSubTypes.h"
#include "drawing/RGroupObject.h"
#include "project/RCommon.h"
#include "project/RLayers.h"
#include "runtime/TypeSelect.h"
#include "trussdata/RFormats.h"
#include "truss/Truss.h"
#include "views/DegMath.h"

#include <cmath>

namespace kvpredicates
{
// An object that is not a truss comes back as null, so callers working on mixed lists test the
// result. The index must be in range.
CRTruss* pTrussAt(const CObArray& a, INT_PTR i) { return dynamic_cast<CRTruss*>(a.GetAt(i)); }

bool bIsType(const CRTruss* pTruss, int nFamily) { return pTruss != nullptr && pTruss->m_Type.m_nFamily == nFamily; }

// The layer context of the active plan frame: the layers it draws, as the
// drawing passes filter them (with its all-layers flag every normal layer),
// and whether it has a view at all.
struct ViewLayers
{
    CRLayerFilter filter;
    bool bHasView = false;
    bool bAllLayers() const { return filter.bNormalAlways != 0; }
    // Without a layer table nothing counts as shown, which is also why a missing project finds no
    // visible truss.
    bool bShown(int nLayer) const { return filter.pLayers != nullptr && bPassesLayerFilter(filter, nLayer); }
};

ViewLayers viewLayersOf(CKapDoc* pDoc)
{
    ViewLayers v;
    if (pDoc == nullptr)
        return v;
    v.filter = layerFilterOfActiveFrame(pDoc);
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    // The view is known only if the main window is an MDI frame and its active child is a plan
    // frame. Other windows leave bHasView false, and callers then skip the layer test or, like
    // pFindVisibleTrussByMark, rely on the filter alone.
    auto* pFrame = pMain != nullptr ? dynamic_cast<CKapMDIChildFrame*>(pMain->MDIGetActive()) : nullptr;
    v.bHasView = pFrame != nullptr && pFrame->GetActiveView() != nullptr;
    return v;
}
} // namespace kvpredicates

bool bIsVariant1or14(int nVariant) { return nVariant == 1 || nVariant == 14; }

// Variant numbers repeat across families, so family 5 is tested first. That test also rejects null
// before the variant is read.
bool bIsLooseTimber1or14(const CRTruss* pTruss)
{
    return kvpredicates::bIsType(pTruss, 5) && bIsVariant1or14(pTruss->m_Type.m_nVariant);
}

bool bIsVariant0or13(int nVariant) { return nVariant == 0 || nVariant == 13; }

bool bIsLooseTimber0or13(const CRTruss* pTruss)
{
    return kvpredicates::bIsType(pTruss, 5) && bIsVariant0or13(pTruss->m_Type.m_nVariant);
}

bool bIsLooseTimberTrimmer(const CRTruss* pTruss)
{
    return kvpredicates::bIsType(pTruss, 5) && pTruss->m_Type.m_nVariant == 15;
}

bool bIsCatalogueTypeWithSubType(int nCatalogueIndex)
{
    // The project's own catalogue counts the variants of each family; only
    // without one does the standard catalogue's layout stand in.
    CKapDoc* pDoc = pGetActiveDoc();
    if (const CRFormats* pFormats = pDoc != nullptr ? pDoc->pGetFormats() : nullptr; pFormats != nullptr)
    {
        // Once the project has a catalogue its answer is final, and a false here does not fall
        // through to the standard one.
        if (nCatalogueIndex < 0)
            return false;
        int nFamily = 0, nVariant = 0;
        pFormats->vGetTypePos(nCatalogueIndex, nFamily, nVariant);
        return bIsTypeWithSubType(nFamily, nVariant);
    }
    short nFamily = 0, nVariant = 0;
    if (!bGetTypeOfFlatIndex(nCatalogueIndex, nFamily, nVariant))
        return false;
    return bIsTypeWithSubType(nFamily, nVariant);
}

// Stops at the first variant that has sub types. A family with no variants gives false.
bool bFamilyHasSubTypes(int nFamily)
{
    const int nCount = nGetFamilyVariantCount(nFamily);
    for (int v = 0; v < nCount; ++v)
        if (bIsTypeWithSubType(nFamily, v))
            return true;
    return false;
}

bool bIsHipOrHipCornerTruss(const CRTruss* pTruss)
{
    return pTruss != nullptr && pTruss->m_Type.bIsHipOrHipCorner();
}

// Variants 1 and 2 of family 4 are left out whatever their heights. End heights of 2400 and 2405
// still count as level, 2400 and 2450 as sloped.
bool bIsSlopedWindBrace(const CRTruss* pTruss)
{
    if (!kvpredicates::bIsType(pTruss, 4) || pTruss->m_Type.m_nVariant == 1 || pTruss->m_Type.m_nVariant == 2)
        return false;
    return std::fabs(pTruss->m_dEndHeight[0] - pTruss->m_dEndHeight[1]) > 10.0;
}

bool bIsChordKind4or15(int nKind) { return nKind == 4 || nKind == 15; }
bool bIsChordKind7(int nKind) { return nKind == 7; }
bool bIsChordKind1to3(int nKind) { return nKind >= 1 && nKind <= 3; }

bool bIsShapeCode161(const CRTruss* pTruss) { return pTruss != nullptr && pTruss->nGetMacroCode() == 161; }

bool bShareEnd1Shape161(const CRTruss* pA, const CRTruss* pB)
{
    // Two free ends share nothing: only a real object at end 1 ties the two.
    return bIsShapeCode161(pA) && bIsShapeCode161(pB) && pA->pGetEndObject(1) != nullptr &&
           pA->pGetEndObject(1) == pB->pGetEndObject(1);
}

bool bNearlyEqual005(double a, double b) { return std::fabs(a - b) < 0.05; }

// The first point sets the side and the others must agree with it, so either side will do. Fewer
// than two points cannot disagree and give true.
bool bAllOnOneSide(const CGPoint& p1, const CGPoint& p2, const CGPointArray& aPnts)
{
    if (aPnts.GetSize() < 2)
        return true;
    const double dAngle = dGetAngle(p1, p2);
    const bool bFirst = bIsLeftOfLine(p1, dAngle, aPnts[0]);
    for (INT_PTR i = 1; i < aPnts.GetSize(); ++i)
        if (bIsLeftOfLine(p1, dAngle, aPnts[i]) != bFirst)
            return false;
    return true;
}

// Without a project the answer is false, so false does not prove that the setting is other than
// zero.
bool bIsCommonIntZero(int nSetting)
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr && pDoc->nGetCommonInt(nSetting) == 0;
}

// Setting 29 separates the two chamfer rules: 0 leads here, 1 to bChamferRuleRoofLine1, and with
// any other value neither applies.
bool bChamferRuleRoofLine0(const CRCommon& common) { return common.nGetInt(29) == 0 && common.nGetInt(64) != 0; }

bool bChamferRuleRoofLine1(const CRCommon& common)
{
    return common.nGetInt(29) == 1 && (common.nGetInt(28) == -1 || common.nGetInt(28) == -2);
}

bool bChamferRuleAny(const CRCommon& common) { return bChamferRuleRoofLine0(common) || bChamferRuleRoofLine1(common); }

namespace kvpredicates
{
// Gate for both dormer questions: unless one of these two settings allows it, they answer false
// without asking the truss.
bool bDormersKnown(CKapDoc* pDoc)
{
    return pDoc != nullptr && (pDoc->dGetCommonReal(9) >= 601.0 || pDoc->nGetCommonInt(196) == 1);
}
} // namespace kvpredicates

bool bAllHaveDormer(CKapDoc* pDoc, const CObArray& aTrusses)
{
    // An empty list gives false and not the vacuous true, and an entry that is not a truss fails
    // the whole list.
    if (!kvpredicates::bDormersKnown(pDoc) || aTrusses.GetSize() == 0)
        return false;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        const CRTruss* pTruss = kvpredicates::pTrussAt(aTrusses, i);
        if (pTruss == nullptr || !pTruss->bHasDormer())
            return false;
    }
    return true;
}

bool bTrussHasDormer(CKapDoc* pDoc, const CRTruss* pTruss)
{
    return pTruss != nullptr && kvpredicates::bDormersKnown(pDoc) && pTruss->bHasDormer();
}

// Tells whether the end sizes needed for this kind are present, where entry 1 belongs to end 0 and
// entry 2 to end 1. Kinds not listed need none and give true.
bool bHasDimensionsForKind(const CRTruss& truss, int nKind)
{
    const double h0 = truss.m_dEndHeight[0], h1 = truss.m_dEndHeight[1];
    const CRDimensions& dims = truss.m_Dimensions;
    switch (nKind)
    {
    case 1:
        // With ends less than 200 apart in height both sizes are needed, otherwise only the lower
        // end's. Heights 0 and 150 ask for both, 0 and 900 for entry 1 alone.
        if (std::fabs(h0 - h1) < 200.0)
            return dims.nGetMaxValue(1) != 0 && dims.nGetMaxValue(2) != 0;
        return dims.nGetMaxValue(h0 < h1 ? 1 : 2) != 0;
    case 2:
    case 3:
    case 8:
        return dims.nGetMaxValue(1) != 0;
    case 5:
        // Equal heights fall to entry 2 here.
        return dims.nGetMaxValue(h0 < h1 ? 1 : 2) != 0;
    default:
        return true;
    }
}

void dGetHighestSupportZ(CRTruss* pTruss, double& dHighestZ, int& nCount)
{
    bool bPeak = false;
    nGetSupportInfo(pTruss, dHighestZ, nCount, bPeak);
}

// The outputs are reset first, so a null truss leaves them defined. nCount counts points, not
// bearings, and a highest z of 0 means something only when nCount is not 0.
int nGetSupportInfo(CRTruss* pTruss, double& dHighestZ, int& nCount, bool& bPeak)
{
    dHighestZ = 0.0;
    nCount = 0;
    bPeak = false;
    if (pTruss == nullptr)
        return 0;
    CGPointArray aPnts;
    pTruss->vGetEndSupports(pGetActiveDoc(), aPnts, 0);
    nCount = int(aPnts.GetSize());
    for (INT_PTR i = 0; i < aPnts.GetSize(); ++i)
        if (i == 0 || aPnts[i].z > dHighestZ)
            dHighestZ = aPnts[i].z;
    // A ridge support: one bearing climbs into a point from which the next
    // one falls away.
    for (INT_PTR i = 0; i + 1 < aPnts.GetSize() && !bPeak; i += 2)
    {
        const CGPoint& a = aPnts[i];
        const CGPoint& b = aPnts[i + 1];
        if (b.z - a.z < 1.0)
            continue;
        // The inner search starts from the beginning, so the order of the bearings does not
        // matter, but their direction does. A climb from (0, 0) to (4000, 1500) in x and z needs a
        // partner stored as starting at (4000, 1500) and falling.
        for (INT_PTR j = 0; j + 1 < aPnts.GetSize() && !bPeak; j += 2)
        {
            const CGPoint& c = aPnts[j];
            const CGPoint& d = aPnts[j + 1];
            bPeak = c.z - d.z >= 1.0 && c.bEqual(b);
        }
    }
    return nCount;
}

CRTruss* pFindTrussByMarkIn(const CObArray& aTrusses, const CString& strMark)
{
    return pFindTrussByName(strMark, aTrusses, 0, false);
}

CRTruss* pFindVisibleTrussByMark(const CString& strMark)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return nullptr;
    const kvpredicates::ViewLayers view = kvpredicates::viewLayersOf(pDoc);
    const CRTrussAr& aAll = *pDoc->pGetTrussAr();
    // Filtering before the search keeps a hidden truss with the same mark from being found ahead
    // of a visible one.
    CObArray aVisible;
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        if (CRTruss* pTruss = aAll.pGetTruss(i); pTruss != nullptr && view.bShown(pTruss->nGetLayer()))
            aVisible.Add(pTruss);
    return pFindTrussByMarkIn(aVisible, strMark);
}

// Ladders, family 6, are counted when their type index matches, other trusses when they are
// multiple. Three ladders of one mark, two of them sharing this one's type including itself, give
// 2.
int nCountSameMark(CRTruss* pTruss, CKapDoc* pDoc)
{
    if (pDoc == nullptr || pTruss == nullptr)
        return 0;
    const bool bLadder = pTruss->m_Type.m_nFamily == 6;
    const int nType = bLadder ? pTruss->nGetTypeIndex(pDoc) : -1;
    // The truss counts itself here and is skipped in the loop, so it is not counted twice. One
    // that is neither a ladder nor multiple adds nothing for itself.
    int nCount = bLadder || pTruss->bIsMultiple() ? 1 : 0;
    // Asked for every design file written: inside a write burst the trusses
    // of the mark come from its index, not from a scan of the house.
    CObArray aOfMark;
    vGetTrussesByMark(*pDoc->pGetTrussAr(), pTruss->m_strMark, aOfMark);
    for (INT_PTR i = 0; i < aOfMark.GetSize(); ++i)
    {
        auto* pOther = static_cast<CRTruss*>(aOfMark[i]);
        if (pOther == pTruss)
            continue;
        if (bLadder ? pOther->nGetTypeIndex(pDoc) == nType : pOther->bIsMultiple())
            ++nCount;
    }
    return nCount;
}

// Compares marks without regard to case and does not compare pointers, so pTruss should be in the
// list: a single other truss with the mark would give true as well.
bool bIsOnlyTrussWithMark(const CRTruss* pTruss, const CObArray& aTrusses)
{
    if (pTruss == nullptr)
        return false;
    int nCount = 0;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (const CRTruss* p = kvpredicates::pTrussAt(aTrusses, i); p != nullptr && p->m_strMark.CompareNoCase(pTruss->m_strMark) == 0)
            ++nCount;
    return nCount == 1;
}

bool bContainsMark(const CObArray& aTrusses, const CString& strMark)
{
    return pFindTrussByName(strMark, aTrusses, 0, false) != nullptr;
}

bool bContainsZqpName(const CObArray& aTrusses, const CString& strName)
{
    return pFindTrussByName(strName, aTrusses, 0, true) != nullptr;
}

bool bMarkHasSeveralGroups(CKapDoc* pDoc, const CString& strMark)
{
    if (pDoc == nullptr)
        return false;
    CObArray aOfMark;
    vGetTrussesByMark(*pDoc->pGetAllTrussAr(), strMark, aOfMark);
    // Comparing with the first truss is enough, since groups that all equal the first equal each
    // other. None or one truss gives false, and the group comparison is case-sensitive.
    for (INT_PTR i = 1; i < aOfMark.GetSize(); ++i)
        if (kvpredicates::pTrussAt(aOfMark, i)->m_strGroup != kvpredicates::pTrussAt(aOfMark, 0)->m_strGroup)
            return true;
    return false;
}

bool bMarkPartlyHidden(CKapDoc* pDoc, const CString& strMark)
{
    if (pDoc == nullptr)
        return false;
    // A window that draws every layer hides no truss of the mark from the
    // count; otherwise the mark is split when its trusses are not all on
    // layers the window draws, or all off them.
    const kvpredicates::ViewLayers view = kvpredicates::viewLayersOf(pDoc);
    if (!view.bHasView || view.bAllLayers())
        return false;
    CObArray aOfMark;
    vGetTrussesByMark(*pDoc->pGetAllTrussAr(), strMark, aOfMark);
    // The first truss sets the expected visibility, and one that differs from it proves the mark
    // is split.
    for (INT_PTR i = 1; i < aOfMark.GetSize(); ++i)
        if (view.bShown(kvpredicates::pTrussAt(aOfMark, i)->nGetLayer())
            != view.bShown(kvpredicates::pTrussAt(aOfMark, 0)->nGetLayer()))
            return true;
    return false;
}

bool bAnyHiddenDesignedTruss()
{
    // With all layers drawn only a hidden background layer keeps a truss
    // out of sight: the document's layer rule says so.
    return bDesignedTrussHidden(pGetActiveDoc());
}

void vKeepTrussesOnShownLayers(CKapDoc* pDoc, CObArray& aTrusses)
{
    const kvpredicates::ViewLayers view = kvpredicates::viewLayersOf(pDoc);
    // Without a view there is nothing to filter by, so the list is left as it is and not emptied.
    if (!view.bHasView)
        return;
    // Running backwards keeps RemoveAt from skipping entries. Objects that are not trusses drop
    // out too, but nothing is deleted, as CObArray removes the pointer alone.
    for (INT_PTR i = aTrusses.GetSize() - 1; i >= 0; --i)
        if (CRTruss* pTruss = kvpredicates::pTrussAt(aTrusses, i); pTruss == nullptr || !view.bShown(pTruss->nGetLayer()))
            aTrusses.RemoveAt(i);
}

// The list is emptied before the project is checked, so old entries do not survive a false result.
bool bGetTrussesOnLayer(int nLayer, CObArray& aTrusses)
{
    aTrusses.RemoveAll();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    const CRTrussAr& aAll = *pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        if (CRTruss* pTruss = aAll.pGetTruss(i); pTruss != nullptr && pTruss->nGetLayer() == nLayer)
            aTrusses.Add(pTruss);
    return aTrusses.GetSize() > 0;
}

// Fails without changing the entry when there is no project, the index is not 0 or 1, or the mark
// is not found.
bool CRMarkSortPair::bSetEntry(int nEntry, const CString& strMark)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || nEntry < 0 || nEntry > 1)
        return false;
    CRTruss* pTruss = pFindTrussByName(strMark, *pDoc->pGetAllTrussAr(), 0, false);
    if (pTruss == nullptr)
        return false;
    m_nFamily[nEntry] = pTruss->m_Type.m_nFamily;
    m_nVariant[nEntry] = pTruss->m_Type.m_nVariant;
    m_strMark[nEntry] = strMark;
    double dPitch = 0.0;
    const int nChords = pTruss->nGetChordSlopes(dPitch);
    m_dPitch[nEntry] = dPitch;
    // The fields are already written at this point, so a truss without chord slopes returns false
    // although the entry now holds its data.
    return nChords > 0;
}

// Orders by falling pitch, then by rising family, variant and mark. A pitch of 35 stays ahead of
// 30, while 30.05 and 30 count as equal and the family decides.
bool CRMarkSortPair::bFirstGoesAfter() const
{
    if (m_dPitch[0] > m_dPitch[1] + 0.1)
        return false;
    if (m_dPitch[0] < m_dPitch[1] - 0.1)
        return true;
    if (m_nFamily[0] != m_nFamily[1])
        return m_nFamily[0] > m_nFamily[1];
    if (m_nVariant[0] != m_nVariant[1])
        return m_nVariant[0] > m_nVariant[1];
    // The mark comparison is case-sensitive, and two identical entries give true, so this is not a
    // strict order.
    return m_strMark[0].Compare(m_strMark[1]) >= 0;
}

// Lets a caller step through a list: the second entry becomes the first, and bSetEntry(1, ...)
// then loads the next mark. Entry 1 keeps its old values until that call.
void CRMarkSortPair::vTakeSecond()
{
    m_nFamily[0] = m_nFamily[1];
    m_nVariant[0] = m_nVariant[1];
    m_dPitch[0] = m_dPitch[1];
    m_strMark[0] = m_strMark[1];
}
