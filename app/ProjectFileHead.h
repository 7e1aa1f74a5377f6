// The head of a project file: the 80-byte header text, the format number,
// the two stored preview pictures, the job texts, the viewer-written flag
// and the design code that opens the settings section. A preview of a
// project file reads no further; the project reader goes on from here.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "platform/win32/WinTypes.h"

class CArchive;
class CKapDoc;

class CRProjectFileHead
{
public:
    enum { nCurrentFormat = 589, nOldestFormat = 116, nHeaderSize = 80 };
    enum EReadResult { READ_OK, READ_OLD_FORMAT, READ_NEWER_FORMAT };

    CRProjectFileHead() { m_asJobTexts.SetSize(15); }
    ~CRProjectFileHead();
    CRProjectFileHead(const CRProjectFileHead&) = delete;
    CRProjectFileHead& operator=(const CRProjectFileHead&) = delete;

    // Reads the head. The pictures are kept only when asked for (a preview
    // read); otherwise they are skipped. Formats the program cannot read end
    // the read early: an old one is reported unless the read is quiet, a
    // newer one always asks whether to fetch the latest program (Yes opens
    // the download page and ends the program) and leaves design code 0.
    EReadResult eRead(CArchive& ar, bool bKeepPictures, bool bQuiet);
    // The same up to the settings section, without its design code; with
    // bStopAfterJobTexts the viewer-written flag is not read either (a quiet
    // read of a newer file ends there).
    // With a document, the pictures go through its preview reading.
    EReadResult eReadUpToSettings(CArchive& ar, bool bKeepPictures, bool bQuiet, bool bStopAfterJobTexts,
                                  CKapDoc* pDoc = nullptr);
    // Writes the head in format nFormat: both preview flags carry the
    // store-previews value, a picture follows only when that is not 0 (an
    // absent picture is stored with the count 0).
    void vWrite(CArchive& ar, short nFormat, int nStorePreviews, const CString& strVersionText) const;
    // The same without the design code that opens the settings section; the
    // header text is the given format filled with the format number and the
    // version text. With a document, the pictures are the ones it makes of
    // itself at this moment, else the head's own.
    void vWriteUpToSettings(CArchive& ar, short nFormat, int nStorePreviews, const CString& strHeaderFormat,
                            const CString& strVersionText, CKapDoc* pDoc = nullptr) const;

    // The 80 header bytes: the text, 0x1A, then zeros.
    static void vMakeHeader(const CString& strText, BYTE abHeader[nHeaderSize]);
    // Raises the archive exception of a file in another format ("has an
    // unexpected format") for the header of a zip archive, which no project
    // or template file is.
    static void vRefuseArchiveFile(const BYTE abHeader[nHeaderSize], CArchive& ar);

    // The picture 0 (plan) or any other (second); the caller owns it and
    // the head forgets it.
    HENHMETAFILE hTakePreview(int nWhich);
    void vSetPreview(int nWhich, HENHMETAFILE hPicture);

    // A stored picture: a 32-bit byte count and the enhanced-metafile bytes
    // (count 0 without a picture). A read picture replaces the one given
    // only when it is kept.
    static void vReadPicture(CArchive& ar, bool bKeep, HENHMETAFILE& hPicture);
    static void vWritePicture(CArchive& ar, HENHMETAFILE hPicture);

    short m_nFormatRead = 0;
    // The format every later field is read in: 140 is read as 139 and 588
    // as 584.
    short m_nFormat = 0;
    short m_eDesignCode = 0;
    CStringArray m_asJobTexts;
    int m_bViewerWritten = 0;

private:
    HENHMETAFILE m_ahPreview[2] = {};

    void vReadPictureOf(CArchive& ar, bool bKeep, int nWhich, CKapDoc* pDoc);
    void vWritePictureOf(CArchive& ar, int nWhich, CKapDoc* pDoc) const;
};
