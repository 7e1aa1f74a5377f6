/*
 * Builds an infill section against a profile truss, either up to a second truss or between two
 * free points. nStep names the vDo case that will handle the next input: 1 waits for the profile
 * truss, 2 for a click on a second truss or a choice from the list, 4 and 5 for the two points.
 * m_pSecondTruss decides which CRInfillSection constructor vCreateSection uses, so the two-point
 * path has to clear it first. A section that is finished, cancelled or escaped passes through
 * vRestart, which starts again at step 0.
 */
#include "construction/RCmdInfillSection.h"
#include "commands/RCmdSteps.h"

#include <cmath>

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/KapMDIChildFrame.h"
#include "app/RInputBar.h"
#include "core/GeomFunc.h"
#include "designlink/TrussGeometryQueries.h"
#include "floor/RInfillSection.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/ClassNames.h"
#include "runtime/MenuHelpers.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussprops/RTrussSheet.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInputSteps.h"

IMPLEMENT_DYNAMIC(CRCmdInfillSection, CRCommand)

BOOL CRCmdInfillSection::s_bShowProps = 1;

namespace kvcmdinfill
{
constexpr UINT nProfilePrompt = 64473;
constexpr UINT nTrussPrompt = 62450;
constexpr UINT nPoint1Prompt = 62448;
constexpr UINT nPoint2Prompt = 62449;
constexpr UINT nIdsChoiceCount = 64474;
constexpr UINT nIdsFirstChoice = 64475;
// This is the position in the choice list as well, so the order of the list's string resources has
// to match: position 0 stands for the second truss, position 1 for the two points.
constexpr int nChoiceTwoPoints = 1;
constexpr UINT nCancelId = 32799;
constexpr UINT nPropsId = 32800;
constexpr UINT nStepBackId = 32801;
constexpr UINT nExecuteId = 32802;
constexpr UINT nEndCommandId = 32814;
constexpr short nPointKind = 7;
constexpr UINT nReleaseCompletes = 2;
constexpr int nTrussesFlag = 6;
constexpr WORD nTrussPickKind = 10;
constexpr int nTrussType = 4;
constexpr int nTrussStage = 8;
constexpr int nListWidth = 95;
constexpr int nListHeight = 105;
constexpr int nModeNormal = 0;
constexpr int nModeHighlight = 2;

CString strLoad(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

CKapMDIChildFrame* pActiveChild()
{
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    return pMain != nullptr ? dynamic_cast<CKapMDIChildFrame*>(pMain->MDIGetActive()) : nullptr;
}

// Posted, not sent: the command message is handled only after the current handler has returned, so
// the caller can finish setting its state and vDo is not entered a second time from within itself.
void vPost(UINT nId)
{
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->PostMessage(WM_COMMAND, nId);
}
} // namespace kvcmdinfill

// Tab is consumed here and handed to the running command, which moves the focus between the choice
// list and the main window. Every other character goes on to the wrapped input.
void CRInpTabbed::vOnChar(UINT nChar, UINT nRepCnt, UINT nKeyFlags)
{
    if (nChar == '\t')
    {
        if (auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd()); pMain != nullptr && pMain->m_pCommand != nullptr)
            pMain->m_pCommand->vOnTab();
        return;
    }
    CRInputDecorator::vOnChar(nChar, nRepCnt, nKeyFlags);
}

// Returns null when there is no view, when nothing is found at the point and when the object found
// is not a truss, so callers can treat all of these as a missed pick.
CRTruss* pPickTrussAt(const CGPoint& p)
{
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return nullptr;
    // The truss lines join the kinds the buffer looks for during this pick
    // only; whatever the view was filtering for before stays.
    CRPointBuffer& buffer = pActive->pointBuffer;
    CWordArray aTypesBefore;
    aTypesBefore.Copy(buffer.GetTypes());
    buffer.vAddType(kvcmdinfill::nTrussPickKind);
    CRObject* pObject = nullptr;
    WORD nType = 0;
    const bool bFound = buffer.pFindObject(p, false, pObject, nType) != 0;
    // The earlier kinds are restored before the result is looked at, so a missed pick leaves the
    // view's filter as intact as a hit does.
    buffer.vClearTypes();
    for (INT_PTR i = 0; i < aTypesBefore.GetSize(); ++i)
        buffer.vAddType(aTypesBefore[i]);
    if (!bFound || pObject == nullptr || nGetObjectTypeID(pObject) != kvcmdinfill::nTrussType)
        return nullptr;
    return dynamic_cast<CRTruss*>(pObject);
}

CRCmdInfillSection::CRCmdInfillSection(UINT nId)
{
    using namespace kvcmdinfill;
    nCmdID = nId;
    vSwitchOnShowFlag(nTrussesFlag, &CKapDoc::vDrawTrusses);
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandText(nId, 0, 0));
    pShowProps = &s_bShowProps;
    nStep = 0;
    vDo();
}

// Writes the document's m_bStepStored flag: cleared once a profile truss has been picked, set
// again by vRestart.
void CRCmdInfillSection::vSetUndoEnabled(bool bEnabled)
{
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->m_bStepStored = bEnabled ? TRUE : FALSE;
}

// Switching on draws straight into the view, on top of what is there, for whichever of the two
// trusses is set. Switching off draws nothing itself but has the views updated; vDraw adds the
// highlight again on a repaint as long as nStep is 2 or more.
void CRCmdInfillSection::vHighlight(bool bOn)
{
    CKapView* pActive = pGetActiveKapView();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pActive == nullptr || pDoc == nullptr)
        return;
    if (!bOn)
    {
        // The plain picture comes back with the next paint.
        pDoc->UpdateAllViews(nullptr);
        return;
    }
    CKapDC dc(FALSE);
    CRDrawContext context(&dc, pActive, CRDrawContext::OUTPUT_HIGHLIGHT);
    for (CRTruss* pTruss : {m_pProfileTruss, m_pSecondTruss})
        if (pTruss != nullptr)
            pTruss->vDraw(&dc, &context, kvcmdinfill::nModeHighlight, 0);
}

void CRCmdInfillSection::vAskTrussPick()
{
    if (CKapView* pActive = pGetActiveKapView())
        CKapView::vSetInput(pActive, new CRInpTabbed(new CRInpAcc(kvcmdinfill::nTrussPrompt)), true);
}

void CRCmdInfillSection::vShowChoices()
{
    using namespace kvcmdinfill;
    CRToolEntry* pEntry = pGetToolEntry();
    if (pEntry == nullptr || !pEntry->vLayoutField(1, nListWidth, nListHeight))
        return;
    // The number of entries is itself a string resource, and the entries have consecutive IDs. A
    // count text of "2" would load 64475 and 64476; a text that is no number gives 0 and an empty
    // list.
    const int nCount = std::atoi(strLoad(nIdsChoiceCount));
    for (int i = 0; i < nCount; ++i)
        pEntry->vAddComboString(strLoad(nIdsFirstChoice + i));
    // The preselection follows the search in step 1: with a truss found across, Enter alone
    // accepts it, otherwise Enter leads to the two points.
    pEntry->vSetComboSel(m_pSecondTruss != nullptr ? 0 : nChoiceTwoPoints);
    pEntry->vSetComboFocus();
}

void CRCmdInfillSection::vHideChoices()
{
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->bRecalcLayout();
}

void CRCmdInfillSection::vDo()
{
    using namespace kvcmdinfill;
    CKapView* pActive = pGetActiveKapView();
    if (pActive == nullptr)
        return;
    switch (nStep)
    {
    case 0:
        m_pProfileTruss = m_pSecondTruss = nullptr;
        CKapView::vSetInput(pActive, new CRInpPoint(nProfilePrompt, nReleaseCompletes), true);
        nStep = 1;
        break;
    case 1:
    {
        const CGPoint p = pActive->pInput != nullptr ? *pActive->pInput->pGetPoint() : CGPoint();
        m_ptPick = p;
        CRTruss* pTruss = pPickTrussAt(p);
        // A miss asks again and leaves nStep at 1, so the next click comes back to this case.
        if (pTruss == nullptr)
        {
            CKapView::vSetInput(pActive, new CRInpPoint(nProfilePrompt, nReleaseCompletes), true);
            return;
        }
        m_pProfileTruss = pTruss;
        // The pick point goes into the search along with the truss. It is also kept in m_ptPick,
        // because vOnStepBack has to repeat this search later.
        m_pSecondTruss = pFindTrussAcross(pGetActiveDoc(), pTruss, p);
        vHighlight(true);
        vSetUndoEnabled(false);
        vAskTrussPick();
        vShowChoices();
        nStep = 2;
        break;
    }
    case 2:
    {
        CRInput* pInner = pActive->pInput != nullptr ? pActive->pInput->pGetInput() : nullptr;
        auto* pAccept = dynamic_cast<CRInpAcc*>(pInner);
        // Input that was completed without a click, such as by Enter, is not a pick; the list's
        // current choice then decides in vOnExecute.
        if (pAccept == nullptr || !pAccept->bClicked)
        {
            vOnExecute();
            return;
        }
        CRTruss* pTruss = pPickTrussAt(*pAccept->pGetPoint());
        // The profile truss cannot be its own counterpart. Such a click is treated like a miss,
        // and the list stays open.
        if (pTruss == nullptr || pTruss == m_pProfileTruss)
        {
            vAskTrussPick();
            return;
        }
        m_pSecondTruss = pTruss;
        vHideChoices();
        vCreateSection();
        vRestart();
        break;
    }
    case 3:
        vHighlight(false);
        // Cleared between the two highlight calls, so that only the profile truss is highlighted
        // again and vCreateSection later takes the constructor with the two points.
        m_pSecondTruss = nullptr;
        vHighlight(true);
        vAskPoint(nPoint1Prompt, nPointKind);
        nStep = 4;
        break;
    case 4:
        m_pt1 = ptTakePoint();
        // The band starts before nStep becomes 5, so 5 is the step in which Escape and step back
        // have to stop it.
        vStartRubberBand(m_pt1);
        vAskPoint(nPoint2Prompt, nPointKind);
        nStep = 5;
        break;
    case 5:
        m_pt2 = ptTakePoint();
        vStopRubberBand();
        vCreateSection();
        vRestart();
        break;
    default:
        break;
    }
}

// Acts only in step 2, the one step with the list on show. The choice must be read before
// vHideChoices; without a tool entry the two points are assumed. Step 3 needs no input of its own,
// so vDo is called directly to ask for the first point.
void CRCmdInfillSection::vOnExecute()
{
    if (nStep != 2)
        return;
    CRToolEntry* pEntry = pGetToolEntry();
    const int nChoice = pEntry != nullptr ? pEntry->nGetComboSel() : kvcmdinfill::nChoiceTwoPoints;
    vHideChoices();
    if (nChoice == kvcmdinfill::nChoiceTwoPoints)
    {
        nStep = 3;
        vDo();
        return;
    }
    vCreateSection();
    vRestart();
}

void CRCmdInfillSection::vCreateSection()
{
    using namespace kvcmdinfill;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || m_pProfileTruss == nullptr)
        return;
    // The undo step comes before the section is constructed, so that it holds the state without
    // it. Cancel in the sheet therefore has to take back both: the section is deleted and the step
    // discarded.
    pDoc->vStoreUndoStep(nCmdID, 0);
    auto* pSection = m_pSecondTruss != nullptr ? new CRInfillSection(m_pProfileTruss, m_pSecondTruss, false)
                                               : new CRInfillSection(m_pProfileTruss, m_pt1, m_pt2);
    if (bGetShowProps())
    {
        CRTrussSheet sheet(AfxGetMainWnd());
        sheet.vSetInfillSection(pSection);
        if (sheet.DoModal() != IDOK)
        {
            delete pSection;
            pDoc->vDiscardUndoStep();
            vHighlight(false);
            return;
        }
    }
    pDoc->vSetModified(true);
    pDoc->vUpdateModel(nTrussStage);
    pDoc->UpdateAllViews(nullptr);
}

// The truss pointers stay set until step 0 clears them, but with nStep at 0 vDraw no longer
// highlights them.
void CRCmdInfillSection::vRestart()
{
    vSetUndoEnabled(true);
    nStep = 0;
    kvcmdinfill::vPost(ID_INPUT_COMPLETE);
}

// Escape while the profile truss is being asked for ends the command. In later steps it only drops
// the section begun, takes down the list or rubber band belonging to that step and starts over.
void CRCmdInfillSection::vOnEscape()
{
    if (nStep == 1)
    {
        kvcmdinfill::vPost(kvcmdinfill::nEndCommandId);
        return;
    }
    vHighlight(false);
    if (nStep == 2)
        vHideChoices();
    if (nStep == 5)
        vStopRubberBand();
    vRestart();
}

void CRCmdInfillSection::vOnStepBack()
{
    if (nStep == 5)
    {
        vStopRubberBand();
        // Back to 3 and not 4: case 3 is the one that asks for the first point, while case 4 would
        // at once read a point that has not been entered.
        nStep = 3;
        kvcmdinfill::vPost(ID_INPUT_COMPLETE);
        return;
    }
    if (nStep == 4)
    {
        // Step 3 cleared the second truss, so it is searched for again from the stored pick point
        // before the list is shown, whose preselection depends on it.
        m_pSecondTruss = pFindTrussAcross(pGetActiveDoc(), m_pProfileTruss, m_ptPick);
        vHighlight(true);
        vSetUndoEnabled(false);
        vAskTrussPick();
        vShowChoices();
        nStep = 2;
    }
}

void CRCmdInfillSection::vOnTab()
{
    CRToolEntry* pEntry = pGetToolEntry();
    if (pEntry == nullptr)
        return;
    if (pEntry->bComboHasFocus() || pEntry->bEditHasFocus())
    {
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->SetFocus();
        return;
    }
    pEntry->vSetComboFocus();
}

void CRCmdInfillSection::vDraw(CDC* pDC, CRDrawContext* pContext)
{
    if (pDC != nullptr && pContext != nullptr)
        for (CRTruss* pTruss : {m_pProfileTruss, m_pSecondTruss})
            if (pTruss != nullptr && nStep >= 2)
                pTruss->vDraw(pDC, pContext, kvcmdinfill::nModeHighlight, 0);
    vDrawRubberBand();
    if (bMarkerShown)
        vDrawMarker(ptMarker);
}

// Shows the section's outline in place of a plain line from the first point to the cursor. Before
// step 4 there is no first point to draw from.
void CRCmdInfillSection::vDrawRubberBand()
{
    if (nStep < 4 || !bRubberBand || !bRubberVisible || m_pProfileTruss == nullptr)
        return;
    CGPoint aOutline[4];
    vGetPreviewOutline(ptCur, aOutline);
    vDrawXorLines(aOutline, 4, false);
}

// The outline runs from the foot of the first point on the truss line over both free points to the
// foot of the cursor. A point without a foot falls back to an end of the line: the start for the
// first point, the end for the cursor.
void CRCmdInfillSection::vGetPreviewOutline(const CGPoint& ptCursor, CGPoint aOutline[4]) const
{
    CGLine line;
    if (m_pProfileTruss != nullptr)
        m_pProfileTruss->GetLine(line);
    CGPoint F1, F2;
    if (!line.bGetFootPnt(m_pt1, F1))
        F1 = line.m_ptStart;
    if (!line.bGetFootPnt(ptCursor, F2))
        F2 = line.m_ptEnd;
    CGPoint a = m_pt1, b = ptCursor;
    CGPoint ptCross;
    // Free ends that would make the outline cross itself change places.
    if (bIntersectSegments(F1, a, F2, b, ptCross))
        std::swap(a, b);
    aOutline[0] = F1;
    aOutline[1] = a;
    aOutline[2] = b;
    aOutline[3] = F2;
}

void CRCmdInfillSection::vTerminate()
{
    if (nStep == 2)
    {
        vSetUndoEnabled(true);
        vHighlight(false);
        vHideChoices();
    }
    vStopRubberBand();
}

bool CRCmdInfillSection::bInUse(UINT nID)
{
    using namespace kvcmdinfill;
    switch (nID)
    {
    case nCancelId:
    case nPropsId: return true;
    // Matches vOnStepBack, which does nothing below step 4; while the list is shown in step 2
    // there is no step to go back to.
    case nStepBackId: return nStep >= 3;
    case nExecuteId: return nStep >= 2;
    default: return false;
    }
}
