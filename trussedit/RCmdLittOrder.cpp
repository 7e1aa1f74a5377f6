// Giving selected trusses a new unique mark and type, and renumbering marks
// in the order the user picks their trusses.
#include "trussedit/RCmdMarks.h"

#include <cmath>

#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "commands/RCmdSteps.h"
#include "core/RSelAr.h"
#include "designlink/RZqpOrder.h"
#include "designlink/TrussMarks.h"
#include "designlink/TrussPredicates.h"
#include "designlink/TypeSubTypes.h"
#include "designlink/VariantCombo.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/AppUtils.h"
#include "runtime/DrawHelpers.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "trussedit/MarkRename.h"
#include "trussedit/RCmdTruss.h"
#include "trussedit/RListForm.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RInput.h"
#include "views/RInputSteps.h"
#include "views/DegMath.h"

IMPLEMENT_DYNAMIC(CRCmdUnique, CRCmdSel)
IMPLEMENT_DYNAMIC(CRCmdLittOrder, CRCmdSel)

namespace kvcmdlittorder
{
enum : UINT
{
    IDS_SELECT_TRUSSES = 62476,
    IDS_ORDER_PROMPT = 64543,
    IDS_ORDER_IN_USE = 64542,
    ID_STEP_BACK = 32801,
    ID_MAIN_MENU = 129,
};
enum : int
{
    nTypeTruss = 4,
    nShowTrusses = 6,
    nShowMarks = 10,
    nUpdateTrusses = 8,
    nUpdateDesignState = 128,
    nAnyCommand = -1,
    nMarkFontHeight = 350,
    nArialFont = 2,
};
// A COLORREF keeps red in its low byte, so 255 is pure red.
constexpr COLORREF crNewMark = 255;

CRSelAr* pSelection()
{
    CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
}

// The input bar's fields go and the plan gets the keys again.
void vRemoveBarFields(short nStep)
{
    if (CRToolEntry* pBar = pGetToolEntry())
    {
        pBar->bRecalcLayout();
        pBar->vRemoveNumberField();
        if (nStep == 1)
            pBar->vSetText("");
    }
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SetFocus();
}

// The smaller angle between two directions, 0 to 180.
double dAngleBetween(double a, double b)
{
    // For 350 and 10 the difference is 340, which is over 180 and becomes 20. The fmod first
    // removes whole turns from larger differences.
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}
} // namespace kvcmdlittorder

// --- CRCmdUnique --------------------------------------------------------

CRCmdUnique::CRCmdUnique(UINT nID) : CRCmdSel(nID)
{
    vShowTrussesAndMarks();
    vShowCommandText(nID, kvcmdlittorder::ID_MAIN_MENU);
    vFillTypeList();
    // The bar must be filled before this point, and vDo then gives the first prompt. Virtual calls
    // made from a constructor stop at this class, so an override in a derived class would not run
    // here.
    nStep = 0;
    vDo();
}

UINT CRCmdUnique::nGetPromptId() { return kvcmdlittorder::IDS_SELECT_TRUSSES; }

// Callers treat a negative result as no type chosen.
int CRCmdUnique::nGetSelectedType() const { return iGetSelectedTypeIndex(); }

void CRCmdUnique::vFillTypeList()
{
    using namespace kvcmdlittorder;
    CKapDoc* pDoc = pGetActiveDoc();
    CRToolEntry* pBar = pGetToolEntry();
    CRFormats* pFormats = pDoc != nullptr ? pDoc->pGetFormats() : nullptr;
    if (pBar == nullptr || pFormats == nullptr)
        return;
    pBar->vLayoutField(1, 140, 250);
    CComboBox* pCombo = pBar->pGetCombo();
    const bool bFloor = pDoc->bIsRestricted();
    for (int f = 0; f <= 12; ++f)
    {
        // The list filter offers either the plain or the floor types of a
        // family; outside floor mode both are wanted.
        vFillVariantCombo(pFormats, pCombo, f, nullptr, bFloor);
        // Families 2 and 10 get only the first pass; the others are filled a second time with the
        // floor flag set.
        if (!bFloor && f != 2 && f != 10)
            vFillVariantCombo(pFormats, pCombo, f, nullptr, true);
    }
    // In floor mode entries without a catalogue subtype are dropped again. The loop runs backwards
    // because DeleteString shifts the later entries down: deleting entry 3 turns 4 into 3, and a
    // forward loop would skip it.
    if (bFloor)
        for (int i = pBar->nGetComboCount() - 1; i >= 0; --i)
            if (!bIsCatalogueTypeWithSubType((int)pBar->dwGetComboItemData(i)))
                pCombo->DeleteString(i);
    // The last type is kept under the nAnyCommand key, which vOnInputSelChange writes. In floor
    // mode a remembered type that the list no longer offers is replaced by the first of family 8.
    int nType = pFormats->nGetLastType((UINT)nAnyCommand);
    if (bFloor && (nType < 0 || !bIsCatalogueTypeWithSubType(nType)))
        nType = pFormats->nGetFlatIndex(8, 0);
    // If the wanted type is not in the list, the first entry is selected.
    int nSel = 0;
    for (int i = 0; i < pBar->nGetComboCount(); ++i)
        if ((int)pBar->dwGetComboItemData(i) == nType)
            nSel = i;
    if (pBar->nGetComboCount() > 0)
        pBar->vSetComboSel(nSel);
    pBar->vAddMarkField(1, 50);
    // The type is asked for only after the combo selection is set, so the proposed mark belongs to
    // the entry the user sees.
    const int nChosen = nGetSelectedType();
    pBar->vSetMarkText(nChosen >= 0 ? pFormats->GetNextMark(nChosen) : CString());
}

// Remembers the chosen type for the next start of the command and proposes the next mark for it.
// vDo and vOnExecute also call it directly, to refresh the mark after a pick or after marks were
// given out.
void CRCmdUnique::vOnInputSelChange()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRToolEntry* pBar = pGetToolEntry();
    const int nType = nGetSelectedType();
    if (pDoc == nullptr || pBar == nullptr || pDoc->pGetFormats() == nullptr || nType < 0)
        return;
    pDoc->pGetFormats()->vSetLastType((UINT)kvcmdlittorder::nAnyCommand, nType);
    pBar->vSetMarkText(pDoc->pGetFormats()->GetNextMark(nType));
}

void CRCmdUnique::vDo()
{
    if (nStep == 0)
    {
        CRCmdSel::vDo();
        return;
    }
    if (nStep != 1)
        return;
    CRSelAr* pSel = kvcmdlittorder::pSelection();
    // The size is taken before the base class handles the pick, because only the change in size
    // tells whether this pick began a new selection.
    const INT_PTR nBefore = pSel != nullptr ? pSel->GetSize() : 0;
    CRCmdSel::vDo();
    if (bButtonDown || pSel == nullptr)
        return;
    const INT_PTR nAfter = pSel->GetSize();
    // A type is proposed when one object remains or when an empty selection was just filled. Going
    // from 0 to 3 or from 3 to 1 proposes; going from 1 to 2 does not, so a type the user has set
    // meanwhile is kept.
    if (nAfter != 1 && !(nBefore == 0 && nAfter > 0))
        return;
    CObArray aTrusses;
    vGetObjectsOfType(*pSel, kvcmdlittorder::nTypeTruss, aTrusses);
    auto* pFirst = aTrusses.GetSize() > 0 ? dynamic_cast<CRTruss*>(aTrusses[0]) : nullptr;
    CRToolEntry* pBar = pGetToolEntry();
    if (pFirst == nullptr || pBar == nullptr)
        return;
    // The first truss picked proposes its own type.
    const int nType = pFirst->nGetTypeIndex();
    // If the truss's type is not in the list the combo stays as it is, and the call below
    // refreshes the mark for the type already chosen.
    for (int i = 0; i < pBar->nGetComboCount(); ++i)
        if ((int)pBar->dwGetComboItemData(i) == nType)
            pBar->vSetComboSel(i);
    vOnInputSelChange();
}

void CRCmdUnique::vOnExecute()
{
    using namespace kvcmdlittorder;
    CKapDoc* pDoc = pGetActiveDoc();
    CRToolEntry* pBar = pGetToolEntry();
    CRSelAr* pSel = pSelection();
    if (pDoc == nullptr || pBar == nullptr || pSel == nullptr)
        return;
    pDoc->vStoreUndoStep(nCmdID);
    pDoc->vSetModified(false);
    const CString strMark = pBar->GetMarkText();
    const int nType = nGetSelectedType();
    CObArray aChanged;
    if (nType >= 0)
    {
        CObArray aTrusses;
        vGetObjectsOfType(*pSel, nTypeTruss, aTrusses);
        // The trusses were copied out of the selection, so clearing it below does not affect them.
        // aChanged is filled here and drives the loop after the model updates.
        pDoc->vApplyTrussMark(aTrusses, strMark, nType, true, &aChanged);
    }
    vClearActiveSelection();
    pDoc->vUpdateModel(nUpdateTrusses);
    pDoc->vUpdateModel(nUpdateDesignState);
    pDoc->UpdateAllViews(nullptr);
    if (CRZqpOrder* pOrder = pDoc->pGetZqpOrder())
        pOrder->vUpdate(pDoc);
    // Design state is reset only for the trusses in aChanged, and only once the model and the
    // order have been updated.
    for (INT_PTR i = 0; i < aChanged.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aChanged[i]))
        {
            pTruss->vResetDesignState();
            pTruss->vUpdate();
        }
    // The mark just used may no longer be the next one, so the field is filled again for the same
    // type.
    vOnInputSelChange();
}

void CRCmdUnique::vOnEscape()
{
    CRSelAr* pSel = kvcmdlittorder::pSelection();
    // Escape works in two stages: with a selection it clears the picks and starts over at step 0,
    // and with none it ends the command.
    if (pSel == nullptr || pSel->GetSize() == 0)
    {
        vEndCommand();
        return;
    }
    vStopRubberBand();
    vClearActiveSelection();
    vUpdateActiveViews();
    nStep = 0;
    vDo();
}

void CRCmdUnique::vOnTab() { vTabThroughInputBar(); }

void CRCmdUnique::vTerminate()
{
    vStopRubberBand();
    // The current step is handed over because the bar's text is blanked only when the command was
    // at step 1.
    kvcmdlittorder::vRemoveBarFields(nStep);
    vClearActiveSelection();
}

bool CRCmdUnique::bInUse(UINT nID) { return nID == ID_COMMAND_ESCAPE || nID == ID_COMMAND_EXECUTE; }

// --- CRCmdLittOrder -----------------------------------------------------

CRCmdLittOrder::CRCmdLittOrder(UINT nID) : CRCmdSel(nID)
{
    vShowTrussesAndMarks();
    vShowCommandText(nID, kvcmdlittorder::ID_MAIN_MENU);
    // The mark field has to exist before vResetStartMark writes its text, and vDo comes last
    // because it gives the first prompt.
    if (CRToolEntry* pBar = pGetToolEntry())
        pBar->vAddMarkField(1, 50);
    vResetStartMark();
    nStep = 0;
    vDo();
}

// Proposes the first mark of the list form. Without a frame, a list form or marks, the field is
// emptied.
void CRCmdLittOrder::vResetStartMark()
{
    CStringArray aMarks;
    CKapChildFrame* pFrame = pGetActiveKapFrame();
    if (CRListForm* pList = pFrame != nullptr ? pFrame->pGetListForm() : nullptr)
        pList->vGetMarksUnder(nullptr, aMarks);
    if (CRToolEntry* pBar = pGetToolEntry())
        pBar->vSetMarkText(aMarks.GetSize() > 0 ? aMarks[0] : CString());
}

void CRCmdLittOrder::vDo()
{
    if (nStep == 0)
    {
        vGiveStep(new CRInpPoint(kvcmdlittorder::IDS_ORDER_PROMPT, 2));
        nStep = 1;
        return;
    }
    if (nStep != 1)
        return;
    // Each point step serves one pick, so a new one is given after every point, also when no truss
    // was hit. This keeps the command running until Escape.
    vPick(ptTakePoint());
    vGiveStep(new CRInpPoint(kvcmdlittorder::IDS_ORDER_PROMPT, 2));
}

void CRCmdLittOrder::vPick(const CGPoint& pt)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRToolEntry* pBar = pGetToolEntry();
    CRTruss* pTruss = pPickTrussAt(pView, pt);
    if (pDoc == nullptr || pBar == nullptr || pTruss == nullptr)
        return;
    const CString strMark = pTruss->m_strMark;
    // A mark picked again goes to the end of the order with the mark that
    // is proposed now.
    for (size_t i = 0; i < m_aOrder.size(); ++i)
        if (m_aOrder[i].first.CompareNoCase(strMark) == 0)
        {
            // m_aOrder and m_aNewMarks are parallel arrays and must lose the same index. With A to
            // 5 and B to 6 in the order, picking A again while 7 is proposed leaves B to 6 and A
            // to 7. As this happens on each pick, a mark occurs at most once and the loop can stop
            // at the first match.
            m_aOrder.erase(m_aOrder.begin() + (std::ptrdiff_t)i);
            m_aNewMarks.RemoveAt((INT_PTR)i);
            // The view is repainted to remove the label of the dropped entry; a plain new pick
            // needs no repaint, since its label is simply drawn on top below.
            vRedrawAll();
            break;
        }
    // Taken from the field rather than computed, so a mark typed by the user is used and the
    // following proposals count on from it.
    const CString strNew = pBar->GetMarkText();
    m_aOrder.emplace_back(strMark, pTruss);
    m_aNewMarks.Add(strNew);
    if (CKapView* pActive = pView != nullptr ? pView : pGetActiveKapView())
    {
        CClientDC dc(pActive);
        pActive->OnPrepareDC(&dc);
        CRDrawContext context(&dc, pActive, CRDrawContext::OUTPUT_SCREEN);
        context.bSetCollectSnap(false);
        vDrawEntry(&dc, &context, (INT_PTR)m_aOrder.size() - 1);
    }
    CObArray aSameMark;
    vGetTrussesByMark(*pDoc->pGetAllTrussAr(), strMark, aSameMark);
    CRFormats* pFormats = pDoc->pGetFormats();
    // The next proposal is one step on from the mark just given, shifted with the help of a truss
    // that bears the old mark. Without formats or such a truss, the text alone is offset by 1.
    if (pFormats != nullptr && aSameMark.GetSize() > 0)
        pBar->vSetMarkText(pFormats->GetShiftedMark(strNew, dynamic_cast<CRTruss*>(aSameMark[0]), 1));
    else
        pBar->vSetMarkText(strOffsetMark(strNew, 1));
}

void CRCmdLittOrder::vDrawEntry(CDC* pDC, CRDrawContext* pContext, INT_PTR i)
{
    CKapDoc* pDoc = pGetActiveDoc();
    // Entries are looked up by their old mark at each drawing, so the order is only meaningful
    // until the marks are renamed.
    if (pDoc == nullptr || i < 0 || i >= (INT_PTR)m_aOrder.size())
        return;
    // Every truss of the mark, those only the lists hold too.
    CObArray aTrusses;
    vGetTrussesByMark(*pDoc->pGetAllTrussAr(), m_aOrder[(size_t)i].first, aTrusses);
    for (INT_PTR k = 0; k < aTrusses.GetSize(); ++k)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aTrusses[k]))
        {
            pTruss->vDraw(pDC, pContext, 1, 0);
            vDrawNewMark(pContext, pTruss, m_aNewMarks[i]);
        }
}

void CRCmdLittOrder::vDraw(CDC* pDC, CRDrawContext* pContext)
{
    // The view's repaint passes through here to restore all labels, while vPick draws just its
    // newest entry through vDrawEntry.
    if (nStep < 1 || pDC == nullptr || pContext == nullptr)
        return;
    for (INT_PTR i = 0; i < (INT_PTR)m_aOrder.size(); ++i)
        vDrawEntry(pDC, pContext, i);
}

void CRCmdLittOrder::vRedrawAll() { vUpdateActiveViews(); }

void CRCmdLittOrder::vDrawNewMark(CRDrawContext* pContext, CRTruss* pTruss, const CString& strText)
{
    using namespace kvcmdlittorder;
    CKapView* pDrawView = pContext != nullptr ? pContext->pGetView() : nullptr;
    CDC* pDC = pContext != nullptr ? pContext->pGetDC() : nullptr;
    if (strText.IsEmpty() || pDrawView == nullptr || pDC == nullptr || pTruss == nullptr)
        return;
    CGPoint a, b;
    pTruss->GetSidePnt(a, -1, 0, 1);
    pTruss->GetSidePnt(b, -1, 1, 1);
    double dAngle = 0.0;
    // GetNewMarkPnt is called twice. The font needs the angle and the text size needs the font, so
    // this first call with zero size is made for dAngle only; the second call, with the measured
    // size, gives the position.
    GetNewMarkPnt(*pTruss, 0.0, 0.0, dAngle);
    CFont font;
    vCreateDrawFontByIndex(pDC, *pContext->pGetTransform(), nMarkFontHeight, dAngle, 0, FW_NORMAL, nArialFont, font);
    CFont* pOldFont = pDC->SelectObject(&font);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOld = pDC->SetTextColor(crNewMark);
    const UINT nOldAlign = pDC->SetTextAlign(TA_LEFT);
    const CSize size = pDC->GetTextExtent(strText, strText.GetLength());
    // Device lengths to world lengths through the view's scale.
    const CGPoint mid((a.x + b.x) * 0.5, (a.y + b.y) * 0.5, a.z);
    const POINT p0 = pDrawView->ptToDevice(mid);
    const POINT p1 = pDrawView->ptToDevice(CGPoint(mid.x + 1000.0, mid.y, mid.z));
    // Scale in pixels per world unit, from a horizontal length of 1000. If that covers 50 pixels
    // the scale is 0.05, and a text 40 pixels wide is 800 world units wide. A scale of zero gives
    // zero sizes instead of a division by zero.
    const double dPerWorld = std::fabs((double)(p1.x - p0.x)) / 1000.0;
    const double dWorldWidth = dPerWorld > 0.0 ? size.cx / dPerWorld : 0.0;
    const double dWorldHeight = dPerWorld > 0.0 ? size.cy / dPerWorld : 0.0;
    const POINT pt = pDrawView->ptToDevice(GetNewMarkPnt(*pTruss, dWorldWidth, dWorldHeight, dAngle));
    pDC->TextOut(pt.x, pt.y, strText);
    pDC->SetTextAlign(nOldAlign);
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
    // The old font goes back in before the local one is destroyed, because GDI cannot delete a
    // font that is still selected into a device context.
    pDC->SelectObject(pOldFont);
}

CGPoint CRCmdLittOrder::GetNewMarkPnt(CRTruss& truss, double dWidth, double dHeight, double& dAngle)
{
    using namespace kvcmdlittorder;
    CGPoint a, b;
    truss.GetSidePnt(a, -1, 0, 1);
    truss.GetSidePnt(b, -1, 1, 1);
    dAngle = dGetAngle(a, b);
    // The label reads from left to right whichever way the truss was drawn.
    if (dAngleBetween(dAngle, truss.dGetAngle()) > 90.0)
    {
        // Swapping the ends turns the direction by 180 degrees: a side at 200 on a truss at 20
        // differs by 180 and becomes 20.
        std::swap(a, b);
        dAngle = dGetAngle(a, b);
    }
    const CGPoint mid((a.x + b.x) * 0.5, (a.y + b.y) * 0.5, a.z);
    // Offset across the side: half the text height normally, or the truss thickness to the
    // opposite side when align and side are both 1.
    const double dSide = truss.m_nMarkAlign == 1 && truss.m_nMarkSide == 1 ? -truss.dGetThickness() : dHeight * 0.5;
    // Moves back half the width along the text and dSide across it, giving the point where the
    // left-aligned text starts. At angle 0 with the middle at (1000, 500), width 800 and height
    // 200, the result is (600, 600).
    return CGPoint(mid.x - dCosDeg(dAngle) * dWidth * 0.5 - dSinDeg(dAngle) * dSide,
                   mid.y - dSinDeg(dAngle) * dWidth * 0.5 + dCosDeg(dAngle) * dSide, mid.z);
}

void CRCmdLittOrder::vOnExecute()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    pDoc->vStoreUndoStep(nCmdID);
    pDoc->vSetModified(false);
    // The whole order is checked before anything is renamed, so one unusable mark stops the
    // complete renaming and only the message appears.
    if (bIsRenamingValid(m_aOrder, m_aNewMarks))
        bRenameMarks(m_aOrder, m_aNewMarks);
    else
    {
        CString strText;
        strText.LoadString(kvcmdlittorder::IDS_ORDER_IN_USE);
        AfxMessageBox(strText, MB_OK);
    }
    pDoc->vUpdateModel(kvcmdlittorder::nUpdateTrusses);
    pDoc->UpdateAllViews(nullptr);
    // The order is emptied on both paths. After a renaming its entries would still look for
    // trusses under their old marks.
    m_aOrder.clear();
    m_aNewMarks.RemoveAll();
    vResetStartMark();
}

void CRCmdLittOrder::vOnStepBack()
{
    if (m_aOrder.empty())
        return;
    // The dropped entry's new mark returns to the field before it is removed, so the next pick
    // gets the same mark again.
    if (CRToolEntry* pBar = pGetToolEntry())
        pBar->vSetMarkText(m_aNewMarks[m_aNewMarks.GetSize() - 1]);
    m_aOrder.pop_back();
    m_aNewMarks.RemoveAt(m_aNewMarks.GetSize() - 1);
    vRedrawAll();
}

void CRCmdLittOrder::vOnTab()
{
    CRToolEntry* pBar = pGetToolEntry();
    if (pBar == nullptr)
        return;
    // Tab switches the keyboard between the mark field and the main window.
    if (pBar->bMarkHasFocus())
    {
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->SetFocus();
    }
    else
        pBar->vSetMarkFocus();
}

void CRCmdLittOrder::vOnEscape()
{
    // With an order begun, Escape discards it and starts over with a fresh prompt; with none it
    // ends the command.
    if (m_aOrder.empty())
    {
        vEndCommand();
        return;
    }
    m_aOrder.clear();
    m_aNewMarks.RemoveAll();
    nStep = 0;
    vRedrawAll();
    vResetStartMark();
    vDo();
}

void CRCmdLittOrder::vTerminate()
{
    kvcmdlittorder::vRemoveBarFields(nStep);
    vClearActiveSelection();
    vRedrawAll();
}

bool CRCmdLittOrder::bInUse(UINT nID)
{
    // Stepping back is offered only while the order has entries, which matches the empty check in
    // vOnStepBack.
    return nID == ID_COMMAND_ESCAPE || nID == ID_COMMAND_EXECUTE ||
           (nID == kvcmdlittorder::ID_STEP_BACK && !m_aOrder.empty());
}
