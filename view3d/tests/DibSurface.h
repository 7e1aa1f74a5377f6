// A memory DC drawing into a 24-bit bitmap of the given size, optionally
// filled with one colour, for the picture tests of every folder.
#pragma once

#include "platform/afx/ui/AfxDC.h"

class CDibSurface
{
public:
    CDibSurface(int cx, int cy)
    {
        BITMAPINFOHEADER h {};
        h.biSize = sizeof(h);
        h.biWidth = cx;
        h.biHeight = cy;
        h.biPlanes = 1;
        h.biBitCount = 24;
        void* pv = nullptr;
        m_hbm = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&h), DIB_RGB_COLORS, &pv, nullptr, 0);
        m_dc.CreateCompatibleDC(nullptr);
        m_hOld = SelectObject(m_dc, m_hbm);
    }
    CDibSurface(int cx, int cy, COLORREF crFill) : CDibSurface(cx, cy) { m_dc.FillSolidRect(0, 0, cx, cy, crFill); }
    ~CDibSurface()
    {
        SelectObject(m_dc, m_hOld);
        m_dc.DeleteDC();
        DeleteObject(m_hbm);
    }
    CDibSurface(const CDibSurface&) = delete;
    CDibSurface& operator=(const CDibSurface&) = delete;
    CDC m_dc;

private:
    HBITMAP m_hbm = nullptr;
    HGDIOBJ m_hOld = nullptr;
};
