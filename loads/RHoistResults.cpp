// The result file of a design variant in hoist design mode, the check that
// ends the mode, and the marking of deleted design results.
#include "loads/RHoistLoadDesign.h"

#include "app/KapDoc.h"
#include "designlink/TrussMarks.h"
#include "mainframe/MainFrame.h"
#include "mainframe/RLayoutUpdateGuard.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/RDesignLinks.h"

namespace kvhoistresults
{
// Everything before the last backslash, without the backslash itself: "C:\p\T1.zqi" gives "C:\p".
// A path with no backslash gives an empty string.
CString strFolderOf(const CString& strPath)
{
    const int nSlash = strPath.ReverseFind('\\');
    return nSlash < 0 ? CString() : strPath.Left(nSlash);
}
} // namespace kvhoistresults

CString strGetHoistResultPath(const CString& strPath, int nVariant)
{
    // The path comes back unchanged when the 2021 design is off, when it is empty, or when its own
    // Base2019Active entry is 0 or absent.
    if (!bUseHoistDesign2021() || strPath.IsEmpty() || iGetProfileInt("Link", "Base2019Active", 0, strPath) == 0)
        return strPath;
    const int nSlash = strPath.ReverseFind('\\');
    // The folder is cut off before the dot is looked for, so a dot in a folder name can't be taken
    // for the start of the extension.
    CString strName = strPath.Mid(nSlash + 1);
    const int nDot = strName.ReverseFind('.');
    if (nDot >= 0)
        strName = strName.Left(nDot);
    // A path that names only a folder has no file to take a variant of.
    if (strName.IsEmpty())
        return strPath;
    CString strFile;
    // The extension is replaced, not kept: "C:\p\T1.zqi" with variant 2 becomes "C:\p\T1_2.zqi".
    strFile.Format("%s_%d.zqi", (LPCTSTR)strName, nVariant);
    return nSlash < 0 ? strFile : strPath.Left(nSlash + 1) + strFile;
}

bool bAnyDesignWithoutHoist2019()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    CStringArray aNames;
    vGetZqpNames(*pDoc->pGetAllTrussAr(), &aNames);
    for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
    {
        const CString strFile = pDoc->strGetZqiPath(aNames[i]);
        // Both entries default to 0, so a truss without a State entry is passed over, while one
        // with State 1 and no Hoist2019Design entry ends the search with true.
        if (iGetProfileInt("DIM", "State", 0, strFile) == 1 && iGetProfileInt("Hoist", "Hoist2019Design", 0, strFile) == 0)
            return true;
    }
    return false;
}

void vDeleteDesignResult(const CRDesignDeletedKey& key, const CString& strFolder)
{
    // What follows the last backslash of strFolder is dropped: "C:\p\" and "C:\p\T1.zqi" both lead
    // to "C:\p\general.zqi".
    const CString strFile = kvhoistresults::strFolderOf(strFolder) + "\\general.zqi";
    // A missing entry reads as 1 and so counts as marked already; the work below is done just for
    // an entry holding another value.
    if (iGetProfileInt(key.strSection, key.strKey, 1, strFile) == 1)
        return;
    // The mark is written before the document and main window are checked, so it is kept even when
    // there is nothing open to update.
    bWriteProfileInt(key.strSection, key.strKey, 1, strFile);
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || AfxGetMainWnd() == nullptr)
        return;
    CStringArray aNames;
    vGetZqpNames(*pDoc->pGetTrussAr(), &aNames);
    CString strList;
    CWnd* pZol = nullptr;
    bool bAsked = false;
    for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
    {
        if (!CRFileStatus::bExists(pDoc->strGetZqiPathIn(aNames[i], CString())))
            continue;
        if (!bAsked)
        {
            // The window is looked up at the first truss that has a result file, so a project
            // without such files never asks for it.
            bAsked = true;
            pZol = pGetZolWnd(pDoc, 1, 0, 1);
        }
        // Without the window the loop stops before a design file is written.
        if (pZol == nullptr)
            break;
        if (CRTruss* pTruss = pFindTrussByName(aNames[i], *pDoc->pGetTrussAr(), -1, true))
            pDoc->pGetDesignLinks()->vWriteDesignFiles(pTruss, pDoc, 1, 0, 0);
        if (!strList.IsEmpty())
            strList += ",";
        // The name joins the list even if no truss was found under it; the result reads like
        // "T1,T2", without spaces.
        strList += aNames[i];
    }
    if (pZol != nullptr)
        if (auto* pFrame = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd()))
            pFrame->vSendZolCommand(pZol, 55, strList, false);
}
