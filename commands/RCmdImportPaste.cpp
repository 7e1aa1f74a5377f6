/*
 * Puts copies of the clipboard's objects into the active document, following the cursor until they
 * are placed. The constructor duplicates the objects into m_aPasted and vDo leads through the
 * steps: mirror choice, point and angle in the full placement, the point alone in the quick one.
 * Mouse moves shift or turn the copies themselves, and a preview that erases itself when drawn
 * twice shows them. Until vCommit the command owns the copies and deletes them when it ends; from
 * then on they belong to the document and the lists here are emptied.
 */
#include "commands/RCmdImportPaste.h"
#include "views/2DDisplayCache.h"

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdCopy.h"
#include "commands/RCmdSteps.h"
#include "core/RClipboard.h"
#include "core/RObject.h"
#include "designlink/MarkFiles.h"
#include "designlink/RZqpOrder.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinProfile.h"
#include "project/AppFlags.h"
#include "runtime/ClassNames.h"
#include "runtime/MenuHelpers.h"
#include "runtime/WindowHelpers.h"
#include "script/ImportedObject.h"
#include "script/RTrussMacroParser.h"
#include "truss/Truss.h"
#include "trussdata/RBasicTruss.h"
#include "trussdata/RDesignState.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInput.h"
#include "views/RInputSteps.h"
#include "walls/RWall.h"

IMPLEMENT_DYNAMIC(CRCmdImportPaste, CRCommand)

namespace kvimportpaste
{
constexpr UINT ID_PROMPT_REFERENCE = 62240;
constexpr UINT ID_PROMPT_MIRROR = 62237;
constexpr UINT ID_PROMPT_ANGLE = 62225;
constexpr UINT ID_NO = 62210;
constexpr UINT ID_YES = 62209;
constexpr UINT ID_CALCULATOR = 32981;
constexpr UINT ID_PROPERTIES = 32800;
constexpr UINT ID_STEP_BACK = 32801;
constexpr UINT ID_UNDO = 32834;
constexpr short KIND_LENGTH = 7;
constexpr int ALL_STAGES = 2047;
constexpr int SHOW_BACKGROUND = 54;
constexpr WORD TYPE_WALL = 2;
constexpr WORD TYPE_TRUSS = 4;
constexpr WORD TYPE_LIMIT_LINE = 6;
constexpr WORD TYPE_DIMENSION = 5;
constexpr WORD TYPE_ROOF_PLANE = 59;

CMainFrame* pMainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

// The text after the last "\" up to the first ".".
CString strFileTitle(const CString& strPath)
{
    // "C:\jobs\roof.v2.dxf" gives "roof". Without a backslash ReverseFind returns -1, so the text
    // is taken from its start.
    CString strTitle = strPath.Mid(strPath.ReverseFind('\\') + 1);
    if (const int nDot = strTitle.Find('.'); nDot >= 0)
        strTitle = strTitle.Left(nDot);
    return strTitle;
}
} // namespace kvimportpaste

// Does all the copying at once and enters the first step. Where nothing can be placed it posts the
// end of the command, since the command cannot be ended from inside its own constructor.
CRCmdImportPaste::CRCmdImportPaste(UINT nID, const CString& strFilePath, BYTE bQuick, int nAddMode)
    : m_bQuick(bQuick), m_nAddMode(nAddMode)
{
    using namespace kvimportpaste;
    nCmdID = nID;
    nStep = 0;
    CKapDoc* pDoc = pGetActiveDoc();
    CMainFrame* pFrame = pMainFrame();
    if (pDoc == nullptr || pFrame == nullptr)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    CRClipboard& board = pFrame->m_Clipboard;
    if (CRToolEntry* pBar = pGetToolEntry())
    {
        CString strText = strGetCommandText(nID, 0, 0);
        // Menu texts carry their shortcut after a tab, which does not belong in the bar.
        if (const int nTab = strText.Find('\t'); nTab >= 0)
            strText = strText.Left(nTab);
        pBar->vSetText(strText + " " + strFileTitle(strFilePath));
        // The calculator button offers the full placement while the quick one runs.
        if (m_bQuick)
            pBar->vOnToolCommand(ID_CALCULATOR, FALSE);
    }
    // The class is compared exactly, so an object of a class derived from CRBasicTruss does not
    // count.
    const bool bSingleBasic =
        board.GetSize() == 1 && board.GetAt(0) != nullptr && board.GetAt(0)->GetRuntimeClass() == RUNTIME_CLASS(CRBasicTruss);
    CObArray aRefused;
    // Truss marks are checked when the objects come from another document, and for a single basic
    // truss in any case. A result of 0 ends the command before anything is copied. Afterwards the
    // clipboard counts as coming from this document, so pasting the same content here again skips
    // the check unless it is a single basic truss.
    if (board.m_strSourcePath.CompareNoCase(pDoc->GetPathName()) != 0 || bSingleBasic)
    {
        CStringArray aCopiedMarks;
        m_nMarkCheck = short(board.nPrepareTrussPaste(aCopiedMarks, aRefused, true));
        if (m_nMarkCheck == 0)
        {
            vPostToMain(ID_COMMAND_END);
            return;
        }
        board.m_strSourcePath = pDoc->GetPathName();
    }
    CRObAr aOld, aNew;
    {
        // Each truss pasted reads the design state of its mark's files: the
        // trusses of a mark look at their files once, while this program
        // changes none of them.
        const KvProfileReadBurst reads;
        const CRDesignStateBurst states;
        for (INT_PTR i = 0; i < board.GetSize(); ++i)
        {
            auto* pSource = static_cast<CRObject*>(board.GetAt(i));
            if (pSource == nullptr || iFindInArray(aRefused, pSource) >= 0)
                continue;
            CRObject* pCopy = pSource->pDuplicate(*pDoc, aOld, aNew);
            if (pCopy == nullptr)
                continue;
            pCopy->vSetLayer(pSource->nGetLayer());
            // aOld and aNew run in parallel: the copy of aOld[i] is aNew[i]. vUpdateRefs below
            // gets both to lead references from the originals to the copies.
            aOld.Add(pSource);
            aNew.Add(pCopy);
            m_aPasted.Add(pCopy);
            switch (nGetObjectTypeID(pCopy))
            {
            case TYPE_WALL:
                // Walls with at least one unlinked end are noted, as are limit lines, to be
                // reconnected in vCommit once they are in the document.
                if (auto* pWall = dynamic_cast<CRWall*>(pCopy); pWall != nullptr && (!pWall->bIsLinked(0) || !pWall->bIsLinked(1)))
                    m_aReconnect.Add(pCopy);
                break;
            case TYPE_LIMIT_LINE: m_aReconnect.Add(pCopy); break;
            case TYPE_ROOF_PLANE: pCopy->vUpdate(); break;
            default: break;
            }
        }
    }
    // A single basic truss is not placed with the cursor; it goes into the document right away and
    // the command ends.
    if (bSingleBasic)
    {
        vCommit();
        vPostToMain(ID_COMMAND_END);
        return;
    }
    // Runs only after the whole set has been duplicated, because an object may refer to one that
    // comes later in the clipboard.
    for (INT_PTR i = 0; i < m_aPasted.GetSize(); ++i)
        m_aPasted.pGetObject(i)->vUpdateRefs(aOld, aNew);
    bool bDimensions = false;
    for (INT_PTR i = 0; i < m_aPasted.GetSize() && !bDimensions; ++i)
        bDimensions = nGetObjectTypeID(m_aPasted.GetAt(i)) == TYPE_DIMENSION;
    if (bDimensions)
        vPruneMLines(m_aPasted);
    m_ptBoardReference = board.m_ptReference;
    m_ptCursor = board.m_ptReference;
    bCursorInView(m_ptCursor);
    // Brings the set's reference point to the cursor: with the reference at (1000, 500) and the
    // cursor at (4000, 2500) every copy moves by (3000, 2000). The change begun here is closed by
    // vEndChange when the point is taken.
    for (INT_PTR i = 0; i < m_aPasted.GetSize(); ++i)
    {
        CRObject* pCopy = m_aPasted.pGetObject(i);
        pCopy->vBeginChange();
        pCopy->vMove(m_ptCursor.x - board.m_ptReference.x, m_ptCursor.y - board.m_ptReference.y);
    }
    nStep = m_bQuick ? 1 : 0;
    m_bRedrawAll = 1;
    vDo();
}

CRCmdImportPaste::~CRCmdImportPaste()
{
    if (m_bQuick)
        if (CRToolEntry* pBar = pGetToolEntry())
            pBar->vOnToolCommand(kvimportpaste::ID_CALCULATOR, TRUE);
    vDeletePasted();
}

// m_aReconnect only borrows pointers to objects in m_aPasted, so it is emptied with it. After
// vCommit m_aPasted is empty, and nothing the document holds is deleted here.
void CRCmdImportPaste::vDeletePasted()
{
    for (INT_PTR i = 0; i < m_aPasted.GetSize(); ++i)
        delete m_aPasted.pGetObject(i);
    m_aPasted.RemoveAll();
    m_aReconnect.RemoveAll();
}

void CRCmdImportPaste::vDraw(CDC* pDC, CRDrawContext* pContext)
{
    (void)pContext;
    CKapView* pActive = pView != nullptr ? pView : pGetActiveKapView();
    if (pDC == nullptr || pActive == nullptr)
        return;
    // Objects put down are the project's and drawn as such: a replay of the
    // recorded preview over them would take them off the plan again.
    if (m_bCommitted || m_aPasted.GetSize() == 0)
        return;
    // The objects draw in the erase mode: drawn twice they are gone again.
    CRDrawContext context(pDC, pActive, CRDrawContext::OUTPUT_PAN);
    context.bSetCollectSnap(false);
    // A large import would crawl behind the cursor if every object drew at
    // every move: the view's second cache keeps the set's picture, which
    // moves and turns with it.
    const bool bCache = pActive->bCache2D != 0 && pActive->bScreenOutput != 0;
    // The recording is replayed only if it was made in this view and is still valid. Recording is
    // suspended meanwhile, so that the replay is not recorded again.
    if (bCache && m_bRedrawAll == 0 && pActive == m_pPreviewView && pActive->abCacheDirty[1] == 0)
    {
        const BYTE bWasSuspended = pActive->bRecordSuspended;
        pActive->bRecordSuspended = 1;
        pActive->caches[1]->vPlay(&context);
        pActive->bRecordSuspended = bWasSuspended;
        return;
    }
    const int nWasCache = pActive->nCurCache;
    const BYTE bWasSuspended = pActive->bRecordSuspended;
    if (bCache)
    {
        // The objects draw themselves once more while the view records into cache 1. The view's
        // current cache and its suspended state are put back afterwards, or later drawing would
        // land in the preview's cache.
        pActive->vResetSecondCache();
        pActive->nCurCache = 1;
        pActive->bRecordSuspended = 0;
    }
    for (INT_PTR i = 0; i < m_aPasted.GetSize(); ++i)
        if (CRObject* pCopy = m_aPasted.pGetObject(i))
            pCopy->vDraw(pDC, &context, 3, 0);
    if (bCache)
    {
        pActive->nCurCache = nWasCache;
        pActive->bRecordSuspended = bWasSuspended;
        pActive->abCacheDirty[1] = 0;
        m_pPreviewView = pActive;
    }
    m_bRedrawAll = 0;
}

// Gives the recording only while the next vDraw would replay it. A null result means the set will
// be drawn anew from the objects, so callers need not adjust the picture.
C2DDisplayCache* CRCmdImportPaste::pGetPreviewCache() const
{
    if (m_pPreviewView == nullptr || m_bRedrawAll != 0 || m_pPreviewView != pGetActiveKapView() ||
        m_pPreviewView->abCacheDirty[1] != 0)
        return nullptr;
    return m_pPreviewView->caches[1];
}

// Works as a toggle: one call shows the set, the next removes it. Each change to the copies while
// they are visible therefore needs a call before it, at the old position, and one after it.
void CRCmdImportPaste::vDrawPreview()
{
    if (pGetActiveKapView() == nullptr)
        return;
    CREraseDC dc(FALSE);
    vDraw(&dc, nullptr);
}

// Objects and recording must move by the same amount; otherwise the next replay would not cover
// the picture on the screen and would leave traces.
void CRCmdImportPaste::vMovePasted(double dx, double dy)
{
    for (INT_PTR i = 0; i < m_aPasted.GetSize(); ++i)
        if (CRObject* pCopy = m_aPasted.pGetObject(i))
            pCopy->vMove(dx, dy);
    if (C2DDisplayCache* pCache = pGetPreviewCache())
        pCache->vOffset(dx, dy);
}

// Turns about m_ptPlacement, so that point has to be set first.
void CRCmdImportPaste::vRotatePasted(double dTurn)
{
    for (INT_PTR i = 0; i < m_aPasted.GetSize(); ++i)
        if (CRObject* pCopy = m_aPasted.pGetObject(i))
            pCopy->vRotate(m_ptPlacement, dTurn);
    if (C2DDisplayCache* pCache = pGetPreviewCache())
        pCache->vTransform(m_ptPlacement, dTurn);
}

// nStep tells which input the next call deals with: most cases read the answer to the previous
// prompt, then ask for the next one. A missing answer returns without changing nStep, so the same
// step can be tried again.
void CRCmdImportPaste::vDo()
{
    using namespace kvimportpaste;
    switch (nStep)
    {
    case 0:
        vGiveStep(new CRInpCombo(ID_PROMPT_MIRROR, {ID_NO, ID_YES}, 0, 50, 70));
        // Matches the combo's first entry, so vOnInputSelChange reacts only when the user picks
        // something else.
        m_nMirror = 0;
        vDrawPreview();
        nStep = 1;
        return;
    case 1:
        if (CRToolEntry* pBar = pGetToolEntry())
            pBar->bRecalcLayout();
        vAskPoint(ID_PROMPT_REFERENCE, KIND_LENGTH);
        // The quick placement starts here and shows the set for the first time. In the full one
        // step 0 has already shown it, and a second draw would erase it.
        if (m_bQuick)
        {
            vDrawPreview();
            m_nMirror = 0;
        }
        nStep = m_bQuick ? 3 : 2;
        return;
    case 2:
    {
        CRInput* pStep = pCurrentStep();
        if (pStep == nullptr || pStep->pGetPoint() == nullptr)
            return;
        vDrawPreview();
        m_ptPlacement = *pStep->pGetPoint();
        if (CKapView* pActive = pGetActiveKapView())
            pActive->lastPoint.vSet(m_ptPlacement);
        // The point may have been typed and differ from the cursor, so the set is moved the
        // remaining distance.
        vMovePasted(m_ptPlacement.x - m_ptCursor.x, m_ptPlacement.y - m_ptCursor.y);
        for (INT_PTR i = 0; i < m_aPasted.GetSize(); ++i)
        {
            // Closes the change begun in the constructor and opens a move for the turning, which
            // step 3 closes with vEndMove.
            m_aPasted.pGetObject(i)->vEndChange();
            m_aPasted.pGetObject(i)->vBeginMove();
        }
        // Set after the old picture is erased and before the turn: the erasing still uses the
        // recording, and the next draw makes a new one.
        m_bRedrawAll = 1;
        // From here on the set's turn equals the direction from the placed point to the cursor.
        // Mouse moves then only need to add differences.
        vRotatePasted(dStepDirection(m_ptPlacement, m_ptCursor));
        vDrawPreview();
        vGiveStep(new CRInpAngle(ID_PROMPT_ANGLE, KIND_LENGTH, m_dAngle, m_ptPlacement));
        nStep = 3;
        return;
    }
    case 3:
    {
        CKapDoc* pDoc = pGetActiveDoc();
        if (pDoc == nullptr)
            return;
        if (m_bQuick)
        {
            CRInput* pStep = pCurrentStep();
            if (pStep == nullptr || pStep->pGetPoint() == nullptr)
                return;
            // Stored only once the point is known, so a call without one leaves no undo step, and
            // before vCommit changes the document.
            pDoc->vStoreUndoStep(nCmdID);
            vDrawPreview();
            m_ptPlacement = *pStep->pGetPoint();
            vMovePasted(m_ptPlacement.x - m_ptCursor.x, m_ptPlacement.y - m_ptCursor.y);
            for (INT_PTR i = 0; i < m_aPasted.GetSize(); ++i)
                m_aPasted.pGetObject(i)->vEndChange();
            m_bRedrawAll = 1;
            vDrawPreview();
        }
        else
        {
            double dValue = 0.0;
            if (!bReadStepNumber(dynamic_cast<CRInpNum*>(pCurrentStep()), dValue))
                return;
            pDoc->vStoreUndoStep(nCmdID);
            // The set is already turned towards the cursor, so only the rest is added: with the
            // cursor at 50 degrees and 90 entered, it turns by another 40.
            m_dAngle = dValue - dStepDirection(m_ptPlacement, m_ptCursor);
            CWaitCursor wait;
            vRotatePasted(m_dAngle);
            for (INT_PTR i = 0; i < m_aPasted.GetSize(); ++i)
                m_aPasted.pGetObject(i)->vEndMove();
        }
        vCommit();
        m_aPasted.RemoveAll();
        vContinueImport();
        return;
    }
    default: return;
    }
}

// Hands the copies to the document. The order matters: all objects go in first, then truss ends
// and noted walls and limit lines are connected, then the model is updated. Macros come after that
// and need a second update for what they change.
void CRCmdImportPaste::vCommit()
{
    using namespace kvimportpaste;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    for (INT_PTR i = 0; i < m_aPasted.GetSize(); ++i)
    {
        CRObject* pObject = m_aPasted.pGetObject(i);
        if (m_nAddMode != 0)
            pObject->vAdd(pDoc);
        else
            pObject->vInsert(pDoc);
    }
    CMainFrame* pFrame = pMainFrame();
    // Only for add modes 0 and 1 during a live DXF import with the option switched on.
    if ((m_nAddMode == 0 || m_nAddMode == 1) && CRAppFlags::pInstance()->bGet("LiveDXFUpdate") && pFrame != nullptr
        && pFrame->bGetLiveDXFImport())
    {
        // The drawing keeps its objects so that the next conversion can refresh them.
        auto* pDrawing = new CImportedObject(nullptr, CString());
        for (INT_PTR i = 0; i < m_aPasted.GetSize(); ++i)
            pDrawing->vAddPastedObject(m_aPasted.pGetObject(i));
        pDrawing->vAdd(pDoc);
    }
    CKapView* pActive = pGetActiveKapView();
    if (m_nAddMode == 0 && pActive != nullptr)
        pActive->showMode.vSetFlag(SHOW_BACKGROUND, 1);
    CObArray aTrusses;
    for (INT_PTR i = 0; i < m_aPasted.GetSize(); ++i)
        if (nGetObjectTypeID(m_aPasted.GetAt(i)) == TYPE_TRUSS)
            aTrusses.Add(m_aPasted.GetAt(i));
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pTruss = static_cast<CRTruss*>(aTrusses[i]);
        pTruss->nLinkEnd(0);
        pTruss->nLinkEnd(1);
    }
    vReconnectObjects(m_aReconnect);
    if (m_nMarkCheck != 1 && aTrusses.GetSize() > 0)
        vAskRemoveMarkFiles(aTrusses);
    vRefreshPastedTrusses(pDoc, aTrusses);
    // The objects belong to the document now. Emptying the list keeps vTerminate and the
    // destructor from deleting them, and m_bCommitted stops further preview drawing.
    m_aPasted.RemoveAll();
    m_bCommitted = 1;
    pDoc->vSetModified(true);
    pDoc->vUpdateModel(ALL_STAGES);
    if (m_aMacros.GetSize() > 0)
    {
        vApplyMacros();
        pDoc->vUpdateModel(ALL_STAGES);
    }
    pDoc->UpdateAllViews(nullptr);
    pDoc->vUpdateView();
    if (CRZqpOrder* pOrder = pDoc->pGetZqpOrder())
        pOrder->vUpdate(pDoc);
    nStep = 2;
}

// The parsers change hands: those held before are deleted, the new ones are taken over, and the
// caller's array is emptied so that it no longer refers to them. Normally they wait for vCommit.
void CRCmdImportPaste::vTakeMacros(CGCArray<CRTrussMacroParser>& aMacros)
{
    m_aMacros.vDeleteAll();
    m_aMacros.Append(aMacros);
    aMacros.RemoveAll();
    // A single basic truss is put down as the command starts.
    if (m_bCommitted)
        vApplyMacros();
}

void CRCmdImportPaste::vApplyMacros()
{
    // The distance the set was moved from its place on the clipboard: reference (1000, 500) and
    // placement (4000, 2500) give (3000, 2000).
    const CGPoint ptOffset(m_ptPlacement.x - m_ptBoardReference.x, m_ptPlacement.y - m_ptBoardReference.y);
    for (INT_PTR i = 0; i < m_aMacros.GetSize(); ++i)
        m_aMacros[i]->vApply(ptOffset);
    // Each macro is applied once; a later call finds the list empty.
    m_aMacros.vDeleteAll();
}

void CRCmdImportPaste::vContinueImport()
{
    // Later: the import may make the next placement the active command,
    // which takes this one's place.
    if (CMainFrame* pFrame = kvimportpaste::pMainFrame(); pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
        pFrame->PostMessage(CMainFrame::WM_IMPORT_NEXT_FILE, 0, 0);
}

void CRCmdImportPaste::vOnMouseMove(UINT nKeyFlags, CPoint pt)
{
    CRCommand::vOnMouseMove(nKeyFlags, pt);
    if (m_bCommitted || m_aPasted.GetSize() == 0)
        return;
    CGPoint ptNew;
    if (!bCursorInView(ptNew))
        return;
    vDrawPreview();
    const CGPoint ptOld = m_ptCursor;
    m_ptCursor = ptNew;
    // In the quick placement step 3 still waits for the point, so the set keeps following the
    // cursor. In the full one the point is fixed by then and the mouse turns the set.
    if (nStep < 3 || m_bQuick)
        vMovePasted(m_ptCursor.x - ptOld.x, m_ptCursor.y - ptOld.y);
    else
    {
        const double dNew = dStepDirection(m_ptPlacement, m_ptCursor);
        // Only the difference is applied: from 30 to 50 degrees the set turns by 20.
        vRotatePasted(dNew - dStepDirection(m_ptPlacement, ptOld));
        CString strAngle;
        strAngle.Format("%6.1f\xB0", dNew);
        vSetStatusPaneText(3, strAngle);
    }
    vDrawPreview();
}

void CRCmdImportPaste::vOnInputSelChange()
{
    CRToolEntry* pBar = pGetToolEntry();
    if (pBar == nullptr || pBar->nGetComboSel() == m_nMirror)
        return;
    vDrawPreview();
    bMirrorForChoice(m_aPasted, m_ptCursor, m_nMirror);
    // A mirrored set cannot be had by shifting or turning the recording, so it is recorded anew.
    m_bRedrawAll = 1;
    vDrawPreview();
}

// Changes from the quick to the full placement. The set is visible at this point, so it is erased
// here, and step 0 shows it again. With m_bQuick cleared the destructor leaves the button alone.
void CRCmdImportPaste::vOnCalculator()
{
    m_bQuick = 0;
    if (CRToolEntry* pBar = pGetToolEntry())
        pBar->vOnToolCommand(kvimportpaste::ID_CALCULATOR, TRUE);
    vDrawPreview();
    nStep = 0;
    vDo();
}

void CRCmdImportPaste::vOnEscape()
{
    if (!m_bCommitted && nStep == 3 && !m_bQuick)
    {
        vDrawPreview();
        // The turn is taken back before the move, because it goes about m_ptPlacement; once the
        // set had moved, the same turn would leave it in the wrong place.
        vRotatePasted(-dStepDirection(m_ptPlacement, m_ptCursor));
        vMovePasted(m_ptCursor.x - m_ptPlacement.x, m_ptCursor.y - m_ptPlacement.y);
        m_ptPlacement = m_ptCursor;
        vDrawPreview();
    }
    vContinueImport();
}

void CRCmdImportPaste::vOnTab() { vSwapFocusWithInputField(); }

void CRCmdImportPaste::vOnBackspace()
{
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_COMMAND, kvimportpaste::ID_UNDO, 0);
}

void CRCmdImportPaste::vTerminate()
{
    m_aReconnect.RemoveAll();
    // Objects never put down leave no picture behind.
    if (!m_bCommitted && m_aPasted.GetSize() > 0 && pGetActiveKapView() != nullptr)
        vDrawPreview();
    vDeletePasted();
    if (nStep == 1)
        if (CRToolEntry* pBar = pGetToolEntry())
            pBar->bRecalcLayout();
}

bool CRCmdImportPaste::bInUse(UINT nID)
{
    return nID != kvimportpaste::ID_PROPERTIES && nID != kvimportpaste::ID_STEP_BACK;
}
