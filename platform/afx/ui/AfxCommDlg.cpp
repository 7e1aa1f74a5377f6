// The file dialog and the folder picker, the colour and the font dialogs.
#include "platform/afx/ui/AfxCommDlg.h"

#include "platform/afx/AfxCodePage.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinRegistry.h"
#include "platform/win32/ui/WinDialog_p.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace kvui {
void setPendingFrameworkWindow(CWnd* pWnd);
} // namespace kvui

namespace {

const UINT kEmptyChild = 32515;
const int kIdList = 1121, kIdName = 1152, kIdTypes = 1136, kIdLookIn = 1137, kIdUp = 1138, kIdPlaces = 1184;

bool isFolder(const CString& s)
{
    DWORD a = GetFileAttributes(s);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool exists(const CString& s) { return GetFileAttributes(s) != INVALID_FILE_ATTRIBUTES; }

CString withSlash(const CString& s)
{
    CString r = s;
    if (!r.IsEmpty() && r[r.GetLength() - 1] != '\\')
        r += '\\';
    return r;
}

// A typed name as a full path: a name with a drive stays, a host path
// ("/home/...") is that file, one from the root (a backslash first) lies on
// the drive of the folder on show, any other lies in that folder.
CString fullName(const CString& strFolder, const CString& strTyped)
{
    if (strTyped.Left(1) == "/")
        return CString(KvToProgramPath(LPCTSTR(strTyped)).c_str());
    CString n = strTyped;
    n.Replace('/', '\\');
    if (n.Find(':') >= 0 || n.Left(2) == "\\\\")
        return n;
    if (n.Left(1) == "\\")
        return (strFolder.GetLength() >= 2 && strFolder[1] == ':' ? strFolder.Left(2) : CString()) + n;
    return withSlash(strFolder) + n;
}

// The window of the dialog: its buttons and lists drive the CFileDialog.
class FileDialogFrame : public CDialog
{
public:
    explicit FileDialogFrame(CFileDialog* pOwner) : CDialog(KV_IDD_FILEDIALOG), m_pOwner(pOwner) {}
    CFileDialog* m_pOwner;
    void OnOK() override
    {
        if (m_pOwner->KvAccept())
            EndDialog(IDOK);
    }
    void OnCancel() override { EndDialog(IDCANCEL); }
    afx_msg void OnUp()
    {
        CString f = m_pOwner->m_strFolder;
        if (f.GetLength() > 3) {
            CString p = KvPathFolder(f.Left(f.GetLength() - (f[f.GetLength() - 1] == '\\' ? 1 : 0)));
            m_pOwner->KvNavigate(p);
        }
    }
    afx_msg void OnType()
    {
        m_pOwner->KvRefresh();
        m_pOwner->OnTypeChange();
    }
    afx_msg void OnLookIn()
    {
        int n = int(SendDlgItemMessage(kIdLookIn, CB_GETCURSEL));
        CString s;
        ((CComboBox*)GetDlgItem(kIdLookIn))->GetLBText(n, s);
        m_pOwner->KvNavigate(s);
    }
    afx_msg void OnPlace()
    {
        int n = int(SendDlgItemMessage(kIdPlaces, LB_GETCURSEL));
        if (n < 0)
            return;
        CString s;
        ((CListBox*)GetDlgItem(kIdPlaces))->GetText(n, s);
        m_pOwner->KvNavigate(s);
    }
    afx_msg void OnListChanged(NMHDR*, LRESULT* pResult)
    {
        m_pOwner->KvSelectionChanged();
        *pResult = 0;
    }
    afx_msg void OnListActivate(NMHDR* p, LRESULT* pResult)
    {
        m_pOwner->KvActivate(((NMITEMACTIVATE*)p)->iItem);
        *pResult = 0;
    }
    // Buttons the program adds to the dialog report to the program's child
    // dialog, as its hook would hear them.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const int nID = LOWORD(wParam);
        const bool bOwn = nID == IDOK || nID == IDCANCEL || nID == kIdUp || nID == kIdTypes || nID == kIdLookIn ||
                          nID == kIdPlaces || nID == kIdList || nID == kIdName;
        if (!bOwn && lParam && m_pOwner->m_hWnd && ::GetParent((HWND)lParam) == m_hWnd)
            return m_pOwner->OnCommand(wParam, lParam);
        return CDialog::OnCommand(wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

// A shell special folder (CSIDL) as a folder of the host; empty for the
// shell's virtual places (favourites, recent documents, network), which
// the host does not have.
CString specialFolder(DWORD dwCsidl)
{
    const char* pszHome = getenv("HOME");
    std::string strHome = pszHome && *pszHome ? pszHome : "/";
    auto hostFolder = [](const std::string& s) {
        CString r = KvToProgramPath(s.c_str()).c_str();
        return isFolder(r) ? r : CString();
    };
    switch (dwCsidl) {
    case 0x0000: // desktop
    case 0x0010: {
        CString r = hostFolder(strHome + "/Desktop");
        return r.IsEmpty() ? hostFolder(strHome) : r;
    }
    case 0x0005: { // documents
        CString r = hostFolder(strHome + "/Documents");
        return r.IsEmpty() ? hostFolder(strHome) : r;
    }
    case 0x0011: // the computer: the host's root
        return "Z:\\";
    default:
        return CString();
    }
}

BEGIN_MESSAGE_MAP(FileDialogFrame, CDialog)
    ON_BN_CLICKED(kIdUp, OnUp)
    ON_CBN_SELCHANGE(kIdTypes, OnType)
    ON_CBN_SELCHANGE(kIdLookIn, OnLookIn)
    ON_LBN_SELCHANGE(kIdPlaces, OnPlace)
    ON_NOTIFY(LVN_ITEMCHANGED, kIdList, OnListChanged)
    ON_NOTIFY(NM_DBLCLK, kIdList, OnListActivate)
END_MESSAGE_MAP()

} // namespace

bool KvReadPlacesBar(std::vector<CString>& aPlaces)
{
    aPlaces.clear();
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\ComDlg32\\PlacesBar",
                     0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    for (int i = 0; i < 5; ++i) {
        char szName[16];
        snprintf(szName, sizeof(szName), "Place%d", i);
        BYTE data[1024] = {};
        DWORD cb = sizeof(data) - 1, dwType = 0;
        if (RegQueryValueEx(hKey, szName, nullptr, &dwType, data, &cb) != ERROR_SUCCESS)
            continue;
        CString strPlace;
        if (dwType == REG_DWORD && cb == sizeof(DWORD)) {
            DWORD dw = 0;
            memcpy(&dw, data, sizeof(dw));
            strPlace = specialFolder(dw);
        } else if (dwType == REG_SZ || dwType == REG_EXPAND_SZ) {
            strPlace = (const char*)data;
        }
        if (!strPlace.IsEmpty())
            aPlaces.push_back(strPlace);
    }
    RegCloseKey(hKey);
    return true;
}

CString KvPathFolder(const CString& strPath)
{
    int n = strPath.ReverseFind('\\');
    if (n < 0)
        return CString();
    if (n == 2 && strPath[1] == ':')
        return strPath.Left(3);
    return strPath.Left(n);
}

bool KvMatchPattern(LPCTSTR s, LPCTSTR p)
{
    if (!*p)
        return !*s;
    if (*p == '*')
        return KvMatchPattern(s, p + 1) || (*s && KvMatchPattern(s + 1, p));
    if (!*s)
        return false;
    if (*p != '?' && KvCp1252ToLower((unsigned char)*p) != KvCp1252ToLower((unsigned char)*s))
        return false;
    return KvMatchPattern(s + 1, p + 1);
}

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CFolderPickerDialog, CFileDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD, BOOL)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog)
{
    m_fileBuf.assign(65536, 0);
    if (lpszFileName)
        strncpy(m_fileBuf.data(), lpszFileName, m_fileBuf.size() - 1);
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.lpstrFile = m_fileBuf.data();
    m_ofn.nMaxFile = DWORD(m_fileBuf.size());
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    m_ofn.nFilterIndex = 1;
    if (lpszDefExt) {
        m_strDefExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (lpszFilter) {
        // "a|b|c|d|" becomes the pairs (a, b) and (c, d).
        CString f = lpszFilter;
        std::vector<CString> parts;
        int start = 0;
        for (int i = 0; i < f.GetLength(); ++i)
            if (f[i] == '|') {
                parts.push_back(f.Mid(start, i - start));
                start = i + 1;
            }
        if (start < f.GetLength())
            parts.push_back(f.Mid(start));
        for (size_t i = 0; i + 1 < parts.size(); i += 2)
            if (!parts[i].IsEmpty())
                m_filters.push_back({parts[i], parts[i + 1]});
    }
}

CFileDialog::~CFileDialog() = default;

void CFileDialog::SetDefExt(LPCSTR lpsz)
{
    m_strDefExt = lpsz ? lpsz : "";
    m_ofn.lpstrDefExt = lpsz ? (LPCSTR)m_strDefExt : nullptr;
}

INT_PTR CFileDialog::DoModal()
{
    m_results.clear();
    FileDialogFrame frame(this);
    m_pFrame = &frame;
    frame.m_pParentWnd = m_pParentWnd;
    HWND hOwner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : m_ofn.hwndOwner;
    if (!hOwner && AfxGetMainWnd() && AfxGetMainWnd()->m_hWnd)
        hOwner = ::GetLastActivePopup(AfxGetMainWnd()->m_hWnd);
    kvui::setPendingFrameworkWindow(&frame);
    HWND hFrame = kvui::createDialog(AfxGetResourceHandle(), KV_IDD_FILEDIALOG, hOwner, nullptr, 0);
    kvui::setPendingFrameworkWindow(nullptr);
    if (!hFrame) {
        m_pFrame = nullptr;
        return -1;
    }
    frame.SetWindowText(m_ofn.lpstrTitle ? m_ofn.lpstrTitle : (m_ofn.Flags & OFN_PICKFOLDER) ? "Select folder"
                                                             : m_bOpenFileDialog ? "Open" : "Save As");
    if (!m_bOpenFileDialog)
        frame.SetDlgItemText(IDOK, "&Save");
    auto* types = (CComboBox*)frame.GetDlgItem(kIdTypes);
    for (const auto& f : m_filters)
        types->AddString(f.first);
    types->SetCurSel(std::max(0, int(m_ofn.nFilterIndex) - 1));
    if (m_ofn.Flags & OFN_PICKFOLDER) {
        frame.GetDlgItem(kIdTypes)->ShowWindow(SW_HIDE);
        frame.GetDlgItem(1089)->ShowWindow(SW_HIDE);
        frame.SetDlgItemText(1090, "&Folder:");
    }
    auto* list = (CListCtrl*)frame.GetDlgItem(kIdList);
    list->InsertColumn(0, "Name", LVCFMT_LEFT, 260);
    list->InsertColumn(1, "Size", LVCFMT_RIGHT, 80);
    // The start folder: the given one, the folder of the given name, or the
    // current folder.
    CString name = m_ofn.lpstrFile;
    CString start = m_ofn.lpstrInitialDir ? CString(m_ofn.lpstrInitialDir) : CString();
    if (name.Find('\\') >= 0) {
        if (start.IsEmpty())
            start = KvPathFolder(name);
        name = name.Mid(name.ReverseFind('\\') + 1);
    }
    if (start.IsEmpty() || !isFolder(start)) {
        char cur[MAX_PATH] = {};
        GetCurrentDirectory(MAX_PATH, cur);
        start = cur;
    }
    // The places bar: the user's policy, else the start folder and the drives.
    auto* places = (CListBox*)frame.GetDlgItem(kIdPlaces);
    std::vector<CString> aPlaces;
    if (!KvReadPlacesBar(aPlaces))
        aPlaces = {start, CString("C:\\"), CString("Z:\\")};
    for (const CString& p : aPlaces)
        if (places->FindStringExact(-1, p) < 0)
            places->AddString(p);
    // The program's child template under the dialog's own controls.
    UINT nChild = (m_ofn.Flags & OFN_ENABLETEMPLATE) && m_ofn.lpTemplateName
                      ? (IS_INTRESOURCE(m_ofn.lpTemplateName) ? UINT((ULONG_PTR)m_ofn.lpTemplateName) : UINT(atoi(m_ofn.lpTemplateName + 1)))
                      : kEmptyChild;
    m_nIDTemplate = nChild;
    INT_PTR r = -1;
    if (CreateFromTemplate(nChild, hFrame)) {
        CRect rcFrame, rcChild, rcButtons;
        frame.GetClientRect(&rcFrame);
        GetWindowRect(&rcChild);
        int h = rcChild.Height();
        if (h > 0) {
            ::SetWindowPos(hFrame, nullptr, 0, 0, rcFrame.Width() + 16, rcFrame.Height() + h + 16, SWP_NOMOVE | SWP_NOZORDER);
            MoveWindow(0, rcFrame.Height(), std::max<int>(rcFrame.Width(), rcChild.Width()), h);
            // Centred as it was made, the grown dialog would reach below
            // the screen: centred again at its full size.
            frame.CenterWindow();
        }
        ShowWindow(SW_SHOW);
        frame.GetDlgItem(kIdName)->SetWindowText(name);
        // A pattern given as the name lists the files it matches.
        if (name.FindOneOf("*?") >= 0 && (m_filters.empty() || m_filters.front().second != name)) {
            m_filters.insert(m_filters.begin(), {name, name});
            types->InsertString(0, name);
            types->SetCurSel(0);
        }
        KvNavigate(start);
        OnInitDone();
        // As on the desktop, typing goes straight into the name box.
        if (CWnd* pName = frame.GetDlgItem(kIdName))
            pName->SetFocus();
        r = kvui::runModal(hFrame);
    }
    if (m_hWnd)
        DestroyWindow();
    if (frame.m_hWnd)
        frame.DestroyWindow();
    m_pFrame = nullptr;
    return r == IDOK ? IDOK : IDCANCEL;
}

BOOL CFileDialog::OnInitDialog() { return TRUE; }
void CFileDialog::OnOK() {}
void CFileDialog::OnCancel() {}
BOOL CFileDialog::OnFileNameOK() { return FALSE; }
void CFileDialog::OnInitDone() {}
void CFileDialog::OnFileNameChange() {}
void CFileDialog::OnFolderChange() {}
void CFileDialog::OnTypeChange() {}

BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* hdr = (NMHDR*)lParam;
    if (hdr) {
        if (hdr->code == CDN_INITDONE) { OnInitDone(); *pResult = 0; return TRUE; }
        if (hdr->code == CDN_SELCHANGE) { OnFileNameChange(); *pResult = 0; return TRUE; }
        if (hdr->code == CDN_FOLDERCHANGE) { OnFolderChange(); *pResult = 0; return TRUE; }
        if (hdr->code == CDN_TYPECHANGE) { OnTypeChange(); *pResult = 0; return TRUE; }
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CFileDialog::KvNavigate(const CString& strGiven)
{
    if (!m_pFrame || !isFolder(strGiven))
        return;
    // A folder given in other letters (a remembered path the program
    // upper-cased) shows with the names as they are on the disk.
    CString strFolder = strGiven;
    char szOnDisk[MAX_PATH] = {};
    const DWORD nOnDisk = GetLongPathName(strGiven, szOnDisk, MAX_PATH);
    if (nOnDisk > 0 && nOnDisk < MAX_PATH && CString(szOnDisk).CompareNoCase(strGiven.Left(int(nOnDisk))) == 0) {
        for (DWORD i = 0; i < nOnDisk; ++i)
            strFolder.SetAt(int(i), szOnDisk[i]);
    }
    m_strFolder = strFolder;
    auto* look = (CComboBox*)m_pFrame->GetDlgItem(kIdLookIn);
    look->ResetContent();
    // The folder and the folders above it.
    std::vector<CString> chain;
    for (CString f = strFolder; !f.IsEmpty();) {
        chain.push_back(f);
        CString up = KvPathFolder(f.GetLength() > 3 && f[f.GetLength() - 1] == '\\' ? f.Left(f.GetLength() - 1) : f);
        if (up == f || up.IsEmpty() || f.GetLength() <= 3)
            break;
        f = up;
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        look->AddString(*it);
    look->SetCurSel(look->GetCount() - 1);
    KvRefresh();
    OnFolderChange();
    // The new listing starts without a selection, which the dialog reports.
    OnFileNameChange();
}

// As the Windows dialog does, a name typed without extension takes that of
// the chosen file type ("*.kqe" gives "kqe"); a type of any extension
// ("*.*") keeps the default one.
static CString strTypeExtension(const std::vector<std::pair<CString, CString>>& aFilters, int nType,
                                const CString& strDefault)
{
    if (nType < 0 || nType >= int(aFilters.size()))
        return strDefault;
    CString strPattern = aFilters[size_t(nType)].second;
    const int nEnd = strPattern.Find(';');
    if (nEnd >= 0)
        strPattern = strPattern.Left(nEnd);
    strPattern.Trim();
    if (strPattern.GetLength() < 3 || strPattern.Left(2) != "*." || strPattern.Mid(2).FindOneOf("*?") >= 0)
        return strDefault;
    return strPattern.Mid(2);
}

void CFileDialog::KvRefresh()
{
    if (!m_pFrame)
        return;
    auto* list = (CListCtrl*)m_pFrame->GetDlgItem(kIdList);
    list->DeleteAllItems();
    int nType = int(m_pFrame->SendDlgItemMessage(kIdTypes, CB_GETCURSEL));
    m_ofn.nFilterIndex = DWORD(std::max(0, nType) + 1);
    CString patterns = (nType >= 0 && nType < int(m_filters.size())) ? m_filters[size_t(nType)].second : CString("*.*");
    std::vector<CString> pats;
    for (int s = 0, i = 0; i <= patterns.GetLength(); ++i)
        if (i == patterns.GetLength() || patterns[i] == ';') {
            CString p = patterns.Mid(s, i - s);
            p.Trim();
            if (!p.IsEmpty())
                pats.push_back(p == "*.*" ? CString("*") : p);
            s = i + 1;
        }
    std::vector<std::pair<CString, DWORD>> dirs, files;
    WIN32_FIND_DATA fd;
    HANDLE h = FindFirstFile(withSlash(m_strFolder) + "*", &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            CString n = fd.cFileName;
            if (n == "." || n == "..")
                continue;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                dirs.push_back({n, 0});
            } else if (!(m_ofn.Flags & OFN_PICKFOLDER)) {
                for (const CString& p : pats)
                    if (KvMatchPattern(n, p)) {
                        files.push_back({n, fd.nFileSizeLow});
                        break;
                    }
            }
        } while (FindNextFile(h, &fd));
        FindClose(h);
    }
    auto byName = [](const auto& a, const auto& b) { return a.first.CompareNoCase(b.first) < 0; };
    std::sort(dirs.begin(), dirs.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    int i = 0;
    for (const auto& d : dirs) {
        list->InsertItem(i, d.first);
        list->SetItemData(i++, 1);
    }
    for (const auto& f : files) {
        list->InsertItem(i, f.first);
        char sz[32];
        snprintf(sz, sizeof(sz), "%lu KB", (unsigned long)((f.second + 1023) / 1024));
        list->SetItemText(i, 1, sz);
        list->SetItemData(i++, 0);
    }
}

void CFileDialog::KvSelectionChanged()
{
    if (!m_pFrame)
        return;
    auto* list = (CListCtrl*)m_pFrame->GetDlgItem(kIdList);
    CString names;
    int n = 0;
    for (void* pos = list->GetFirstSelectedItemPosition(); pos;) {
        int i = list->GetNextSelectedItem(pos);
        if (list->GetItemData(i) == 1 && !(m_ofn.Flags & OFN_PICKFOLDER))
            continue;
        CString s = list->GetItemText(i, 0);
        names += n ? " \"" + s + "\"" : "\"" + s + "\"";
        ++n;
    }
    if (n == 1)
        names = names.Mid(1, names.GetLength() - 2);
    if (n > 0 && (n == 1 || (m_ofn.Flags & OFN_ALLOWMULTISELECT)))
        m_pFrame->SetDlgItemText(kIdName, names);
    OnFileNameChange();
}

void CFileDialog::KvActivate(int nItem)
{
    if (!m_pFrame || nItem < 0)
        return;
    auto* list = (CListCtrl*)m_pFrame->GetDlgItem(kIdList);
    if (list->GetItemData(nItem) == 1) {
        KvNavigate(withSlash(m_strFolder) + list->GetItemText(nItem, 0));
        m_pFrame->SetDlgItemText(kIdName, "");
        return;
    }
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

// The name field decides: a folder opens, a pattern filters, a file name is
// checked by the flags and becomes the result.
bool CFileDialog::KvAccept()
{
    CString text;
    m_pFrame->GetDlgItemText(kIdName, text);
    text.Trim();
    std::vector<CString> names;
    if (text.Find('"') >= 0) {
        for (int i = 0; i < text.GetLength(); ++i) {
            if (text[i] != '"')
                continue;
            int j = text.Find('"', i + 1);
            if (j < 0)
                break;
            names.push_back(text.Mid(i + 1, j - i - 1));
            i = j;
        }
    } else if (!text.IsEmpty()) {
        names.push_back(text);
    }
    if (m_ofn.Flags & OFN_PICKFOLDER) {
        CString f = m_strFolder;
        if (names.size() == 1) {
            CString n = names[0];
            CString full = fullName(m_strFolder, n);
            if (!isFolder(full)) {
                ::MessageBox(m_pFrame->m_hWnd, full + "\nThe folder does not exist.", m_pFrame->m_hWnd ? "Select folder" : "", MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
            f = full;
        }
        m_results = {f};
    } else {
        if (names.empty())
            return false;
        if (names.size() > 1 && !(m_ofn.Flags & OFN_ALLOWMULTISELECT))
            names.resize(1);
        std::vector<CString> full;
        for (const CString& n : names) {
            CString p = fullName(m_strFolder, n);
            if (names.size() == 1 && isFolder(p)) {
                KvNavigate(p);
                m_pFrame->SetDlgItemText(kIdName, "");
                return false;
            }
            if (n.FindOneOf("*?") >= 0) {
                m_filters.insert(m_filters.begin(), {n, n});
                auto* types = (CComboBox*)m_pFrame->GetDlgItem(kIdTypes);
                types->InsertString(0, n);
                types->SetCurSel(0);
                KvRefresh();
                return false;
            }
            CString fileName = p.Mid(p.ReverseFind('\\') + 1);
            if (fileName.Find('.') < 0 && !m_strDefExt.IsEmpty() && !exists(p))
                p += "." + strTypeExtension(m_filters, int(m_pFrame->SendDlgItemMessage(kIdTypes, CB_GETCURSEL)),
                                            m_strDefExt);
            if ((m_ofn.Flags & OFN_FILEMUSTEXIST) && !exists(p)) {
                ::MessageBox(m_pFrame->m_hWnd, p + "\nFile not found.\nCheck the file name and try again.",
                             m_bOpenFileDialog ? "Open" : "Save As", MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
            if ((m_ofn.Flags & OFN_PATHMUSTEXIST) && !isFolder(KvPathFolder(p))) {
                ::MessageBox(m_pFrame->m_hWnd, p + "\nPath does not exist.\nCheck the path and try again.",
                             m_bOpenFileDialog ? "Open" : "Save As", MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
            if (!m_bOpenFileDialog && (m_ofn.Flags & OFN_OVERWRITEPROMPT) && exists(p) &&
                ::MessageBox(m_pFrame->m_hWnd, p + " already exists.\nDo you want to replace it?", "Confirm Save As",
                             MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
                return false;
            full.push_back(p);
        }
        m_results = full;
    }
    // The result in the structure, as the callers read it: one path, or the
    // folder and the names each ended by a zero.
    std::string out;
    if (m_results.size() == 1) {
        out = (LPCTSTR)m_results[0];
        int slash = m_results[0].ReverseFind('\\');
        m_ofn.nFileOffset = WORD(slash + 1);
        int dot = m_results[0].ReverseFind('.');
        m_ofn.nFileExtension = WORD(dot > slash ? dot + 1 : 0);
    } else {
        out = (LPCTSTR)m_strFolder;
        m_ofn.nFileOffset = WORD(out.size() + 1);
        for (const CString& r : m_results) {
            out.push_back(0);
            out += (LPCTSTR)r.Mid(r.ReverseFind('\\') + 1);
        }
    }
    out.push_back(0);
    out.push_back(0);
    if (out.size() > m_ofn.nMaxFile) {
        ::MessageBox(m_pFrame->m_hWnd, "The file name is too long.", "", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    memcpy(m_ofn.lpstrFile, out.data(), out.size());
    if (OnFileNameOK())
        return false;
    if (!(m_ofn.Flags & OFN_NOCHANGEDIR))
        SetCurrentDirectory(m_strFolder);
    return true;
}

CString CFileDialog::GetPathName() const
{
    // While the dialog runs: the name in the name field, in the folder on show.
    if (m_pFrame && m_results.empty()) {
        CString strName;
        m_pFrame->GetDlgItemText(kIdName, strName);
        strName.Trim();
        if (strName.IsEmpty() || strName.Find('"') >= 0)
            return CString();
        return fullName(m_strFolder, strName);
    }
    if (m_results.size() == 1)
        return m_results[0];
    if ((m_ofn.Flags & OFN_ALLOWMULTISELECT) && !m_results.empty())
        return m_strFolder;
    return m_ofn.lpstrFile ? CString(m_ofn.lpstrFile) : CString();
}

CString CFileDialog::GetFileName() const
{
    CString p = GetPathName();
    return p.Mid(p.ReverseFind('\\') + 1);
}

CString CFileDialog::GetFileExt() const
{
    CString n = GetFileName();
    int dot = n.ReverseFind('.');
    return dot < 0 ? CString() : n.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    CString n = GetFileName();
    int dot = n.ReverseFind('.');
    return dot < 0 ? n : n.Left(dot);
}

CString CFileDialog::GetFolderPath() const { return m_strFolder; }

void* CFileDialog::GetStartPosition() const { return m_results.empty() ? nullptr : (void*)(INT_PTR)1; }

CString CFileDialog::GetNextPathName(void*& pos) const
{
    size_t i = size_t((INT_PTR)pos) - 1;
    if (i >= m_results.size()) {
        pos = nullptr;
        return CString();
    }
    pos = i + 1 < m_results.size() ? (void*)(INT_PTR)(i + 2) : nullptr;
    return m_results[i];
}

void CFileDialog::SetControlText(int nID, LPCTSTR lpsz)
{
    if (m_pFrame)
        m_pFrame->SetDlgItemText(nID, lpsz);
}

void CFileDialog::HideControl(int nID)
{
    if (m_pFrame)
        if (CWnd* p = m_pFrame->GetDlgItem(nID))
            p->ShowWindow(SW_HIDE);
}

CFolderPickerDialog::CFolderPickerDialog(LPCTSTR lpszFolder, DWORD dwFlags, CWnd* pParentWnd)
    : CFileDialog(TRUE, nullptr, nullptr, dwFlags | OFN_PICKFOLDER | OFN_HIDEREADONLY, nullptr, pParentWnd)
{
    if (lpszFolder)
        m_strTitle = lpszFolder;
    m_ofn.lpstrInitialDir = lpszFolder ? (LPCSTR)m_strTitle : nullptr;
}

// ---- colour dialog ----------------------------------------------------------------

namespace {

struct BasicColour
{
    const char* name;
    COLORREF clr;
};

const BasicColour kBasic[] = {
    {"Black", RGB(0, 0, 0)},         {"Maroon", RGB(128, 0, 0)},   {"Green", RGB(0, 128, 0)},
    {"Olive", RGB(128, 128, 0)},     {"Navy", RGB(0, 0, 128)},     {"Purple", RGB(128, 0, 128)},
    {"Teal", RGB(0, 128, 128)},      {"Grey", RGB(128, 128, 128)}, {"Silver", RGB(192, 192, 192)},
    {"Red", RGB(255, 0, 0)},         {"Lime", RGB(0, 255, 0)},     {"Yellow", RGB(255, 255, 0)},
    {"Blue", RGB(0, 0, 255)},        {"Fuchsia", RGB(255, 0, 255)}, {"Aqua", RGB(0, 255, 255)},
    {"White", RGB(255, 255, 255)}};

const int kIdBasic = 1510, kIdCustom = 1511, kIdRed = 706, kIdGreen = 707, kIdBlue = 708, kIdAdd = 712;

CString colourText(COLORREF c)
{
    CString s;
    s.Format("%d, %d, %d", GetRValue(c), GetGValue(c), GetBValue(c));
    return s;
}

} // namespace

IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)

BEGIN_MESSAGE_MAP(CColorDialog, CCommonDialog)
    ON_LBN_SELCHANGE(kIdBasic, OnBasicColour)
    ON_LBN_SELCHANGE(kIdCustom, OnCustomColour)
    ON_BN_CLICKED(kIdAdd, OnAddCustom)
END_MESSAGE_MAP()

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    m_nIDTemplate = KV_IDD_COLORDIALOG;
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.rgbResult = clrInit;
    m_cc.Flags = dwFlags | CC_RGBINIT;
    m_cc.lpCustColors = GetSavedCustomColors();
}

COLORREF* CColorDialog::GetSavedCustomColors()
{
    static COLORREF s_colours[16] = {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                     RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                     RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                     RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
    return s_colours;
}

void CColorDialog::SetCurrentColor(COLORREF clr)
{
    m_cc.rgbResult = clr;
    if (m_hWnd)
        ShowColour(clr);
}

INT_PTR CColorDialog::DoModal()
{
    if (!m_pParentWnd && m_cc.hwndOwner)
        m_pParentWnd = CWnd::FromHandle(m_cc.hwndOwner);
    return CDialog::DoModal();
}

BOOL CColorDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* basic = (CListBox*)GetDlgItem(kIdBasic);
    for (const auto& b : kBasic)
        basic->AddString(b.name);
    auto* custom = (CListBox*)GetDlgItem(kIdCustom);
    for (int i = 0; i < 16; ++i)
        custom->AddString(colourText(m_cc.lpCustColors ? m_cc.lpCustColors[i] : RGB(255, 255, 255)));
    ShowColour((m_cc.Flags & CC_RGBINIT) ? m_cc.rgbResult : 0);
    return TRUE;
}

void CColorDialog::ShowColour(COLORREF clr)
{
    SetDlgItemInt(kIdRed, GetRValue(clr), FALSE);
    SetDlgItemInt(kIdGreen, GetGValue(clr), FALSE);
    SetDlgItemInt(kIdBlue, GetBValue(clr), FALSE);
    int n = -1;
    for (int i = 0; i < int(std::size(kBasic)); ++i)
        if (kBasic[i].clr == clr)
            n = i;
    SendDlgItemMessage(kIdBasic, LB_SETCURSEL, WPARAM(n));
}

bool CColorDialog::ReadColour(COLORREF& clr)
{
    const int ids[3] = {kIdRed, kIdGreen, kIdBlue};
    int v[3];
    for (int i = 0; i < 3; ++i) {
        BOOL bOk = FALSE;
        v[i] = int(GetDlgItemInt(ids[i], &bOk, FALSE));
        if (!bOk || v[i] > 255) {
            AfxMessageBox(AFX_IDP_PARSE_BYTE, MB_ICONEXCLAMATION);
            GetDlgItem(ids[i])->SetFocus();
            return false;
        }
    }
    clr = RGB(v[0], v[1], v[2]);
    return true;
}

void CColorDialog::OnBasicColour()
{
    int n = int(SendDlgItemMessage(kIdBasic, LB_GETCURSEL));
    if (n >= 0 && n < int(std::size(kBasic)))
        ShowColour(kBasic[n].clr);
}

void CColorDialog::OnCustomColour()
{
    int n = int(SendDlgItemMessage(kIdCustom, LB_GETCURSEL));
    if (n >= 0 && n < 16 && m_cc.lpCustColors)
        ShowColour(m_cc.lpCustColors[n]);
}

// The colour of the edits becomes the next custom colour.
void CColorDialog::OnAddCustom()
{
    COLORREF c;
    if (!ReadColour(c) || !m_cc.lpCustColors)
        return;
    int n = int(SendDlgItemMessage(kIdCustom, LB_GETCURSEL));
    if (n < 0)
        n = m_nNextCustom;
    m_nNextCustom = (n + 1) % 16;
    m_cc.lpCustColors[n] = c;
    auto* custom = (CListBox*)GetDlgItem(kIdCustom);
    custom->DeleteString(UINT(n));
    custom->InsertString(n, colourText(c));
}

void CColorDialog::OnOK()
{
    COLORREF c;
    if (!ReadColour(c))
        return;
    m_cc.rgbResult = c;
    EndDialog(IDOK);
}

// ---- font dialog ------------------------------------------------------------------

namespace {

const int kFontIdFace = 1136, kFontIdStyle = 1137, kFontIdSize = 1138, kFontIdStrike = 1040, kFontIdUnder = 1041,
          kFontIdColour = 1139, kFontIdColourLabel = 1091, kFontIdEffects = 1072;

// The program's screen DC counts 96 pixels to the inch, so that is the
// resolution a LOGFONT height from this dialog is measured in.
const int kFontScreenDpi = 96;

// The style list's order: bit 0 italic, bit 1 bold.
const char* const kFontStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};
const int kFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The host's font families in the program's code page, as the flags filter
// them; a name too long for a LOGFONT could never be given back.
std::vector<CString> hostFontFaces(DWORD dwFlags)
{
    std::vector<CString> faces;
    const QStringList families = QFontDatabase::families();
    for (const QString& f : families) {
        if (QFontDatabase::isPrivateFamily(f))
            continue;
        if ((dwFlags & CF_FIXEDPITCHONLY) && !QFontDatabase::isFixedPitch(f))
            continue;
        if ((dwFlags & (CF_SCALABLEONLY | CF_TTONLY)) && !QFontDatabase::isScalable(f))
            continue;
        CString s = KvFromUtf8(f.toStdString());
        if (s.GetLength() < LF_FACESIZE)
            faces.push_back(s);
    }
    return faces;
}

// Tenths of a point from a LOGFONT height. A negative height is the
// character height; a positive one is the cell, which includes the face's
// internal leading, so the face's own metrics take it off again.
int fontTenthsFromHeight(const LOGFONT& lf)
{
    double px = std::abs(double(lf.lfHeight));
    if (lf.lfHeight > 0) {
        QFont f(QString::fromStdString(KvToUtf8(lf.lfFaceName)));
        f.setPixelSize(int(lf.lfHeight));
        QFontMetricsF fm(f);
        if (fm.height() > 0)
            px = px * px / fm.height();
    }
    return int(std::lround(px * 720.0 / kFontScreenDpi));
}

CString fontSizeText(int nTenths)
{
    CString s;
    if (nTenths % 10)
        s.Format("%d.%d", nTenths / 10, nTenths % 10);
    else
        s.Format("%d", nTenths / 10);
    return s;
}

} // namespace

IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)

CFontDialog::CFontDialog(LPLOGFONT lplfInitial, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd)
{
    m_nIDTemplate = KV_IDD_FONTDIALOG;
    m_cf.lStructSize = sizeof(m_cf);
    m_cf.Flags = dwFlags;
    m_cf.lpLogFont = &m_lf;
    if (lplfInitial) {
        m_lf = *lplfInitial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
    if (pdcPrinter) {
        m_cf.hDC = pdcPrinter->GetSafeHdc();
        m_cf.Flags |= CF_PRINTERFONTS;
    }
}

INT_PTR CFontDialog::DoModal()
{
    if (!m_pParentWnd && m_cf.hwndOwner)
        m_pParentWnd = CWnd::FromHandle(m_cf.hwndOwner);
    if (!m_cf.lpLogFont)
        m_cf.lpLogFont = &m_lf;
    return CDialog::DoModal();
}

BOOL CFontDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    const LOGFONT& lf = *m_cf.lpLogFont;
    const bool bInit = (m_cf.Flags & CF_INITTOLOGFONTSTRUCT) != 0;

    for (const CString& face : hostFontFaces(m_cf.Flags))
        SendDlgItemMessage(kFontIdFace, CB_ADDSTRING, 0, (LPARAM)(LPCSTR)face);
    if (bInit && lf.lfFaceName[0]) {
        CString strFace(lf.lfFaceName, int(strnlen(lf.lfFaceName, LF_FACESIZE)));
        LRESULT n = SendDlgItemMessage(kFontIdFace, CB_FINDSTRINGEXACT, WPARAM(-1), (LPARAM)(LPCSTR)strFace);
        if (n >= 0)
            SendDlgItemMessage(kFontIdFace, CB_SETCURSEL, WPARAM(n));
        else
            SetDlgItemText(kFontIdFace, strFace);
    }

    for (const char* style : kFontStyles)
        SendDlgItemMessage(kFontIdStyle, CB_ADDSTRING, 0, (LPARAM)style);
    int nStyle = bInit ? (lf.lfWeight >= FW_SEMIBOLD ? 2 : 0) | (lf.lfItalic ? 1 : 0) : 0;
    SendDlgItemMessage(kFontIdStyle, CB_SETCURSEL, WPARAM(nStyle));

    for (int nSize : kFontSizes)
        SendDlgItemMessage(kFontIdSize, CB_ADDSTRING, 0, (LPARAM)(LPCSTR)fontSizeText(nSize * 10));
    int nTenths = bInit && lf.lfHeight != 0 ? fontTenthsFromHeight(lf) : m_cf.iPointSize;
    if (nTenths > 0) {
        CString strSize = fontSizeText(nTenths);
        LRESULT n = SendDlgItemMessage(kFontIdSize, CB_FINDSTRINGEXACT, WPARAM(-1), (LPARAM)(LPCSTR)strSize);
        if (n >= 0)
            SendDlgItemMessage(kFontIdSize, CB_SETCURSEL, WPARAM(n));
        else
            SetDlgItemText(kFontIdSize, strSize);
    }

    if (m_cf.Flags & CF_EFFECTS) {
        CheckDlgButton(kFontIdStrike, bInit && lf.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(kFontIdUnder, bInit && lf.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
        int nColour = -1;
        for (const auto& b : kBasic) {
            LRESULT n = SendDlgItemMessage(kFontIdColour, CB_ADDSTRING, 0, (LPARAM)b.name);
            SendDlgItemMessage(kFontIdColour, CB_SETITEMDATA, WPARAM(n), LPARAM(b.clr));
            if (b.clr == m_cf.rgbColors)
                nColour = int(n);
        }
        // A colour outside the basic ones stays choosable as it was given.
        if (nColour < 0) {
            nColour = int(SendDlgItemMessage(kFontIdColour, CB_ADDSTRING, 0,
                                             (LPARAM)(LPCSTR)colourText(m_cf.rgbColors)));
            SendDlgItemMessage(kFontIdColour, CB_SETITEMDATA, WPARAM(nColour), LPARAM(m_cf.rgbColors));
        }
        SendDlgItemMessage(kFontIdColour, CB_SETCURSEL, WPARAM(nColour));
    } else {
        for (int nID : {kFontIdEffects, kFontIdStrike, kFontIdUnder, kFontIdColourLabel, kFontIdColour})
            if (CWnd* p = GetDlgItem(nID))
                p->ShowWindow(SW_HIDE);
    }
    return TRUE;
}

bool CFontDialog::ReadFont(LOGFONT& lf, int& nTenths, COLORREF& clr, bool bComplain)
{
    lf = *m_cf.lpLogFont;
    CString strFace;
    GetDlgItemText(kFontIdFace, strFace);
    strFace.Trim();
    if (strFace.IsEmpty() ||
        ((m_cf.Flags & CF_FORCEFONTEXIST) &&
         SendDlgItemMessage(kFontIdFace, CB_FINDSTRINGEXACT, WPARAM(-1), (LPARAM)(LPCSTR)strFace) < 0)) {
        if (bComplain) {
            AfxMessageBox("There is no font with that name.\nChoose a font from the list of fonts.",
                          MB_ICONEXCLAMATION);
            GetDlgItem(kFontIdFace)->SetFocus();
        }
        return false;
    }

    CString strSize;
    GetDlgItemText(kFontIdSize, strSize);
    strSize.Trim();
    char* pEnd = nullptr;
    double dPoints = std::strtod(strSize, &pEnd);
    nTenths = int(std::lround(dPoints * 10));
    bool bNumber = !strSize.IsEmpty() && pEnd && *pEnd == 0 && nTenths > 0 && dPoints < 10000;
    bool bLimited = (m_cf.Flags & CF_LIMITSIZE) && m_cf.nSizeMax >= m_cf.nSizeMin;
    if (!bNumber || (bLimited && (nTenths < m_cf.nSizeMin * 10 || nTenths > m_cf.nSizeMax * 10))) {
        if (bComplain) {
            CString strMsg = "Size must be a number.";
            if (bLimited)
                strMsg.Format("Size must be between %d and %d points.", m_cf.nSizeMin, m_cf.nSizeMax);
            AfxMessageBox(strMsg, MB_ICONEXCLAMATION);
            GetDlgItem(kFontIdSize)->SetFocus();
        }
        return false;
    }

    int nStyle = std::max(0, int(SendDlgItemMessage(kFontIdStyle, CB_GETCURSEL)));
    bool bBold = (nStyle & 2) != 0;
    // A weight the list has no name for (light, semibold, heavy) survives
    // as long as the user leaves its boldness alone.
    bool bWasBold = lf.lfWeight >= FW_SEMIBOLD;
    if (lf.lfWeight == FW_DONTCARE || bBold != bWasBold)
        lf.lfWeight = bBold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (nStyle & 1) ? 1 : 0;

    std::memset(lf.lfFaceName, 0, sizeof(lf.lfFaceName));
    std::memcpy(lf.lfFaceName, (LPCSTR)strFace, size_t(std::min(strFace.GetLength(), LF_FACESIZE - 1)));
    lf.lfHeight = -LONG(std::lround(nTenths * double(kFontScreenDpi) / 720.0));
    lf.lfWidth = 0;

    clr = m_cf.rgbColors;
    if (m_cf.Flags & CF_EFFECTS) {
        lf.lfStrikeOut = IsDlgButtonChecked(kFontIdStrike) == BST_CHECKED ? 1 : 0;
        lf.lfUnderline = IsDlgButtonChecked(kFontIdUnder) == BST_CHECKED ? 1 : 0;
        LRESULT n = SendDlgItemMessage(kFontIdColour, CB_GETCURSEL);
        if (n >= 0)
            clr = COLORREF(SendDlgItemMessage(kFontIdColour, CB_GETITEMDATA, WPARAM(n)));
    }
    return true;
}

void CFontDialog::OnOK()
{
    LOGFONT lf;
    int nTenths = 0;
    COLORREF clr = 0;
    if (!ReadFont(lf, nTenths, clr, true))
        return;
    *m_cf.lpLogFont = lf;
    m_cf.iPointSize = nTenths;
    m_cf.rgbColors = clr;
    WORD nType = SCREEN_FONTTYPE;
    if (lf.lfWeight >= FW_SEMIBOLD)
        nType |= BOLD_FONTTYPE;
    if (lf.lfItalic)
        nType |= ITALIC_FONTTYPE;
    if (!(nType & (BOLD_FONTTYPE | ITALIC_FONTTYPE)))
        nType |= REGULAR_FONTTYPE;
    m_cf.nFontType = nType;
    EndDialog(IDOK);
}

void CFontDialog::GetCurrentFont(LPLOGFONT lplf)
{
    LOGFONT lf;
    int nTenths = 0;
    COLORREF clr = 0;
    if (m_hWnd && ReadFont(lf, nTenths, clr, false))
        *lplf = lf;
    else
        *lplf = *m_cf.lpLogFont;
}

CString CFontDialog::GetFaceName() const
{
    const char* psz = m_cf.lpLogFont->lfFaceName;
    return CString(psz, int(strnlen(psz, LF_FACESIZE)));
}

int CFontDialog::GetWeight() const { return int(m_cf.lpLogFont->lfWeight); }
BOOL CFontDialog::IsBold() const { return m_cf.lpLogFont->lfWeight >= FW_SEMIBOLD; }
BOOL CFontDialog::IsItalic() const { return m_cf.lpLogFont->lfItalic != 0; }
BOOL CFontDialog::IsUnderline() const { return m_cf.lpLogFont->lfUnderline != 0; }
BOOL CFontDialog::IsStrikeOut() const { return m_cf.lpLogFont->lfStrikeOut != 0; }
