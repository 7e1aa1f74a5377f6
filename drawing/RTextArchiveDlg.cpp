/*
 * Lets the user pick, store and delete texts kept in an INI file. One header section lists the IDs
 * under numbered keys, and each ID names a section that holds its text. OnInitDialog loads the
 * entries into the list box and m_aTexts, and the rows then point into that array through their
 * item data. In open mode OnOK hands back the text shown; in save mode bSave writes m_strText
 * under the typed ID. Deleting renumbers the index from the list, because reading stops at the
 * first missing number.
 */
#include "drawing/RTextArchiveDlg.h"

#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/ui/WinUser.h"
#include "project/SettingsResolver.h"

namespace kvtextarchive
{
constexpr UINT nIdsKeyFormat = 64157;   // "TextID%d"
constexpr UINT nIdsOpenTitle = 64158;
constexpr UINT nIdsSaveTitle = 64159;
constexpr UINT nIdsHeader = 64160;      // "Header"
constexpr UINT nIdsTextKey = 64161;     // "Text"
constexpr UINT nIdsDeleteQuestion = 64162;
constexpr UINT nIdsOverwriteQuestion = 64163;
// Texts come back with at most 2000 characters; IDs are compared on 80.
constexpr DWORD nTextBuffer = 2001;
constexpr DWORD nIdCompareBuffer = 80;
// Line breaks cannot stand in an INI value.
const char* const pszStoredBreak = "||";

CString strLoad(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

CString strKey(int n)
{
    CString strKey;
    strKey.Format(strLoad(nIdsKeyFormat), n);
    return strKey;
}

// A missing key gives the empty default, which callers take as the end of the index. nBuffer
// counts the closing null, so 2001 leaves room for 2000 characters.
CString strRead(LPCTSTR lpszSection, LPCTSTR lpszKey, DWORD nBuffer)
{
    CString str;
    GetPrivateProfileString(lpszSection, lpszKey, "", str.GetBuffer((int)nBuffer), nBuffer, strTextArchivePath());
    str.ReleaseBuffer();
    return str;
}

// The lines "A" and "B" are stored as A||B, and vReadArchive turns them back. Both forms of the
// break are two characters long, so storing does not change the length.
void vWriteText(const CString& strId, CString strText)
{
    strText.Replace("\r\n", pszStoredBreak);
    WritePrivateProfileString(strId, strLoad(nIdsTextKey), strText, strTextArchivePath());
}
} // namespace kvtextarchive

CString strTextArchivePath() { return strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_SYSTEM) + "text.dat"; }

BEGIN_MESSAGE_MAP(CRTextArchiveDlg, CRDialog)
    ON_EN_CHANGE(IDC_ID, OnChangeId)
    ON_LBN_SELCHANGE(IDC_LIST, OnSelectEntry)
    ON_LBN_DBLCLK(IDC_LIST, OnDoubleClickEntry)
    ON_BN_CLICKED(IDC_DELETE, OnDelete)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CRTextArchiveDlg::CRTextArchiveDlg(int bOpen, CWnd* pParentWnd) : CRDialog(IDD, pParentWnd), m_bOpen(bOpen)
{
    m_brWhite.CreateSolidBrush(RGB(255, 255, 255));
}

BOOL CRTextArchiveDlg::OnInitDialog()
{
    using namespace kvtextarchive;
    CRDialog::OnInitDialog();
    vReadArchive();
    SetWindowText(strLoad(m_bOpen ? nIdsOpenTitle : nIdsSaveTitle));
    // OK stays disabled until OnChangeId sees an ID, because the ID names the section to write.
    if (!m_bOpen)
    {
        if (CWnd* pDelete = GetDlgItem(IDC_DELETE))
            pDelete->ShowWindow(SW_HIDE);
        if (CWnd* pOk = GetDlgItem(IDOK))
            pOk->EnableWindow(FALSE);
    }
    return TRUE;
}

void CRTextArchiveDlg::vReadArchive()
{
    using namespace kvtextarchive;
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
    m_aIds.RemoveAll();
    m_aTexts.RemoveAll();
    if (pList != nullptr)
        pList->ResetContent();
    const CString strHeader = strLoad(nIdsHeader);
    for (int n = 1;; ++n)
    {
        const CString strId = strRead(strHeader, strKey(n), nTextBuffer);
        if (strId.IsEmpty())
            break;
        CString strText = strRead(strId, strLoad(nIdsTextKey), nTextBuffer);
        strText.Replace(pszStoredBreak, "\r\n");
        m_aIds.Add(strId);
        // The item data ties a row to its text by array index, since row numbers shift when an
        // entry is deleted and can differ from the start if the list box sorts.
        const INT_PTR nIndex = m_aTexts.Add(strText);
        if (pList != nullptr)
            pList->SetItemData(pList->AddString(strId), (DWORD_PTR)nIndex);
    }
}

void CRTextArchiveDlg::vShowEntry(int nIndex)
{
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
    if (pList == nullptr)
        return;
    // OnChangeId passes -1 for no match, and OnDelete a row that may lie past the end; both clear
    // the selection and the text.
    if (nIndex < 0 || nIndex >= pList->GetCount())
    {
        pList->SetCurSel(-1);
        SetDlgItemText(IDC_TEXT, "");
        return;
    }
    pList->SetCurSel(nIndex);
    pList->SetTopIndex(nIndex);
    SetDlgItemText(IDC_TEXT, m_aTexts[(INT_PTR)pList->GetItemData(nIndex)]);
}

// While opening, the first entry that begins with the typed letters is shown, so "ab" finds "Abc".
// While saving, only a whole ID matches, which shows the text about to be replaced. Case is
// ignored in both.
void CRTextArchiveDlg::OnChangeId()
{
    if (m_bShowingId)
        return;
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
    if (pList == nullptr)
        return;
    CString strId;
    GetDlgItemText(IDC_ID, strId);
    if (!m_bOpen)
        if (CWnd* pOk = GetDlgItem(IDOK))
            pOk->EnableWindow(!strId.IsEmpty());
    int nFound = -1;
    // An empty ID is kept from matching, since every entry begins with an empty string.
    for (int i = 0; i < pList->GetCount() && nFound < 0 && !strId.IsEmpty(); ++i)
    {
        CString strEntry;
        pList->GetText(i, strEntry);
        const bool bMatch = m_bOpen ? strEntry.Left(strId.GetLength()).CompareNoCase(strId) == 0
                                    : strEntry.CompareNoCase(strId) == 0;
        if (bMatch)
            nFound = i;
    }
    vShowEntry(nFound);
}

void CRTextArchiveDlg::OnSelectEntry()
{
    if (!m_bOpen)
        return;
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
    const int nSel = pList != nullptr ? pList->GetCurSel() : -1;
    if (nSel < 0)
        return;
    if (CWnd* pOk = GetDlgItem(IDOK))
        pOk->EnableWindow(TRUE);
    CString strEntry;
    pList->GetText(nSel, strEntry);
    // Showing the ID must not look it up again: a shorter ID may be the
    // beginning of a longer one listed before it.
    m_bShowingId = true;
    SetDlgItemText(IDC_ID, strEntry);
    m_bShowingId = false;
    vShowEntry(nSel);
}

void CRTextArchiveDlg::OnDoubleClickEntry()
{
    // Posted rather than called, so the list box finishes its notification before the dialog
    // closes.
    if (m_bOpen)
        PostMessage(WM_COMMAND, IDOK, 0);
}

void CRTextArchiveDlg::OnDelete()
{
    using namespace kvtextarchive;
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
    const int nSel = pList != nullptr ? pList->GetCurSel() : -1;
    if (!m_bOpen || nSel < 0)
        return;
    if (AfxMessageBox(strLoad(nIdsDeleteQuestion), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    // The row goes first because vRewriteIndex reads the list. m_aTexts keeps its element, so the
    // indices held by the other rows stay valid.
    pList->DeleteString((UINT)nSel);
    vRewriteIndex();
    // The entry that took the deleted one's place; after the last there is
    // none, and the fields show nothing rather than the deleted ID.
    vShowEntry(nSel);
    if (pList->GetCurSel() >= 0)
    {
        OnSelectEntry();
        return;
    }
    m_bShowingId = true;
    SetDlgItemText(IDC_ID, "");
    m_bShowingId = false;
}

void CRTextArchiveDlg::vRewriteIndex()
{
    using namespace kvtextarchive;
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
    if (pList == nullptr)
        return;
    const CString strHeader = strLoad(nIdsHeader);
    // A null key removes the whole header section, so no old number is left behind: after deleting
    // the second of three entries, the third moves from TextID3 to TextID2.
    WritePrivateProfileString(strHeader, nullptr, nullptr, strTextArchivePath());
    for (int i = 0; i < pList->GetCount(); ++i)
    {
        CString strId;
        pList->GetText(i, strId);
        WritePrivateProfileString(strHeader, strKey(i + 1), strId, strTextArchivePath());
        vWriteText(strId, m_aTexts[(INT_PTR)pList->GetItemData(i)]);
    }
}

// The search ends on the number to write: a matching ID gives its own number, otherwise the first
// free one is used. With two entries stored, a new ID becomes number 3, while saving the second
// again reuses 2.
bool CRTextArchiveDlg::bSave()
{
    using namespace kvtextarchive;
    CString strId;
    GetDlgItemText(IDC_ID, strId);
    const CString strHeader = strLoad(nIdsHeader);
    int n = 1;
    for (;; ++n)
    {
        const CString strStored = strRead(strHeader, strKey(n), nIdCompareBuffer);
        if (strStored.IsEmpty())
            break;
        if (strStored.CompareNoCase(strId) != 0)
            continue;
        CString strQuestion;
        strQuestion.Format(strLoad(nIdsOverwriteQuestion), (LPCSTR)strId);
        if (AfxMessageBox(strQuestion, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
            return false;
        break;
    }
    WritePrivateProfileString(strHeader, strKey(n), strId, strTextArchivePath());
    vWriteText(strId, m_strText);
    return true;
}

void CRTextArchiveDlg::OnOK()
{
    if (m_bOpen)
    {
        GetDlgItemText(IDC_TEXT, m_strText);
        CRDialog::OnOK();
        return;
    }
    if (bSave())
        CRDialog::OnOK();
}

HBRUSH CRTextArchiveDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (m_bOpen || nCtlColor != CTLCOLOR_LISTBOX || pDC == nullptr)
        return CRDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    // Saving picks no entry: the list is only shown for reference.
    pDC->SetTextColor(RGB(0x80, 0x80, 0x80));
    pDC->SetBkColor(RGB(255, 255, 255));
    // Windows paints with the brush after this returns, so it has to be a member and not a local.
    return (HBRUSH)m_brWhite.GetSafeHandle();
}
