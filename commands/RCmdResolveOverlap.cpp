/*
 * Walks a list of overlapping truss pairs from the back and settles a pair by moving or deleting
 * its first truss. Deleting happens inside the loop. Moving needs further input, so vDo queues a
 * move command, then a new instance of itself with the remaining pairs, and ends. The pending
 * pairs and the remembered answer thus pass from one instance to the next through the constructor.
 * The document's overlap check is switched off when vDo starts and on again when the list has run
 * empty.
 */
#include "commands/RCmdResolveOverlap.h"

#include "app/KapDoc.h"
#include "commands/RCmdMoveAng.h"
#include "commands/RCmdMove.h"
#include "commands/RCmdSteps.h"
#include "core/RObAr.h"
#include "core/RSelAr.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/ROverlapDlg.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "views/KapView.h"
#include "views/RInput.h"

IMPLEMENT_DYNAMIC(CRCmdResolveOverlap, CRCommand)

namespace cmdresolveoverlap
{
constexpr UINT IDS_OVERLAP = 65196;
constexpr UINT ID_MOVE_ANGLE = 32898;
constexpr int STAGE_SUPPORTS = 128;
constexpr double ZOOM_FILL = 0.9;

// Guards against pairs gone stale: with (A,B) and (A,C) listed, (A,C) is handled first, and once A
// has left the truss array (A,B) is skipped.
bool bInProject(CKapDoc* pDoc, CRTruss* pTruss)
{
    return pTruss != nullptr && iFindInArray(*pDoc->pGetTrussAr(), pTruss) >= 0;
}
} // namespace cmdresolveoverlap

CRCmdResolveOverlap::CRCmdResolveOverlap(const CRTrussPairs& aPairsIn, BOOL bPosted, int nRememberedAnswer)
    : aPairs(aPairsIn), nAnswer(nRememberedAnswer)
{
    if (!bPosted)
        vPostToMain(ID_INPUT_COMPLETE);
}

void CRCmdResolveOverlap::vDo()
{
    using namespace cmdresolveoverlap;
    CKapView* pActive = pGetActiveKapView();
    CKapDoc* pDoc = pGetActiveDoc();
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (pActive == nullptr || pDoc == nullptr || pFrame == nullptr)
        return;
    pDoc->m_bOverlapCheck = 0;
    while (!aPairs.empty())
    {
        const auto [pFirst, pSecond] = aPairs.back();
        // Taken off before it is handled, so the count for the dialog and the list for the
        // follow-up walk hold just what is left: with three pairs the first dialog gets 2.
        aPairs.pop_back();
        if (!bInProject(pDoc, pFirst) || !bInProject(pDoc, pSecond))
            continue;
        CRSelAr* pSelection = pDoc->pGetSelection();
        pSelection->vClear();
        pSelection->Add(pFirst);
        CObArray aBoth;
        aBoth.Add(pFirst);
        aBoth.Add(pSecond);
        pActive->vZoomToObjects(aBoth, ZOOM_FILL);
        int nChoice = nAnswer;
        if (nChoice == ANSWER_ASK)
        {
            CGLine first, second;
            pFirst->GetLine(first);
            pSecond->GetLine(second);
            const CGPoint ptAt = first.GetMidPnt().GetMid(second.GetMidPnt());
            CString strFormat, strMessage;
            strFormat.LoadString(IDS_OVERLAP);
            strMessage.Format(strFormat, (LPCTSTR)pFirst->m_strMark, (LPCTSTR)pSecond->m_strMark, ptAt.x, ptAt.y);
            CROverlapDlg dlg(int(aPairs.size()), strMessage, pFrame);
            const INT_PTR nResult = dlg.DoModal();
            if (nResult == CROverlapDlg::IDC_MOVE)
                nChoice = ANSWER_MOVE;
            else if (nResult == CROverlapDlg::IDC_DELETE)
                nChoice = ANSWER_DELETE;
            else
                break;
            if (dlg.m_bForAll)
                nAnswer = nChoice;
        }
        if (nChoice == ANSWER_MOVE)
        {
            // The move asks for its distance; the walk goes on after it.
            if (pFrame->m_pCommand != nullptr)
            {
                auto* pMoved = new CRSelAr;
                pMoved->Add(pFirst);
                pFrame->vQueueCommand(new CRCmdMoveAng(ID_MOVE_ANGLE, 0, pMoved, TRUE));
                // Queued behind the move even with no pairs left: an empty walk falls straight
                // through its loop and turns the overlap check back on.
                pFrame->vQueueCommand(new CRCmdResolveOverlap(aPairs, TRUE, nAnswer));
            }
            vPostToMain(ID_COMMAND_END);
            return;
        }
        pSelection->vClear();
        pFirst->vDelete(pDoc);
        pDoc->vUpdateModel(STAGE_SUPPORTS);
        pDoc->SetModifiedFlag(TRUE);
        vRedrawDocViews();
    }
    if (aPairs.empty())
        pDoc->m_bOverlapCheck = 1;
    vPostToMain(ID_COMMAND_END);
}
