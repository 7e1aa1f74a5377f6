// The users of the signature feature and signing in: the signature settings
// and the users of "USERS.INI" in the truss design program's base folder
// (shared with that program, only read here), the signed-in user, the
// "Login" dialog with its remembered login data, and the read-only mode.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "platform/afx/AfxString.h"

class CKapDoc;

class CRSignUser
{
public:
    CRSignUser();

    void vReset();
    // Entry "User_<n>"; true when it has both a login name and a password.
    bool bRead(short nUser);
    // The first entry that counts whose login name matches, ignoring case.
    bool bFind(const CString& strUser);
    // The password matches the stored one: the salted hash of the password
    // in capitals for a protected value, else the plain text ignoring case.
    bool bPasswordMatches(const CString& strPassword) const;

    int m_nIndex = -1;
    CString m_strUser;
    CString m_strName;
    CString m_strPassword;
    CString m_strInitials;
    CString m_strFileName;
    CString m_strFileInitials;
    // 1: may mark projects as supervised; -1 in read-only mode.
    int m_nStatus = 0;
};

class CRSignSettings
{
public:
    CRSignSettings();

    // Section "USERS" of the user file; with bSignIn the user is then asked
    // to sign in.
    void vLoad(bool bSignIn);
    // Signs the project (the active one without a document) for the role
    // with the signed-in user; signing as designer clears the supervision.
    bool bSign(int nRole, CKapDoc* pDoc = nullptr);

    int m_nActive = 0;
    short m_nDesignInitials = 0;
    short m_nReviewInitials = 1;
    int m_nSignType = 0;
};

class CRSignLoginDlg : public CRDialog
{
public:
    enum { IDD = 940, IDC_USER = 1827, IDC_PASSWORD = 1828, IDC_READ_ONLY = 1925 };

    CRSignLoginDlg(const CString& strUser, const CString& strPassword, CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    // The name and password edits are usable unless read-only is ticked.
    virtual void vEnableFields();

    CString m_strUser;
    CString m_strPassword;
    bool m_bSilent = false;

protected:
    DECLARE_MESSAGE_MAP()

private:
    void vPutFields();
    void vTakeFields();
    // Set while the automatic sign-in uses a plain "AutoPassword".
    bool m_bPlainAutoPassword = false;
};

// The program-wide signature records, made at start-up; none before.
void vCreateSignRecords();
void vDestroySignRecords();
CRSignUser* pGetSignUser();
CRSignSettings* pGetSignSettings();

// True at once while signatures are not in use; else the "Login" dialog
// with the starting values, true when it ends with OK.
bool bRunSignIn(const CString& strUser, const CString& strPassword);
CString strGetUsersIniPath();

// A value kept with the user's data protection, as text; empty on failure.
CString strProtectForUser(const CString& strPlain);
// The plain text of such a value; false when it is not protected text.
// bProtected tells whether it was protected at all.
bool bUnprotectForUser(const CString& strValue, CString& strPlain, bool& bProtected);
