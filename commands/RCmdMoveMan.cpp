/*
 * Drags whole objects with the mouse by moving the objects themselves, not pictures of them. The
 * constructor notes their centres, stores the undo step and asks for a point; the press gives
 * ptBase, mouse moves place the objects and redraw them in XOR, and the release settles them, adds
 * copies when Ctrl is held and posts the next command. The centres noted at the start serve the
 * placing, the copies and Escape alike. vTerminate drops the undo step unless the release was
 * reached.
 */
#include "commands/RCmdMoveMan.h"

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "commands/RCmdMove.h"
#include "commands/RCmdSel.h"
#include "commands/RCmdSteps.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "platform/win32/ui/WinUser.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInput.h"
#include "views/RInputSteps.h"

IMPLEMENT_DYNAMIC(CRCmdMoveMan, CRCommand)

namespace kvcmdmoveman
{
constexpr UINT ID_PROMPT = 62233;
constexpr UINT ID_MOVE_SYMBOLS = 33046;
constexpr UINT ID_PRINT_MENU = 288;
// The step completes on the press and on the release.
constexpr UINT PRESS_AND_RELEASE = 3;
} // namespace kvcmdmoveman

CRCmdMoveMan::CRCmdMoveMan(UINT nID, CRSelAr* pSelection)
{
    nCmdID = nID;
    pSel = new CRSelAr;
    if (pSelection != nullptr)
    {
        // Null entries are left out of both lists, so pSel and aCentres keep the same indexes,
        // which vPlaceAt, the copies and Escape rely on.
        for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
            if (CRObject* pObject = pSelection->pGetObject(i))
            {
                pSel->Add(pObject);
                CGPoint ptCentre;
                pObject->GetCentrePnt(ptCentre);
                aCentres.Add(ptCentre);
            }
        pSelection->RemoveAll();
        delete pSelection;
    }
    // The move commands look their text up in the print menu, which does not
    // hold them: the input bar's field is emptied.
    vShowCommandText(nID, kvcmdmoveman::ID_PRINT_MENU);
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->vStoreUndoStep(nID);
    bDone = 0;
    nStep = 0;
    vDo();
}

CRCmdMoveMan::~CRCmdMoveMan()
{
    if (pSel != nullptr)
        pSel->RemoveAll();
    delete pSel;
}

bool CRCmdMoveMan::bInUse(UINT nID) { return nID == ID_COMMAND_ESCAPE; }

bool CRCmdMoveMan::bOfferObjectMenu(CRObject* pObject)
{
    for (INT_PTR i = 0; i < pSel->GetSize(); ++i)
        if (pSel->GetAt(i) == pObject)
            return false;
    return true;
}

void CRCmdMoveMan::vDrawXor()
{
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr)
        return;
    CREraseDC dc(FALSE);
    CRDrawContext context(&dc, pView, CRDrawContext::OUTPUT_PAN);
    context.bSetCollectSnap(false);
    for (INT_PTR i = 0; i < pSel->GetSize(); ++i)
        if (CRObject* pObject = pSel->pGetObject(i))
            pObject->vDraw(&dc, &context, 0, 0);
}

void CRCmdMoveMan::vPlaceAt(const CGPoint& pt)
{
    for (INT_PTR i = 0; i < pSel->GetSize() && i < aCentres.GetSize(); ++i)
        if (CRObject* pObject = pSel->pGetObject(i))
        {
            // Counts from the starting centre, not from the last place, so no rounding adds up
            // over many mouse moves. With centre (10, 20), base (100, 100) and mouse (130, 90) the
            // object goes to (40, 10); its height stays.
            const CGPoint& c = aCentres[i];
            vPlaceCentre(pObject, CGPoint(c.x + pt.x - ptBase.x, c.y + pt.y - ptBase.y, c.z));
        }
}

void CRCmdMoveMan::vDo()
{
    using namespace kvcmdmoveman;
    if (nStep == 0)
    {
        vGiveStep(new CRInpPoint(ID_PROMPT, PRESS_AND_RELEASE));
        nStep = 1;
        return;
    }
    CRInput* pStep = pCurrentStep();
    if (pStep == nullptr)
        return;
    const CGPoint pt = pStep->ptCur;
    if (nStep == 1)
    {
        ptBase = pt;
        vDrawXor();
        nStep = 2;
        return;
    }
    if (nStep != 2)
        return;
    // Wipes the XOR picture at the last place; after vPlaceAt the objects would be drawn elsewhere
    // and the old picture would remain.
    vDrawXor();
    vPlaceAt(pt);
    CKapDoc* pDoc = pGetActiveDoc();
    // Ctrl at the release leaves each object where it was as well.
    if (pDoc != nullptr && (pStep->nFlags & MK_CONTROL) != 0)
        for (INT_PTR i = 0; i < pSel->GetSize() && i < aCentres.GetSize(); ++i)
            if (CRObject* pObject = pSel->pGetObject(i))
            {
                // The object goes back to its start to be copied and then returns to the centre
                // read here, so the copy stays behind and the object keeps its new place.
                CGPoint ptNow;
                pObject->GetCentrePnt(ptNow);
                vPlaceCentre(pObject, aCentres[i]);
                if (CRObject* pCopy = pObject->pCopyAndAdd(*pDoc))
                    aCopies.Add(pCopy);
                vPlaceCentre(pObject, ptNow);
            }
    bDone = 1;
    if (pDoc != nullptr)
    {
        pDoc->vSetModified(true);
        pDoc->vUpdateView();
    }
    vRedrawDocViews();
    // No branch of vDo or vOnMouseMove acts on step 3, so late input moves nothing while the
    // posted command is on its way.
    nStep = 3;
    vPostToMain(kvcmdmoveman::ID_MOVE_SYMBOLS);
}

void CRCmdMoveMan::vOnMouseMove(UINT nKeyFlags, CPoint pt)
{
    CRCommand::vOnMouseMove(nKeyFlags, pt);
    if (nStep != 2)
        return;
    vDrawXor();
    vPlaceAt(ptCur);
    vDrawXor();
}

void CRCmdMoveMan::vOnEscape()
{
    for (INT_PTR i = 0; i < pSel->GetSize() && i < aCentres.GetSize(); ++i)
        if (CRObject* pObject = pSel->pGetObject(i))
            vPlaceCentre(pObject, aCentres[i]);
    vRedrawDocViews();
    vPostToMain(ID_COMMAND_END);
}

void CRCmdMoveMan::vTerminate()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    if (!bDone)
        pDoc->vDiscardUndoStep();
    if (CRSelAr* pSelection = pDoc->pGetSelection())
        pSelection->vDeselectAll();
}
