#include "commands/CmdRichText.h"

#include "app/KapChildFrame.h"
#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdSteps.h"
#include "core/RSelAr.h"
#include "drawing/RRichText.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/AppUtils.h"
#include "runtime/MenuHelpers.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInput.h"
#include "views/RInputCoord.h"

IMPLEMENT_DYNAMIC(CmdRichText, CRCommand)

namespace kvcmdrichtext
{
constexpr UINT ID_SHOW_PROPERTIES = 32800;
constexpr UINT ID_STEP_BACK = 32801;
constexpr UINT nSpecifyPointPrompt = 62224;
constexpr int nTextsFlag = 13;
constexpr int nViewMaskFlag = 37;
constexpr int nUndoKind = 2;
} // namespace kvcmdrichtext

CmdRichText::CmdRichText(UINT nId)
{
    using namespace kvcmdrichtext;
    nCmdID = nId;
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandMenuText(nId, 0));
    CKapChildFrame* pFrame = pGetActiveKapFrame();
    CKapView* pView = pGetActiveKapView();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pFrame != nullptr && !pFrame->bShowFlag(nTextsFlag))
    {
        pFrame->vSetShowFlag(nTextsFlag, 1);
        if (pView != nullptr && pDoc != nullptr)
        {
            CKapDC dc(FALSE);
            CRDrawContext context(&dc, pView, CRDrawContext::OUTPUT_SCREEN);
            pDoc->vDrawRichTexts(&dc, &context, 0);
        }
    }
    nStep = 0;
    vDo();
}

bool CmdRichText::bInUse(UINT nID)
{
    return nID != kvcmdrichtext::ID_SHOW_PROPERTIES && nID != kvcmdrichtext::ID_STEP_BACK;
}

void CmdRichText::vDo()
{
    using namespace kvcmdrichtext;
    CKapView* pActive = pGetActiveKapView();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pActive == nullptr || pDoc == nullptr || AfxGetMainWnd() == nullptr || pGetActiveKapFrame() == nullptr)
        return;
    if (nStep == 0)
    {
        vAskPoint(nSpecifyPointPrompt);
        nStep = 1;
        return;
    }
    if (nStep != 1 || dynamic_cast<CRInpPnt*>(pCurrentStep()) == nullptr)
        return;
    auto* pText = new RichText;
    pText->m_ptAnchor = ptTakePoint();
    if (pText->bEditProperties(nullptr) && pText->strGetPlainText().GetLength() >= 1)
    {
        pText->vSetLayer(nGetActiveFrameLayer());
        pText->vSetViewMaskForLevel(pActive->showMode.nGetFlag(nViewMaskFlag));
        {
            CKapDC dc(FALSE);
            CRDrawContext context(&dc, pActive, CRDrawContext::OUTPUT_SCREEN);
            pText->vDraw(&dc, &context, 0, 0);
        }
        pDoc->vStoreUndoStep(nCmdID, nUndoKind);
        pText->vAdd(pDoc);
        pDoc->vSetModified(true);
        pDoc->vUpdateView(pActive);
    }
    else
    {
        delete pText;
    }
    nStep = 0;
    vPostToMain(ID_INPUT_COMPLETE);
}

void CmdRichText::vOnEscape() { vPostToMain(ID_COMMAND_END); }

void CmdRichText::vTerminate()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->pGetSelection() == nullptr || pDoc->pGetSelection()->GetSize() == 0)
        return;
    pDoc->pGetSelection()->vDeselectAll();
    pDoc->vNotifyFrames(pDoc->pGetSelection());
    if (CKapChildFrame* pFrame = pGetActiveKapFrame())
        pFrame->vRedrawView();
}
