/*
 * Reads and writes groups of wall types in an ini file and runs the two dialogs over it. One
 * section lists the groups as a count and names numbered from 1; a section named after the group
 * holds its own count and the numbered lines of its wall types. Readers go by the counts, so a
 * change to the numbered keys must keep the count in step. The archive dialog hands back a name
 * that vReadWallArchive takes, and vWriteWallArchive stores under the name the save dialog took.
 */
#include "walls/RWallArchive.h"

#include "platform/afx/AfxColl.h"
#include "project/SettingsResolver.h"
#include "runtime/Profile.h"
#include "walls/RWallType.h"

namespace kvwallarchive
{
enum : UINT
{
    IDS_FILE = 62276,
    IDS_WALL_KEY = 62277,
    IDS_COUNT_KEY = 62279,
    IDS_GROUP_COUNT_KEY = 62281,
    IDS_GROUP_KEY = 62282,
    IDS_GROUPS = 62284,
    IDS_ASK_DELETE = 62287,
    IDS_ASK_REPLACE = 64243,
};

// Every archive value is read into a buffer of this many characters.
constexpr int nValueBuffer = 260;

CString strArchiveText(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

// The text behind nFormatId has to hold one integer placeholder, as n is the single argument given
// to it.
CString strKey(UINT nFormatId, int n)
{
    CString str;
    str.Format(strArchiveText(nFormatId), n);
    return str;
}

CString strValue(const CString& strSection, const CString& strName, const CString& strFile)
{
    char sz[nValueBuffer] = {};
    nGetProfileString(strSection, strName, "", sz, nValueBuffer, strFile);
    return CString(sz);
}

int nGroupCount(const CString& strFile)
{
    return iGetProfileInt(strArchiveText(IDS_GROUPS), strArchiveText(IDS_GROUP_COUNT_KEY), 0, strFile);
}
} // namespace kvwallarchive

using namespace kvwallarchive;

CString strGetWallArchiveFile() { return strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_SYSTEM) + strArchiveText(IDS_FILE); }

// Appends without emptying aNames, so a caller that wants the file's names alone passes a fresh
// array.
void vGetWallArchiveNames(CStringArray& aNames)
{
    const CString strFile = strGetWallArchiveFile();
    const int n = nGroupCount(strFile);
    for (int i = 1; i <= n; ++i)
        aNames.Add(strValue(strArchiveText(IDS_GROUPS), strKey(IDS_GROUP_KEY, i), strFile));
}

void vReadWallArchive(const CString& strArchive, CRWallTypeAr& aTypes)
{
    const CString strFile = strGetWallArchiveFile();
    const int n = iGetProfileInt(strArchive, strArchiveText(IDS_COUNT_KEY), 0, strFile);
    for (int i = 1; i <= n; ++i)
    {
        const CString strLine = strValue(strArchive, strKey(IDS_WALL_KEY, i), strFile);
        // A numbered line can be absent: vWriteWallArchive leaves out null entries but still
        // counts them.
        if (strLine.IsEmpty())
            continue;
        auto* pType = new CRWallType;
        // A type that reads its line passes to aTypes; otherwise it is still held here and has to
        // be deleted.
        if (pType->bReadArchiveLine(strLine))
            aTypes.Add(pType);
        else
            delete pType;
    }
}

// ---- Archive dialog --------------------------------------------------------

BEGIN_MESSAGE_MAP(CRArchiveDlg, CRDialog)
    ON_BN_CLICKED(IDC_DELETE, OnDelete)
END_MESSAGE_MAP()

CRArchiveDlg::CRArchiveDlg(CWnd* pParent) : CRDialog(IDD, pParent) {}

BOOL CRArchiveDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    // The list must be attached to its control before names can be added to it.
    m_list.SubclassDlgItem(IDC_ARCHIVES, this);
    CStringArray aNames;
    vGetWallArchiveNames(aNames);
    for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
        m_list.AddString(aNames[i]);
    if (m_list.GetCount() > 0)
        m_list.SetCurSel(0);
    vEnableButtons();
    return TRUE;
}

void CRArchiveDlg::vEnableButtons()
{
    const BOOL bAny = m_list.GetCount() > 0;
    if (CWnd* p = GetDlgItem(IDOK))
        p->EnableWindow(bAny);
    if (CWnd* p = GetDlgItem(IDC_DELETE))
        p->EnableWindow(bAny);
}

void CRArchiveDlg::OnOK()
{
    const int nSel = m_list.GetCurSel();
    if (nSel < 0)
        return;
    m_list.GetText(nSel, m_strArchive);
    CRDialog::OnOK();
}

void CRArchiveDlg::OnDelete()
{
    const int nSel = m_list.GetCurSel();
    if (nSel < 0)
        return;
    if (AfxMessageBox(strArchiveText(IDS_ASK_DELETE), MB_YESNO) != IDYES)
        return;
    CString strName;
    m_list.GetText(nSel, strName);
    m_list.DeleteString(UINT(nSel));

    const CString strFile = strGetWallArchiveFile();
    CStringArray aNames;
    vGetWallArchiveNames(aNames);
    const CString strGroups = strArchiveText(IDS_GROUPS);
    // A null key removes the whole section, so the names had to be read first. Writing it again
    // closes the gap in the numbers: A, B, C without B becomes 1 = A, 2 = C with a count of 2.
    bWriteProfileString(strGroups, nullptr, nullptr, strFile);
    int nKept = 0;
    for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
        if (aNames[i] != strName)
            bWriteProfileString(strGroups, strKey(IDS_GROUP_KEY, ++nKept), aNames[i], strFile);
    bWriteProfileInt(strGroups, strArchiveText(IDS_GROUP_COUNT_KEY), nKept, strFile);
    bWriteProfileString(strName, nullptr, nullptr, strFile);

    // The selection stays at the same place or moves to the new last entry: deleting index 2 of
    // three gives min(2, 1) = 1.
    if (m_list.GetCount() > 0)
        m_list.SetCurSel(std::min(nSel, m_list.GetCount() - 1));
    vEnableButtons();
}

// ---- Save dialog -----------------------------------------------------------

CRSaveDlg::CRSaveDlg(CWnd* pParent) : CRDialog(IDD, pParent) {}

void CRSaveDlg::DoDataExchange(CDataExchange* pDX)
{
    CRDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_strName);
}

void CRSaveDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_strName.IsEmpty())
    {
        MessageBeep(MB_OK);
        return;
    }
    CRDialog::OnOK();
}

void CRSaveDlg::vWriteWallArchive(const CRWallTypeAr* pTypes)
{
    if (pTypes == nullptr)
        return;
    const CString strFile = strGetWallArchiveFile();
    const CString strGroups = strArchiveText(IDS_GROUPS);
    CStringArray aNames;
    vGetWallArchiveNames(aNames);
    bool bListed = false;
    for (INT_PTR i = 0; i < aNames.GetSize() && !bListed; ++i)
        bListed = aNames[i].CompareNoCase(m_strName) == 0;
    // A listed name keeps its number in the group list and has just its own section written again.
    // Any answer but Yes returns before anything is written.
    if (bListed)
    {
        CString strAsk;
        strAsk.Format(strArchiveText(IDS_ASK_REPLACE), (LPCTSTR)m_strName);
        if (AfxMessageBox(strAsk, MB_YESNO | MB_DEFBUTTON2) != IDYES)
            return;
    }
    else
    {
        const int n = int(aNames.GetSize()) + 1;
        bWriteProfileInt(strGroups, strArchiveText(IDS_GROUP_COUNT_KEY), n, strFile);
        bWriteProfileString(strGroups, strKey(IDS_GROUP_KEY, n), m_strName, strFile);
    }
    const int nTypes = int(pTypes->GetSize());
    bWriteProfileInt(m_strName, strArchiveText(IDS_COUNT_KEY), nTypes, strFile);
    for (int i = 0; i < nTypes; ++i)
        if (const CRWallType* pType = pTypes->GetAt(i))
            bWriteProfileString(m_strName, strKey(IDS_WALL_KEY, i + 1), pType->strGetArchiveLine(), strFile);
}
