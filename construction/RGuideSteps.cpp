/*
 * Holds small steps that several roof commands share: tests on the project, preset flags for the
 * truss sheet, a model update with one setting suppressed, and the question about intermediate
 * joists. Each works directly on the document or sheet passed in and keeps no state of its own.
 * The joist question hands its result on through the document's selection.
 */
#include "construction/RGuideSteps.h"

#include "app/KapDoc.h"
#include "roof/RRoofPlane.h"
#include "walls/RWall.h"
#include "core/RSelAr.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxWin.h"
#include "truss/Truss.h"
#include "trussprops/RTrussPref.h"

namespace kvguidesteps
{
constexpr int nRoofPlaningSetting = 151;
constexpr int nDormerJoistsSetting = 147;
constexpr int nIntermediateJoistsSetting = 196;
constexpr int nSpacingSetting = 9;
constexpr double dLeastSpacing = 601.0;
constexpr UINT nIdsAskJoists = 64936;

bool bAny(const CObArray* pArray) { return pArray != nullptr && pArray->GetSize() > 0; }

CString strLoad(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}
} // namespace kvguidesteps

bool bIsEmptyProject(CKapDoc* pDoc)
{
    using namespace kvguidesteps;
    // No document counts as an empty project, whereas bIsFloorVariant answers false for it.
    if (pDoc == nullptr)
        return true;
    return !bAny(pDoc->pGetWallAr()) && !bAny(pDoc->pGetPlaneAr()) && !bAny(pDoc->pGetRoofPlaneAr())
           && !bAny(pDoc->pGetTrussAr()) && !bAny(pDoc->pGetBasicTrussAr());
}

// The project's own question: the beam macros are on for its design code.
bool bIsFloorVariant(CKapDoc* pDoc) { return pDoc != nullptr && pDoc->bIsMacroProject(); }

void vPrepareWizardTrussSheet(CRTrussPref& sheet)
{
    sheet.m_bWizard = true;
    sheet.m_bShowSimplified = true;
    sheet.m_pageDraw.m_bCopyOnOpening = 1;
}

void vUpdateModelWithout151(CKapDoc* pDoc, int nStages)
{
    using namespace kvguidesteps;
    if (pDoc == nullptr)
        return;
    // The old value has to be read before the 0 is written and put back after the update; an early
    // return added in between would leave the project with 0.
    const int nOld = pDoc->nGetCommonInt(nRoofPlaningSetting);
    pDoc->vSetCommonInt(nRoofPlaningSetting, 0);
    pDoc->vUpdateModel(nStages);
    pDoc->vSetCommonInt(nRoofPlaningSetting, nOld);
}

bool bAskIntermediateJoists(CKapDoc* pDoc, const CObArray& aTrusses)
{
    using namespace kvguidesteps;
    // All conditions must hold before the user is disturbed: both settings nonzero and the spacing
    // not below the limit, so 600 ends here and 601 goes on.
    if (pDoc == nullptr || pDoc->nGetCommonInt(nDormerJoistsSetting) == 0
        || pDoc->nGetCommonInt(nIntermediateJoistsSetting) == 0 || pDoc->dGetCommonReal(nSpacingSetting) < dLeastSpacing)
        return false;
    CObArray aDormerTrusses;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aTrusses[i]); pTruss != nullptr && pTruss->bHasDormer())
            aDormerTrusses.Add(pTruss);
    // Without a dormer truss there is nothing to put joists between, so no question is shown.
    if (aDormerTrusses.GetSize() == 0)
        return false;
    if (AfxMessageBox(strLoad(nIdsAskJoists), MB_YESNO | MB_ICONQUESTION) == IDNO)
        return false;
    if (CRSelAr* pSelection = pDoc->pGetSelection())
    {
        // The selection is replaced only after the user has agreed; a refusal leaves it as it was.
        pSelection->RemoveAll();
        pSelection->Append(aDormerTrusses);
    }
    return true;
}
