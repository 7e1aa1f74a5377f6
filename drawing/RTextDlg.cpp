/*
 * Edits the properties of one or more texts together. OnInitDialog fills a control only where the
 * texts in m_aTexts agree, and otherwise leaves it blank or unpressed. The toolbar and font
 * handlers update the preview and set a change flag per property, while the height, angle and text
 * fields signal "leave alone" by being empty. Nothing reaches the texts before OnOK, which writes
 * back just the flagged or filled-in properties, so differing values survive an edit of something
 * else. Tables and archived texts go into the text field first and take the same path.
 */
#include "drawing/RTextDlg.h"

#include "app/DpiScale.h"
#include "app/KapDoc.h"
#include "drawing/RRichTables.h"
#include "drawing/RTextArchiveDlg.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinMenuPopup.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/DrawHelpers.h"
#include "views/KapView.h"
#include "views/RInsertTools.h"

#include <algorithm>
#include <cmath>

namespace kvtextdlg
{
constexpr UINT nIdsTooLongForArchive = 64918;
// What the archive reads back of one text.
constexpr int nArchiveTextLimit = 2000;
// Digits, point and minus.
constexpr WORD nNumberChars = CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT | CParsedEdit::ALLOW_MINUS;
constexpr int nShownDecimals = 2;
constexpr int nPreviewFontHeight = 19;
const char* const pszTableFont = "Courier New";

CString strNumber(double d)
{
    CString s;
    s.Format("%f", d);
    return s;
}
} // namespace kvtextdlg

BEGIN_MESSAGE_MAP(CRTextDlg, CGDlgToolBar)
    ON_COMMAND(ID_BOLD, OnBold)
    ON_COMMAND(ID_UNDERLINE, OnUnderline)
    ON_COMMAND(ID_ITALIC, OnItalic)
    ON_COMMAND_RANGE(ID_ALIGN_LEFT, ID_ALIGN_CENTRE, OnHorzAlign)
    ON_COMMAND_RANGE(ID_ALIGN_TOP, ID_ALIGN_BOTTOM, OnVertAlign)
    ON_COMMAND(ID_ARCHIVE_OPEN, OnOpenArchive)
    ON_COMMAND(ID_ARCHIVE_SAVE, OnSaveArchive)
    ON_BN_CLICKED(IDC_PAPER, OnPaperRadio)
    ON_BN_CLICKED(IDC_SCALE, OnScaleRadio)
    ON_EN_CHANGE(IDC_PAPER_HEIGHT, OnChangePaperHeight)
    ON_EN_CHANGE(IDC_SCALE_HEIGHT, OnChangeScaleHeight)
    ON_CBN_SELCHANGE(IDC_FONT, OnSelectFont)
    ON_BN_CLICKED(IDC_INSERT, OnInsert)
    ON_COMMAND_RANGE(614, 616, OnInsertTable)
    ON_COMMAND_RANGE(980, 980, OnInsertTable)
    ON_COMMAND_RANGE(3028, 3031, OnInsertTable)
    ON_COMMAND_RANGE(33098, 33100, OnInsertTable)
    ON_COMMAND_RANGE(33153, 33153, OnInsertTable)
    ON_COMMAND_RANGE(33186, 33186, OnInsertTable)
    ON_COMMAND_RANGE(33264, 33264, OnInsertTable)
    ON_UPDATE_COMMAND_UI_RANGE(614, 616, OnUpdateInsertTable)
    ON_UPDATE_COMMAND_UI(980, OnUpdateInsertTable)
    ON_UPDATE_COMMAND_UI_RANGE(3028, 3031, OnUpdateInsertTable)
    ON_UPDATE_COMMAND_UI_RANGE(33098, 33100, OnUpdateInsertTable)
    ON_UPDATE_COMMAND_UI(33153, OnUpdateInsertTable)
    ON_UPDATE_COMMAND_UI(33186, OnUpdateInsertTable)
    ON_UPDATE_COMMAND_UI(33264, OnUpdateInsertTable)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CRTextDlg::CRTextDlg(CWnd* pParentWnd) : CGDlgToolBar(IDD, pParentWnd) { m_nToolBarId = IDR_TOOLBAR; }

CRTextDlg::~CRTextDlg() = default;

BOOL CRTextDlg::OnInitDialog()
{
    using namespace kvtextdlg;
    // These defaults show when the texts disagree. The change flags are set by user actions alone,
    // so filling in the controls below does not count as a change.
    m_bBold = m_bUnderline = m_bItalic = FALSE;
    m_bFontChanged = m_bWeightChanged = m_bUnderlineChanged = m_bItalicChanged = FALSE;
    m_bHorzAlignChanged = m_bVertAlignChanged = FALSE;
    // pGetColor returns the address of each text's own colour, so what OnOK applies through this
    // array lands directly in the texts.
    m_aPrintColors.RemoveAll();
    for (INT_PTR i = 0; i < m_aTexts.GetSize(); ++i)
        m_aPrintColors.Add(m_aTexts[i]->pGetColor());
    m_strPlacementKey = "TextDialog";
    CGDlgToolBar::OnInitDialog();

    m_cbFont.SubclassDlgItem(IDC_FONT, this);
    m_cbFont.vFillFonts();
    m_edPaperHeight.bSubclassEdit(IDC_PAPER_HEIGHT, this, nNumberChars);
    m_edScaleHeight.bSubclassEdit(IDC_SCALE_HEIGHT, this, nNumberChars);
    m_edAngle.bSubclassEdit(IDC_ANGLE, this, nNumberChars);

    const CRText* pFirst = m_aTexts.GetSize() > 0 ? m_aTexts[0] : nullptr;
    // Height and height mode must both agree, since the same number means different sizes on paper
    // and in scale. If they do not, neither radio button is checked here, and OnOK then leaves the
    // heights alone unless the user picks one.
    if (pFirst != nullptr && CRText::bSameValue(CRText::SAME_HEIGHT, m_aTexts) &&
        CRText::bSameValue(CRText::SAME_PAPER_HEIGHT, m_aTexts))
    {
        // The scale is set before the height is shown, because the change handlers convert with
        // it. The lower limit of 1 also keeps OnChangeScaleHeight from dividing by zero.
        if (CKapView* pView = pGetActiveKapView())
            m_dScale = std::max(1.0, dWorldToPaper(1.0, *pView->pCurTransform));
        const bool bPaper = pFirst->bPaperHeight != 0;
        CheckRadioButton(IDC_SCALE, IDC_PAPER, bPaper ? IDC_PAPER : IDC_SCALE);
        vEnableHeights(bPaper);
        (bPaper ? m_edPaperHeight : m_edScaleHeight).vSetText(strNumber(pFirst->dHeight), nShownDecimals);
    }
    if (pFirst != nullptr && CRText::bSameValue(CRText::SAME_ANGLE, m_aTexts))
        m_edAngle.vSetText(strNumber(m_aTexts[0]->dGetAngle()), nShownDecimals);
    if (pFirst != nullptr && CRText::bSameValue(CRText::SAME_TEXT, m_aTexts))
        SetDlgItemText(IDC_TEXT, pFirst->strText);

    // Weights 1 and 2 both show as bold. A weight of 2 is kept on OK unless the Bold button was
    // used, which writes 1 or 0.
    if (pFirst != nullptr && CRText::bSameValue(CRText::SAME_WEIGHT, m_aTexts))
        m_bBold = pFirst->nWeight == 1 || pFirst->nWeight == 2;
    if (pFirst != nullptr && CRText::bSameValue(CRText::SAME_UNDERLINE, m_aTexts))
        m_bUnderline = pFirst->bUnderline != 0;
    if (pFirst != nullptr && CRText::bSameValue(CRText::SAME_ITALIC, m_aTexts))
        m_bItalic = pFirst->bItalic != 0;
    vPress(ID_BOLD, m_bBold);
    vPress(ID_UNDERLINE, m_bUnderline);
    vPress(ID_ITALIC, m_bItalic);

    // Texts that disagree leave all three buttons up. A value other than centre or right shows as
    // left.
    if (pFirst != nullptr && CRText::bSameValue(CRText::SAME_HORZ_ALIGN, m_aTexts))
        vSetHorzAlign(pFirst->nHorzAlign == CRText::ALIGN_CENTRE  ? ID_ALIGN_CENTRE
                      : pFirst->nHorzAlign == CRText::ALIGN_RIGHT ? ID_ALIGN_RIGHT
                                                                  : ID_ALIGN_LEFT);
    if (pFirst != nullptr && CRText::bSameValue(CRText::SAME_VERT_ALIGN, m_aTexts))
        vSetVertAlign(pFirst->nVertAlign == CRText::VALIGN_BASELINE ? ID_ALIGN_BASELINE
                      : pFirst->nVertAlign == CRText::VALIGN_BOTTOM ? ID_ALIGN_BOTTOM
                                                                    : ID_ALIGN_TOP);

    m_btnColor.SubclassDlgItem(IDC_COLOR, this);
    vInitPrintColorControls(static_cast<CButton*>(GetDlgItem(IDC_COLOR_CHECK)), &m_btnColor, m_aPrintColors);
    m_chkColor.SubclassDlgItem(IDC_COLOR_CHECK, this);
    m_chkColor.vAddRule(&m_btnColor, 1, 0);

    if (pFirst != nullptr && CRText::bSameValue(CRText::SAME_FONT, m_aTexts))
    {
        const int nFont = m_cbFont.FindStringExact(-1, pFirst->strFont);
        if (nFont >= 0)
            m_cbFont.SetCurSel(nFont);
    }
    // m_strFont becomes the selected name, the baseline vTakeFont compares with. If the texts'
    // font is not in the list, the texts still keep it until another font is taken.
    m_strFont.Empty();
    if (m_cbFont.GetCurSel() >= 0)
        m_cbFont.GetLBText(m_cbFont.GetCurSel(), m_strFont);
    vUpdatePreviewFont();

    if (m_bSelection)
    {
        GotoDlgCtrl(&m_edPaperHeight);
        m_edPaperHeight.SetSel(0, -1);
    }
    else if (CWnd* pText = GetDlgItem(IDC_TEXT))
        GotoDlgCtrl(pText);
    // The focus is set here.
    return FALSE;
}

// Just one height field accepts input; the other mirrors it, converted by m_dScale.
void CRTextDlg::vEnableHeights(bool bPaper)
{
    m_edPaperHeight.EnableWindow(bPaper);
    m_edScaleHeight.EnableWindow(!bPaper);
}

void CRTextDlg::OnPaperRadio()
{
    CheckRadioButton(IDC_SCALE, IDC_PAPER, IDC_PAPER);
    vEnableHeights(true);
}

void CRTextDlg::OnScaleRadio()
{
    CheckRadioButton(IDC_SCALE, IDC_PAPER, IDC_SCALE);
    vEnableHeights(false);
}

// Paper height times the scale gives the scale height: at a scale of 50, 2.5 shows as 125.00 in
// the other field.
void CRTextDlg::OnChangePaperHeight()
{
    // Writing one field raises a change message for the other, so the flag stops the two handlers
    // from calling each other. The window check covers a message that arrives before the other
    // field is attached.
    if (m_bSyncingHeights || m_edScaleHeight.GetSafeHwnd() == nullptr)
        return;
    m_bSyncingHeights = true;
    CString s;
    s.Format("%.2f", atof(m_edPaperHeight.strGetText()) * m_dScale);
    m_edScaleHeight.SetWindowText(s);
    m_bSyncingHeights = false;
}

// The flag also protects what is being typed. At a scale of 50, 1.23 gives 0.02 on paper after
// rounding; converting that back would replace the typed 1.23 with 1.00.
void CRTextDlg::OnChangeScaleHeight()
{
    if (m_bSyncingHeights || m_edPaperHeight.GetSafeHwnd() == nullptr)
        return;
    m_bSyncingHeights = true;
    CString s;
    s.Format("%.2f", atof(m_edScaleHeight.strGetText()) / m_dScale);
    m_edPaperHeight.SetWindowText(s);
    m_bSyncingHeights = false;
}

// Previews typeface, bold, italic and underline at a fixed size; the texts' real height plays no
// part. If the font cannot be created, the field keeps its present one.
void CRTextDlg::vUpdatePreviewFont()
{
    using namespace kvtextdlg;
    CWnd* pText = GetDlgItem(IDC_TEXT);
    if (pText == nullptr)
        return;
    CFont fontNew;
    if (!fontNew.CreateFont(nPreviewFontHeight, 0, 0, 0, m_bBold ? FW_BOLD : FW_NORMAL, (BYTE)m_bItalic,
                            (BYTE)m_bUnderline, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_LH_ANGLES,
                            DEFAULT_QUALITY, FF_ROMAN | VARIABLE_PITCH, m_strFont))
        return;
    // The field gets the new font before the old one is deleted, so it never holds a deleted
    // handle. Detach then passes ownership to m_fontText; otherwise fontNew would delete the font
    // on return while the field still uses it.
    pText->SendMessage(WM_SETFONT, (WPARAM)fontNew.GetSafeHandle(), TRUE);
    m_fontText.DeleteObject();
    m_fontText.Attach(fontNew.Detach());
}

// Without a toolbar or the button the answer is false, so a flagged alignment falls back to left
// or top in OnOK.
bool CRTextDlg::bIsPressed(UINT nButton) const
{
    const int nIndex = m_wndToolBar.GetSafeHwnd() != nullptr ? m_wndToolBar.CommandToIndex(nButton) : -1;
    return nIndex >= 0 && (m_wndToolBar.GetButtonStyle(nIndex) & TBBS_CHECKED) != 0;
}

void CRTextDlg::vPress(UINT nButton, bool bPressed)
{
    const int nIndex = m_wndToolBar.GetSafeHwnd() != nullptr ? m_wndToolBar.CommandToIndex(nButton) : -1;
    if (nIndex < 0)
        return;
    const UINT nStyle = m_wndToolBar.GetButtonStyle(nIndex);
    // Only the checked bit changes; the button's other style bits are kept.
    m_wndToolBar.SetButtonStyle(nIndex, bPressed ? nStyle | TBBS_CHECKED : nStyle & ~UINT(TBBS_CHECKED));
}

// The flag stays set even if a second click restores the first state. With mixed weights, pressing
// Bold twice therefore makes every text normal on OK, rather than leaving them mixed.
void CRTextDlg::OnBold()
{
    m_bBold = !m_bBold;
    m_bWeightChanged = TRUE;
    vPress(ID_BOLD, m_bBold);
    vUpdatePreviewFont();
}

void CRTextDlg::OnUnderline()
{
    m_bUnderline = !m_bUnderline;
    m_bUnderlineChanged = TRUE;
    vPress(ID_UNDERLINE, m_bUnderline);
    vUpdatePreviewFont();
}

void CRTextDlg::OnItalic()
{
    m_bItalic = !m_bItalic;
    m_bItalicChanged = TRUE;
    vPress(ID_ITALIC, m_bItalic);
    vUpdatePreviewFont();
}

// Pressing one button releases the other two. The buttons themselves hold the choice, as OnOK
// reads the alignment back from them.
void CRTextDlg::vSetHorzAlign(UINT nButton)
{
    for (UINT n : {UINT(ID_ALIGN_LEFT), UINT(ID_ALIGN_CENTRE), UINT(ID_ALIGN_RIGHT)})
        vPress(n, n == nButton);
}

void CRTextDlg::vSetVertAlign(UINT nButton)
{
    for (UINT n : {UINT(ID_ALIGN_TOP), UINT(ID_ALIGN_BASELINE), UINT(ID_ALIGN_BOTTOM)})
        vPress(n, n == nButton);
}

void CRTextDlg::OnHorzAlign(UINT nID)
{
    m_bHorzAlignChanged = TRUE;
    vSetHorzAlign(nID);
}

// One range entry in the message map serves the vertical buttons, so the ID of each has to lie
// between ID_ALIGN_TOP and ID_ALIGN_BOTTOM to arrive here.
void CRTextDlg::OnVertAlign(UINT nID)
{
    m_bVertAlignChanged = TRUE;
    vSetVertAlign(nID);
}

// Comparing with the last font taken means that choosing the same entry again sets no flag, so
// texts in different fonts are not unified by accident.
void CRTextDlg::vTakeFont()
{
    CString strFont;
    if (m_cbFont.GetCurSel() >= 0)
        m_cbFont.GetLBText(m_cbFont.GetCurSel(), strFont);
    if (strFont == m_strFont)
        return;
    m_bFontChanged = TRUE;
    m_strFont = strFont;
    vUpdatePreviewFont();
}

void CRTextDlg::OnSelectFont() { vTakeFont(); }

// The table goes after the existing text. A text has one font, so switching to the fixed-pitch
// font that lines up the columns changes the whole text. If that font is not listed, the table is
// still added and the font stays.
void CRTextDlg::vAppendTable(const CString& strTable, bool bFixedFont)
{
    CString strText;
    GetDlgItemText(IDC_TEXT, strText);
    SetDlgItemText(IDC_TEXT, strText + strTable);
    if (!bFixedFont)
        return;
    const int nFont = m_cbFont.FindStringExact(-1, kvtextdlg::pszTableFont);
    if (nFont < 0)
        return;
    m_cbFont.SetCurSel(nFont);
    // Selecting by code sends no selection message, so the font has to be taken explicitly here.
    vTakeFont();
}

void CRTextDlg::OnInsert()
{
    CWnd* pButton = GetDlgItem(IDC_INSERT);
    if (pButton == nullptr)
        return;
    CRect rc;
    pButton->GetWindowRect(rc);
    CRInsertTableMenu menu;
    menu.vSetPoint(rc.CenterPoint().x, rc.bottom);
    // TPM_RETURNCMD asks for the chosen command as the result instead of a posted message, hence
    // the direct call below; zero means that nothing was chosen.
    const int nCommand = menu.nTrack(this, TPM_CENTERALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD);
    if (nCommand > 0)
        OnInsertTable(UINT(nCommand));
}

void CRTextDlg::OnInsertTable(UINT nID)
{
    bool bFixedFont = true;
    const CString strTable = strTextDlgTable(nID, bFixedFont);
    if (!strTable.IsEmpty())
        vAppendTable(strTable, bFixedFont);
}

void CRTextDlg::OnUpdateInsertTable(CCmdUI* pCmdUI) { CRInsertTableMenu::vKeepItemState(pCmdUI); }

void CRTextDlg::OnOpenArchive()
{
    CRTextArchiveDlg dlg(1, this);
    // The archived text replaces the whole field, unlike a table, which is appended. Cancel leaves
    // the field as it was.
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(IDC_TEXT, dlg.m_strText);
}

void CRTextDlg::OnSaveArchive()
{
    using namespace kvtextdlg;
    CRTextArchiveDlg dlg(0, this);
    // The text must be in the dialog before DoModal, since saving happens inside it. Exactly 2000
    // characters pass silently; 2001 bring up the warning, after which the user can still save or
    // cancel.
    GetDlgItemText(IDC_TEXT, dlg.m_strText);
    if (dlg.m_strText.GetLength() > nArchiveTextLimit)
    {
        CString strWarning;
        strWarning.LoadString(nIdsTooLongForArchive);
        AfxMessageBox(strWarning, MB_OK);
    }
    dlg.DoModal();
}

void CRTextDlg::OnOK()
{
    CString strHeight;
    // Stays -1 while neither height mode is checked, which leaves height and mode untouched in all
    // texts.
    int bPaper = -1;
    if (IsDlgButtonChecked(IDC_PAPER) == BST_CHECKED)
    {
        strHeight = m_edPaperHeight.strGetText();
        bPaper = 1;
    }
    else if (IsDlgButtonChecked(IDC_SCALE) == BST_CHECKED)
    {
        strHeight = m_edScaleHeight.strGetText();
        bPaper = 0;
    }
    CString strAngle = m_edAngle.strGetText();
    CString strText;
    GetDlgItemText(IDC_TEXT, strText);
    for (INT_PTR i = 0; i < m_aTexts.GetSize(); ++i)
    {
        CRText* pText = m_aTexts[i];
        // Number and mode are written together, as the number has no meaning without its mode.
        if (bPaper >= 0 && !strHeight.IsEmpty())
        {
            pText->dHeight = atof(strHeight);
            pText->bPaperHeight = bPaper;
        }
        // Empty is not zero: "0" turns every text to angle 0, while an empty field keeps each
        // text's own angle.
        if (!strAngle.IsEmpty())
            pText->dAngle = atof(strAngle);
        // An empty field may just mean that the texts differ, so it keeps each text's own wording.
        if (!strText.IsEmpty())
            pText->strText = strText;
        if (m_bUnderlineChanged)
            pText->bUnderline = m_bUnderline ? 1 : 0;
        if (m_bWeightChanged)
            pText->nWeight = m_bBold ? 1 : 0;
        if (m_bItalicChanged)
            pText->bItalic = m_bItalic ? 1 : 0;
        if (m_bHorzAlignChanged)
            pText->nHorzAlign = bIsPressed(ID_ALIGN_CENTRE)  ? CRText::ALIGN_CENTRE
                                : bIsPressed(ID_ALIGN_RIGHT) ? CRText::ALIGN_RIGHT
                                                             : CRText::ALIGN_LEFT;
        if (m_bVertAlignChanged)
            pText->nVertAlign = bIsPressed(ID_ALIGN_BASELINE) ? CRText::VALIGN_BASELINE
                                : bIsPressed(ID_ALIGN_BOTTOM) ? CRText::VALIGN_BOTTOM
                                                              : CRText::VALIGN_TOP;
        if (m_bFontChanged)
            pText->strFont = m_strFont;
    }
    // Without an attached check box the state passed is indeterminate rather than a definite on or
    // off.
    nApplyPrintColorControls(m_chkColor.GetSafeHwnd() != nullptr ? m_chkColor.GetCheck() : BST_INDETERMINATE,
                             &m_btnColor, m_aPrintColors);
    CGDlgToolBar::OnOK();
}

void CRTextDlg::OnSize(UINT nType, int cx, int cy)
{
    CWnd* pText = GetDlgItem(IDC_TEXT);
    CWnd* pOk = GetDlgItem(IDOK);
    CWnd* pCancel = GetDlgItem(IDCANCEL);
    CWnd* pInsert = GetDlgItem(IDC_INSERT);
    // A size message can arrive while the dialog is being created, before its controls exist.
    if (pText != nullptr && pOk != nullptr && pCancel != nullptr && pInsert != nullptr)
    {
        CRect rcText;
        pText->GetWindowRect(rcText);
        // The field's top must be in client coordinates, because cy is the height of the client
        // area.
        ScreenToClient(rcText);
        // The field keeps its corner and fills the space above the buttons. With unscaled
        // distances, a 400 by 300 client area and the field's top at 60, it becomes 380 by 200 and
        // ends at 260; the buttons start at 270, with OK at 260 across and Cancel at 330.
        pText->SetWindowPos(nullptr, 0, 0, cx - nScaleByDpi(20), cy - rcText.top - nScaleByDpi(40),
                            SWP_NOZORDER | SWP_NOMOVE);
        const int nTop = cy - nScaleByDpi(30);
        pOk->SetWindowPos(nullptr, cx - nScaleByDpi(140), nTop, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
        pCancel->SetWindowPos(nullptr, cx - nScaleByDpi(70), nTop, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
        pInsert->SetWindowPos(nullptr, nScaleByDpi(10), nTop, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
    }
    CGDlgToolBar::OnSize(nType, cx, cy);
}
