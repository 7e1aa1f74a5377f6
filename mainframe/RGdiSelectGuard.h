// A drawing routine that selects a pen or brush of its own keeps one of
// these on the stack: when it goes, the object selected before is put back
// into the device, and a plan view's display cache learns of it.
#pragma once

#include "platform/win32/WinTypes.h"

class CDC;
class CGdiObject;
class CKapView;
class CRDC;

class CRGdiSelectGuard
{
public:
    CRGdiSelectGuard(CDC* pDC, CGdiObject* pPrevious, CKapView* pView = nullptr)
        : m_pPrevious(pPrevious), m_pDC(pDC), m_pView(pView)
    {
    }
    CRGdiSelectGuard(CRDC* pDevice, CGdiObject* pPrevious) : m_pPrevious(pPrevious), m_pDevice(pDevice), m_bDevice(1) {}
    ~CRGdiSelectGuard();
    CRGdiSelectGuard(const CRGdiSelectGuard&) = delete;
    CRGdiSelectGuard& operator=(const CRGdiSelectGuard&) = delete;

    // None when nothing was selected before.
    CGdiObject* m_pPrevious = nullptr;
    CDC* m_pDC = nullptr;
    CRDC* m_pDevice = nullptr;
    // The device is the program's drawing device, not a plain device context.
    BYTE m_bDevice = 0;
    CKapView* m_pView = nullptr;
};
