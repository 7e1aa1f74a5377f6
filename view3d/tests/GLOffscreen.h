// A GL context current on a small bitmap for a test's lifetime.
#pragma once

#include "platform/afx/ui/AfxDC.h"
#include "view3d/tests/DibSurface.h"
#include "platform/gl/GL.h"
#include "platform/gl/WGL.h"

class CGLOffscreen
{
public:
    CGLOffscreen() : m_surface(32, 32)
    {
        CDC& m_dc = m_surface.m_dc;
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
    }
    bool bReady() const { return m_hrc != nullptr && wglGetCurrentContext() == m_hrc; }

private:
    CDibSurface m_surface;
    HGLRC m_hrc = nullptr;
};

// A picture of the whole bitmap showing the cube from -1 to 1 straight on.
inline void vSquareOrthoView()
{
    glViewport(0, 0, 32, 32);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
