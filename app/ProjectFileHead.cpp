#include "app/ProjectFileHead.h"

#include "app/KapApp.h"
#include "app/KapAppOpen.h"
#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxMetaFile.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinUser.h"
#include "runtime/WebAddress.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace kvprojecthead
{
// The download page of the newer-version question.
constexpr UINT nDownloadPageId = 29601;
} // namespace kvprojecthead

void CRProjectFileHead::vReadPicture(CArchive& ar, bool bKeep, HENHMETAFILE& hPicture)
{
    int nBytes = 0;
    ar >> nBytes;
    if (nBytes <= 0)
        return;
    // A picture longer than the rest of the file is a damaged file, not
    // gigabytes to allocate.
    if (ULONGLONG(nBytes) > ar.KvBytesLeft())
        AfxThrowArchiveException(CArchiveException::endOfFile);
    std::vector<BYTE> bytes(static_cast<size_t>(nBytes));
    ar.KvReadExact(bytes.data(), UINT(nBytes));
    if (bKeep) {
        if (hPicture != nullptr)
            DeleteEnhMetaFile(hPicture);
        hPicture = SetEnhMetaFileBits(UINT(nBytes), bytes.data());
    }
}

void CRProjectFileHead::vWritePicture(CArchive& ar, HENHMETAFILE hPicture)
{
    const UINT nBytes = hPicture != nullptr ? GetEnhMetaFileBits(hPicture, 0, nullptr) : 0;
    std::vector<BYTE> bytes(nBytes);
    if (nBytes > 0)
        GetEnhMetaFileBits(hPicture, nBytes, bytes.data());
    ar << int(nBytes);
    if (nBytes > 0)
        ar.Write(bytes.data(), nBytes);
}

void CRProjectFileHead::vReadPictureOf(CArchive& ar, bool bKeep, int nWhich, CKapDoc* pDoc)
{
    if (pDoc != nullptr)
        pDoc->vReadPreview(ar, nWhich);
    else
        vReadPicture(ar, bKeep, m_ahPreview[nWhich]);
}

void CRProjectFileHead::vWritePictureOf(CArchive& ar, int nWhich, CKapDoc* pDoc) const
{
    if (pDoc != nullptr)
        pDoc->vWritePreview(ar, nWhich);
    else
        vWritePicture(ar, m_ahPreview[nWhich]);
}

CRProjectFileHead::~CRProjectFileHead()
{
    for (HENHMETAFILE& h : m_ahPreview)
        if (h != nullptr)
            DeleteEnhMetaFile(h);
}

HENHMETAFILE CRProjectFileHead::hTakePreview(int nWhich)
{
    HENHMETAFILE& h = m_ahPreview[nWhich == 0 ? 0 : 1];
    HENHMETAFILE hTaken = h;
    h = nullptr;
    return hTaken;
}

void CRProjectFileHead::vSetPreview(int nWhich, HENHMETAFILE hPicture)
{
    HENHMETAFILE& h = m_ahPreview[nWhich == 0 ? 0 : 1];
    if (h != nullptr && h != hPicture)
        DeleteEnhMetaFile(h);
    h = hPicture;
}

void CRProjectFileHead::vMakeHeader(const CString& strText, BYTE abHeader[nHeaderSize])
{
    std::memset(abHeader, 0, nHeaderSize);
    const int nLength = std::min(strText.GetLength(), nHeaderSize - 2);
    std::memcpy(abHeader, (LPCTSTR)strText, size_t(nLength));
    abHeader[nLength] = 0x1A;
}

void CRProjectFileHead::vRefuseArchiveFile(const BYTE abHeader[nHeaderSize], CArchive& ar)
{
    // A zip archive, such as a viewer package or the backup copy its save
    // leaves, is no project file: the bytes where a project keeps its format
    // would be taken for a newer program's and ask to download it.
    const bool bZip = abHeader[0] == 'P' && abHeader[1] == 'K' &&
                      ((abHeader[2] == 3 && abHeader[3] == 4) || (abHeader[2] == 5 && abHeader[3] == 6));
    if (bZip)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
}

CRProjectFileHead::EReadResult CRProjectFileHead::eRead(CArchive& ar, bool bKeepPictures, bool bQuiet)
{
    const EReadResult eResult = eReadUpToSettings(ar, bKeepPictures, bQuiet, false);
    // The first field of the settings section.
    if (eResult == READ_OK && m_nFormat >= 183)
        ar >> m_eDesignCode;
    return eResult;
}

CRProjectFileHead::EReadResult CRProjectFileHead::eReadUpToSettings(CArchive& ar, bool bKeepPictures, bool bQuiet,
                                                                    bool bStopAfterJobTexts, CKapDoc* pDoc)
{
    BYTE abHeader[nHeaderSize];
    ar.KvReadExact(abHeader, nHeaderSize);
    vRefuseArchiveFile(abHeader, ar);
    ar >> m_nFormatRead;
    m_nFormat = m_nFormatRead == 140 ? 139 : m_nFormatRead == 588 ? 584 : m_nFormatRead;
    // A run nobody watches goes on past a file it cannot read; the newer
    // version's download is then not asked for.
    const bool bNobody = bNobodyToAnswer();
    if (m_nFormat < nOldestFormat) {
        if (!bQuiet && !bNobody)
            AfxMessageBox("Old format. Cannot load file.", MB_OK);
        return READ_OLD_FORMAT;
    }
    if (m_nFormat > nCurrentFormat) {
        m_eDesignCode = 0;
        if (!bNobody
            && AfxMessageBox("This project is created in a newer version and cannot be read. Do you want to "
                             "download the latest version of Halvaro?",
                             MB_YESNO)
                   == IDYES) {
            CString strPage;
            strPage.LoadString(kvprojecthead::nDownloadPageId);
            bOpenWebAddress(strPage);
            // The program ends as its main window closes, so that other
            // projects' changes are asked about; without the program's
            // window (a test, a batch) the quit goes straight.
            CKapApp* pApp = pGetKapApp();
            if (pApp && pApp->m_pMainWnd && pApp->m_pMainWnd->m_hWnd)
                pApp->vCloseMainWindowWhenIdle();
            else
                PostQuitMessage(0);
        }
        return READ_NEWER_FORMAT;
    }
    if (m_nFormat < 125)
        ar >> m_eDesignCode;
    if (m_nFormat >= 222) {
        int nFlag = 0;
        ar >> nFlag;
        if (nFlag != 0)
            vReadPictureOf(ar, bKeepPictures, 0, pDoc);
    }
    if (m_nFormat >= 323) {
        int nFlag = 0;
        ar >> nFlag;
        if (nFlag != 0)
            vReadPictureOf(ar, bKeepPictures, 1, pDoc);
    }
    if (m_nFormat >= 431) {
        m_asJobTexts.Serialize(ar);
        if (bStopAfterJobTexts)
            return READ_OK;
    }
    if (m_nFormat >= 420)
        ar >> m_bViewerWritten;
    return READ_OK;
}

void CRProjectFileHead::vWrite(CArchive& ar, short nFormat, int nStorePreviews, const CString& strVersionText) const
{
    vWriteUpToSettings(ar, nFormat, nStorePreviews,
                       m_bViewerWritten ? "%d Halvaro version %s" : "%d Roof version %s", strVersionText);
    ar << m_eDesignCode;
}

void CRProjectFileHead::vWriteUpToSettings(CArchive& ar, short nFormat, int nStorePreviews,
                                           const CString& strHeaderFormat, const CString& strVersionText,
                                           CKapDoc* pDoc) const
{
    CString strHeader;
    strHeader.Format(strHeaderFormat, int(nFormat), (LPCTSTR)strVersionText);
    BYTE abHeader[nHeaderSize];
    vMakeHeader(strHeader, abHeader);
    ar.Write(abHeader, nHeaderSize);
    ar << nFormat;
    ar << nStorePreviews;
    if (nStorePreviews != 0)
        vWritePictureOf(ar, 0, pDoc);
    if (nFormat >= 323) {
        ar << nStorePreviews;
        if (nStorePreviews != 0)
            vWritePictureOf(ar, 1, pDoc);
    }
    if (nFormat >= 431)
        const_cast<CStringArray&>(m_asJobTexts).Serialize(ar);
    if (nFormat >= 420)
        ar << m_bViewerWritten;
}
