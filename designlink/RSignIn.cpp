#include "designlink/RSignIn.h"

#include <memory>
#include <vector>

#include "app/DpiScale.h"
#include "app/KapApp.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxString.h"
#include "platform/win32/WinCrypt.h"
#include "platform/win32/WinMisc.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/SettingsFiles.h"

namespace kvsignin
{
constexpr UINT nWrongLoginText = 65179;
constexpr const char* pszProtectedPassword = "{PBKDF2-SHA256}";
constexpr const char* pszProtectedForUser = "{KVPROTECT}";
constexpr ULONG nIterations = 100000;
constexpr ULONG nHashBytes = 32;
// Values of the user file are read into buffers of this size.
constexpr int nValueBuffer = 256;
const char* const pszReadOnlyMarker = "-1";

struct CSignRecords
{
    CRSignUser user;
    CRSignSettings settings;
};
std::unique_ptr<CSignRecords>& pRecords()
{
    static std::unique_ptr<CSignRecords> s_p;
    return s_p;
}

CString strRead(const char* pszSection, const char* pszKey)
{
    char sz[nValueBuffer] = {};
    GetPrivateProfileString(pszSection, pszKey, "", sz, sizeof(sz), strGetUsersIniPath());
    return sz;
}

CString strBase64(const BYTE* p, DWORD n)
{
    DWORD nChars = 0;
    if (!CryptBinaryToStringA(p, n, CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF, nullptr, &nChars))
        return CString();
    std::vector<char> a(nChars + 1, '\0');
    if (!CryptBinaryToStringA(p, n, CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF, a.data(), &nChars))
        return CString();
    return CString(a.data());
}

bool bFromBase64(const CString& str, std::vector<BYTE>& aOut)
{
    DWORD n = 0;
    if (!CryptStringToBinaryA(str, (DWORD)str.GetLength(), CRYPT_STRING_BASE64, nullptr, &n, nullptr, nullptr))
        return false;
    aOut.assign(n, 0);
    return n == 0 || CryptStringToBinaryA(str, (DWORD)str.GetLength(), CRYPT_STRING_BASE64, aOut.data(), &n,
                                          nullptr, nullptr);
}

bool bDerive(const CString& strPassword, const std::vector<BYTE>& aSalt, ULONG nIter, std::vector<BYTE>& aHash)
{
    CString strUpper = strPassword;
    strUpper.MakeUpper();
    BCRYPT_ALG_HANDLE h = nullptr;
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&h, BCRYPT_SHA256_ALGORITHM, nullptr, BCRYPT_ALG_HANDLE_HMAC_FLAG)))
        return false;
    aHash.assign(nHashBytes, 0);
    std::vector<BYTE> aSaltCopy(aSalt);
    const bool bOk = BCRYPT_SUCCESS(BCryptDeriveKeyPBKDF2(h, (BYTE*)(LPCTSTR)strUpper, (ULONG)strUpper.GetLength(),
                                                          aSaltCopy.data(), (ULONG)aSaltCopy.size(), nIter,
                                                          aHash.data(), nHashBytes, 0));
    BCryptCloseAlgorithmProvider(h, 0);
    return bOk;
}

// "{PBKDF2-SHA256}<iterations>$<salt>$<hash>"; false when the value is not
// of that form.
bool bSplitProtected(const CString& strValue, ULONG& nIter, std::vector<BYTE>& aSalt, std::vector<BYTE>& aHash)
{
    const CString strPrefix = pszProtectedPassword;
    if (strValue.Left(strPrefix.GetLength()) != strPrefix)
        return false;
    const CString strRest = strValue.Mid(strPrefix.GetLength());
    const int n1 = strRest.Find('$');
    const int n2 = n1 >= 0 ? strRest.Find('$', n1 + 1) : -1;
    if (n1 <= 0 || n2 < 0)
        return false;
    const long nValue = std::atol(strRest.Left(n1));
    if (nValue <= 0)
        return false;
    nIter = (ULONG)nValue;
    return bFromBase64(strRest.Mid(n1 + 1, n2 - n1 - 1), aSalt) && bFromBase64(strRest.Mid(n2 + 1), aHash) &&
           !aSalt.empty() && aHash.size() == nHashBytes;
}

CMainFrame* pMainFrame() { return DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd()); }
} // namespace kvsignin

// ------------------------------------------------------------------ protection

CString strProtectForUser(const CString& strPlain)
{
    DATA_BLOB in{(DWORD)strPlain.GetLength(), (BYTE*)(LPCTSTR)strPlain};
    DATA_BLOB out{};
    if (!CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return CString();
    const CString str = CString(kvsignin::pszProtectedForUser) + kvsignin::strBase64(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return str;
}

bool bUnprotectForUser(const CString& strValue, CString& strPlain, bool& bProtected)
{
    strPlain.Empty();
    const CString strPrefix = kvsignin::pszProtectedForUser;
    bProtected = strValue.Left(strPrefix.GetLength()) == strPrefix;
    if (!bProtected)
        return false;
    std::vector<BYTE> aBlob;
    if (!kvsignin::bFromBase64(strValue.Mid(strPrefix.GetLength()), aBlob) || aBlob.empty())
        return false;
    DATA_BLOB in{(DWORD)aBlob.size(), aBlob.data()};
    DATA_BLOB out{};
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return false;
    strPlain = CString((const char*)out.pbData, (int)out.cbData);
    LocalFree(out.pbData);
    return true;
}

// ---------------------------------------------------------------------- users

CRSignUser::CRSignUser() { vReset(); }

void CRSignUser::vReset()
{
    m_nIndex = -1;
    m_nStatus = 0;
    m_strUser.Empty();
    m_strName.Empty();
    m_strPassword.Empty();
    m_strInitials.Empty();
    m_strFileName.Empty();
    m_strFileInitials.Empty();
}

bool CRSignUser::bRead(short nUser)
{
    using kvsignin::strRead;
    vReset();
    CString strSection;
    strSection.Format("User_%i", (int)nUser);
    m_strUser = strRead(strSection, "User");
    const CString strPassword = strRead(strSection, "Password");
    if (m_strUser.IsEmpty() || strPassword.IsEmpty())
        return false;
    m_strPassword = strPassword;
    m_strName = strRead(strSection, "Name");
    m_strInitials = strRead(strSection, "Initials");
    m_strFileName = strRead(strSection, "FileName");
    m_strFileInitials = strRead(strSection, "FileInitials");
    m_nStatus = (int)GetPrivateProfileInt(strSection, "Status", 0, strGetUsersIniPath());
    return true;
}

bool CRSignUser::bFind(const CString& strUser)
{
    vReset();
    const int nCount = (int)GetPrivateProfileInt("Users", "Users", 0, strGetUsersIniPath());
    for (int i = 1; i <= nCount; ++i)
        if (bRead((short)i) && m_strUser.CompareNoCase(strUser) == 0)
            return true;
    vReset();
    return false;
}

bool CRSignUser::bPasswordMatches(const CString& strPassword) const
{
    ULONG nIter = 0;
    std::vector<BYTE> aSalt, aStored;
    if (kvsignin::bSplitProtected(m_strPassword, nIter, aSalt, aStored))
    {
        std::vector<BYTE> aHash;
        if (!kvsignin::bDerive(strPassword, aSalt, nIter, aHash) || aHash.size() != aStored.size())
            return false;
        // Compared in full, so the time taken tells nothing.
        BYTE nDiff = 0;
        for (size_t i = 0; i < aHash.size(); ++i)
            nDiff |= aHash[i] ^ aStored[i];
        return nDiff == 0;
    }
    // Older tools wrote plain passwords.
    return !m_strPassword.IsEmpty() && m_strPassword.CompareNoCase(strPassword) == 0;
}

// ------------------------------------------------------------------- settings

CRSignSettings::CRSignSettings() { vLoad(false); }

void CRSignSettings::vLoad(bool bSignIn)
{
    const CString strFile = strGetUsersIniPath();
    m_nActive = (int)GetPrivateProfileInt("USERS", "Active", 0, strFile);
    m_nDesignInitials = (short)GetPrivateProfileInt("USERS", "DesignInitials", 0, strFile);
    m_nReviewInitials = (short)GetPrivateProfileInt("USERS", "ReviewInitials", 1, strFile);
    m_nSignType = (int)GetPrivateProfileInt("USERS", "SignType", 0, strFile);
    if (!bSignIn)
        return;
    CRSignUser* pUser = pGetSignUser();
    bRunSignIn(pUser != nullptr ? pUser->m_strUser : CString(), pUser != nullptr ? pUser->m_strPassword : CString());
}

void vCreateSignRecords() { kvsignin::pRecords() = std::make_unique<kvsignin::CSignRecords>(); }

void vDestroySignRecords() { kvsignin::pRecords().reset(); }

CRSignUser* pGetSignUser() { return kvsignin::pRecords() ? &kvsignin::pRecords()->user : nullptr; }

CRSignSettings* pGetSignSettings() { return kvsignin::pRecords() ? &kvsignin::pRecords()->settings : nullptr; }

CString strGetUsersIniPath()
{
    return strGetZolBaseFolder() + "USERS.INI";
}

bool bRunSignIn(const CString& strUser, const CString& strPassword)
{
    CRSignSettings* pSettings = pGetSignSettings();
    if (pSettings == nullptr || pSettings->m_nActive == 0)
        return true;
    CRSignLoginDlg dlg(strUser, strPassword, nullptr);
    return dlg.DoModal() == IDOK;
}

// ---------------------------------------------------------------------- dialog

BEGIN_MESSAGE_MAP(CRSignLoginDlg, CRDialog)
    ON_BN_CLICKED(IDC_READ_ONLY, vEnableFields)
END_MESSAGE_MAP()

CRSignLoginDlg::CRSignLoginDlg(const CString& strUser, const CString& strPassword, CWnd* pParentWnd)
    : CRDialog(IDD, pParentWnd), m_strUser(strUser), m_strPassword(strPassword)
{
}

void CRSignLoginDlg::vPutFields()
{
    SetDlgItemText(IDC_USER, m_strUser);
    SetDlgItemText(IDC_PASSWORD, m_strPassword);
}

void CRSignLoginDlg::vTakeFields()
{
    GetDlgItemText(IDC_USER, m_strUser);
    GetDlgItemText(IDC_PASSWORD, m_strPassword);
}

void CRSignLoginDlg::vEnableFields()
{
    const BOOL bEnable = IsDlgButtonChecked(IDC_READ_ONLY) != BST_CHECKED;
    for (int nId : {(int)IDC_USER, (int)IDC_PASSWORD})
        if (CWnd* p = GetDlgItem(nId))
            p->EnableWindow(bEnable);
}

BOOL CRSignLoginDlg::OnInitDialog()
{
    CRDialog::OnInitDialog();
    CRect rc;
    GetWindowRect(&rc);
    const int x = ((nGetSystemMetricsDpi(SM_CXSCREEN) - rc.Width()) / 2 + 4) / 8 * 8;
    const int y = (nGetSystemMetricsDpi(SM_CYSCREEN) - rc.Height()) / 2;
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    const CString strIni = CKapApp::strGetIniPath(TRUE);
    char sz[kvsignin::nValueBuffer] = {};
    GetPrivateProfileString("Login", "AutoLogin", "", sz, sizeof(sz), strIni);
    const CString strAutoLogin = sz;
    if ((!m_strUser.IsEmpty() && !m_strPassword.IsEmpty()) || !strAutoLogin.IsEmpty())
    {
        if (m_strUser.IsEmpty())
        {
            m_strUser = strAutoLogin;
            GetPrivateProfileString("Login", "AutoPassword", "", sz, sizeof(sz), strIni);
            const CString strStored = sz;
            bool bProtected = false;
            CString strPlain;
            if (bUnprotectForUser(strStored, strPlain, bProtected))
                m_strPassword = strPlain;
            else
                // A value that will not open counts as no password.
                m_strPassword = bProtected ? CString() : strStored;
            m_bPlainAutoPassword = !bProtected && !strStored.IsEmpty();
        }
        m_bSilent = true;
        ShowWindow(SW_HIDE);
        vPutFields();
        OnOK();
        return TRUE;
    }
    GetPrivateProfileString("Login", "LastUser", "", sz, sizeof(sz), strIni);
    const CString strLastUser = sz;
    if (!strLastUser.IsEmpty())
    {
        m_strUser = strLastUser;
        if (CWnd* p = GetDlgItem(IDC_PASSWORD))
            p->SetFocus();
    }
    if (GetPrivateProfileInt("Login", "ReadOnly", 0, strIni) != 0)
    {
        CheckDlgButton(IDC_READ_ONLY, BST_CHECKED);
        vEnableFields();
    }
    vPutFields();
    return m_strUser.IsEmpty() ? TRUE : FALSE;
}

void CRSignLoginDlg::OnOK()
{
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    vTakeFields();
    const bool bReadOnly = IsDlgButtonChecked(IDC_READ_ONLY) == BST_CHECKED;
    WritePrivateProfileString("Login", "ReadOnly", bReadOnly ? "1" : "0", strIni);
    CRSignUser* pSignedIn = pGetSignUser();
    if (bReadOnly)
    {
        if (pSignedIn != nullptr)
        {
            pSignedIn->vReset();
            pSignedIn->m_strUser = kvsignin::pszReadOnlyMarker;
            pSignedIn->m_strPassword = kvsignin::pszReadOnlyMarker;
            pSignedIn->m_nStatus = -1;
        }
        if (CMainFrame* pFrame = kvsignin::pMainFrame())
            pFrame->m_bSaveAllowed = 0;
        m_bSilent = false;
        CRDialog::OnOK();
        return;
    }
    CRSignUser lookup;
    if (!lookup.bFind(m_strUser) || !lookup.bPasswordMatches(m_strPassword))
    {
        if (m_bSilent)
            m_bSilent = false;
        else
        {
            CString strText;
            strText.LoadString(kvsignin::nWrongLoginText);
            AfxMessageBox(strText, MB_OK | MB_ICONWARNING);
        }
        m_strPassword.Empty();
        m_bPlainAutoPassword = false;
        vPutFields();
        ShowWindow(SW_SHOW);
        return;
    }
    if (pSignedIn != nullptr)
        *pSignedIn = lookup;
    WritePrivateProfileString("Login", "LastUser", m_strUser, strIni);
    if (m_bSilent && m_bPlainAutoPassword)
    {
        const CString strProtected = strProtectForUser(m_strPassword);
        if (!strProtected.IsEmpty())
            WritePrivateProfileString("Login", "AutoPassword", strProtected, strIni);
    }
    m_bSilent = false;
    CRDialog::OnOK();
}
