// The plan view's back buffer: a memory device context in the window's
// mapping that a pass draws into and that is copied to the window.
#pragma once

#include "platform/afx/ui/AfxDC.h"
#include "platform/win32/WinMisc.h"
#include "views/KapView.h"

#include <cstdlib>

struct CKapView::CBackBuffer
{
    CDC* pWindowDC = nullptr;
    CDC memDC;
    CBitmap bitmap;
    CBitmap* pOldBitmap = nullptr;
    CRect rcLogical;
    DWORD dwLastCopy = 0;

    // A bitmap of the client size in the window DC's mapping; false when
    // it cannot be made, and the pass then draws straight to the window.
    bool bAttach(CDC* pDC, const CRect& rcDevice, const CRect& rcLogicalClient)
    {
        if (!memDC.CreateCompatibleDC(pDC))
            return false;
        memDC.SetROP2(pDC->GetROP2());
        memDC.SetMapMode(pDC->GetMapMode());
        // Without scroll bars the window fits its area through extents of
        // its own: the copy takes them too, or the picture comes out in
        // logical units one to one.
        if (pDC->GetMapMode() == MM_ISOTROPIC || pDC->GetMapMode() == MM_ANISOTROPIC)
        {
            memDC.SetWindowExt(pDC->GetWindowExt());
            memDC.SetViewportExt(pDC->GetViewportExt());
        }
        memDC.SetWindowOrg(pDC->GetWindowOrg());
        memDC.SetViewportOrg(pDC->GetViewportOrg());
        if (!bitmap.CreateCompatibleBitmap(pDC, rcDevice.Width(), std::abs(rcDevice.Height())))
            return false;
        pOldBitmap = memDC.SelectObject(&bitmap);
        pWindowDC = pDC;
        rcLogical = rcLogicalClient;
        dwLastCopy = GetTickCount();
        return true;
    }
    void vCopyToWindow()
    {
        if (pWindowDC == nullptr)
            return;
        pWindowDC->BitBlt(rcLogical.left, rcLogical.top, rcLogical.Width(), rcLogical.Height(), &memDC,
                          rcLogical.left, rcLogical.top, SRCCOPY);
        dwLastCopy = GetTickCount();
    }
    ~CBackBuffer()
    {
        if (pOldBitmap != nullptr)
            memDC.SelectObject(pOldBitmap);
    }
};
