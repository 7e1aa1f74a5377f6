#include "commands/CmdInsertQRCode.h"

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdSteps.h"
#include "core/RSelAr.h"
#include "drawing/RImageRect.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/brelutils/ui/QRCodeImage.h"
#include "runtime/AppUtils.h"
#include "runtime/MenuHelpers.h"
#include "app/KapDC.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInput.h"
#include "views/RInputCoord.h"

IMPLEMENT_DYNAMIC(CCmdInsertQRCode, CRCommand)

namespace kvcmdqrcode
{
constexpr UINT ID_SHOW_PROPERTIES = 32800;
constexpr UINT ID_STEP_BACK = 32801;
constexpr UINT nSpecifyPointPrompt = 62224;
constexpr int nDrawingObjectsFlag = 44;
constexpr int nViewMaskFlag = 37;
constexpr int nBottomList = 0;
constexpr double dSide = 250.0;
} // namespace kvcmdqrcode

CCmdInsertQRCode::CCmdInsertQRCode(UINT nId)
{
    using namespace kvcmdqrcode;
    nCmdID = nId;
    vSwitchOnShowFlag(nDrawingObjectsFlag, &CKapDoc::vDrawDrawingLists);
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandMenuText(nId, 0));
    nStep = 0;
    vDo();
}

bool CCmdInsertQRCode::bInUse(UINT nID)
{
    return nID != kvcmdqrcode::ID_SHOW_PROPERTIES && nID != kvcmdqrcode::ID_STEP_BACK;
}

void CCmdInsertQRCode::vDo()
{
    using namespace kvcmdqrcode;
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
    const CGPoint p = ptTakePoint();
    CString strPath;
    GetQRCodeImage(strPath);
    if (strPath.IsEmpty())
        return;
    const CGPoint q(p.x + dSide, p.y - dSide, p.z);
    auto* pPicture = new CRImageRect(p, q, strPath);
    pPicture->vSetLayer(nGetActiveFrameLayer());
    pPicture->vSetViewMaskForLevel(pActive->showMode.nGetFlag(nViewMaskFlag));
    pPicture->m_ptCorner = p;
    pPicture->vSetSecondCorner(q);
    {
        CKapDC dc(FALSE);
        CRDrawContext context(&dc, pActive, CRDrawContext::OUTPUT_SCREEN);
        pPicture->vDraw(&dc, &context, 0, 0);
    }
    pDoc->vStoreUndoStep(nCmdID);
    pDoc->vAddObject(pPicture, nBottomList);
    pDoc->UpdateAllViews(nullptr);
    pDoc->vUpdateView(pActive);
    pDoc->vSetModified(true);
    nStep = 0;
    vPostToMain(ID_INPUT_COMPLETE);
}

void CCmdInsertQRCode::vOnEscape() { vPostToMain(ID_COMMAND_END); }

void CCmdInsertQRCode::vTerminate()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pDoc->pGetSelection() == nullptr || pDoc->pGetSelection()->GetSize() == 0)
        return;
    pDoc->pGetSelection()->vDeselectAll();
    pDoc->vNotifyFrames(pDoc->pGetSelection());
    if (CKapChildFrame* pFrame = pGetActiveKapFrame())
        pFrame->vRedrawView();
}
