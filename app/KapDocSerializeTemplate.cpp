// Templates ".kqt": the settings section of a project with its current wall
// type and job texts, without previews, model or print offset.
#include "app/KapDoc.h"
#include "app/KapApp.h"
#include "app/KapAppOpen.h"
#include "app/KapDocSerializeSupport.h"
#include "app/ProjectFileHead.h"
#include "app/RProjectData.h"

#include "drawing/RShowMode.h"
#include "mainframe/RLayoutUpdateGuard.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/WinWriteGuard.h"
#include "project/RCommon.h"
#include "runtime/CrashLog.h"
#include "runtime/WriteLeftovers.h"
#include "views/KapView.h"
#include "walls/RWallType.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace kvdoctemplate
{
constexpr int nJobTextCount = 12;
// The job-text map of the template writer: ten buckets, keys entered 7 to
// 11 and then 0 to 6, each new key first in its bucket. Readers accept any
// order, but the stored order is what older programs wrote.
constexpr int nMapBuckets = 10;

std::vector<int> aStoredKeyOrder()
{
    std::array<std::vector<int>, nMapBuckets> aBuckets;
    std::vector<int> aEntered;
    for (int nKey = 7; nKey < nJobTextCount; ++nKey)
        aEntered.push_back(nKey);
    for (int nKey = 0; nKey < 7; ++nKey)
        aEntered.push_back(nKey);
    for (int nKey : aEntered)
    {
        std::vector<int>& bucket = aBuckets[size_t((unsigned(nKey) * 16807u) % nMapBuckets)];
        bucket.insert(bucket.begin(), nKey);
    }
    std::vector<int> aOrder;
    for (const std::vector<int>& bucket : aBuckets)
        aOrder.insert(aOrder.end(), bucket.begin(), bucket.end());
    return aOrder;
}

} // namespace kvdoctemplate

void CKapDoc::vSerializeJobTexts(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteCount(kvdoctemplate::nJobTextCount);
        for (int nKey : kvdoctemplate::aStoredKeyOrder())
            ar << nKey << strGetJobText(nKey);
        return;
    }
    const DWORD_PTR nCount = ar.ReadCount();
    for (DWORD_PTR i = 0; i < nCount; ++i)
    {
        int nKey = 0;
        CString strText;
        ar >> nKey >> strText;
        if (nKey < 0)
            continue;
        if (nKey >= m_asString.GetSize())
            m_asString.SetSize(nKey + 1);
        m_asString[nKey] = strText;
    }
}

void CKapDoc::vSerializeTemplateTail(CArchive& ar)
{
    try
    {
        const int nFormat = m_nFormatVersion;
        if (nFormat == 312)
            m_pProjectData->m_aNotes.Serialize(ar);
        if (nFormat >= 400 && nFormat <= 449 && m_common.bGetFlag(16))
            m_aPrintingTypes.Serialize(ar, nFormat);
    }
    catch (CException* pException)
    {
        // Old records at the end of a template: what came before stays.
        pException->Delete();
    }
    catch (...)
    {
    }
}

void CKapDoc::vSerializeTemplate(CArchive& ar)
{
    ar.m_pDocument = this;
    if (ar.IsStoring())
    {
        CString strHeader;
        strHeader.Format("%d Roof version %s, template.", int(CRProjectFileHead::nCurrentFormat),
                         (LPCTSTR)CKapApp::strGetProgramVersion());
        BYTE abHeader[CRProjectFileHead::nHeaderSize];
        CRProjectFileHead::vMakeHeader(strHeader, abHeader);
        ar.Write(abHeader, CRProjectFileHead::nHeaderSize);
        m_nFormatVersion = CRProjectFileHead::nCurrentFormat;
        ar << m_nFormatVersion;
        vSerializeProjectSettings(ar, false);
        kvdocfile::vSerializeWallTypeIndex(ar, *this);
        vSerializeJobTexts(ar);
        vSerializeTemplateTail(ar);
        if (!m_bProjectReader)
            SetModifiedFlag(FALSE);
        return;
    }

    BYTE abHeader[CRProjectFileHead::nHeaderSize];
    ar.KvReadExact(abHeader, CRProjectFileHead::nHeaderSize);
    CRProjectFileHead::vRefuseArchiveFile(abHeader, ar);
    ar >> m_nFormatRead;
    m_nFormatVersion = m_nFormatRead == 588 ? 584 : m_nFormatRead;
    // A run nobody watches goes on past a template it cannot read.
    if (m_nFormatVersion < 1)
    {
        if (!m_bQuiet && !bNobodyToAnswer())
            AfxMessageBox("Old format. Cannot load file.", MB_OK);
        return;
    }
    if (m_nFormatVersion > CRProjectFileHead::nCurrentFormat)
    {
        if (!bNobodyToAnswer())
            AfxMessageBox("New format. Cannot load file.", MB_OK);
        return;
    }
    vSerializeProjectSettings(ar, false);
    kvdocfile::vSerializeWallTypeIndex(ar, *this);
    if (m_nFormatVersion == 125)
        ar >> eDesignCode;
    if (m_nFormatVersion >= 147)
        vSerializeJobTexts(ar);
    vSerializeTemplateTail(ar);

    m_common.vUpgradeTextures(ar);
    if (CKapView* pView = kvdocfile::pFirstView(*this))
        pView->showMode.vUpgradeTemplate(ar);
    vUpdateModel(2047);
    if (const CString strFile = kvdocfile::strDesignProjectFile(*this); !strFile.IsEmpty())
        WritePrivateProfileString(pGetDesignDeletedKey().strSection, pGetDesignDeletedKey().strKey,
                                  m_bDesignDeletedMark ? "1" : "0", strFile);
}

void CKapDoc::vLoadSaveTemplate(const CString& strPath, int nMode)
{
    const bool bWrite = nMode == 1;
    // A request to end the program waits until the template is in place or
    // given up.
    std::optional<KvWholeSaveScope> whole;
    if (bWrite)
        whole.emplace();
    // A template is written beside the old one and takes its place only when
    // it is complete, so an interrupted save leaves the old template whole.
    const CString strOpen = bWrite ? strInTheMakingName(strPath, "part") : strPath;
    if (bWrite)
    {
        // What a save of this template that was killed left beside it.
        const int nSlash = strPath.ReverseFind('\\');
        vDeleteKilledWriteLeftovers(strPath.Left(std::max(nSlash, 0)), strPath.Mid(nSlash + 1));
    }
    CFile file;
    CFileException error;
    const UINT nFlags = bWrite ? CFile::modeCreate | CFile::modeWrite | CFile::typeBinary
                               : CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary;
    if (!file.Open(strOpen, nFlags, &error))
    {
        CString strText;
        strText.Format(bWrite ? "Trying to write %s, cause = %d, OsError = %d" : "Trying to open %s, cause = %d, OsError = %d",
                       (LPCTSTR)strPath, error.m_cause, (int)error.m_lOsError);
        vLogException(&error, strText);
        // The user knows the template, not the name it is written under.
        error.m_strFileName = strPath;
        error.ReportError();
        return;
    }
    try
    {
        CArchive ar(&file, bWrite ? CArchive::store : CArchive::load, 512);
        ar.m_pDocument = this;
        vSerializeTemplate(ar);
        ar.Close();
        file.Close();
    }
    catch (CException* e)
    {
        if (!bWrite)
            throw;
        // A template that cannot be written (a full disk) leaves the old
        // one as it was and says which file and why.
        file.Abort();
        DeleteFile(strOpen);
        AfxMessageBox(CFileException::KvMessageOf(e, strPath), MB_OK | MB_ICONEXCLAMATION);
        e->Delete();
        return;
    }
    catch (...)
    {
        if (bWrite)
        {
            file.Abort();
            DeleteFile(strOpen);
        }
        throw;
    }
    if (bWrite && !MoveFileEx(strOpen, strPath, MOVEFILE_REPLACE_EXISTING))
    {
        DeleteFile(strOpen);
        CFileException failed(CFileException::accessDenied, (LONG)GetLastError(), strPath);
        failed.ReportError();
    }
}
