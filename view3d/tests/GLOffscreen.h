// A GL context current on a small bitmap for a test's lifetime.
#pragma once

#include "platform/afx/ui/AfxDC.h"
#include "platform/gl/GL.h"
#include "platform/gl/WGL.h"

class CGLOffscreen
{
public:
    CGLOffscreen()
    {
        BITMAPINFOHEADER h {};
        h.biSize = sizeof(h);
        h.biWidth = 32;
        h.biHeight = 32;
        h.biPlanes = 1;
        h.biBitCount = 24;
        void* pv = nullptr;
        m_hbm = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&h), DIB_RGB_COLORS, &pv, nullptr, 0);
        m_dc.CreateCompatibleDC(nullptr);
        m_hOld = SelectObject(m_dc, m_hbm);
        PIXELFORMATDESCRIPTOR pfd {};
        pfd.nSize = sizeof(pfd);
        pfd.dwFlags = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL;
        pfd.cDepthBits = 16;
        SetPixelFormat(m_dc, ChoosePixelFormat(m_dc, &pfd), &pfd);
        m_hrc = wglCreateContext(m_dc);
        wglMakeCurrent(m_dc, m_hrc);
    }
    ~CGLOffscreen()
    {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(m_hrc);
        SelectObject(m_dc, m_hOld);
        m_dc.DeleteDC();
        DeleteObject(m_hbm);
    }
    bool bReady() const { return m_hrc != nullptr && wglGetCurrentContext() == m_hrc; }

private:
    HBITMAP m_hbm = nullptr;
    CDC m_dc;
    HGDIOBJ m_hOld = nullptr;
    HGLRC m_hrc = nullptr;
};

