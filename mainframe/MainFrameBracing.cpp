// Automatic bracing from the main frame: the bracing pages of the
// preferences first, then the old braces of the chosen trusses make way for
// a fresh set.
#include "mainframe/MainFrame.h"
#include "mainframe/SelectionHelpers.h"

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "bracing/RBraceDriver.h"
#include "commands/RCmdSel.h"
#include "core/RSelAr.h"
#include "dialogs/RPrefBracing.h"
#include "dialogs/RPrefSheet.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/RLayers.h"
#include "runtime/AppUtils.h"
#include "runtime/MenuHelpers.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "views/KapView.h"

namespace kvautobracing
{
constexpr UINT ID_AUTOMATIC_BRACING = 33034;
constexpr UINT IDS_NOT_RAFTER_BRACED = 64633;
constexpr UINT IDS_REMOVE_MANUAL_BRACES = 64634;
constexpr int nShowBracesFlag = 38;
constexpr int nBraceStage = 512;

// Straps of these two types are never put in the list of old braces, so they survive the command
// whether they were selected or not.
bool bKeptOutOfRemoval(const CRBrace* pBrace)
{
    return pBrace->nGetType() == BRACE_WALL_PLATE_STRAP || pBrace->nGetType() == BRACE_UPLIFT_STRAP;
}
} // namespace kvautobracing

// Everything that can end the command early, from the settings sheet to the question about manual
// braces, comes before the first deletion. New braces are generated only after the old ones are
// gone.
void CMainFrame::OnAutomaticBracing()
{
    using namespace kvautobracing;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    if (nRunBracingPrefSheet(pDoc, ID_AUTOMATIC_BRACING, CRPrefSheet::MODE_3D_VIEW, true) != IDOK)
        return;

    CWaitCursor wait;
    CRSelAr* pSelection = pDoc->pGetSelection();
    CRTrussAr aTrusses;
    CObArray aBraces;
    // Sorts a mixed list into trusses and braces; objects of any other kind are passed over.
    auto vCollect = [&aTrusses, &aBraces](const CObArray& aFrom) {
        for (INT_PTR i = 0; i < aFrom.GetSize(); ++i)
        {
            CObject* pObject = aFrom.GetAt(i);
            if (dynamic_cast<CRTruss*>(pObject) != nullptr)
                aTrusses.Add(pObject);
            else if (dynamic_cast<CRBrace*>(pObject) != nullptr)
                aBraces.Add(pObject);
        }
    };
    // A selection limits both the trusses to brace and the braces to remove; without one the whole
    // project is taken. If only braces are selected, the truss list stays empty and the command
    // ends without deleting them.
    if (pSelection->GetSize() > 0)
        vCollect(*pSelection);
    else
    {
        vCollect(*pDoc->pGetTrussAr());
        vCollect(*pDoc->pGetBraceAr());
    }
    // The objects are already copied to the local arrays, and the selection must not go on holding
    // braces that are deleted below.
    pSelection->vClear();

    // Runs backwards because RemoveAt moves the later entries down; going forwards would skip the
    // entry after each one removed.
    for (INT_PTR i = aTrusses.GetSize() - 1; i >= 0; --i)
        if (!aTrusses.pGetTruss(i)->bHasDesignFile() || !bPassesLayerRule(pDoc, aTrusses.pGetTruss(i)))
            aTrusses.RemoveAt(i);
    if (aTrusses.GetSize() == 0)
        return;
    // The command's own step: the settings sheet keeps a step only when its
    // pages changed something, and the braces go and come here after it.
    pDoc->vStoreUndoStep(ID_AUTOMATIC_BRACING);

    CObArray aOld;
    for (INT_PTR i = 0; i < aBraces.GetSize(); ++i)
    {
        CRBrace* pBrace = static_cast<CRBrace*>(aBraces.GetAt(i));
        if (bPassesLayerRule(pDoc, pBrace) && !bKeptOutOfRemoval(pBrace))
            aOld.Add(pBrace);
    }
    CObArray aManual;
    CObArray aGenerated;
    vSplitManualBraces(aOld, aManual, aGenerated);
    if (aManual.GetSize() > 0)
    {
        // No is the default button: it keeps the manual braces while the generated ones are still
        // replaced. Cancel can simply drop the undo step, as nothing has been deleted yet.
        const int nAnswer = AfxMessageBox(IDS_REMOVE_MANUAL_BRACES, MB_YESNOCANCEL | MB_DEFBUTTON2);
        if (nAnswer == IDCANCEL)
        {
            pDoc->vDiscardUndoStep();
            return;
        }
        if (nAnswer == IDYES)
            pDoc->vDeleteObjects(aManual);
    }
    if (aGenerated.GetSize() > 0)
        pDoc->vDeleteObjects(aGenerated);

    // The list is not empty when it goes in, yet it is tested again below: the trusses the call
    // leaves in it are the ones then selected and reported to the user.
    vGenerateBracing(pDoc, aTrusses);
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        pSelection->Add(aTrusses.GetAt(i));

    // If the active plan has braces hidden, they are switched on so that the new ones can be seen.
    if (CKapChildFrame* pFrame = pGetActiveKapFrame(); pFrame != nullptr && !pFrame->bShowFlag(nShowBracesFlag))
        pFrame->vSetShowFlag(nShowBracesFlag, 1);
    pDoc->vSetModified(false);
    pDoc->vUpdateModel(nBraceStage);
    pDoc->UpdateAllViews(nullptr);

    if (aTrusses.GetSize() > 0)
    {
        if (auto* pSel = dynamic_cast<CRCmdSel*>(m_pCommand))
            pSel->bKeepSelection = 1;
        AfxMessageBox(IDS_NOT_RAFTER_BRACED, MB_OK);
    }
}

// One truss with a design file is enough, and the search stops at the first. A selected panel
// object in the active view disables the command; having no view at all does not.
void CMainFrame::OnUpdateAutomaticBracing(CCmdUI* pCmdUI)
{
    CKapDoc* pDoc = pGetActiveDoc();
    bool bDesigned = false;
    if (pDoc != nullptr)
        for (INT_PTR i = 0; i < pDoc->pGetTrussAr()->GetSize() && !bDesigned; ++i)
            bDesigned = pDoc->pGetTrussAr()->pGetTruss(i)->bHasDesignFile();
    CKapView* pView = pGetActiveKapView();
    const bool bNoPanel = pView == nullptr || pView->pGetSelectedPanelObject() == nullptr;
    pCmdUI->Enable(bDesigned && bNoPanel);
}
