/*
 * Edits the document's drawing defaults on one property sheet and treats the whole run as one undo
 * step. nDoModalEx stores the step, builds pages on the document's own templates and settings,
 * runs the sheet, and then either discards the step or marks the document modified. The line and
 * text pages are given no such pointer: they look up the active document themselves, read its
 * common settings by number when they open and write them back in OnOK. Without a document they
 * leave the settings alone.
 */
#include "dialogs/RDrawPref.h"

#include <cmath>
#include <cstdlib>

#include "app/KapDoc.h"
#include "app/RUndoManager.h"
#include "core/R3DDrawingObject.h"
#include "core/R3DDrawingObjectDlg.h"
#include "dialogs/RDrawPrefPolygon.h"
#include "dialogs/REditLineTypesDlg.h"
#include "dialogs/RSectionLinePref.h"
#include "drawing/RModuleLinePref.h"
#include "loads/RHoistLoadPref.h"
#include "loads/RLoadAreaDlg.h"
#include "loads/RRovingLoadPref.h"
#include "platform/afx/AfxString.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RCommon.h"

namespace
{
constexpr UINT nLinePageTemplateDp = 921;
constexpr UINT nTextPageTemplateDp = 922;

constexpr int nLineTypeIdDp = 1188;
constexpr int nLineThicknessIdDp = 1113;
constexpr int nLineColorCheckIdDp = 1796;
constexpr int nLineColorIdDp = 1481;
constexpr int nViewportTypeIdDp = 1022;
constexpr int nViewportThicknessIdDp = 1094;
constexpr int nViewportColorCheckIdDp = 1036;
constexpr int nViewportColorIdDp = 1995;
constexpr int nEditLineTypesIdDp = 1579;
constexpr UINT nEditLineTypesBitmapDp = 2523;

constexpr int nTextHeightIdDp = 1187;
// Digits, a point and a minus sign.
constexpr WORD nHeightCharsDp = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_MINUS;
constexpr int nFontIdDp = 1566;

// The common settings the two pages show.
constexpr int nCommonLineTypeDp = 21;
constexpr int nCommonLineThicknessDp = 22;
constexpr int nCommonViewportTypeDp = 335;
constexpr int nCommonViewportThicknessDp = 336;
constexpr int nCommonLineColorFlagDp = 31;
constexpr int nCommonViewportColorFlagDp = 32;
constexpr int nCommonLineColorDp = 152;
constexpr int nCommonViewportColorDp = 154;
constexpr int nCommonTextHeightDp = 16;
constexpr int nCommonFontDp = 12;

constexpr int nNoStartPageDp = 0x8000;
// The key callers open the sheet with to show the roving-load page first.
constexpr int nRovingLoadKeyDp = 1;

// The sheet reopens on the page used last, for the whole run of the program.
short g_nDrawPrefStartPage = 0;
}

// ------------------------------------------------------------------ line page

BEGIN_MESSAGE_MAP(CRDrawPrefLine, CRPropPage)
    ON_BN_CLICKED(nEditLineTypesIdDp, OnEditLineTypes)
END_MESSAGE_MAP()

CRDrawPrefLine::CRDrawPrefLine() : CRPropPage(nLinePageTemplateDp) {}

BOOL CRDrawPrefLine::OnInitDialog()
{
    CRPropPage::OnInitDialog();
    m_cbLineType.SubclassDlgItem(nLineTypeIdDp, this);
    m_cbThickness.SubclassDlgItem(nLineThicknessIdDp, this);
    m_chkColor.SubclassDlgItem(nLineColorCheckIdDp, this);
    m_btnColor.SubclassDlgItem(nLineColorIdDp, this);
    m_cbViewportType.SubclassDlgItem(nViewportTypeIdDp, this);
    m_cbViewportThickness.SubclassDlgItem(nViewportThicknessIdDp, this);
    m_chkViewportColor.SubclassDlgItem(nViewportColorCheckIdDp, this);
    m_btnViewportColor.SubclassDlgItem(nViewportColorIdDp, this);
    m_btnEditLineTypes.SubclassDlgItem(nEditLineTypesIdDp, this);
    m_btnEditLineTypes.bSetBitmap(nEditLineTypesBitmapDp);

    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return TRUE;
    const CRCommon* pCommon = pDoc->pGetCommon();
    m_cbThickness.vFill();
    m_cbViewportThickness.vFill();
    // Thickness boxes are matched by the value behind an entry, type boxes by the row itself. OnOK
    // has to mirror this, with dwGetSelData for the one and iGetSel for the other.
    m_cbThickness.iSelectData((DWORD_PTR)pCommon->nGetInt(nCommonLineThicknessDp));
    m_cbViewportThickness.iSelectData((DWORD_PTR)pCommon->nGetInt(nCommonViewportThicknessDp));
    m_cbLineType.vFill(pDoc);
    m_cbViewportType.vFill(pDoc);
    m_cbLineType.SetCurSel(pCommon->nGetInt(nCommonLineTypeDp));
    m_cbViewportType.SetCurSel(pCommon->nGetInt(nCommonViewportTypeDp));

    // Colours are kept among the real-valued settings. A COLORREF fits a double exactly, and
    // rounding before the cast keeps a value such as 254.9999 from being cut to 254.
    m_btnColor.m_clrColor = (COLORREF)std::lround(pCommon->dGetReal(nCommonLineColorDp));
    m_btnViewportColor.m_clrColor = (COLORREF)std::lround(pCommon->dGetReal(nCommonViewportColorDp));
    m_chkColor.vAddRule(&m_btnColor, 1, 2);
    m_chkViewportColor.vAddRule(&m_btnViewportColor, 1, 2);
    m_chkColor.SetCheck(pCommon->bGetFlag(nCommonLineColorFlagDp) ? BST_CHECKED : BST_UNCHECKED);
    m_chkViewportColor.SetCheck(pCommon->bGetFlag(nCommonViewportColorFlagDp) ? BST_CHECKED : BST_UNCHECKED);
    // SetCheck sends no click notification, so the rule that ties the colour button to its check
    // box is run by hand, once the rule is added and the box has its state.
    m_chkColor.vApplyRule(m_chkColor.GetCheck());
    m_chkViewportColor.vApplyRule(m_chkViewportColor.GetCheck());
    return TRUE;
}

void CRDrawPrefLine::OnEditLineTypes()
{
    CKapDoc* pDoc = pGetActiveDoc();
    CREditLineTypesDlg dlg(this, pDoc);
    dlg.m_nSelected = m_cbLineType.iGetSel();
    dlg.DoModal();
    // Styles may be gone or new either way; each box keeps the place it had,
    // whatever the user picked in the editor.
    for (CRLineType* pBox : {&m_cbLineType, &m_cbViewportType})
    {
        const int nSel = pBox->iGetSel();
        pBox->vFill(pDoc);
        pBox->SetCurSel(nSel);
    }
}

void CRDrawPrefLine::OnOK()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRCommon* pCommon = pDoc->pGetCommon();
    pCommon->vSetInt(nCommonLineTypeDp, m_cbLineType.iGetSel());
    pCommon->vSetInt(nCommonLineThicknessDp, (int)m_cbThickness.dwGetSelData());
    // The colour is written even when its box is unchecked, so it is still there when the box is
    // checked again.
    pCommon->vSetReal(nCommonLineColorDp, (double)m_btnColor.m_clrColor);
    pCommon->vSetFlag(nCommonLineColorFlagDp, m_chkColor.GetCheck() == BST_CHECKED);
    pCommon->vSetInt(nCommonViewportTypeDp, m_cbViewportType.iGetSel());
    pCommon->vSetInt(nCommonViewportThicknessDp, (int)m_cbViewportThickness.dwGetSelData());
    pCommon->vSetReal(nCommonViewportColorDp, (double)m_btnViewportColor.m_clrColor);
    pCommon->vSetFlag(nCommonViewportColorFlagDp, m_chkViewportColor.GetCheck() == BST_CHECKED);
}

// ------------------------------------------------------------------ text page

CRDrawPrefText::CRDrawPrefText() : CRPropPage(nTextPageTemplateDp) {}

BOOL CRDrawPrefText::OnInitDialog()
{
    CRPropPage::OnInitDialog();
    CKapDoc* pDoc = pGetActiveDoc();
    m_editHeight.bSubclassEdit(nTextHeightIdDp, this, nHeightCharsDp);
    m_cbFont.SubclassDlgItem(nFontIdDp, this);
    m_cbFont.vFillFonts();
    if (pDoc == nullptr)
        return TRUE;
    const CRCommon* pCommon = pDoc->pGetCommon();
    CString strHeight;
    strHeight.Format("%f", pCommon->dGetReal(nCommonTextHeightDp));
    m_editHeight.vSetText(strHeight, 1);
    // A font missing from the box gives -1 here, which leaves the box without a selection; OnOK
    // then sees a negative index and keeps the stored name.
    m_cbFont.SetCurSel(m_cbFont.FindStringExact(-1, pCommon->strGetText(nCommonFontDp)));
    return TRUE;
}

void CRDrawPrefText::OnOK()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRCommon* pCommon = pDoc->pGetCommon();
    CString strHeight = m_editHeight.strGetText();
    // In the C locale strtod stops at a comma, so 2,5 becomes 2.5 first; otherwise it would be
    // stored as 2. A text that does not start with a number gives 0.
    strHeight.Replace(',', '.');
    pCommon->vSetReal(nCommonTextHeightDp, std::strtod(strHeight, nullptr));
    const int nFont = m_cbFont.GetCurSel();
    if (nFont >= 0)
    {
        CString strFont;
        m_cbFont.GetLBText(nFont, strFont);
        pCommon->vSetText(nCommonFontDp, strFont);
    }
}

// ---------------------------------------------------------------------- sheet

CRDrawPref::CRDrawPref(LPCTSTR pszCaption, CWnd* pParentWnd) : CRPropPrefSheet(pszCaption, pParentWnd)
{
    // The sheet gets the address of a variable that outlives it, which carries the page number
    // from one sheet object to the next.
    m_pnStartPage = &g_nDrawPrefStartPage;
}

CRDrawPref::~CRDrawPref() = default;

BOOL CRDrawPref::OnInitDialog()
{
    return CRPropPrefSheet::OnInitDialog();
}

// Returns IDCANCEL without opening anything when no document is active. Every result of the sheet
// other than IDCANCEL counts as accepted.
int CRDrawPref::nDoModalEx(int nFlags)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return IDCANCEL;
    // Has to come before the sheet runs: the pages hold pointers into the live document, and the
    // step belongs to the state before they change it.
    pDoc->vStoreUndoStep(0, 0);

    CRDrawPrefPolygon pagePolygon(pDoc->pGetPolygonTemplate());
    CRModuleLinePref pageModuleLine(pDoc->pGetModuleLineSettings());
    CRHoistLoadPref pageHoistLoad(pDoc->pGetHoistLoadData());
    CRRovingLoadPref pageRovingLoad(pDoc->pGetRovingLoadData());
    // Both load-area pages are given the same template object, as are the two 3D pages below, so
    // neither page of a pair may assume it is the only writer.
    CRLoadAreaLoadPage pageLoadAreaLoad(pDoc->pGetLoadAreaTemplate());
    CRLoadAreaStylePage pageLoadAreaStyle(pDoc->pGetLoadAreaTemplate());
    CRSectionLinePref pageSection(pDoc->pGetSectionSettings());
    CR3DDrawingObjectGeomPage page3DGeometry(pDoc->pGet3DObjectTemplate());
    CR3DDrawingObjectStylePage page3DStyle(pDoc->pGet3DObjectTemplate());
    AddPage(&m_pageText);
    AddPage(&m_pageLine);
    AddPage(&pagePolygon);
    AddPage(&pageModuleLine);
    AddPage(&pageHoistLoad);
    // This page alone is added with a key, so callers can ask for it without knowing its index,
    // which would shift if a page were put in before it.
    vAddPage(&pageRovingLoad, nRovingLoadKeyDp);
    AddPage(&pageLoadAreaLoad);
    AddPage(&pageLoadAreaStyle);
    AddPage(&pageSection);
    AddPage(&page3DGeometry);
    AddPage(&page3DStyle);
    // Only bit 15 is tested. -1 has every bit set, so it skips the key just as 0x8000 does; 1 has
    // the bit clear and selects the roving-load page by its key.
    if ((nFlags & nNoStartPageDp) == 0)
        vSetStartPageByKey(nFlags);

    const int nResult = (int)DoModal();
    if (nResult == IDCANCEL)
        pDoc->vDiscardUndoStep();
    else
    {
        pDoc->pGetUndoManager()->vDropRecordedStepIfUnchanged();
        pDoc->SetModifiedFlag(TRUE);
    }
    // The local pages end with this run; the sheet must not keep them.
    while (GetPageCount() > 0)
        RemovePage(GetPageCount() - 1);
    return nResult;
}
