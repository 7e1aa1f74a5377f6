// Printing of the OpenGL view: the scene rendered again into a DIB at print
// resolution, or the captured window picture fitted between the margins.
#include "view3d/OpenGLView.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/afx/ui/AfxClipboard.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxPrintDlg.h"
#include "platform/gl/WGL.h"
#include "runtime/PrintHelpers.h"

namespace {

// Destination of a render with the client's aspect inside the drawing
// rectangle, both in device units.
CRect rcFitAspect(const CRect& rcDraw, double dClientW, double dClientH)
{
    // For an 800 by 400 client in a 1000 by 2000 rectangle, the aspect 2.0 exceeds 0.5, so the
    // width stays 1000 and the height becomes 1000 * 400 / 800 = 500. The result is centred,
    // starting 750 below the top.
    const double dW = rcDraw.Width(), dH = rcDraw.Height();
    const double dAspect = dClientH != 0.0 ? dClientW / dClientH : 1.0;
    const double dDrawAspect = dH != 0.0 ? dW / dH : 1.0;
    double cx = dW, cy = dH;
    if (dAspect > 1.0 && dAspect > dDrawAspect)
        cy = dW * dClientH / dClientW;
    else if (dAspect < 1.0 && dAspect < dDrawAspect)
        cx = dH * dClientW / dClientH;
    const int nLeft = rcDraw.left + (int)((dW - cx) / 2.0);
    const int nTop = rcDraw.top + (int)((dH - cy) / 2.0);
    return CRect(nLeft, nTop, nLeft + (int)cx, nTop + (int)cy);
}

} // namespace

// Fills m_pPrintBitmap and m_rcPrintDest for vPrintPage. The fitting is done in device units,
// because the size of the bitmap is counted in printer pixels.
BOOL CGOpenGLView::bRenderPrintDIB(CDC* pDC, CPrintInfo* pInfo)
{
    CRect rcDraw = pInfo->m_rectDraw;
    pDC->LPtoDP(&rcDraw);
    // In a mapping mode whose y axis points up, the converted rectangle can have its top and
    // bottom exchanged, which would give a negative height.
    rcDraw.NormalizeRect();
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcDest = rcFitAspect(rcDraw, rcClient.Width(), rcClient.Height());
    int cx = 0, cy = 0;
    // An override may choose a bitmap size other than the destination's; vPrintPage stretches the
    // picture to fit either way.
    vGetRenderSize(rcDest.Width(), rcDest.Height(), cx, cy);
    // StretchDIBits takes logical coordinates, so the destination is converted back before it is
    // stored.
    pDC->DPtoLP(&rcDest);
    m_rcPrintDest = rcDest;
    // For 4000 by 6000 pixels a row takes 8000 bytes, and twice 8000 * 6000 divided by 1048576
    // gives 91 megabytes. The 64-bit type keeps the product from overflowing on large pages.
    const long long nRowBytes = ((long long)cx * 16 + 31) / 32 * 4;
    const int nMegabytes = (int)(2 * nRowBytes * cy / 1048576);
    if (!bConfirmMemory(nMegabytes))
        return FALSE;
    vDeletePrintBitmap();
    m_pPrintBitmap = new CBitmap;
    if (!bCreateDIB(*m_pPrintBitmap, cx, cy, 16, pDC) || !bRenderToBitmap(*m_pPrintBitmap, pDC)) {
        // A failed render leaves no bitmap behind, so vPrintPage cannot mistake it for a finished
        // one.
        vDeletePrintBitmap();
        return FALSE;
    }
    return TRUE;
}

// A bitmap from an earlier call is reused unless bRenderAgain is set, which saves rendering the
// scene again. If no picture can be produced, the print job is aborted.
void CGOpenGLView::vPrintPage(CDC* pDC, CPrintInfo* pInfo, BOOL bRenderAgain)
{
    if (m_nPrintMode == 1) {
        vPrintCapture(pDC, pInfo);
        return;
    }
    if ((m_pPrintBitmap != nullptr && !bRenderAgain) || bRenderPrintDIB(pDC, pInfo)) {
        DIBSECTION ds {};
        if (m_pPrintBitmap != nullptr && m_pPrintBitmap->GetObject(sizeof(ds), &ds) != 0) {
            const CRect& rc = m_rcPrintDest;
            // The header can be passed as a BITMAPINFO because a 16-bit BI_RGB bitmap needs no
            // colour table after it.
            pDC->StretchDIBits(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, 0, 0, ds.dsBm.bmWidth,
                               ds.dsBm.bmHeight, ds.dsBm.bmBits, reinterpret_cast<BITMAPINFO*>(&ds.dsBmih),
                               DIB_RGB_COLORS, SRCCOPY);
            return;
        }
    }
    pDC->AbortDoc();
}

void CGOpenGLView::vPrintCapture(CDC* pDC, CPrintInfo* pInfo)
{
    // A preview draws the capture that OnFilePrintPreview took beforehand, while a real print job
    // captures the window now.
    if (!pInfo->m_bPreview)
        vCaptureWindowImage();
    pDC->SetMapMode(MM_TEXT);
    const int nPageW = pDC->GetDeviceCaps(HORZRES), nPageH = pDC->GetDeviceCaps(VERTRES);
    pDC->FillSolidRect(0, 0, nPageW, nPageH, RGB(255, 255, 255));
    if (m_pCaptureHeader == nullptr || m_pCaptureBits == nullptr)
        return;
    const int nOffX = pDC->GetDeviceCaps(PHYSICALOFFSETX), nOffY = pDC->GetDeviceCaps(PHYSICALOFFSETY);
    const int nPhysW = pDC->GetDeviceCaps(PHYSICALWIDTH), nPhysH = pDC->GetDeviceCaps(PHYSICALHEIGHT);
    const int nDpiX = pDC->GetDeviceCaps(LOGPIXELSX), nDpiY = pDC->GetDeviceCaps(LOGPIXELSY);
    // Margins count from the edge of the paper, but the DC starts at the printable area. At 600
    // dpi a 0.75 inch margin is 450 pixels; with an offset of 100 the top margin becomes 350. A
    // margin smaller than the unprintable border becomes 0.
    const int nTop = std::max(0, (int)(nDpiY * s_fMarginTop) - nOffY);
    const int nBottom = std::max(0, (int)(nDpiY * s_fMarginBottom) + nPageH - nPhysH + nOffY);
    const int nLeft = std::max(0, (int)(nDpiX * s_fMarginLeft) - nOffX);
    const int nRight = std::max(0, (int)(nDpiX * s_fMarginRight) + nPageW - nPhysW + nOffX);
    const int nAreaW = nPageW - nLeft - nRight, nAreaH = nPageH - nTop - nBottom;
    const int nImageW = m_pCaptureHeader->biWidth, nImageH = m_pCaptureHeader->biHeight;
    if (nAreaW <= 0 || nAreaH <= 0 || nImageW <= 0 || nImageH <= 0)
        return;
    // The smaller ratio keeps the whole picture inside the area. An 800 by 600 image in 4000 by
    // 6000 gives min(5, 10) = 5, so it prints at 4000 by 3000, centred vertically.
    const double dScale = std::min((double)nAreaW / nImageW, (double)nAreaH / nImageH);
    const int cx = (int)(nImageW * dScale), cy = (int)(nImageH * dScale);
    const int x = nLeft + (nAreaW - cx) / 2, y = nTop + (nAreaH - cy) / 2;
    pDC->SetStretchBltMode(COLORONCOLOR);
    const auto* pInfoHeader = reinterpret_cast<const BITMAPINFO*>(m_pCaptureHeader);
    // The flags come from OnBeginPrinting. With neither set, only the white page is drawn.
    if (m_bPrinterStretchDIB) {
        pDC->StretchDIBits(x, y, cx, cy, 0, 0, nImageW, nImageH, m_pCaptureBits, pInfoHeader, DIB_RGB_COLORS,
                           SRCCOPY);
    } else if (m_bPrinterStretchBlt) {
        CDC memDC;
        memDC.CreateCompatibleDC(pDC);
        void* pBits = nullptr;
        HBITMAP hBitmap = CreateDIBSection(memDC.GetSafeHdc(), pInfoHeader, DIB_RGB_COLORS, &pBits, nullptr, 0);
        if (hBitmap == nullptr)
            return;
        // The section was created from the same header, so its rows have the same padding and one
        // copy of biSizeImage bytes fills it.
        std::memcpy(pBits, m_pCaptureBits, m_pCaptureHeader->biSizeImage);
        CBitmap bitmap;
        bitmap.Attach(hBitmap);
        CBitmap* pOld = memDC.SelectObject(&bitmap);
        pDC->StretchBlt(x, y, cx, cy, &memDC, 0, 0, nImageW, nImageH, SRCCOPY);
        // The bitmap is destroyed before memDC, and GDI does not delete a bitmap that is still
        // selected into a DC.
        memDC.SelectObject(pOld);
    }
}

void CGOpenGLView::OnFilePrintPreview()
{
    // Taken before the preview starts, since vPrintCapture makes no capture of its own while
    // previewing.
    if (m_nPrintMode == 1)
        vCaptureWindowImage();
    CView::OnFilePrintPreview();
}

BOOL CGOpenGLView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CGOpenGLView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    CString strPrinter;
    if (pInfo != nullptr && pInfo->m_pPD != nullptr)
        if (LPDEVMODE pMode = pInfo->m_pPD->GetDevMode())
            strPrinter = (const char*)pMode->dmDeviceName;
    // Without a DC the capabilities count as 0, so both flags are cleared and the message appears.
    const int nCaps = pDC != nullptr ? pDC->GetDeviceCaps(RASTERCAPS) : 0;
    m_bPrinterStretchBlt = (nCaps & RC_STRETCHBLT) != 0;
    m_bPrinterStretchDIB = (nCaps & RC_STRETCHDIB) != 0;
    if (!m_bPrinterStretchBlt && !m_bPrinterStretchDIB) {
        char szText[100];
        std::snprintf(szText, sizeof(szText), "Printer '%s' does not support required functions!",
                      (const char*)strPrinter);
        AfxMessageBox(szText);
    }
    // Drops a picture left from an earlier job, so the first page is rendered for this printer.
    vDeletePrintBitmap();
}

void CGOpenGLView::OnEndPrinting(CDC*, CPrintInfo*)
{
    vDeletePrintBitmap();
    vFreeCapture();
    // Leaves no context current on this thread; vDrawFrame and bMakeCurrent bind theirs again when
    // needed.
    wglMakeCurrent(nullptr, nullptr);
}

void CGOpenGLView::OnFilePageSetup()
{
    CPageSetupDialog dlg(PSD_MARGINS | PSD_INTHOUSANDTHSOFINCHES, this);
    PRINTDLG pd {};
    pd.lStructSize = sizeof(pd);
    CWinApp* pApp = AfxGetApp();
    // The dialog edits copies: the application's printer changes on OK only.
    if (pApp != nullptr && pApp->GetPrinterDeviceDefaults(&pd)) {
        dlg.m_psd.hDevMode = hCopyBlock(pd.hDevMode);
        dlg.m_psd.hDevNames = hCopyBlock(pd.hDevNames);
    }
    // Margins are kept in inches and the dialog works in thousandths of an inch or hundredths of a
    // millimetre: 0.75 becomes 750 or 1905.
    const double dFactor = (dlg.m_psd.Flags & PSD_INHUNDREDTHSOFMILLIMETERS) ? 2540.0 : 1000.0;
    dlg.m_psd.rtMargin.top = (LONG)(s_fMarginTop * dFactor);
    dlg.m_psd.rtMargin.bottom = (LONG)(s_fMarginBottom * dFactor);
    dlg.m_psd.rtMargin.left = (LONG)(s_fMarginLeft * dFactor);
    dlg.m_psd.rtMargin.right = (LONG)(s_fMarginRight * dFactor);
    if (dlg.DoModal() != IDOK) {
        // On cancel the copies still belong to this function. On OK they pass to the application
        // through SelectPrinter, so they are not freed there.
        GlobalFree(dlg.m_psd.hDevMode);
        GlobalFree(dlg.m_psd.hDevNames);
        return;
    }
    if (pApp != nullptr)
        pApp->SelectPrinter(dlg.m_psd.hDevNames, dlg.m_psd.hDevMode, TRUE);
    // The flags are read again after the dialog has closed, so the conversion back uses the unit
    // they hold by then.
    const double dBack = (dlg.m_psd.Flags & PSD_INHUNDREDTHSOFMILLIMETERS) ? 2540.0 : 1000.0;
    s_fMarginTop = (float)(dlg.m_psd.rtMargin.top / dBack);
    s_fMarginBottom = (float)(dlg.m_psd.rtMargin.bottom / dBack);
    s_fMarginLeft = (float)(dlg.m_psd.rtMargin.left / dBack);
    s_fMarginRight = (float)(dlg.m_psd.rtMargin.right / dBack);
}
