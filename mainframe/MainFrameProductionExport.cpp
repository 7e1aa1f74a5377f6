// Handing the designed trusses of a project to the production system: the
// question before it, the options, the trusses taken, the export with its
// JSON message and the configured programs, the plating check and the end
// of an automatic upload.
#include "mainframe/MainFrame.h"

#include "app/KapApp.h"
#include "app/KapChildFrame.h"
#include "app/ProjectFolders.h"
#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "core/RSelAr.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "kapdxf/IPCManager.h"
#include "kapdxf/ProfileExports.h"
#include "mainframe/RExportOptions.h"
#include "mainframe/SelectionHelpers.h"
#include "platform/afx/AfxCodePage.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinHandle.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinShow.h"
#include "platform/win32/WinSync.h"
#include "platform/winrt/Json.h"
#include "printing/DesignProjectFile.h"
#include "printing/PathHelpers.h"
#include "printing/RCalcSheet.h"
#include "printing/RQuoteExport.h"
#include "project/AppFlags.h"
#include "project/RLayers.h"
#include "project/SettingsResolver.h"
#include "runtime/AppUtils.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "trussedit/RDesignLinks.h"
#include "trussedit/RPieceAr.h"
#include "views/KapMenu.h"

#include <algorithm>
#include <vector>

namespace kvprodexport
{
enum : UINT
{
    IDS_ABOUT_TO_EXPORT = 33321,
    IDS_CONTINUE = 65483,
    IDS_FILE_MESSAGES = 65200,
};
constexpr int nConfirmExportFlag = 21;
constexpr int nTypeTruss = 4;
constexpr int nCodeExport = 14;
constexpr int nCodeSA = 15;
constexpr short nSectionQuote = 7;
constexpr short nKeyExportPrograms = 72;
constexpr int nMessageSize = 1000000;
constexpr int nDefaultUpdateTimeout = 600000;
// The character that tells the design program that loose pieces follow.
constexpr char chPiecesMark = char(0xA4);

CString strLoad(UINT nID)
{
    CString s;
    s.LoadString(nID);
    return s;
}

CString strFromWide(const std::wstring& str)
{
    CString strResult;
    for (wchar_t ch : str) {
        const int n = KvUnicodeToCp1252(char32_t(ch));
        strResult += char(n >= 0 ? n : '?');
    }
    return strResult;
}

bool bQuoteFlag(LPCTSTR pszKey)
{
    return iGetProfileInt("Quote", pszKey, 0, CKapApp::strGetIniPath(TRUE)) != 0;
}

CRTruss* pTrussAt(const CObArray& a, INT_PTR i) { return dynamic_cast<CRTruss*>(a.GetAt(i)); }

// Without a quote character the text is one program; otherwise each quoted
// stretch is one, and what lies between the pairs is not.
void vSplitPrograms(const CString& strPrograms, CStringArray& aPrograms)
{
    if (strPrograms.Find('"') < 0) {
        aPrograms.Add(strPrograms);
        return;
    }
    int nOpen = strPrograms.Find('"');
    while (nOpen >= 0) {
        const int nClose = strPrograms.Find('"', nOpen + 1);
        if (nClose < 0)
            break;
        aPrograms.Add(strPrograms.Mid(nOpen + 1, nClose - nOpen - 1));
        nOpen = strPrograms.Find('"', nClose + 1);
    }
}

// The quotation export file of the trusses, with the roofs chosen on the
// sheet's roof page once that page was opened, else the project's; then the
// loose pieces (or a count of none) into the design program's project file.
void vWriteQuoteExport(CKapDoc* pDoc, const CObArray& aTrusses, bool bPieces, CRCalcSheet* pSheet)
{
    CRObAr aLines;
    const bool bOwnLines = pSheet != nullptr && pSheet->m_pageRoof.m_bInitialised != 0;
    if (bOwnLines)
        pSheet->m_pageRoof.vCollectLines(aLines);
    CRQuoteExport(bOwnLines ? &aLines : pDoc->pGetQuoRoofAr()).vWrite(aTrusses);
    vWritePiecesToDesign(pDoc, bPieces);
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
        delete aLines[i];
    aLines.RemoveAll();
}
} // namespace kvprodexport

bool CMainFrame::bAskBeforeExport()
{
    return CRAppFlags::pInstance()->bGet(kvprodexport::nConfirmExportFlag);
}

bool CMainFrame::bConfirmExport()
{
    using namespace kvprodexport;
    const CString strText = strLoad(IDS_ABOUT_TO_EXPORT) + strLoad(IDS_CONTINUE);
    return AfxMessageBox(strText, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CMainFrame::vGetExportOptions(CKapDoc* pDoc, CRExportOptions& options)
{
    using namespace kvprodexport;
    options = CRExportOptions();
    if (pDoc == nullptr)
        return;
    CObArray aSelected;
    vGetSelectedTrusses(pDoc, aSelected);
    if (nCountFlaggedTrusses(aSelected) > 0)
        options.bSelected = 1;
    else if (bDesignedTrussHidden(pDoc))
        options.bSkipHidden = 1;
    else
        options.bAll = 1;
    options.bPieces = pDoc->pGetPieceAr()->GetSize() > 0 ? 1 : 0;
    options.bAutoUpload = bQuoteFlag("AutoUpload") ? 1 : 0;
    options.bAutoExport = bQuoteFlag("AutoExport") ? 1 : 0;
    options.bAutoRun = bQuoteFlag("AutoRun") ? 1 : 0;
    options.strPrograms = strGetSetting(nSectionQuote, nKeyExportPrograms);
    if (options.strPrograms.Find('"') >= 0)
        options.strPrograms = "\"" + options.strPrograms + "\"";
}

void CMainFrame::vCollectExportTrusses(CKapDoc* pDoc, bool bSelected, bool bSkipHidden, CObArray& aTrusses)
{
    using namespace kvprodexport;
    if (pDoc == nullptr)
        return;
    CObArray aCandidates;
    if (bSelected)
        vGetSelectedTrusses(pDoc, aCandidates);
    else
        aCandidates.Append(*pDoc->pGetAllTrussAr());
    for (INT_PTR i = 0; i < aCandidates.GetSize(); ++i) {
        CRTruss* pTruss = pTrussAt(aCandidates, i);
        if (pTruss != nullptr && pTruss->nGetQuantity(true) != 0 && pTruss->bDesignFileExists(pDoc))
            aTrusses.Add(pTruss);
    }
    if (aTrusses.GetSize() == 0 || !bSkipHidden)
        return;
    const CRLayers* pLayers = pDoc->pGetLayers();
    const int nCurrent = nGetActiveFrameLayer();
    for (INT_PTR i = aTrusses.GetSize() - 1; i >= 0; --i)
        if (CRTruss* pTruss = pTrussAt(aTrusses, i); pTruss != nullptr && !pLayers->bIsLayerShown(pTruss->nGetLayer(), nCurrent))
            aTrusses.RemoveAt(i);
}

void CMainFrame::vExportTrusses(const CRExportTrussesArgs& args)
{
    using namespace kvprodexport;
    CKapDoc* pDoc = args.pDoc;
    if (pDoc == nullptr || args.pTrusses == nullptr)
        return;
    vWriteQuoteExport(pDoc, *args.pTrusses, args.bPieces != 0, args.pCalcSheet);

    CWnd* pZol = pGetZolWnd(pDoc, 0, 0, 0);
    if (pZol == nullptr)
        return;
    CStringArray aNames;
    vGetTrussMarks(*args.pTrusses, aNames);
    const UINT nWriteFlags = 4u * (args.bSkipHidden != 0 ? 1u : 0u) + 1u;
    CRDesignWriteBurst names;
    CSystemFolderBurst systemFolder;
    for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
        for (INT_PTR k = 0; k < args.pTrusses->GetSize(); ++k)
            if (CRTruss* pTruss = pTrussAt(*args.pTrusses, k); pTruss != nullptr && pTruss->m_strMark.CompareNoCase(aNames[i]) == 0) {
                pDoc->pGetDesignLinks()->vWriteDesignFiles(pTruss, pDoc, 1, nWriteFlags, 0);
                aNames[i] = pDoc->pGetDesignLinks()->strGetDesignName(*pTruss);
                break;
            }
    CString strText = strJoinStrings(aNames, "|");
    if (args.bPieces != 0)
        strText += CString("|") + chPiecesMark;
    vSendZolCommand(pZol, nCodeExport, strText, false);
    const int nId = nSendVantorMessage(nCodeExport, strText);
    CString strParameters;
    if (nId >= 0)
        strParameters.Format("MsgID=%d", nId);
    vRunPrograms(args.strPrograms, args.bWait != 0, args.pnWaitResult, strParameters);
}

int CMainFrame::nSendVantorMessage(int nCode, const CString& strText)
{
    using namespace kvprodexport;
    JsonObject message;
    if (nCode == nCodeExport) {
        CStringArray aParts;
        vSplitByString(strText, "|", aParts);
        if (aParts.GetSize() > 0) {
            JsonArray aItems;
            for (INT_PTR i = 0; i < aParts.GetSize(); ++i)
                aItems.Append(JsonValue::CreateStringValue(aParts[i]));
            message.SetNamedValue(L"SelectedItems", JsonValue::CreateArrayValue(aItems));
        }
    }
    if (message.Size() == 0)
        return -1;
    const CString strJson = strFromWide(message.Stringify());
    return CIPCManager::GetInstance().SetMessage(strJson, false, "VantorMutex", "Vantor", nMessageSize);
}

void CMainFrame::vRunPrograms(const CString& strPrograms, bool bWait, int* pnWaitResult, const CString& strParameters)
{
    using namespace kvprodexport;
    if (AfxGetApp() == nullptr)
        return;
    std::vector<HANDLE> aProcesses;
    try {
        CStringArray aPrograms;
        vSplitPrograms(strPrograms, aPrograms);
        for (INT_PTR i = 0; i < aPrograms.GetSize(); ++i) {
            HANDLE hProcess = nullptr;
            if (!aPrograms[i].IsEmpty()) {
                SHELLEXECUTEINFO info {};
                info.cbSize = sizeof(info);
                info.fMask = SEE_MASK_NOASYNC | SEE_MASK_NOCLOSEPROCESS;
                info.lpFile = aPrograms[i];
                info.lpParameters = strParameters.IsEmpty() ? nullptr : (LPCSTR)strParameters;
                info.nShow = SW_SHOWDEFAULT;
                if (ShellExecuteEx(&info))
                    hProcess = info.hProcess;
            }
            aProcesses.push_back(hProcess);
        }
        if (bWait) {
            const UINT nTimeout = GetPrivateProfileIntThreadSafe("Calc", "UpdateTimeout", nDefaultUpdateTimeout,
                                                                 CKapApp::strGetIniPath(TRUE));
            const DWORD dwResult = WaitForMultipleObjects(DWORD(aProcesses.size()), aProcesses.data(), TRUE, nTimeout);
            if (pnWaitResult != nullptr)
                *pnWaitResult = int(dwResult);
        }
    } catch (...) {
        // A program that cannot be run must not end the export.
    }
    for (HANDLE h : aProcesses)
        if (h != nullptr)
            CloseHandle(h);
}

void CMainFrame::vCheckPlating(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    CObArray aDesigned;
    CRTrussAr* pAll = pDoc->pGetAllTrussAr();
    for (INT_PTR i = 0; i < pAll->GetSize(); ++i)
        if (CRTruss* pTruss = kvprodexport::pTrussAt(*pAll, i); pTruss != nullptr && pTruss->bHasDesignFile())
            aDesigned.Add(pTruss);
    CStringArray aMarks;
    vGetTrussMarks(aDesigned, aMarks);
    const CString strPath = pDoc->GetPathName();
    const CString strFolder = strPath.Left(std::max(strPath.ReverseFind('\\'), 0));
    CString strMissing = "Plating information is missing for the following trusses:\n";
    bool bMissing = false;
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i) {
        CString strFile;
        strFile.Format("%s\\tmp\\%s.zqi", (LPCTSTR)strFolder, (LPCTSTR)aMarks[i]);
        if (aMarks[i].Left(1) != "I" && iGetProfileInt("PLATE_1", "Type", -99, strFile) == -99) {
            strMissing += aMarks[i] + "\n";
            bMissing = true;
        }
    }
    if (bMissing)
        AfxMessageBox(strMissing, MB_OK);
}

void CMainFrame::vFinishUpload(int nWaitResult, CKapDoc* pDoc, bool bHide, CWnd* pHideWnd)
{
    if (pDoc == nullptr)
        return;
    if (nWaitResult != 0) {
        CStringArray aParts;
        vSplitByString(kvprodexport::strLoad(kvprodexport::IDS_FILE_MESSAGES), "\t", aParts);
        AfxMessageBox(aParts.GetSize() > 3 ? aParts[3] : CString(), MB_OK | MB_ICONWARNING);
        return;
    }
    if (bHide && pHideWnd != nullptr)
        pHideWnd->ShowWindow(SW_HIDE);
    pDoc->bPushCachedProject(false, nullptr);
}

void CMainFrame::vSendQuote(CKapDoc* pDoc, CObArray& aTrusses, bool, bool bLooseTimber, const CString&, bool,
                            int&, CRCalcSheet* pSheet)
{
    if (pDoc == nullptr)
        return;
    kvprodexport::vWriteQuoteExport(pDoc, aTrusses, bLooseTimber, pSheet);
    // Design files, the order and the worksheet go to a running truss
    // design program only.
    if (pGetZolProgram(false) == nullptr)
        return;
}

void CMainFrame::vCollectQuoteTrusses(CKapDoc* pDoc, bool bSelectedOnly, bool bCurrentLayers, CObArray& aTrusses)
{
    if (pDoc == nullptr)
        return;
    if (bSelectedOnly)
        vGetSelectedTrusses(pDoc, aTrusses);
    else
        aTrusses.Append(*pDoc->pGetAllTrussAr());
    if (!bCurrentLayers)
        return;
    const CRLayers* pLayers = pDoc->pGetLayers();
    const int nCurrent = nGetActiveFrameLayer();
    for (INT_PTR i = aTrusses.GetSize() - 1; i >= 0; --i)
        if (CRTruss* pTruss = kvprodexport::pTrussAt(aTrusses, i);
            pTruss == nullptr || !pLayers->bIsLayerShown(pTruss->nGetLayer(), nCurrent))
            aTrusses.RemoveAt(i);
}

void CMainFrame::vUploadQuoteJob(int nMessageId, CKapDoc* pDoc, bool bClose, CWnd* pSheetWnd)
{
    // A message id means the design program still works on the quotation:
    // the same warning as a failed wait, and no upload.
    vFinishUpload(nMessageId >= 0 ? 1 : 0, pDoc, bClose, pSheetWnd);
}

void CMainFrame::OnExportToProduction()
{
    using namespace kvprodexport;
    if (bAskBeforeExport() && !bConfirmExport())
        return;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    CRExportOptions options;
    vGetExportOptions(pDoc, options);
    pDoc->DoFileSave();
    CObArray aTrusses;
    vCollectExportTrusses(pDoc, options.bSelected != 0, options.bSkipHidden != 0, aTrusses);
    if (aTrusses.GetSize() == 0)
        return;
    vSortTrussesByZqpName(aTrusses);
    int nWaitResult = -1;
    CRExportTrussesArgs args;
    args.pDoc = pDoc;
    args.pTrusses = &aTrusses;
    args.bSkipHidden = options.bSkipHidden;
    args.bPieces = options.bPieces;
    args.strPrograms = options.strPrograms;
    args.bWait = options.bAutoUpload;
    args.pnWaitResult = &nWaitResult;
    vExportTrusses(args);
    if (pDoc->eDesignCode == nCodeSA)
        vCheckPlating(pDoc);
    if (options.bAutoUpload != 0)
        vFinishUpload(nWaitResult, pDoc, false, nullptr);
}

void CMainFrame::OnUpdateExportToProduction(CCmdUI* pCmdUI)
{
    CKapDoc* pDoc = pGetActiveDoc();
    bool bEnable = false;
    if (pDoc != nullptr) {
        CRTrussAr* pAll = pDoc->pGetAllTrussAr();
        for (INT_PTR i = 0; i < pAll->GetSize() && !bEnable; ++i)
            if (CRTruss* pTruss = kvprodexport::pTrussAt(*pAll, i); pTruss != nullptr && pTruss->bDesignFileExists(pDoc))
                bEnable = true;
        bEnable = bEnable || pDoc->pGetPieceAr()->GetSize() > 0;
    }
    pCmdUI->Enable(bEnable);
}
