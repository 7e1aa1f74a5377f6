// Truss design files made outside a layout, brought into the project as
// list-only trusses under a mark that is free in it.
#include "app/KapDoc.h"

#include "designlink/TrussMarks.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "project/DesignCodeNames.h"
#include "project/RZqpImpSettingsDlg.h"
#include "runtime/AppUtils.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RBasicTruss.h"
#include "trussdata/RFormats.h"
#include "trussedit/RDesignLinks.h"

namespace kvimporttrusses
{
constexpr UINT nIdsMarkTaken = 65236;
constexpr int nZolCodeKeepSettings = 44;
constexpr UINT nImportUndoCommand = 33257;

// The file name without folder and extension.
CString strMarkOfPath(const CString& strPath)
{
    // Without a backslash ReverseFind gives -1, so Mid(0) keeps the whole string.
    CString strName = strPath.Mid(strPath.ReverseFind('\\') + 1);
    const int nDot = strName.ReverseFind('.');
    // Only the last dot counts, so "T12.a.zqp" gives "T12.a"; a name whose only dot comes first
    // stays whole.
    return nDot > 0 ? strName.Left(nDot) : strName;
}
} // namespace kvimporttrusses

// False means the user cancelled at a file; a file that is skipped or cannot be copied still
// leaves the result true.
bool CKapDoc::bImportTrussFiles(const CStringArray& aPaths)
{
    using namespace kvimporttrusses;
    SZqpImpSettings settings;
    vLoadZqpImpSettings(settings);
    // References, not copies: bImportTrussFile fills both arrays through settings while the loop
    // runs.
    const CObArray& aImported = settings.aImported;
    const CObArray& aKeepSettings = settings.aKeepSettings;
    bool bNothingAdded = true;
    bool bWrongCode = false;
    for (INT_PTR i = 0; i < aPaths.GetSize(); ++i)
    {
        int nCode = 0;
        // Only a code that was read and differs rules a file out; a file whose code cannot be read
        // goes on to the import.
        if (bReadTrussFileCode(aPaths[i], nCode) && nCode != eDesignCode)
        {
            bWrongCode = true;
            continue;
        }
        if (!bImportTrussFile(aPaths[i], settings, bNothingAdded))
            return false;
    }
    for (INT_PTR i = 0; i < aImported.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aImported[i]))
            pGetDesignLinks()->vWriteDesignFiles(pTruss, this, 1, 0, 0);
    if (aKeepSettings.GetSize() > 0)
    {
        auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        CString strNames;
        for (INT_PTR i = 0; i < aKeepSettings.GetSize(); ++i)
        {
            auto* pTruss = dynamic_cast<CRTruss*>(aKeepSettings[i]);
            if (pTruss == nullptr)
                continue;
            if (pFrame != nullptr)
                pFrame->SetMessageText(pTruss->m_strMark);
            // The separator goes in front of every name but the first: T1 and T2 become "T1|T2".
            strNames += (strNames.IsEmpty() ? "" : "|") + pTruss->m_strDesignName;
        }
        // The design program takes the settings of these trusses from their files.
        if (pFrame != nullptr)
            if (CWnd* pZol = pFrame->pGetZolProgram(false))
                pFrame->vSendZolCommand(pZol, nZolCodeKeepSettings, strNames, true);
    }
    if (!bNothingAdded)
    {
        // Done once for the batch, since vSetModified also lays out the rich texts again and may
        // ask about invalid objects.
        vSetModified(true);
        UpdateAllViews(nullptr);
    }
    if (bWrongCode)
        AfxMessageBox("There were trusses with a design code that didn't match the code in this project. These "
                      "trusses have not been imported.",
                      MB_ICONINFORMATION);
    return true;
}

// True lets the batch go on, even when this file was skipped; false ends it. bFirst is the
// caller's bNothingAdded and turns false with the first truss added.
bool CKapDoc::bImportTrussFile(const CString& strPath, SZqpImpSettings& settings, bool& bFirst)
{
    using namespace kvimporttrusses;
    CString strMark = strMarkOfPath(strPath);
    // The settings are shared by the whole batch, so once this flag is set the remaining files
    // pass without the dialog.
    if (settings.bDontShowAgain == 0)
    {
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->SetForegroundWindow();
        CRZqpImpSettingsDlg dlg(settings, strMark + strPath.Mid(strPath.ReverseFind('.')));
        if (dlg.DoModal() != IDOK)
            return false;
    }
    CRFormats* pFormats = pGetFormats();
    if (pFormats == nullptr)
        return true;
    const int nType = pFormats->nGetFlatIndex(0, 0);
    bool bNextMark = settings.bKeepMark == 0;
    // Asked only when the file's own mark is to be kept and is taken: Yes moves on to the next
    // free mark, No skips this file, Cancel ends the batch.
    if (!bNextMark && pFindTrussByName(strMark, *pGetAllTrussAr(), -1, false) != nullptr)
    {
        CString strQuestion;
        strQuestion.Format(nIdsMarkTaken, (LPCTSTR)strMark);
        const int nAnswer = AfxMessageBox(strQuestion, MB_YESNOCANCEL | MB_ICONINFORMATION);
        if (nAnswer == IDCANCEL)
            return false;
        if (nAnswer == IDNO)
            return true;
        bNextMark = true;
    }
    if (bNextMark)
        strMark = pFormats->GetNextMarkIn(nType, *pGetAllTrussAr());

    const CString strTarget = strGetJobFolder() + "\\" + strMark + ".zqp";
    // A file already in place under its mark is not copied onto itself, which would fail. FALSE
    // lets the copy replace an existing file of that name. Copying comes before the truss is made,
    // so a failure leaves no truss without its file.
    if (strPath.CompareNoCase(strTarget) != 0 && !CopyFile(strPath, strTarget, FALSE))
    {
        AfxMessageBox("Copy file error '" + strPath + "'", MB_ICONWARNING);
        return true;
    }

    auto* pTruss = new CRBasicTruss(this, nType);
    pTruss->vSetMark(strMark);
    // Mark and design name both match the name of the file just copied.
    pTruss->vSetDesignName(strMark);
    pTruss->vSetLayer(short(nGetActiveFrameLayer()));
    pTruss->vClearRecords();
    // Stored before the first truss goes in and not again, so one undo step covers the batch.
    if (bFirst)
    {
        vStoreUndoStep(nImportUndoCommand);
        bFirst = false;
    }
    pTruss->vAdd(this);
    settings.aImported.Add(pTruss);
    if (settings.bKeepSettings != 0)
        settings.aKeepSettings.Add(pTruss);
    return true;
}
