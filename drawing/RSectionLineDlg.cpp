/*
 * Edits any number of section lines at once through the pointers in m_aLines, which the caller
 * fills before DoModal. OnInitDialog shows a value where CRRoofSection::bSameValue finds that the
 * lines agree, and OnOK writes back only the fields that hold something. Nothing reaches a line
 * before OK, so cancelling needs no undo.
 */
#include "drawing/RSectionLineDlg.h"

#include <cstdlib>

#include "core/RSelAr.h"
#include "drawing/RModuleLineDlg.h"
#include "drawing/RRoofSection.h"
#include "platform/afx/ui/AfxDialog.h"

namespace kvsectionlinedlg
{
// Serves both as the typing limit of the edit and as the check when the dialog is read, so the two
// cannot drift apart.
constexpr int nMarkLength = 6;
// Digits, a decimal point and a minus sign.
constexpr WORD nNumberKind = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_MINUS;

// The number a field holds; false when it is left empty.
bool bReadSectionNumber(CParsedEdit& edit, double& dValue)
{
    edit.vNormalize(0);
    CString strText = edit.strGetText();
    // "1,5" becomes "1.5"; with the point as decimal sign, atof would otherwise stop at the comma
    // and return 1.
    strText.Replace(',', '.');
    strText.Trim();
    if (strText.IsEmpty())
        return false;
    dValue = std::atof(strText);
    return true;
}
} // namespace kvsectionlinedlg

BEGIN_MESSAGE_MAP(CRSectionLineDlg, CRDialog)
    ON_BN_CLICKED(IDC_USE_UPPER, OnClipping)
    ON_BN_CLICKED(IDC_USE_LOWER, OnClipping)
END_MESSAGE_MAP()

void vEnableSectionLimitEdits(CWnd* pDialog)
{
    const struct
    {
        int nCheck, nEdit;
    } aPairs[] = {{CRSectionLineDlg::IDC_USE_UPPER, CRSectionLineDlg::IDC_UPPER},
                  {CRSectionLineDlg::IDC_USE_LOWER, CRSectionLineDlg::IDC_LOWER}};
    // The third state of a box is not BST_CHECKED, so lines that disagree on a limit leave its
    // edit disabled. A dialog that lacks an edit is simply passed over.
    for (const auto& pair : aPairs)
        if (CWnd* pEdit = pDialog->GetDlgItem(pair.nEdit))
            pEdit->EnableWindow(pDialog->IsDlgButtonChecked(pair.nCheck) == BST_CHECKED);
}

CRSectionLineDlg::CRSectionLineDlg(CWnd* pParentWnd) : CRDialog(IDD, pParentWnd) {}

void CRSectionLineDlg::DoDataExchange(CDataExchange* pDX)
{
    CRDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MARK, m_strMark);
    DDV_MaxChars(pDX, m_strMark, kvsectionlinedlg::nMarkLength);
}

bool CRSectionLineDlg::bSame(int nField) const
{
    CRSelAr aLines;
    // bSameValue takes a CRSelAr, so the pointers are copied into a temporary one. It only borrows
    // the lines and is emptied before it goes out of scope.
    for (INT_PTR i = 0; i < m_aLines.GetSize(); ++i)
        aLines.Add(m_aLines[i]);
    const bool bResult = CRRoofSection::bSameValue(nField, &aLines);
    aLines.RemoveAll();
    return bResult;
}

void CRSectionLineDlg::vShowCheck(int nId, int nField, bool bChecked)
{
    vShowSharedCheck(this, nId, bSame(nField), bChecked);
}

void CRSectionLineDlg::vShowNumber(CParsedEdit& edit, int nField, double dValue)
{
    vShowSharedNumber(edit, bSame(nField), dValue);
}

BOOL CRSectionLineDlg::OnInitDialog()
{
    using namespace kvsectionlinedlg;
    CRDialog::OnInitDialog();
    // Everything below relies on a first line, so with an empty list the edits are not even set
    // up.
    if (m_aLines.GetSize() == 0)
        return TRUE;
    // The edits must be attached to their controls before vShowNumber can put values into them.
    m_editUpper.bSubclassEdit(IDC_UPPER, this, nNumberKind);
    m_editLower.bSubclassEdit(IDC_LOWER, this, nNumberKind);
    m_editFromX.bSubclassEdit(IDC_FROM_X, this, nNumberKind);
    m_editFromY.bSubclassEdit(IDC_FROM_Y, this, nNumberKind);
    m_editToX.bSubclassEdit(IDC_TO_X, this, nNumberKind);
    m_editToY.bSubclassEdit(IDC_TO_Y, this, nNumberKind);
    if (CWnd* pMark = GetDlgItem(IDC_MARK))
        pMark->SendMessage(EM_LIMITTEXT, nMarkLength);

    // Where bSame holds, the first line's value stands for all, since bSameValue measures the
    // others against it.
    const CRRoofSection* pFirst = m_aLines[0];
    if (bSame(CRRoofSection::SAME_MARK))
        SetDlgItemText(IDC_MARK, pFirst->m_strMark);
    vShowCheck(IDC_USE_UPPER, CRRoofSection::SAME_USE_UPPER, pFirst->m_Clip.m_bUseUpper);
    vShowNumber(m_editUpper, CRRoofSection::SAME_UPPER, pFirst->m_Clip.m_dUpper);
    vShowCheck(IDC_USE_LOWER, CRRoofSection::SAME_USE_LOWER, pFirst->m_Clip.m_bUseLower);
    vShowNumber(m_editLower, CRRoofSection::SAME_LOWER, pFirst->m_Clip.m_dLower);
    vShowCheck(IDC_FROM_MARK, CRRoofSection::SAME_SHOW_START, pFirst->m_bShowStart);
    vShowCheck(IDC_TO_MARK, CRRoofSection::SAME_SHOW_END, pFirst->m_bShowEnd);
    vShowNumber(m_editFromX, CRRoofSection::SAME_START_X, pFirst->m_ptStart.x);
    vShowNumber(m_editFromY, CRRoofSection::SAME_START_Y, pFirst->m_ptStart.y);
    vShowNumber(m_editToX, CRRoofSection::SAME_END_X, pFirst->m_ptEnd.x);
    vShowNumber(m_editToY, CRRoofSection::SAME_END_Y, pFirst->m_ptEnd.y);
    // Setting a box from code sends no click message, so the edits are matched to the boxes by
    // hand, after these have their state.
    OnClipping();
    return TRUE;
}

void CRSectionLineDlg::OnClipping() { vEnableSectionLimitEdits(this); }

void CRSectionLineDlg::OnOK()
{
    using kvsectionlinedlg::bReadSectionNumber;
    // A mark that fails the length check keeps the dialog open with no line changed yet.
    if (!UpdateData(TRUE))
        return;
    const UINT nUseUpper = IsDlgButtonChecked(IDC_USE_UPPER);
    const UINT nUseLower = IsDlgButtonChecked(IDC_USE_LOWER);
    const UINT nFromMark = IsDlgButtonChecked(IDC_FROM_MARK);
    const UINT nToMark = IsDlgButtonChecked(IDC_TO_MARK);
    double dUpper = 0, dLower = 0, dFromX = 0, dFromY = 0, dToX = 0, dToY = 0;
    // The flags tell an empty field from a typed 0: the 0 is written to every line, the empty
    // field to none.
    const bool bUpper = bReadSectionNumber(m_editUpper, dUpper);
    const bool bLower = bReadSectionNumber(m_editLower, dLower);
    const bool bFromX = bReadSectionNumber(m_editFromX, dFromX);
    const bool bFromY = bReadSectionNumber(m_editFromY, dFromY);
    const bool bToX = bReadSectionNumber(m_editToX, dToX);
    const bool bToY = bReadSectionNumber(m_editToY, dToY);
    for (INT_PTR i = 0; i < m_aLines.GetSize(); ++i)
    {
        CRRoofSection* p = m_aLines[i];
        // An empty field leaves each line its own mark, whether the marks differed at the start or
        // the text was deleted.
        if (!m_strMark.IsEmpty())
            p->m_strMark = m_strMark;
        if (nUseUpper != BST_INDETERMINATE)
            p->m_Clip.m_bUseUpper = nUseUpper == BST_CHECKED;
        if (bUpper)
            p->m_Clip.m_dUpper = dUpper;
        if (nUseLower != BST_INDETERMINATE)
            p->m_Clip.m_bUseLower = nUseLower == BST_CHECKED;
        if (bLower)
            p->m_Clip.m_dLower = dLower;
        if (nFromMark != BST_INDETERMINATE)
            p->m_bShowStart = nFromMark == BST_CHECKED;
        CGPoint ptStart, ptEnd;
        // Starting from the line's own ends lets single coordinates change. With 100 typed for the
        // start x and its y left empty, starts at (0, 0) and (0, 500) become (100, 0) and (100,
        // 500).
        p->vGetPnts(ptStart, ptEnd);
        if (bFromX)
            ptStart.x = dFromX;
        if (bFromY)
            ptStart.y = dFromY;
        if (bToX)
            ptEnd.x = dToX;
        if (bToY)
            ptEnd.y = dToY;
        p->vSetPnts(ptStart, ptEnd);
        if (nToMark != BST_INDETERMINATE)
            p->m_bShowEnd = nToMark == BST_CHECKED;
    }
    // DoModal returns this IDOK, which bEditProperties passes on as TRUE.
    EndDialog(IDOK);
}
