#include "drawing/RNotesDlg.h"

#include <cstdlib>

#include "app/KapDoc.h"
#include "drawing/RNotesLibrary.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDialog.h"
#include "printing/NumberText.h"
#include "project/RCommon.h"
#include "views/RInsertTools.h"

namespace kvnotesdlg
{
// Command ids of the variable menu, exclusive bounds.
constexpr UINT nFirstVariableAfter = 704;
constexpr UINT nLastVariableBefore = 847;
constexpr int nSettingNumbering = 204;
constexpr int nSettingTextHeight = 215;
constexpr int nSettingColumnWidth = 216;
constexpr int nSettingShowHeader = 217;
constexpr int nTextFont = 17;

CString strLoadNotesText(UINT nId)
{
    CString s;
    s.LoadString(nId);
    return s;
}
} // namespace kvnotesdlg

BEGIN_MESSAGE_MAP(CREditNotesDlg, CRDialog)
    ON_BN_CLICKED(IDC_INSERT, OnInsertVariable)
END_MESSAGE_MAP()

CREditNotesDlg::CREditNotesDlg(CRNotes& note, bool bSystemNote, int nSlot, bool bAcceptAtOnce, CWnd* pParent)
    : CRDialog(IDD, pParent), m_note(note), m_bSystemNote(bSystemNote), m_nSlot(bSystemNote ? -1 : nSlot),
      m_bAcceptAtOnce(bAcceptAtOnce)
{
}

BOOL CREditNotesDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    SetDlgItemText(IDC_TITLE, m_note.m_strTitle);
    CString strText = m_note.m_strText;
    vConvertNoteCodes(strText, NOTE_CODES_TO_DISPLAY);
    SetDlgItemText(IDC_TEXT, strText);
    if (m_bAcceptAtOnce)
        OnOK();
    return TRUE;
}

void CREditNotesDlg::OnInsertVariable()
{
    CWnd* pButton = GetDlgItem(IDC_INSERT);
    if (pButton == nullptr)
        return;
    CRect rc;
    pButton->GetWindowRect(rc);
    CRInsertVariableMenu menu;
    menu.vSetPoint(rc.CenterPoint().x, rc.bottom);
    const int nCommand = menu.nTrack(this, TPM_CENTERALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD);
    // The chosen entry comes back as its command, as the menu would send it.
    if (nCommand > 0)
    {
        MSG msg{};
        msg.hwnd = GetSafeHwnd();
        msg.message = WM_COMMAND;
        msg.wParam = (WPARAM)nCommand;
        PreTranslateMessage(&msg);
    }
}

BOOL CREditNotesDlg::PreTranslateMessage(MSG* pMsg)
{
    using namespace kvnotesdlg;
    if (pMsg != nullptr && pMsg->message == WM_COMMAND)
    {
        const UINT nId = LOWORD(pMsg->wParam);
        if (nId > nFirstVariableAfter && nId < nLastVariableBefore)
            vInsertText(strLoadNotesText(nId + CRInsertVariableMenu::VARIABLE_TEXT_OFFSET));
    }
    return CRDialog::PreTranslateMessage(pMsg);
}

void CREditNotesDlg::vInsertText(const CString& strText)
{
    auto* pEdit = (CEdit*)GetDlgItem(IDC_TEXT);
    if (pEdit == nullptr || strText.IsEmpty())
        return;
    int nStart = 0, nEnd = 0;
    pEdit->GetSel(nStart, nEnd);
    const LRESULT nScrolledOff = pEdit->SendMessage(EM_GETFIRSTVISIBLELINE);
    CString strContent;
    pEdit->GetWindowText(strContent);
    if (nStart < 0 || nStart > strContent.GetLength())
        nStart = strContent.GetLength();
    // The selected text stays, after what goes in.
    strContent.Insert(nStart, strText);
    pEdit->SetWindowText(strContent);
    const int nCaret = nStart + strText.GetLength();
    pEdit->SetSel(nCaret, nCaret);
    pEdit->SendMessage(EM_SCROLLCARET);
    // The lines the user had scrolled away stay out of sight.
    pEdit->SendMessage(EM_LINESCROLL, 0, nScrolledOff);
    pEdit->SetFocus();
}

void CREditNotesDlg::OnOK()
{
    using namespace kvnotesdlg;
    if (!m_bProjectNote && m_bSystemNote)
    {
        const int nAnswer = AfxMessageBox(strLoadNotesText(IDS_SYSTEM_NOTE), MB_YESNOCANCEL | MB_ICONINFORMATION);
        if (nAnswer == IDNO)
        {
            EndDialog(IDCANCEL);
            return;
        }
        if (nAnswer != IDYES)
            return;
    }
    CString strTitle;
    GetDlgItemText(IDC_TITLE, strTitle);
    CKapDoc* pDoc = pGetActiveDoc();
    if (!m_bProjectNote && pDoc != nullptr)
    {
        const CString strFile = pDoc->strGetNotes2File();
        const int nCount = iGetNotesSlotCount(strFile);
        for (int i = 1; i <= nCount; ++i)
        {
            if (!m_bSystemNote && i == m_nSlot)
                continue;
            CRNotes other;
            if (!bReadNote(i, other, strFile) || other.m_strTitle.CompareNoCase(strTitle) != 0)
                continue;
            const int nAnswer = AfxMessageBox(strLoadNotesText(IDS_NOTE_EXISTS), MB_YESNOCANCEL | MB_ICONQUESTION);
            if (nAnswer == IDNO)
            {
                EndDialog(IDCANCEL);
                return;
            }
            if (nAnswer != IDYES)
                return;
            m_nSlot = i;
            m_bOverwrite = true;
            break;
        }
    }
    m_note.m_strTitle = strTitle;
    CString strText;
    GetDlgItemText(IDC_TEXT, strText);
    vConvertNoteCodes(strText, NOTE_CODES_TO_STORE);
    m_note.m_strText = strText;
    EndDialog(IDOK);
}

CRNotesOptionsDlg::CRNotesOptionsDlg(CWnd* pParent) : CRDialog(IDD, pParent) {}

BOOL CRNotesOptionsDlg::OnInitDialog()
{
    using namespace kvnotesdlg;
    CRDialog::OnInitDialog();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return TRUE;
    const CRCommon* pCommon = pDoc->pGetCommon();
    CheckDlgButton(IDC_NUMBERING, pCommon->nGetInt(nSettingNumbering) != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SHOW_HEADER, pCommon->nGetInt(nSettingShowHeader) != 0 ? BST_CHECKED : BST_UNCHECKED);
    CString strHeight;
    vFormatDouble(pCommon->nGetInt(nSettingTextHeight) / 10.0, strHeight, 1, 0);
    SetDlgItemText(IDC_TEXT_HEIGHT, strHeight);
    SetDlgItemInt(IDC_COLUMN_WIDTH, (UINT)pCommon->nGetInt(nSettingColumnWidth), TRUE);
    m_cbFont.SubclassDlgItem(IDC_FONT, this);
    m_cbFont.vFillFonts();
    m_cbFont.SelectString(-1, pCommon->strGetText(nTextFont));
    const int nExact = m_cbFont.FindStringExact(-1, pCommon->strGetText(nTextFont));
    m_cbFont.SetCurSel(nExact);
    return TRUE;
}

void CRNotesOptionsDlg::OnOK()
{
    using namespace kvnotesdlg;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc != nullptr)
    {
        CRCommon* pCommon = pDoc->pGetCommon();
        CString strHeight;
        GetDlgItemText(IDC_TEXT_HEIGHT, strHeight);
        strHeight.Replace(',', '.');
        pCommon->vSetInt(nSettingTextHeight, (int)(std::atof(strHeight) * 10.0));
        const int nFont = m_cbFont.GetCurSel();
        if (nFont >= 0)
        {
            CString strFont;
            m_cbFont.GetLBText(nFont, strFont);
            pCommon->vSetText(nTextFont, strFont);
        }
        BOOL bTranslated = FALSE;
        const int nWidth = (int)GetDlgItemInt(IDC_COLUMN_WIDTH, &bTranslated, TRUE);
        if (bTranslated)
            pCommon->vSetInt(nSettingColumnWidth, nWidth);
        pCommon->vSetInt(nSettingShowHeader, IsDlgButtonChecked(IDC_SHOW_HEADER) == BST_CHECKED ? 1 : 0);
        pCommon->vSetInt(nSettingNumbering, IsDlgButtonChecked(IDC_NUMBERING) == BST_CHECKED ? 1 : 0);
    }
    EndDialog(IDOK);
}
