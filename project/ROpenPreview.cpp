#include "project/ROpenPreview.h"

#include "app/ProjectFileHead.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxMetaFile.h"
#include "printing/PathHelpers.h"

CROpenPreview::~CROpenPreview() { vClear(); }

void CROpenPreview::vClear()
{
    for (HENHMETAFILE* ph : {&m_hPlan, &m_hSecond}) {
        if (*ph != nullptr)
            DeleteEnhMetaFile(*ph);
        *ph = nullptr;
    }
}

void CROpenPreview::vSetFile(const CString& strPath)
{
    m_eDesignCode = 0;
    if (strGetExtension(strPath).CompareNoCase("kqv") == 0)
        return;
    vClear();
    CFile file;
    if (!file.Open(strPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
        return;
    if (file.GetLength() == 0)
        return;
    CRProjectFileHead head;
    try {
        CArchive ar(&file, CArchive::load, 4096);
        head.eRead(ar, true, false);
        ar.Close();
    } catch (CException* pError) {
        // A damaged file is told about as on any open; what was read shows.
        pError->ReportError();
        pError->Delete();
    }
    m_hPlan = head.hTakePreview(0);
    m_hSecond = head.hTakePreview(1);
    m_eDesignCode = head.m_eDesignCode;
}

void CROpenPreview::vSetFolder(const CString& strPath)
{
    CString strFolder = strPath;
    while (!strFolder.IsEmpty() && strFolder[strFolder.GetLength() - 1] == '\\')
        strFolder = strFolder.Left(strFolder.GetLength() - 1);
    const CString strProject = strFolder.Mid(strFolder.ReverseFind('\\') + 1);
    CFileFind finder;
    if (finder.FindFile(strFolder + "\\" + strProject + ".kqp")) {
        finder.FindNextFile();
        const CString strFile = finder.GetFilePath();
        finder.Close();
        vSetFile(strFile);
        return;
    }
    if (finder.FindFile(strFolder + "\\*.kqp")) {
        finder.FindNextFile();
        const CString strFile = finder.GetFilePath();
        finder.Close();
        vSetFile(strFile);
    }
}

RECT CROpenPreview::rcFitPicture(const RECT& rcFrame, int nPictureWidth, int nPictureHeight)
{
    RECT rc = rcFrame;
    const long nFrameWidth = rcFrame.right - rcFrame.left;
    const long nFrameHeight = rcFrame.bottom - rcFrame.top;
    if (nPictureWidth <= 0 || nPictureHeight <= 0 || nFrameWidth <= 0 || nFrameHeight <= 0)
        return rc;
    if (double(nFrameWidth) * nPictureHeight > double(nFrameHeight) * nPictureWidth) {
        const long nWidth = long(double(nFrameHeight) * nPictureWidth / nPictureHeight + 0.5);
        rc.left = rcFrame.left + (nFrameWidth - nWidth) / 2;
        rc.right = rc.left + nWidth;
    } else {
        const long nHeight = long(double(nFrameWidth) * nPictureHeight / nPictureWidth + 0.5);
        rc.top = rcFrame.top + (nFrameHeight - nHeight) / 2;
        rc.bottom = rc.top + nHeight;
    }
    return rc;
}

void CROpenPreview::vDraw(CDC* pDC, int nLeft, int nTop, int nWidth, int nHeight, int nPicture)
{
    if (pDC == nullptr)
        return;
    CPen penWhite(PS_SOLID, 1, RGB(255, 255, 255));
    CBrush brushWhite(RGB(255, 255, 255));
    CPen* pOldPen = pDC->SelectObject(&penWhite);
    CBrush* pOldBrush = pDC->SelectObject(&brushWhite);
    pDC->Rectangle(nLeft, nTop, nLeft + nWidth, nTop + nHeight);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
    if (nPicture != 0 && nPicture != 1)
        return;
    HENHMETAFILE hPicture = hGetPicture(nPicture);
    if (hPicture == nullptr)
        return;
    ENHMETAHEADER header {};
    GetEnhMetaFileHeader(hPicture, sizeof(header), &header);
    const RECT rcFrame {nLeft + 3, nTop + 3, nLeft + nWidth - 3, nTop + nHeight - 3};
    const RECT rc = rcFitPicture(rcFrame, int(header.rclBounds.right - header.rclBounds.left),
                                 int(header.rclBounds.bottom - header.rclBounds.top));
    PlayEnhMetaFile(pDC->GetSafeHdc(), hPicture, &rc);
}
