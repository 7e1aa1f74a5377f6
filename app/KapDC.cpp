/*
 * Opens a client device context on the chosen view, gives it that view's mapping and layers
 * exclusive-or drawing on top. Construction picks the view, prepares the context, then selects pen
 * and raster mode; destruction puts both back before the base class releases the context. Text
 * takes a detour through a memory bitmap.
 */
#include "app/KapDC.h"

#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxView.h"
#include "views/KapView.h"

namespace kapdc
{
CView* pTargetView(BOOL bActiveChild)
{
    if (!bActiveChild)
        return pGetActiveKapView();
    CMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    CMDIChildWnd* pChild = pFrame != nullptr ? pFrame->MDIGetActive() : nullptr;
    return pChild != nullptr ? pChild->GetActiveView() : nullptr;
}
} // namespace kapdc

CKapDC::CKapDC(BOOL bActiveChild) : CClientDC(kapdc::pTargetView(bActiveChild))
{
    // The view is found again from the window handle; a screen context has none, so it keeps its
    // default mapping.
    if (CView* pView = DYNAMIC_DOWNCAST(CView, CWnd::FromHandlePermanent(m_hWnd)))
        pView->OnPrepareDC(this, nullptr);
}

CREraseDC::CREraseDC(BOOL bActiveChild) : CKapDC(bActiveChild), m_pen(PS_SOLID, 1, RGB(255, 255, 255))
{
    m_pOldPen = SelectObject(&m_pen);
    // White flips every colour bit: red (255,0,0) turns to (0,255,255), and back on the second
    // pass.
    m_nOldRop = SetROP2(R2_XORPEN);
}

CREraseDC::~CREraseDC()
{
    if (m_pOldPen != nullptr)
        SelectObject(m_pOldPen);
    SetROP2(m_nOldRop);
    m_pen.DeleteObject();
}

BOOL CREraseDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount)
{
    // XOR does not apply to glyphs: the text goes through an inverted
    // bitmap combined by exclusive or, which a second call takes off again.
    const CSize size = GetTextExtent(lpszString, nCount);
    if (size.cx == 0 || size.cy == 0)
        return TRUE;
    CSize sizeDevice = size;
    LPtoDP(&sizeDevice);
    CDC mem;
    if (!mem.CreateCompatibleDC(this))
        return TRUE;
    // The mode comes first, as fixed modes ignore extents; isotropic mapping needs the window
    // extent before the viewport's.
    mem.SetMapMode(MM_ISOTROPIC);
    mem.SetWindowExt(size);
    mem.SetViewportExt(sizeDevice);
    CBitmap bitmap;
    // Compatible with the view's context, since a new memory context would give a monochrome
    // bitmap.
    bitmap.CreateCompatibleBitmap(this, size.cx, size.cy);
    CBitmap* pOldBitmap = mem.SelectObject(&bitmap);
    CRect rc(0, 0, size.cx, size.cy);
    mem.FillSolidRect(&rc, RGB(255, 255, 255));
    CFont* pOldFont = mem.SelectObject(GetCurrentFont());
    mem.SetBkColor(RGB(255, 255, 255));
    mem.SetTextColor(GetTextColor());
    mem.DrawText(lpszString, nCount, &rc, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOCLIP);
    // White background becomes 0, which exclusive or leaves unseen; black text becomes 255 and
    // over white gives 255 ^ 255 = 0, black again.
    mem.PatBlt(0, 0, size.cx, size.cy, DSTINVERT);
    // The metric mapping of the view turns the rows over; the bitmap is
    // turned to match.
    mem.StretchBlt(0, 0, size.cx, size.cy, &mem, 0, size.cy - 1, size.cx, -size.cy, SRCCOPY);
    BitBlt(x, y, size.cx, size.cy, &mem, 0, 0, SRCINVERT);
    if (pOldFont != nullptr)
        mem.SelectObject(pOldFont);
    // A bitmap still selected into a context cannot be deleted.
    mem.SelectObject(pOldBitmap);
    bitmap.DeleteObject();
    return TRUE;
}
