// The 3D picture handed on as a file or through the clipboard: "Save as..."
// renders it anew at the size the user picks, "Copy" takes the window as
// it is shown.
#include "view3d/R3DView.h"

#include "app/KapDoc.h"
#include "app/TestFlags.h"
#include "dialogs/FileDialogEx.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/BitmapHelpers.h"
#include "view3d/RSetResolutionDlg.h"

namespace kv3dimage
{
constexpr UINT IDS_IMAGE_FILTER = 64180;
constexpr int nBitsPerPixel = 16;
constexpr short nTestFlagTraceSteps = 46;
constexpr int nFilterJpeg = 2;

// Developers follow a failing save step by step.
void vTrace(const char* pszStep)
{
    const CRTestFlags* pFlags = CRTestFlags::pOfWindow(AfxGetMainWnd());
    if (pFlags != nullptr && pFlags->nGet(nTestFlagTraceSteps) != 0)
        AfxMessageBox(pszStep);
}

// The document's path without its extension: only a '.' after the last
// '\' counts.
CString strWithoutExtension(const CString& strPath)
{
    const int nDot = strPath.ReverseFind('.');
    return nDot > strPath.ReverseFind('\\') ? strPath.Left(nDot) : strPath;
}
} // namespace kv3dimage

void CR3DView::OnSaveImage()
{
    using namespace kv3dimage;
    CRect rc;
    GetClientRect(&rc);
    CRSetResolutionDlg dlg(this);
    dlg.vSetClientSize(rc.Width(), rc.Height());
    if (dlg.DoModal() != IDOK)
        return;
    vTrace("Before bCreateDIB.");
    CBitmap bitmap;
    if (!bCreateDIB(bitmap, dlg.m_nWidth, dlg.nGetHeight(), nBitsPerPixel, nullptr))
        return;
    vTrace("After bCreateDIB/Before bRenderToBitmap.");
    if (!bRenderToBitmap(bitmap, nullptr))
        return;
    vTrace("After bRenderToBitmap/Before CFileDialogEx.");
    CString strFilter;
    strFilter.LoadString(IDS_IMAGE_FILTER);
    const CDocument* pDoc = GetDocument();
    const CString strName = pDoc != nullptr ? strWithoutExtension(pDoc->GetPathName()) : CString();
    CFileDialogEx fileDlg(-1, FALSE, "bmp", strName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, strFilter, this);
    vTrace("After CFileDialogEx::CFileDialogEx.");
    if (fileDlg.DoModal() != IDOK)
        return;
    vTrace("After CFileDialogEx::DoModal.");
    CWaitCursor wait;
    const CString strPath = fileDlg.GetPathName();
    if (fileDlg.m_ofn.nFilterIndex == nFilterJpeg)
        bSaveBitmapJpeg(strPath, HBITMAP(bitmap.GetSafeHandle()));
    else
        bSaveBitmapBmp(strPath, HBITMAP(bitmap.GetSafeHandle()), this);
}

void CR3DView::OnCopyImage()
{
    CWaitCursor wait;
    vCopyWindowToClipboard(this);
}
