// Reading and writing a project file: the framework's entry around both
// readers, the project reader-writer with its head, settings, body and tail,
// the report of a failed read or write, and the save stamp in the design
// program's project file.
#include "app/KapDoc.h"
#include "bracing/RBraceSettings.h"
#include "app/KapApp.h"
#include "app/KapAppOpen.h"
#include "app/KapDocSerializeSupport.h"
#include "app/ProjectFileHead.h"
#include "app/ProjectFolders.h"
#include "app/RProjectData.h"

#include "dialogs/VersionTable.h"
#include "trussedit/RDesignLinks.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinProfile.h"
#include "printing/PathHelpers.h"
#include "runtime/CrashLog.h"
#include "runtime/FileHelpers.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RDesignState.h"
#include "trussdata/RDimensions.h"
#include "trussdata/RLiveLoad.h"
#include "views/KapView.h"
#include "walls/RWallType.h"

#include <ctime>
#include <optional>

namespace kvdocfile
{
constexpr UINT nReadErrorId = 64715;
constexpr UINT nWriteErrorId = 64714;

// The version text of a project file: the program, the older program whose
// format is written, and the closing " -".
CString strProjectVersionText(int nSaveInVersion)
{
    CString strText = CKapApp::strGetProgramVersion();
    const CString strOlder = strGetVersionName(nSaveInVersion);
    if (!strOlder.IsEmpty())
        strText += " -> " + strOlder;
    return strText + " -";
}

void vClearStoredTrussKeys(CKapDoc& doc)
{
    // Emptying a truss's stored keys touches nothing the combined array is
    // made of: it is walked where it stands.
    const CRTrussAr& aAll = *doc.pGetAllTrussAr();
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(aAll.GetAt(i)))
            pTruss->vClearStoredInfillData();
}
// The loads a truss is given are not stored with it: right after a read,
// what the model gives each truss is what its design was made with, and the
// first edit is measured against that. The update after a read of a current
// project runs no stage that would take them.
void vTakeTrussLoadsAsRead(CKapDoc& doc)
{
    doc.vUpdateLoadAreas();
    // The load lines' maps and the roving lines, then each truss's share.
    doc.vRebuildLoadLineData();
    CRTrussAr& list = *doc.pGetTrussAr();
    // A truss's load areas read its own start extension only.
    list.vUpdateStartExtensions(&list);
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (CRTruss* pTruss = list.pGetTruss(i))
            pTruss->vUpdateLoadAreas(&doc);
    // Design lines, wall supports and bearings, carriers and what each
    // carrier receives, also with load transfer off: the metalwork where one
    // truss meets another's design line and the support points of the
    // results are asked for before any edit. Only the comparison with the
    // loads as designed waits for the update.
    list.vRunAuxStages(-1, 2, &doc);
}
} // namespace kvdocfile

void kvdocfile::vSerializeWallTypeIndex(CArchive& ar, CKapDoc& doc)
{
    CRWallTypeAr* pTypes = doc.pGetWallTypeAr();
    if (ar.IsStoring())
    {
        ar << (short)iFindInArray(*pTypes, doc.pGetCurrentWallType());
        return;
    }
    short nIndex = -1;
    ar >> nIndex;
    if (nIndex >= pTypes->GetSize())
        AfxThrowArchiveException(CArchiveException::badIndex);
    doc.vSetCurrentWallType(nIndex < 0 ? nullptr : pTypes->GetAt(nIndex));
}

void kvdocfile::vSerializeInt(CArchive& ar, int& n)
{
    if (ar.IsStoring())
        ar << n;
    else
        ar >> n;
}

CKapView* kvdocfile::pFirstView(const CKapDoc& doc)
{
    POSITION pos = doc.GetFirstViewPosition();
    while (pos != nullptr)
        if (auto* pView = dynamic_cast<CKapView*>(doc.GetNextView(pos)))
            return pView;
    return nullptr;
}

CString kvdocfile::strDesignProjectFile(const CKapDoc& doc)
{
    // A project that has no folder yet has no design files either.
    const CString strFolder = doc.strGetWorkFolder();
    return strFolder.IsEmpty() ? CString() : strCombinePath(strFolder, "general.zqi");
}

void CKapDoc::CRFileRecordsDeleter::operator()(CRProjectFileHead* p) const { delete p; }
void CKapDoc::CRFileRecordsDeleter::operator()(CRLiveLoad* p) const { delete p; }
void CKapDoc::CRFileRecordsDeleter::operator()(CRDimensions* p) const { delete p; }

CRProjectFileHead* CKapDoc::pGetFileHead()
{
    if (!m_pFileHead)
        m_pFileHead.reset(new CRProjectFileHead);
    return m_pFileHead.get();
}

CRLiveLoad* CKapDoc::pGetLiveLoad()
{
    if (!m_pLiveLoad)
        m_pLiveLoad.reset(new CRLiveLoad);
    return m_pLiveLoad.get();
}

CRDimensions* CKapDoc::pGetDimensions()
{
    if (!m_pDimensions)
    {
        m_pDimensions.reset(new CRDimensions);
        m_pDimensions->vSetDefaults(this);
    }
    return m_pDimensions.get();
}

void CKapDoc::Serialize(CArchive& ar)
{
    const bool bLoading = ar.IsLoading();
    m_pProjectData->m_bInSerialize = bLoading ? 1 : 0;
    bool bFailed = false;
    {
        // Every class that asks for the active document while the file is
        // read or written gets this one, also when another window is active.
        CForcedDocScope forced(this);
        try
        {
            // Each setting the file's classes ask for would otherwise find
            // the settings files anew.
            CSystemFolderBurst systemFolder;
            // A read asks each truss's design file for its keys again and
            // again; the files are as the read first found them until this
            // program changes one.
            std::optional<KvProfileReadBurst> reads;
            // Each truss of a mark reads the state of the same files.
            std::optional<CRDesignStateBurst> states;
            if (bLoading) {
                reads.emplace();
                states.emplace();
            }
            if (m_bProjectReader)
                vSerializeProject(ar);
            else
                vSerializeTemplate(ar);
        }
        catch (CException* pException)
        {
            bFailed = true;
            if (!(bLoading && m_bQuiet))
                vReportArchiveError(ar, pException);
            else
                pException->Delete();
        }
        catch (...)
        {
            bFailed = true;
            if (!(bLoading && m_bQuiet))
                vReportArchiveError(ar, nullptr);
        }
        // Every owning list has been read (or the read ended): a measured
        // object the file gave to none of them would be lost. An undo step
        // leaves the background out, so a measure of a background line reads
        // back a copy that only the measure holds; that stays as it was.
        if (bLoading && m_nStorePreviews != 0)
            ar.KvDeleteUnclaimedNoted();
    }
    m_pProjectData->m_bInSerialize = 0;
    m_bSerializeFailed = bFailed;
    if (bFailed)
        return;
    // A file read or written for good makes the autosave copies of the
    // project stale; they leave the recovery list but stay on disk.
    CFile* pFile = ar.GetFile();
    const CString strFile = pFile != nullptr ? pFile->GetFilePath() : CString();
    if (!strFile.IsEmpty() && strFile.Find("$$$") < 0)
        vDiscardDocTempFiles(GetPathName(), FALSE);
}

void CKapDoc::vReportArchiveError(CArchive& ar, CException* pException)
{
    const bool bLoading = ar.IsLoading();
    CString strText;
    strText.LoadString(bLoading ? kvdocfile::nReadErrorId : kvdocfile::nWriteErrorId);
    if (pException != nullptr)
    {
        vLogException(pException, bLoading ? "\tError while loading project.\n" : "\tError while saving project.\n");
        // A write that failed says which file and why (a full disk, a
        // folder it may not write to).
        if (!bLoading)
        {
            const CFile* pFile = ar.GetFile();
            const CString strWhy = CFileException::KvMessageOf(pException, pFile != nullptr ? pFile->GetFilePath() : CString());
            if (!strWhy.IsEmpty())
                strText += "\n" + strWhy;
        }
        pException->Delete();
    }
    // A run nobody watches passes over a project it cannot read: a box
    // there would wait for a person who is not there. The log keeps it.
    if (!bNobodyToAnswer())
        AfxMessageBox(strText, MB_OK, bLoading ? kvdocfile::nReadErrorId : kvdocfile::nWriteErrorId);
    if (!bLoading)
        return;
    vRemoveNulls(m_aTrusses);
    vUpdateModel(32);
}

void CKapDoc::vSerializeProject(CArchive& ar)
{
    ar.m_pDocument = this;
    CRProjectFileHead* pHead = pGetFileHead();
    CRProjectData& model = *m_pProjectData;
    if (ar.IsLoading())
    {
        const CRProjectFileHead::EReadResult eResult =
            pHead->eReadUpToSettings(ar, m_nPreviewMode != 0, m_bQuiet != 0, m_bQuiet != 0, this);
        m_nFormatRead = pHead->m_nFormatRead;
        m_nFormatVersion = pHead->m_nFormat;
        if (eResult == CRProjectFileHead::READ_NEWER_FORMAT)
            eDesignCode = 0;
        if (eResult != CRProjectFileHead::READ_OK)
            return;
        if (m_nFormatVersion < 125)
            eDesignCode = pHead->m_eDesignCode;
        if (m_nFormatVersion >= 431)
        {
            m_asString.Copy(pHead->m_asJobTexts);
            if (m_asString.GetSize() < 15)
                m_asString.SetSize(15);
            if (m_bQuiet)
                return;
        }
        vSerializeProjectSettings(ar, m_nPreviewMode == 1);
        if (m_nPreviewMode != 0)
            return;
        vSerializeBody(ar);
        pGetDesignLinks()->vRebuild(this);
        // The infill and opening keys read with each truss stood in for the
        // sections and openings only until the design links were made from
        // them: kept, they would outweigh every later change to the infill.
        kvdocfile::vClearStoredTrussKeys(*this);
        if (m_bQuiet)
            return;
        if (m_nFormatVersion >= 253)
            ar >> m_nPrintOffsetX >> m_nPrintOffsetY;
        else if (m_nFormatVersion >= 120)
        {
            short x = 0, y = 0;
            ar >> x >> y;
            m_nPrintOffsetX = x;
            m_nPrintOffsetY = y;
        }
        else
            m_nPrintOffsetX = m_nPrintOffsetY = 0;
        kvdocfile::vSerializeWallTypeIndex(ar, *this);
        pGetBraceSettings()->vValidate(this);
        kvdocfile::vTakeTrussLoadsAsRead(*this);
        vUpdateModel(32);
        return;
    }

    // References name a truss by its place in the list, and some are
    // written before the list itself: the places must be final first.
    m_aTrusses.vDropEmptySlots();
    vRemoveNulls(m_aBasicTrusses);
    const short nTarget = (short)nGetFormatVersionOf(m_nSaveInVersion);
    m_nFormatVersion = nTarget;
    pHead->m_asJobTexts.Copy(m_asString);
    pHead->m_bViewerWritten = model.m_bViewerWritten;
    pHead->vWriteUpToSettings(ar, nTarget, m_nStorePreviews,
                              model.m_bViewerWritten ? "%d Halvaro version %s" : "%d Roof version %s",
                              kvdocfile::strProjectVersionText(m_nSaveInVersion), this);
    vSerializeProjectSettings(ar, false);
    vSerializeBody(ar);
    ar << m_nPrintOffsetX << m_nPrintOffsetY;
    kvdocfile::vSerializeWallTypeIndex(ar, *this);
}

void CKapDoc::vStampDesignProject()
{
    const CString strFile = kvdocfile::strDesignProjectFile(*this);
    if (strFile.IsEmpty())
        return;
    WritePrivateProfileString("Version", "KapVersion", CKapApp::strGetProgramVersion(), strFile);
    WritePrivateProfileString("Version", "LastSave", strFormatTime((int64_t)std::time(nullptr), "%Y-%m-%d %H:%M:%S"),
                              strFile);
}
