#include "dialogs/VersionTable.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxTempl.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/Profile.h"

namespace kvversions {

struct Row
{
    const char* pszName;
    uint16_t nFormat;
    int nId;
};

// Row 0 is the program itself; format numbers fall from row to row.
const Row aRows[] = {
    {"", 589, 0},          {"25.212", 579, 22}, {"24.155", 546, 21}, {"23.0", 513, 20},   {"22.1", 497, 19},
    {"22.0", 492, 18},     {"21.1.10", 486, 17}, {"20.1", 480, 16},  {"2014 R2", 474, 15}, {"2014 R1", 468, 14},
    {"2013", 467, 13},     {"2010", 463, 12},   {"2009", 453, 11},   {"2008", 434, 10},   {"2007", 411, 9},
    {"2006", 380, 8},      {"10.00", 349, 7},   {"9.20", 327, 6},    {"9.00", 312, 5},    {"8.20", 300, 4},
    {"8.00", 289, 3},      {"7.20", 272, 2},    {"7.00", 262, 1},
};
const int nRows = int(sizeof(aRows) / sizeof(aRows[0]));

const UINT nIdsSecurity = 62670;
const UINT nIdsFileType = 64802;
const UINT nIdsShowVersion = 65111;
const UINT nIdsConfirm = 65127;
const char* const pszKey = "SaveInVersion";

int nRowOf(int nVersionId, int nFirst)
{
    for (int i = nFirst; i < nRows; ++i)
        if (aRows[i].nId == nVersionId)
            return i;
    return -1;
}

CString strSection()
{
    CString s;
    if (!s.LoadString(nIdsSecurity))
        s = "Security";
    return s;
}

} // namespace kvversions

int nGetSaveInVersion()
{
    return iGetProfileInt(kvversions::strSection(), kvversions::pszKey, 0, CKapApp::strGetIniPath(TRUE));
}

void vSetSaveInVersion(int nVersionId)
{
    bWriteProfileInt(kvversions::strSection(), kvversions::pszKey, nVersionId, CKapApp::strGetIniPath(TRUE));
    for (CKapDoc* pDoc : CKapDoc::aGetOpenDocuments())
        pDoc->vUpdateSaveInVersion(nVersionId);
}

uint16_t nGetFormatVersionOf(int nVersionId)
{
    const int i = kvversions::nRowOf(nVersionId, 0);
    return kvversions::aRows[i < 0 ? 0 : i].nFormat;
}

CString strGetVersionName(int nVersionId)
{
    const int i = kvversions::nRowOf(nVersionId, 1);
    return i < 0 ? CString() : CString(kvversions::aRows[i].pszName);
}

int nGetVersionIdByName(const CString& strName)
{
    for (const auto& row : kvversions::aRows)
        if (strName.CompareNoCase(row.pszName) == 0)
            return row.nId;
    return 0;
}

int nGetVersionMenuIndex(int nVersionId)
{
    const int i = kvversions::nRowOf(nVersionId, 0);
    return i < 0 ? 1 : i + 1;
}

int nGetVersionIdAt(int nPosition)
{
    if (nPosition < 1 || nPosition > kvversions::nRows)
        return 0;
    return kvversions::aRows[nPosition - 1].nId;
}

void vGetVersionNames(CStringArray& arNames, bool bPlain)
{
    CString strFormat;
    if (!bPlain)
        strFormat.LoadString(kvversions::nIdsFileType);
    for (int i = 1; i < kvversions::nRows; ++i) {
        if (bPlain) {
            arNames.Add(kvversions::aRows[i].pszName);
        } else {
            CString s;
            s.Format(strFormat, kvversions::aRows[i].pszName);
            arNames.Add(s);
        }
    }
}

void vGetVersionIds(CArray<int, int>& arIds)
{
    for (const auto& row : kvversions::aRows)
        arIds.Add(row.nId);
}

void vConfirmSaveInVersion()
{
    if (nGetSaveInVersion() == 0)
        return;
    if (AfxMessageBox(kvversions::nIdsConfirm, MB_YESNO | MB_ICONQUESTION) == IDNO)
        vSetSaveInVersion(0);
}

void vShowSaveInVersion()
{
    const int nId = nGetSaveInVersion();
    if (nId == 0)
        return;
    CString strFormat, strText;
    strFormat.LoadString(kvversions::nIdsShowVersion);
    strText.Format(strFormat, (LPCTSTR)strGetVersionName(nId));
    AfxMessageBox(strText, MB_OK);
}
