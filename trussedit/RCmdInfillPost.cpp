/*
 * Runs a two-stage pick as a small state machine: at step 0 vDo prompts, step 1 gathers the
 * supported objects and step 2 the supporting ones. Picks collect in the document's selection, and
 * Enter moves them into m_aSupported or m_aSupporting. vCreatePosts then works from both lists,
 * which are emptied before the command starts over at step 0. Escape undoes one stage at a time.
 */
#include "trussedit/RCmdInfillPost.h"

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdSteps.h"
#include "core/GRect.h"
#include "core/RObAr.h"
#include "core/RPointBuffer.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/AppUtils.h"
#include "truss/Truss.h"
#include "trussdata/RFormats.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInput.h"
#include "views/RInputSteps.h"
#include "walls/RWall.h"

#include <cstdlib>

namespace kvcmdpost
{
enum : UINT
{
    IDS_SELECT_SUPPORTED = 64367,
    IDS_SELECT_SUPPORTING = 64368,
    ID_END = 32814,
};
// The kinds of drawn elements the picks may take: trusses, then also walls.
constexpr WORD nTrussKind = 10;
constexpr WORD anSupportKinds[] = {1, 2, 5};
// These codes are compared with the type pFindObject reports, while the kinds above go to
// vAddType. A truss is 10 there and 4 here, so the two sets cannot be mixed.
constexpr WORD nTypeTruss = 4;
constexpr WORD nTypeWall = 2;

void vRedraw(CKapView* pView, const CObArray& aObjects, int nMode)
{
    if (pView == nullptr || aObjects.GetSize() == 0)
        return;
    CClientDC dc(pView);
    // A CClientDC starts without the view's mapping, so OnPrepareDC has to run before anything is
    // drawn in world coordinates.
    pView->OnPrepareDC(&dc);
    CRDrawContext context(&dc, pView, CRDrawContext::OUTPUT_SCREEN);
    context.bSetCollectSnap(false);
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
        if (auto* pObject = dynamic_cast<CRObject*>(aObjects[i]))
            pObject->vDraw(&dc, &context, nMode, 0);
}
} // namespace kvcmdpost


void CRCmdInfillPost::vAskSelection(UINT nPromptId, short nNextStep)
{
    vGiveStep(new CRInpSel(nPromptId));
    nStep = nNextStep;
}

void CRCmdInfillPost::vDo()
{
    switch (nStep)
    {
    case 0:
        vAskSelection(kvcmdpost::IDS_SELECT_SUPPORTED, 1);
        return;
    case 1:
    case 2:
    {
        auto* pSel = dynamic_cast<CRInpSel*>(pCurrentStep());
        if (pSel == nullptr)
            return;
        // The press and the release both arrive here. The press stores its point in both m_Pnt1
        // and m_Pnt2 and starts the rubber band; the release overwrites only m_Pnt2, so vPick sees
        // the two ends of the drag. No new step is given afterwards, and further picks add to the
        // same selection until Enter.
        m_Pnt2 = pSel->ptCur;
        m_bWindow = pSel->bPressed;
        if (m_bWindow)
        {
            m_Pnt1 = m_Pnt2;
            bRubberBand = 0;
            vStartRubberBand(m_Pnt1);
            return;
        }
        vStopRubberBand();
        vPick();
        return;
    }
    default:
        return;
    }
}

bool CRCmdInfillPost::bIsWindowPick() const
{
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return false;
    // Measured in device pixels, so the zoom does not matter. A press at (100, 100) released at
    // (101, 99) is still a click; released at (102, 100) it is a window.
    const POINT a = pActive->ptToDevice(m_Pnt1), b = pActive->ptToDevice(m_Pnt2);
    return std::abs(a.x - b.x) > 1 || std::abs(a.y - b.y) > 1;
}

void CRCmdInfillPost::vPick()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CKapView* pActive = pGetActiveKapView();
    CRSelAr* pSelection = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pActive == nullptr || pSelection == nullptr)
        return;
    CRPointBuffer& buffer = pActive->pointBuffer;
    // The kinds added here stay in the view's shared buffer until vClearTypes below, so a return
    // placed between the two would leave them set for the next user of the buffer.
    buffer.vAddType(kvcmdpost::nTrussKind);
    if (nStep == 2)
        for (WORD n : kvcmdpost::anSupportKinds)
            buffer.vAddType(n);
    CObArray aSelected, aDeselected;
    if (bIsWindowPick())
    {
        CGRect rc(m_Pnt1.x, m_Pnt1.y, m_Pnt2.x, m_Pnt2.y);
        rc.vNormalize();
        // The drag direction is read from the raw points because rc has been normalized. A
        // leftward drag passes 1, the same test that makes vDrawRubberBand use a dashed pen.
        buffer.nCollect(m_Pnt1.x > m_Pnt2.x ? 1 : 0, rc, *pSelection, aDeselected, aSelected, 1);
        // What is supported already cannot also support.
        for (INT_PTR i = 0; i < m_aSupported.GetSize(); ++i)
        {
            CObject* pKept = m_aSupported.GetAt(i);
            // The object must leave both arrays: left in aSelected alone, it would be drawn as
            // selected below without being in the selection. In step 1 m_aSupported is empty and
            // the loop does nothing.
            const int nInSel = iFindInArray(*pSelection, pKept);
            if (nInSel >= 0)
                pSelection->RemoveAt(nInSel);
            const int nInNew = iFindInArray(aSelected, pKept);
            if (nInNew >= 0)
                aSelected.RemoveAt(nInNew);
        }
    }
    else
    {
        CRObject* pObject = nullptr;
        WORD nType = 0;
        if (buffer.pFindObject(m_Pnt2, false, pObject, nType) && pObject != nullptr &&
            (nType == kvcmdpost::nTypeTruss || nType == kvcmdpost::nTypeWall || dynamic_cast<CRTruss*>(pObject) != nullptr ||
             dynamic_cast<CRWall*>(pObject) != nullptr))
        {
            // A click toggles: a selected object is removed, another one is added. In step 2 a
            // click on an already supported truss changes nothing.
            const int nAt = iFindInArray(*pSelection, pObject);
            if (nAt >= 0)
            {
                pSelection->RemoveAt(nAt);
                aDeselected.Add(pObject);
            }
            else if (iFindInArray(m_aSupported, pObject) < 0)
            {
                pSelection->Add(pObject);
                aSelected.Add(pObject);
            }
        }
    }
    kvcmdpost::vRedraw(pActive, aSelected, 1);
    kvcmdpost::vRedraw(pActive, aDeselected, 0);
    buffer.vClearTypes();
    pDoc->vNotifyFrames(pSelection);
}

void CRCmdInfillPost::vTakeSelection(CRSelAr& aList)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSelection = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pSelection == nullptr)
        return;
    aList.Append(*pSelection);
    CObArray aShown;
    // The objects are copied before RemoveAll because the redraw in mode 0 still needs to know
    // which ones were shown as selected.
    aShown.Append(*pSelection);
    pSelection->RemoveAll();
    kvcmdpost::vRedraw(pGetActiveKapView(), aShown, 0);
    pDoc->vNotifyFrames(pSelection);
}

void CRCmdInfillPost::vClearSelection()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSelection = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pSelection == nullptr)
        return;
    CObArray aShown;
    aShown.Append(*pSelection);
    pSelection->RemoveAll();
    kvcmdpost::vRedraw(pGetActiveKapView(), aShown, 0);
    pDoc->vNotifyFrames(pSelection);
}

void CRCmdInfillPost::vOnExecute()
{
    if (nStep == 1)
    {
        vTakeSelection(m_aSupported);
        // Enter with nothing picked leaves nStep alone, so the same prompt goes on waiting.
        if (m_aSupported.GetSize() == 0)
            return;
        vAskSelection(kvcmdpost::IDS_SELECT_SUPPORTING, 2);
        return;
    }
    if (nStep == 2)
    {
        vTakeSelection(m_aSupporting);
        if (m_aSupporting.GetSize() == 0)
            return;
        vCreatePosts();
        m_aSupported.RemoveAll();
        m_aSupporting.RemoveAll();
        nStep = 0;
        vDo();
    }
}

void CRCmdInfillPost::vOnEscape()
{
    vStopRubberBand();
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSelection = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    // A missing document or selection counts as empty, so Escape can still leave the step. With
    // picks present Escape only drops them; without picks it ends the command in step 1 and
    // returns from step 2 to picking supported trusses.
    const bool bEmpty = pSelection == nullptr || pSelection->GetSize() == 0;
    if (nStep == 1)
    {
        if (bEmpty)
        {
            vPostToMain(kvcmdpost::ID_END);
            return;
        }
        vClearSelection();
        m_aSupported.RemoveAll();
        return;
    }
    if (nStep == 2)
    {
        if (!bEmpty)
        {
            m_aSupporting.RemoveAll();
            vClearSelection();
            return;
        }
        m_aSupported.RemoveAll();
        nStep = 0;
        vDo();
    }
}

void CRCmdInfillPost::vCreatePosts()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    // The undo step is stored before anything changes and discarded again if no post results, so a
    // fruitless Enter leaves no step behind.
    pDoc->vStoreUndoStep(0);
    CObArray aPosts;
    for (INT_PTR i = 0; i < m_aSupported.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(m_aSupported.GetAt(i)))
            pTruss->vNotifyTrussChanged(m_aSupporting, aPosts);
    if (aPosts.GetSize() == 0)
    {
        pDoc->vDiscardUndoStep();
        return;
    }
    CRToolEntry* pBar = pGetToolEntry();
    // Read once before the loop, so all posts from one Enter carry the same mark. The field moves
    // on to the next mark only afterwards, based on the type of the last post.
    const CString strMark = pBar != nullptr ? pBar->strGetNumberText() : CString();
    CRTruss* pLast = nullptr;
    for (INT_PTR i = 0; i < aPosts.GetSize(); ++i)
    {
        // This cast is unchecked and relies on aPosts holding nothing but CRTruss objects.
        auto* pPost = static_cast<CRTruss*>(aPosts[i]);
        pPost->vSetMark(strMark);
        pPost->vAdd(pDoc);
        pLast = pPost;
    }
    pDoc->vUpdateModel(8);
    pDoc->vSetModified(true);
    pDoc->UpdateAllViews(nullptr);
    if (pBar != nullptr && pLast != nullptr && pDoc->pGetFormats() != nullptr)
        pBar->vSetNumberText(pDoc->pGetFormats()->GetNextMark(pLast->nGetTypeIndex(pDoc)));
}

void CRCmdInfillPost::vDrawRubberBand()
{
    if (!bRubberBand || !bRubberVisible)
        return;
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return;
    CREraseDC dc(FALSE);
    CRDrawContext context(&dc, pActive, CRDrawContext::OUTPUT_SCREEN);
    context.bSetCollectSnap(false);
    CPen pen(ptCur.x < ptAnchor.x ? PS_DASH : PS_SOLID, 1, RGB(255, 255, 255));
    context.pSelectPen(&pen);
    const CGPoint a = ptAnchor, c = ptCur;
    // The other two corners of the rectangle: with the anchor at (0, 0) and the cursor at (4, 3),
    // b is (4, 0) and d is (0, 3).
    const CGPoint b(c.x, a.y), d(a.x, c.y);
    context.vLine(a, b);
    context.vLine(b, c);
    context.vLine(c, d);
    context.vLine(d, a);
    // The pen is destroyed before context and dc, since locals go in reverse order, so it is
    // deselected while it still exists.
    context.pSelectPen(nullptr);
}
