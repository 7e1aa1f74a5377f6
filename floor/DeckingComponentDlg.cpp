/*
 * Edits one or more decking sheets in a property sheet and writes the result back on OK.
 * bEditProperties collects the sheets from the selection and hands them to both pages; DoModal
 * then decides whether the general page is offered at all. Each page fills its controls from its
 * list in OnInitDialog and writes them back in OnOK. OnCommand catches the OK button and calls
 * OnOK of the pages whose windows exist, so a page that was never shown changes nothing. After OK,
 * bEditProperties marks the document as modified and redraws its views.
 */
#include "floor/DeckingComponentDlg.h"

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "floor/RDeckingComponent.h"
#include "floor/RDeckingComponentNames.h"
#include "floor/RDeckingInventory.h"
#include "platform/afx/ui/AfxWin.h"

namespace kvdeckingcomponentdlg
{
constexpr UINT IDS_CAPTION = 3235;
constexpr int nTypeDeckingComponent = 94;
// Digits, a point and a minus sign.
constexpr WORD nSignedNumber = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_MINUS;
constexpr WORD nPositiveNumber = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_PLUS;
constexpr int nDecimals = 2;
} // namespace kvdeckingcomponentdlg

// The parent reflects a combo's notifications back to the combo, which is how the drop-down is
// noticed here without a message map entry in the page. The base class still gets every message.
BOOL CRSheetTypeCombo::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_DROPDOWN && m_pbOpened != nullptr)
        *m_pbOpened = true;
    return CRAutoSizeCombo::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- general page -----------------------------------------------------------

BEGIN_MESSAGE_MAP(CRDeckingGeneralComponentProp, CRDeckingPropBase)
    ON_CBN_SELCHANGE(CRDeckingGeneralComponentProp::IDC_SHEET_TYPE, OnSheetTypeChanged)
END_MESSAGE_MAP()

BOOL CRDeckingGeneralComponentProp::OnInitDialog()
{
    using namespace kvdeckingcomponentdlg;
    CRDeckingPropBase::OnInitDialog();
    m_cbSheetType.m_pbOpened = &m_bTypeListOpened;
    m_cbSheetType.SubclassDlgItem(IDC_SHEET_TYPE, this);
    nFillInventoryCombo(&m_cbSheetType, eInvSheet);
    const int anIds[6] = {IDC_WIDTH, IDC_LENGTH, IDC_DEPTH, IDC_ANGLE, IDC_PITCH, IDC_LEVEL};
    for (int i = 0; i < 6; ++i)
        m_aEdits[i].bSubclassEdit(anIds[i], this, nSignedNumber);
    for (CRDeckingComponent* p : m_aSheets)
    {
        if (p == nullptr)
            continue;
        const double adValues[6] = {p->dGetWidth(), p->dGetLength(), p->dGetDepth(), p->dGetAngle(),
                                    p->dGetPitch(), p->dGetLevel()};
        for (int i = 0; i < 6; ++i)
            m_aEdits[i].vSetValue(adValues[i], nDecimals);
        vSelectItemById(m_cbSheetType, p->m_guidSheetType);
    }
    // The sizes follow the sheet type.
    for (int i = 0; i < 3; ++i)
        m_aEdits[i].EnableWindow(FALSE);
    return TRUE;
}

void CRDeckingGeneralComponentProp::OnSheetTypeChanged()
{
    using namespace kvdeckingcomponentdlg;
    const CRInventoryItem* pItem = nullptr;
    // The order of the tests matters: nGetSelItem fills pItem before bIsValidInventoryItem looks
    // at it. Until the list has been dropped down, a change of selection leaves the sizes alone.
    if (!m_bTypeListOpened || nGetSelItem(m_cbSheetType, pItem) < 0 || !bIsValidInventoryItem(pItem))
        return;
    // These three fields are disabled for typing, so a new size gets in this way; OnOK reads it
    // back from them.
    m_aEdits[0].vSetValue(pItem->dWidth, nDecimals);
    m_aEdits[1].vSetValue(pItem->dLength, nDecimals);
    m_aEdits[2].vSetValue(pItem->dDepth, nDecimals);
}

void CRDeckingGeneralComponentProp::OnOK()
{
    double adValues[6] = {};
    bool abSet[6] = {};
    // The fields are read once, before any sheet is touched. A field that yields no value leaves
    // that property of each sheet as it was: if only the angle has one, abSet[3] alone is true and
    // only vSetAngle runs.
    for (int i = 0; i < 6; ++i)
        abSet[i] = m_aEdits[i].bGetValue(adValues[i]) != FALSE;
    const CRInventoryItem* pItem = nullptr;
    nGetSelItem(m_cbSheetType, pItem);
    CKapDoc* pDoc = pGetActiveDoc();
    for (CRDeckingComponent* p : m_aSheets)
    {
        if (p == nullptr)
            continue;
        if (abSet[0])
            p->vSetWidth(adValues[0]);
        if (abSet[1])
            p->vSetLength(adValues[1]);
        if (abSet[2])
            p->vSetDepth(adValues[2]);
        if (abSet[3])
            p->vSetAngle(adValues[3]);
        if (abSet[4])
            p->vSetPitch(adValues[4]);
        if (abSet[5])
            p->vSetLevel(adValues[5]);
        // Comes after the setters, so that the outline is built from the new numbers.
        p->vBuildOutline();
        if (pItem != nullptr)
            p->vSetSheetType(pItem->guidItem);
        // The name is asked for last, when the sheet already holds its new sizes and type. Without
        // a document or its name list the old name stays.
        if (pDoc != nullptr && pDoc->pGetComponentNames() != nullptr)
            p->m_strName = pDoc->pGetComponentNames()->GetName(p);
    }
    CRPropPage::OnOK();
}

// ---- drawing page -----------------------------------------------------------

BEGIN_MESSAGE_MAP(CRDeckingComponentDrawingProp, CRDeckingPropBase)
    ON_CBN_SELCHANGE(CRPolygonStyleControls::IDC_FILL_TYPE, OnFillTypeChanged)
END_MESSAGE_MAP()

BOOL CRDeckingComponentDrawingProp::OnInitDialog()
{
    using namespace kvdeckingcomponentdlg;
    CRDeckingPropBase::OnInitDialog();
    for (CRDeckingComponent* p : m_aSheets)
        if (p != nullptr)
        {
            m_aPolygons.Add(p);
            // A sheet without this colour is left out, so the array can be shorter than
            // m_aPolygons and the two must not be matched by index.
            if (CRPrintColor* pColor = p->pGetColor2())
                m_aPrintColors.Add(pColor);
        }
    m_btnBorderRule.SubclassDlgItem(IDC_BORDER_COLOUR_CHECK, this);
    m_btnBorderColour.SubclassDlgItem(IDC_BORDER_COLOUR, this);
    vInitPrintColorControls(&m_btnBorderRule, &m_btnBorderColour, m_aPrintColors);
    m_btnBorderRule.vAddRule(&m_btnBorderColour, 1, 2);
    m_style.m_nSpacingId = IDC_SPACING;
    m_style.vInit(this, m_aPolygons);
    m_style.m_editSpacing.bSubclassEdit(IDC_SPACING, this, nPositiveNumber);
    // Reads the fill type list of m_style, so it has to come after vInit.
    vApplyEnabling();
    return TRUE;
}

// Entry 0 and no selection (-1) both count as unfilled: index 2 enables the controls, index 0 or
// -1 greys them. A control missing from the dialog is passed over.
void CRDeckingComponentDrawingProp::vApplyEnabling()
{
    // A sheet's filling colour, snap and line filling all need a filling.
    const bool bFilled = m_style.m_cbFillType.GetCurSel() > 0;
    for (int nId : {(int)CRPolygonStyleControls::IDC_FILL_COLOR, (int)CRPolygonStyleControls::IDC_SNAP,
                    (int)CRPolygonStyleControls::IDC_FILL_LINE_TYPE, (int)CRPolygonStyleControls::IDC_FILL_LINE_EDIT,
                    (int)CRPolygonStyleControls::IDC_FILL_THICKNESS, (int)IDC_SPACING})
        if (CWnd* pControl = GetDlgItem(nId))
            pControl->EnableWindow(bFilled);
}

void CRDeckingComponentDrawingProp::OnFillTypeChanged() { vApplyEnabling(); }

void CRDeckingComponentDrawingProp::OnOK()
{
    m_style.vApply(this, m_aPolygons, false);
    nApplyPrintColorControls(m_btnBorderRule.GetCheck(), &m_btnBorderColour, m_aPrintColors);
    CRPropPage::OnOK();
}

// ---- the sheet --------------------------------------------------------------

CRDeckingComponentDlg::CRDeckingComponentDlg(CWnd* pParent)
    : CRPropertySheet(kvdeckingcomponentdlg::IDS_CAPTION, pParent)
{
}

// Must be called before DoModal, which looks at the general page's list to choose the pages. Both
// pages share the same pointers.
void CRDeckingComponentDlg::vAddComponent(CRDeckingComponent* pSheet)
{
    m_generalPage.m_aSheets.push_back(pSheet);
    m_drawingPage.m_aSheets.push_back(pSheet);
}

INT_PTR CRDeckingComponentDlg::DoModal()
{
    // A second DoModal on the same object finds the pages in place and does not add them twice.
    if (GetPageCount() == 0)
    {
        // One sheet with an owner is enough to drop the general page: of three sheets with one
        // owned, only the drawing page appears. A null entry has the same effect.
        bool bAllFree = true;
        for (CRDeckingComponent* p : m_generalPage.m_aSheets)
            bAllFree = bAllFree && p != nullptr && p->pGetOwner() == nullptr;
        if (bAllFree)
            AddPage(&m_generalPage);
        AddPage(&m_drawingPage);
    }
    return CGPropBase::DoModal();
}

BOOL CRDeckingComponentDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) != IDOK)
        return CRPropertySheet::OnCommand(wParam, lParam);
    // A page's window is created when the page is first shown, and a page that was not added has
    // none. The controls exist only with the window, so OnOK must not run without it.
    if (m_generalPage.GetSafeHwnd() != nullptr)
        m_generalPage.OnOK();
    if (m_drawingPage.GetSafeHwnd() != nullptr)
        m_drawingPage.OnOK();
    EndDialog(IDOK);
    return TRUE;
}

// Returns 1 after OK and 0 otherwise. The type test in the loop is what makes the static_cast
// valid, as that cast checks nothing at run time. When the selection is null or holds no decking
// sheet, this sheet alone is edited.
int CRDeckingComponent::bEditProperties(CRSelAr* pSelection)
{
    using namespace kvdeckingcomponentdlg;
    CRDeckingComponentDlg sheet(AfxGetMainWnd());
    for (INT_PTR i = 0; pSelection != nullptr && i < pSelection->GetSize(); ++i)
        if (CRObject* p = pSelection->pGetObject(i); p != nullptr && p->nIsType(nTypeDeckingComponent))
            sheet.vAddComponent(static_cast<CRDeckingComponent*>(p));
    if (sheet.m_generalPage.m_aSheets.empty())
        sheet.vAddComponent(this);
    if (sheet.DoModal() != IDOK)
        return 0;
    // For a sheet with an owner the rebuild is skipped; the modified mark and the redraw below are
    // done either way.
    if (pGetOwner() == nullptr)
    {
        vBuildOutline();
        // The edited outline may rest on other walls and trusses now.
        if (CKapDoc* pDoc = pGetActiveDoc())
            pDoc->vUpdateModel(2047);
    }
    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        pDoc->vSetModified(true);
        pDoc->UpdateAllViews(nullptr);
    }
    return 1;
}
