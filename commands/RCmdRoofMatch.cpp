/*
 * Two commands bring roof surfaces into line with a wall or with another surface. The first takes
 * a single selected surface, asks for a point, finds a parallel wall there and runs a dialog on
 * both; the dialog's result decides whether it ends or hands over to the second command. That one
 * lets the user select further surfaces and copies pitch, base height or both from the reference
 * surface to them. Both use the same refresh after their changes, and a chain of the two shares
 * one undo step.
 */
#include "commands/RCmdRoofMatch.h"

#include "app/KapDoc.h"
#include "commands/RCmdMove.h"
#include "commands/RCmdSteps.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "mainframe/MainFrame.h"
#include "mainframe/SelectionHelpers.h"
#include "platform/afx/ui/AfxWin.h"
#include "roof/RRoofSurface.h"
#include "roofgen/RRoofZHeightToWall.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "views/RInputSteps.h"
#include "walls/RWall.h"

IMPLEMENT_DYNAMIC(CRCmdChangeZLevelToWall, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdRoofPlaneMatch, CRCmdClassSel)

namespace kvroofmatchcmd
{
constexpr UINT ID_PROMPT_POINT = 62224;
constexpr short KIND_LENGTH = 7;
constexpr UINT ID_PROMPT_MATCH = 33293;
constexpr UINT ID_MATCH_COMMAND = 33297;
constexpr UINT ID_STEP_BACK = 32801;
constexpr UINT ID_SELECTION_MENU = 288;
constexpr int ALL_STAGES = 2047;

// Both commands leave the model, every view and the modified mark in step
// with the surfaces they changed.
void vRefreshDocument()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    pDoc->vUpdateModel(ALL_STAGES);
    pDoc->vUpdateView();
    pDoc->UpdateAllViews(nullptr);
    pDoc->vSetModified(true);
}
} // namespace kvroofmatchcmd

// --- CRCmdChangeZLevelToWall -------------------------------------------

CRCmdChangeZLevelToWall::CRCmdChangeZLevelToWall(UINT nID, CRSelAr* pSelection) : pSel(pSelection)
{
    nCmdID = nID;
    nStep = 0;
    vShowCommandText(nID, kvroofmatchcmd::ID_SELECTION_MENU);
    vPostToMain(ID_INPUT_COMPLETE);
}

CRCmdChangeZLevelToWall::~CRCmdChangeZLevelToWall()
{
    delete pDlg;
    delete pSel;
}

void CRCmdChangeZLevelToWall::vDo()
{
    if (pGetActiveKapView() == nullptr)
        return;
    if (nStep == 0)
    {
        // Exactly one object must be selected and it must be a roof surface; none, two or another
        // kind ends the command before a point is asked for.
        pSurface = pSel != nullptr && pSel->GetSize() == 1 ? dynamic_cast<CRRoofSurface*>(pSel->pGetObject(0)) : nullptr;
        if (pSurface == nullptr)
        {
            vPostToMain(ID_COMMAND_END);
            return;
        }
        vAskPoint(kvroofmatchcmd::ID_PROMPT_POINT, kvroofmatchcmd::KIND_LENGTH);
        nStep = 1;
        return;
    }
    if (nStep != 1)
        return;
    CRInput* pStep = pCurrentStep();
    if (pStep == nullptr || pStep->pGetPoint() == nullptr)
        return;
    ptPicked = *pStep->pGetPoint();
    pWall = pFindWall(ptPicked);
    if (pWall == nullptr)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    if (CKapView* pActive = pGetActiveKapView())
        pActive->lastPoint.vSet(ptPicked);
    vRunDialog();
    if (nDlgResult == IDOK)
    {
        vUpdateDocument();
        vPostToMain(ID_COMMAND_END);
        return;
    }
    // OK has finished the work above and IDC_MATCH goes on to the matching below; another result
    // ends the command without a refresh.
    if (nDlgResult != CRRoofZHeightToWallDlg::IDC_MATCH)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    vUpdateDocument();
    // The surface and the mode are passed on through the constructor, because this object's
    // members are gone once bSetCommandFrom has handed over.
    auto* pMatch = new CRCmdRoofPlaneMatch(kvroofmatchcmd::ID_MATCH_COMMAND, pSurface, nMatchMode);
    // The undo step taken before the dialog covers the match as well.
    pMatch->vSetStoreUndo(0);
    // Handing over deletes this command; without a frame the match goes too.
    bSetCommandFrom(dynamic_cast<CMainFrame*>(AfxGetMainWnd()), pMatch);
}

CRWall* CRCmdChangeZLevelToWall::pFindWall(const CGPoint& pt)
{
    return pSurface != nullptr ? pSurface->pFindParallelWall(pt) : nullptr;
}

void CRCmdChangeZLevelToWall::vRunDialog()
{
    if (pSurface == nullptr || pWall == nullptr)
        return;
    // Stored before the dialog is given the surface, so undo returns to the state ahead of
    // whatever is changed there.
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->vStoreUndoStep(nCmdID);
    delete pDlg;
    pDlg = new CRRoofZHeightToWallDlg(pSurface, pWall, ptPicked, nullptr);
    nDlgResult = int(pDlg->DoModal());
    // Both together give MODE_ALL, one alone gives its own mode, and with neither nMatchMode keeps
    // its value, which starts as 2, the value of MODE_ALL.
    const bool bPitch = pDlg->bMatchPitch();
    const bool bHeight = pDlg->bMatchEndHeight();
    if (bPitch && bHeight)
        nMatchMode = CRCmdRoofPlaneMatch::MODE_ALL;
    else if (bPitch)
        nMatchMode = CRCmdRoofPlaneMatch::MODE_PITCH;
    else if (bHeight)
        nMatchMode = CRCmdRoofPlaneMatch::MODE_END_HEIGHT;
}

void CRCmdChangeZLevelToWall::vUpdateDocument() { kvroofmatchcmd::vRefreshDocument(); }

void CRCmdChangeZLevelToWall::vOnEscape()
{
    if (nStep == 1)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    nStep = 0;
    vDo();
}

void CRCmdChangeZLevelToWall::vOnExecute() { vDo(); }

void CRCmdChangeZLevelToWall::vDraw(CDC* pDC, CRDrawContext* pContext)
{
    vDrawMarked(pSel, pDC, pContext);
    CRCommand::vDraw(pDC, pContext);
}

void CRCmdChangeZLevelToWall::vTerminate()
{
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->UpdateAllViews(nullptr);
}

bool CRCmdChangeZLevelToWall::bInUse(UINT nID)
{
    if (nID == ID_COMMAND_ESCAPE || nID == ID_COMMAND_EXECUTE)
        return true;
    return nID == kvroofmatchcmd::ID_STEP_BACK && nStep == 1;
}

bool CRCmdChangeZLevelToWall::bAllowUndo() { return false; }

// --- CRCmdRoofPlaneMatch ------------------------------------------------

CRCmdRoofPlaneMatch::CRCmdRoofPlaneMatch(UINT nID, CRRoofSurface* pReferenceIn, int nMode)
    : CRCmdClassSel(nID, RUNTIME_CLASS(CRRoofSurface))
{
    // The base constructor has already run vDo, but virtual calls made during construction stop at
    // the base class, so that step carries the general prompt. Going back to step 0 lets the
    // posted message give it anew.
    nStep = 0;
    nMatchMode = nMode;
    pReference = pReferenceIn;
    bStoreUndo = 1;
    vShowCommandText(nID, kvroofmatchcmd::ID_SELECTION_MENU);
    // The selection step is asked again under this class, with its own prompt.
    vPostToMain(ID_INPUT_COMPLETE);
}

UINT CRCmdRoofPlaneMatch::nGetPromptId() { return kvroofmatchcmd::ID_PROMPT_MATCH; }

// The targets are the document's current selection, which CRCmdClassSel::vTerminate clears, so
// they must be changed before the command ends.
void CRCmdRoofPlaneMatch::vOnExecute()
{
    vApply();
    vUpdateDocument();
    vEndCommand();
}

void CRCmdRoofPlaneMatch::vApply()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pReference == nullptr)
        return;
    // Read once ahead of the loop, so the targets get the same values even if the reference is
    // itself selected.
    const double dAngle = pReference->m_dPlaneAngle;
    const double dHeight = pReference->dGetBaseHeight(0);
    CRSelAr* pSelection = pDoc->pGetSelection();
    if (pSelection == nullptr || pSelection->GetSize() == 0)
        return;
    if (bGetStoreUndo())
        pDoc->vStoreUndoStep(kvroofmatchcmd::ID_MATCH_COMMAND);
    for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
    {
        CRObject* pObject = pSelection->pGetObject(i);
        // The exact class is compared, which also justifies the static_cast; an object of a
        // derived class is passed over.
        if (pObject == nullptr || pObject->GetRuntimeClass() != RUNTIME_CLASS(CRRoofSurface))
            continue;
        auto* pTarget = static_cast<CRRoofSurface*>(pObject);
        if (nMatchMode == MODE_PITCH || nMatchMode == MODE_ALL)
            pTarget->vSetAngle(dAngle);
        if (nMatchMode == MODE_END_HEIGHT || nMatchMode == MODE_ALL)
        {
            // Both base heights take the reference's height 0: a reference at 40 degrees and 3.0
            // in MODE_END_HEIGHT gives the target 3.0 at both and leaves its angle alone.
            pTarget->vSetBaseHeight(0, dHeight);
            pTarget->vSetBaseHeight(1, dHeight);
        }
    }
}

void CRCmdRoofPlaneMatch::vUpdateDocument() { kvroofmatchcmd::vRefreshDocument(); }

bool CRCmdRoofPlaneMatch::bGetStoreUndo() { return bStoreUndo != 0; }

void CRCmdRoofPlaneMatch::vSetStoreUndo(BYTE bStore) { bStoreUndo = bStore; }
