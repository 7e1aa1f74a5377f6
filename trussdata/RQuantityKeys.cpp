// How many pieces of a member the truss design program is to make, and over
// how many of them the chamfers are equal.
#include "truss/Truss.h"

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "designlink/TrussMarks.h"
#include "mainframe/MainFrame.h"
#include "project/RLayers.h"
#include "runtime/AppUtils.h"
#include "runtime/Profile.h"
#include "truss/TrussAr.h"
#include "trussdata/RDesignFileText.h"
#include "trussdata/RDesignValues.h"

namespace kvquantitykeys
{
constexpr UINT nGeneralSection = 63110;
constexpr UINT nChamferSection = 64154;
constexpr UINT nKeyTypeNo = 62940;
constexpr UINT nKeyTypeNoGroup = 65168;
constexpr UINT nKeyEqualNo = 63143;
constexpr int nQuantityMultiplier = 155;
constexpr int nShowAllLayers = 26;

// These are single bits of nOptions and can be combined.
constexpr UINT nOnShownLayers = 4;
constexpr UINT nSameGroupText = 8;
constexpr UINT nGroupKey = 32;
constexpr UINT nCurrentGroupOnly = 64;

short nMainFrameGroup()
{
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    // The cast also gives null when there is no main window; group 1 is used then.
    return pFrame != nullptr ? pFrame->m_nProductionSet : short(1);
}
} // namespace kvquantitykeys

// Adds to aResult without emptying it, in the order of the input. With no document, no active
// frame, or the flag for all layers set, the whole list passes through.
void vFilterShownLayers(const CObArray& aTrusses, CObArray& aResult)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CKapChildFrame* pFrame = pGetActiveKapFrame();
    if (pDoc == nullptr || pFrame == nullptr || pFrame->bShowFlag(kvquantitykeys::nShowAllLayers)) {
        aResult.Append(aTrusses);
        return;
    }
    const CRLayers* pLayers = pDoc->pGetLayers();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i) {
        auto* pTruss = static_cast<CRTruss*>(aTrusses[i]);
        if (pLayers->bIsLayerShown(pTruss->nGetLayer(), pFrame->m_nCurLayer))
            aResult.Add(pTruss);
    }
}

// The group texts must be equal, so an empty group text matches members without one. Matches are
// added to what aResult already holds.
void vFilterByGroupText(const CObArray& aTrusses, const CString& strGroup, CObArray& aResult)
{
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (static_cast<CRTruss*>(aTrusses[i])->m_strGroup == strGroup)
            aResult.Add(aTrusses[i]);
}

// Works out two things: the number of pieces, and the list over which equal chamfers are counted.
// The options choose the list, and the quantity is the mark's own total or a fresh count,
// depending on whether filtering dropped any piece.
void CRTruss::vWriteQuantityKeys(CKapDoc* pDoc, LPCTSTR pszFile, UINT nOptions)
{
    using namespace kvquantitykeys;
    if (pDoc == nullptr)
        return;
    const bool bGroupKey = (nOptions & nGroupKey) != 0;
    // The group text counts just together with the group key; nSameGroupText alone has no effect.
    const bool bByGroupText = bGroupKey && (nOptions & nSameGroupText) != 0;
    const bool bCurrentGroupOnly = (nOptions & nCurrentGroupOnly) != 0;
    const short nGroup = bCurrentGroupOnly ? nMainFrameGroup() : short(0);

    CRTrussAr aCounted;
    // The house's whole list is counted where it is, not copied for each
    // file.
    CRTrussAr* pCounted = &aCounted;
    int nQuantity = 0;
    // Restricting to the current group takes precedence: the bit for shown layers is then ignored.
    if ((nOptions & nOnShownLayers) != 0 && !bCurrentGroupOnly) {
        CObArray aOfMark, aShown;
        vGetTrussesByMark(*pDoc->pGetTrussAr(), m_strMark, aOfMark);
        vFilterShownLayers(aOfMark, aShown);
        if (bByGroupText)
            vFilterByGroupText(aShown, m_strGroup, aCounted);
        else
            aCounted.Append(aShown);
        // Every piece of the mark in sight: the mark's own total; otherwise
        // only the pieces that are.
        if (aCounted.GetSize() == aOfMark.GetSize())
            nQuantity = nGetQuantity(true, 0);
        else
            nQuantity = nCountSameMark(false, !bByGroupText, nGroup);
    }
    else if (bByGroupText) {
        CObArray aOfMark;
        vGetTrussesByMark(*pDoc->pGetAllTrussAr(), m_strMark, aOfMark);
        vFilterByGroupText(aOfMark, m_strGroup, aCounted);
        // If the group text dropped any piece of the mark, the pieces are counted again. If not,
        // the mark's own quantity serves.
        if (aCounted.GetSize() < aOfMark.GetSize())
            nQuantity = nCountSameMark(true, false, nGroup);
        else
            nQuantity = nGetQuantity(!bCurrentGroupOnly, nGroup);
    }
    else {
        // From here pCounted points at the document's own list, which must not be changed through
        // it.
        pCounted = pDoc->pGetAllTrussAr();
        nQuantity = nGetQuantity(!bCurrentGroupOnly, nGroup);
    }

    const int nMultiplier = pDoc->nGetCommonInt(nQuantityMultiplier);
    const CString& strGeneral = strDesignText(nGeneralSection);
    // The quantity is multiplied by the project setting and narrowed to 16 bits: 12 pieces with a
    // multiplier of 2 are written as 24.
    bWriteDesignFormat(strGeneral, strDesignText(bGroupKey ? nKeyTypeNoGroup : nKeyTypeNo), pszFile, "%d",
                       int(short(nQuantity * nMultiplier)));

    if (bCurrentGroupOnly) {
        // The document's list is copied before anything is removed, since the loop below would
        // otherwise take members out of the project. When aCounted is already in use no copy is
        // needed.
        if (pCounted != &aCounted)
            aCounted.Append(*pCounted);
        pCounted = &aCounted;
        // Going backwards keeps the indexes still to come valid after a removal.
        for (INT_PTR i = aCounted.GetSize() - 1; i >= 0; --i)
            if (aCounted.pGetTruss(i)->m_nProductionSet != nGroup)
                aCounted.RemoveAt(i);
    }
    bWriteDesignFormat(strDesignText(nChamferSection), strDesignText(nKeyEqualNo), pszFile, "%d",
                       nMultiplier * nGetEqualChamferCount(pDoc, pCounted));
}
