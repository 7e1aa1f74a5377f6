// What a project needs from the truss design program once it is open: the
// design state of each truss, its metalwork and joints per design name, and
// the job texts the design program links to the project.
#include "app/KapDoc.h"
#include "app/ProjectFolders.h"
#include "bracing/RBraceSettings.h"
#include "designlink/RSignatures.h"

#include "app/KapApp.h"
#include "app/KapAppOpen.h"
#include "app/RProjectData.h"
#include "app/TestFlags.h"
#include "core/RObAr.h"
#include "designlink/TrussMarks.h"
#include "designlink/ZolConfigFiles.h"
#include "loads/RHoistLoadDesign.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/brelutils/ui/BrelUtilsProgress.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProfile.h"
#include "printing/DesignProjectFile.h"
#include "printing/PathHelpers.h"
#include "project/DesignCodeFile.h"
#include "project/DesignCodeNames.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RDesignFileText.h"
#include "trussdata/RDesignState.h"
#include "views/KapView.h"

#include <cstdlib>
#include <optional>
#include <vector>

namespace kvafteropen
{
constexpr UINT nIdsCodeChanged = 62188;
constexpr int nRetiredCode = 11;
constexpr int nReplacingCode = 12;
constexpr int nSettingOpenedOnce = 191;
constexpr short nTestFlagUpdateSurfaces = 15;
constexpr int nShowLoadTransfer = 29;
constexpr int nJobTextLinks = 7;
constexpr UINT nIdsLoadingTrussData = 64659;
constexpr int nProgressDelay = 60;
// The profile cache holds 200 files at a time. A house of more design names
// leaves some of the room free: each truss whose file is not held then holds
// it itself while its file is read, which costs one read of the file, where
// the file read on disk costs one for every key.
constexpr int nHeldDesignFiles = 200 - 16;
// The first format that stores a spandrel's stations with the truss.
constexpr short nFirstFormatWithStations = 534;

bool bReadAsTemplate(const CKapDoc& doc)
{
    const CString strPath = doc.GetPathName();
    const int nDot = strPath.ReverseFind('.');
    return nDot >= 0 && strPath.Mid(nDot + 1).CompareNoCase("kqt") == 0;
}

// Whether the design files of this opening keep what it writes into them.
// Test runs and folder batches leave their projects as they found them; a
// project read where it lies is read-only, and so is an archive's read-only
// copy, which closing drops; a viewer package takes its edits back when it
// closes.
bool bOpeningKeepsWrites(const CKapDoc& doc)
{
    const CKapApp* pApp = pGetKapApp();
    if (pApp != nullptr && pApp->bInAutomationMode())
        return false;
    return doc.m_bWritable != 0 || strGetExtension(doc.GetPathName()).CompareNoCase("kqv") == 0;
}

// Builds before the general page's girder reached the design files wrote
// the design program's own flag there, "Girder=0" for a girder the user
// chose; the opening's read-back would take such girders away without a
// word, and nothing in the files tells those from a design program's own
// "no girder". The user says which counts: Yes keeps the girders and puts
// them into their design files, No (the default, as the file may well be
// the design program's) follows the files. Either way the project then
// differs from what was kept, so the answer is kept with it. Where the
// opening cannot keep a write, nobody is asked and the files count.
constexpr UINT nIdsKeepGirders = 65203;
void vAskKeepGirders(CKapDoc& doc, const CRTrussAr& aLost)
{
    if (aLost.GetSize() == 0 || !bOpeningKeepsWrites(doc))
        return;
    CStringArray aMarks;
    vGetTrussMarks(aLost, aMarks);
    CString strFormat, strText;
    strFormat.LoadString(nIdsKeepGirders);
    strText.Format(strFormat, (LPCTSTR)strJoinStrings(aMarks, ", "));
    // The window shows the house behind the question.
    doc.vShowViewsBeforeAfterOpen();
    const bool bKeep = AfxMessageBox(strText, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
    doc.m_bChangedSinceLoad = 1;
    doc.m_bChangedSinceOpen = 1;
    doc.SetModifiedFlag(TRUE);
    if (!bKeep)
        return;
    CRTrussAr& aAll = *doc.pGetAllTrussAr();
    std::vector<bool> aWasGirder(size_t(aAll.GetSize()));
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        if (const CRTruss* pTruss = aAll.pGetTruss(i))
            aWasGirder[size_t(i)] = pTruss->bHasReturn() != 0;
    for (INT_PTR i = 0; i < aLost.GetSize(); ++i)
        aLost.pGetTruss(i)->vSetHasReturn(1);
    CRTruss::bGiveGirderToDesignSharers(&doc, aLost);
    for (INT_PTR i = 0; i < aLost.GetSize(); ++i)
        aLost.pGetTruss(i)->vWriteGirderKey(&doc);
    // Their files were designed for plain trusses.
    CRTrussAr aInvalidated;
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        if (CRTruss* pTruss = aAll.pGetTruss(i); pTruss != nullptr &&
            (pTruss->bHasReturn() != 0) != aWasGirder[size_t(i)] && iFindInArray(aInvalidated, pTruss) < 0)
            pTruss->vInvalidateDesign(&doc, &aInvalidated);
}

CKapView* pFirstPlanView(CKapDoc& doc)
{
    for (POSITION pos = doc.GetFirstViewPosition(); pos != nullptr;)
        if (auto* pView = dynamic_cast<CKapView*>(doc.GetNextView(pos)))
            return pView;
    return nullptr;
}
} // namespace kvafteropen

void CKapDoc::vReadTextLinks()
{
    // The job folder's file: beside a project file, or in the folder a viewer
    // package was unpacked into (the package's own, not whatever lies beside it).
    const CString strGeneral = strGetDesignProjectFile(this);
    CStringArray aActive;
    nSplitDesignItems(strReadDesignKey("Text_Link", "Active", "0", 256, strGeneral), aActive);
    while (m_asString.GetSize() < 2 * kvafteropen::nJobTextLinks)
        m_asString.Add(CString());
    for (INT_PTR i = 0; i < aActive.GetSize(); ++i)
    {
        const int n = atoi(aActive[i]);
        if (n < 1 || n > kvafteropen::nJobTextLinks)
            continue;
        CString strKey;
        strKey.Format("Text%d", n);
        const CString strText = strReadDesignKey("Text_Link", strKey, "", 256, strGeneral);
        m_asString[n - 1] = strText;
        m_asString[n + 6] = strText;
    }
    // The links are taken; a project without design files gets none made.
    if (GetFileAttributes(strGeneral) != INVALID_FILE_ATTRIBUTES)
        bWriteProfileString("Text_Link", "Active", "0", strGeneral);
}

void CKapDoc::vReadAllZqiData()
{
    CStringArray asNames;
    vGetZqpNames(m_aTrusses, &asNames);
    for (INT_PTR i = 0; i < asNames.GetSize(); ++i)
        vReadZqiData(asNames[i]);
}

void CKapDoc::vShowViewsBeforeAfterOpen()
{
    if (!bAfterOpenPending())
        return;
    m_bAfterOpenPending = 0;
    UpdateAllViews(nullptr);
}

void CKapDoc::vRewriteDesignFilesAsOpened(const CRTrussAr& aTrusses, CRTrussAr& aGirdersLost, CProgressBar* pProgress)
{
    // Inside the open these are its own, held on; a pass of its own looks
    // at the settings, the code file and the design files once as well:
    // every truss's rewrite asks them several times.
    const CSystemFolderBurst systemFolder;
    const KvProfileReadBurst reads;
    const CRDesignStateBurst states;
    const CCodeFileAnswersPass codeAnswers;
    // A file the open does not hold is held while its truss is brought
    // up to date and reads its origin from it, and while the trusses
    // after it that share the file (a mark's, as the layout lists them)
    // are: one read of the file for all of them.
    std::optional<CGOpenProfiles> own;
    CString strOwn;
    // The rewrite names the file after the active document, which in the
    // open is this one: the name worked out here serves it as well, and so
    // does whether the file is on disk, as holding an existing file changes
    // nothing that tells. The design states were read just before over the
    // same files: the burst answers for the files as they found them.
    const bool bActive = pGetActiveDoc() == this;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        if (auto* pTruss = dynamic_cast<CRTruss*>(aTrusses.GetAt(i)))
        {
            const bool bGirder = pTruss->bHasReturn() != 0;
            const CString strFile = pTruss->GetDesignFileName(this);
            if (own && strFile.CompareNoCase(strOwn) != 0)
                own.reset();
            const int nOnDisk = bDesignFileOnDiskAsSeen(strFile) ? 1 : 0;
            if (!own && nOnDisk == 1 && !bIsProfileOpenInCache(strFile))
            {
                own.emplace(strFile, 2);
                strOwn = strFile;
            }
            if (bActive)
                pTruss->vRewriteDesignFileOf(this, strFile, nOnDisk, 1, 1);
            else
                pTruss->vRewriteDesignFile(this, 1, 1);
            if (bGirder && !pTruss->bHasReturn())
                aGirdersLost.Add(pTruss);
            // The rewrite may have moved the design's origin; the trusses
            // outside the main array read it nowhere else. It changes no
            // name the file is named after.
            pTruss->vReadOriginModeFrom(this, strFile);
        }
        if (pProgress != nullptr)
            pProgress->StepIt();
    }
}

void CKapDoc::vRewriteDesignFilesOf(const CRTrussAr& aTrusses)
{
    const CSystemFolderBurst systemFolder;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (CRTruss* pTruss = aTrusses.pGetTruss(i))
        {
            pTruss->vRewriteDesignFile(this, 1, 0);
            pTruss->vReadDesignState(this);
        }
}

void CKapDoc::vAfterOpen()
{
    using namespace kvafteropen;
    CWaitCursor wait;
    CGOpenProfiles profiles;
    CForcedDocScope forced(this);

    if (eDesignCode == nRetiredCode)
    {
        CString strFormat, strMessage;
        strFormat.LoadString(nIdsCodeChanged);
        strMessage.Format(strFormat, (LPCTSTR)strGetCodeName(nRetiredCode), (LPCTSTR)strGetCodeName(nReplacingCode));
        // A run nobody watches takes the new code all the same, unannounced.
        if (!bNobodyToAnswer())
        {
            vShowViewsBeforeAfterOpen();
            AfxMessageBox(strMessage, MB_ICONINFORMATION);
        }
        vSetDesignCode(nReplacingCode);
    }

    // Every truss's rewrite finds the code file in the system folder.
    std::optional<CSystemFolderBurst> systemFolder(std::in_place);
    // The design files the scoped profiles do not hold are asked for their
    // keys per truss; they stay as first found until the program changes a file.
    std::optional<KvProfileReadBurst> reads(std::in_place);
    // The design states below are read per design file, not per truss.
    std::optional<CRDesignStateBurst> states(std::in_place);
    CRTrussAr& aAll = *pGetAllTrussAr();
    CStringArray asNames;
    vGetZqpNames(aAll, &asNames);
    const bool bTemplate = bReadAsTemplate(*this);
    if (!bTemplate)
    {
        // The reads below then come from memory.
        profiles.vAdd(strGetDesignProjectFile(this), 2);
        const CRFirstTrussPerZqpBase firsts(this);
        for (INT_PTR i = 0; i < asNames.GetSize() && profiles.nGetCount() < nHeldDesignFiles; ++i)
            if (CRTruss* pFirst = firsts.pFind(asNames[i]))
                profiles.vAdd(pFirst->GetDesignFileName(this), 2);
    }
    vReadDesignStatesOf(aAll, this);
    // A truss whose records went with a design that is no longer there is
    // given the project's records again.
    CRTruss::vRefreshUndesigned(aAll, this);
    if (!bTemplate)
        vReadTextLinks();

    CString strTitle;
    strTitle.LoadString(nIdsLoadingTrussData);
    CProgressBar progress(strTitle, nProgressDelay, int(aAll.GetSize() + asNames.GetSize()));
    CRTrussAr aGirdersLost;
    vRewriteDesignFilesAsOpened(aAll, aGirdersLost, &progress);
    if (bUseHoistDesign2021() && m_pProjectData != nullptr)
        m_pProjectData->vUpdateTimeCases(this);
    // The burst reads again only the files the rewrites changed.
    vReadDesignStatesOf(aAll, this);
    pGetCommon()->vSetInt(nSettingOpenedOnce, 1);
    if (const CRTestFlags* pFlags = CRTestFlags::pOfWindow(AfxGetMainWnd());
        pFlags != nullptr && pFlags->nGet(nTestFlagUpdateSurfaces) != 0)
        vUpdateModel(4);
    if (!bUseHoistDesign2021() && m_pProjectData != nullptr)
        m_pProjectData->vUpdateTimeCases(this);
    if (CKapView* pView = pFirstPlanView(*this))
    {
        if (pView->showMode.uGetFlag(nShowLoadTransfer) != 0)
            vUpdateModel(128);
        pView->Invalidate();
    }
    // Pairs, marks and 3D objects as the model update leaves them.
    vUpdateTrussPairs();
    vRebuildPrintMarkIndex();
    pGetAllTrussAr()->vUnifyMarkGroups(this);
    vUpdate3DDrawingObjects();
    // Reading a name's joints changes no design name.
    const CRTrussesByZqpName trussesByName(m_aTrusses);
    for (INT_PTR i = 0; i < asNames.GetSize(); ++i)
    {
        vReadZqiData(asNames[i], trussesByName);
        progress.StepIt();
    }
    // Line types and code rules of the bracing follow the opened project.
    if (CRBraceSettings* pBraceSettings = pGetBraceSettings())
        pBraceSettings->vRefresh(this);
    // A project from another design code may carry splice pins this code
    // has no type for.
    vValidateSplicePins(this, bTemplate);
    profiles.vCloseAll();
    // The question waits for the user with no design file held and nothing
    // read from the burst: the design program may change a file meanwhile.
    states.reset();
    reads.reset();
    systemFolder.reset();
    vAskKeepGirders(*this, aGirdersLost);
    // The signatures compare later changes with the model as read now.
    bUpdateDesignChecksum(this);
    if (m_nFormatVersion < nFirstFormatWithStations)
        for (INT_PTR i = 0; i < m_aTrusses.GetSize(); ++i)
            if (CRTruss* pTruss = m_aTrusses.pGetTruss(i))
                pTruss->vUpgradeGeometry();
    m_bAfterOpenPending = 0;
    UpdateAllViews(nullptr);
}
