// The context of one drawing pass: the device, the view's transform and its
// display flags. Every object's draw operation receives one.
#pragma once

#include "core/GRect.h"

class CDC;
class CRShowMode;
class CRViewTransform;

class CRDrawContext
{
public:
    enum { OUTPUT_SCREEN = 0, OUTPUT_PRINTER = 2 };

    CRDrawContext(CDC* pDC, const CRViewTransform* pTransform, const CRShowMode* pShowMode,
                  int nOutputKind = OUTPUT_SCREEN);

    CDC* pGetDC() const { return m_pDC; }
    const CRViewTransform* pGetTransform() const { return m_pTransform; }
    int nGetOutputKind() const { return m_nOutputKind; }

    // Display flag n of the view; 0 without display flags.
    int iGetShowValue(int nIndex) const;

private:
    CDC* m_pDC;
    const CRViewTransform* m_pTransform;
    const CRShowMode* m_pShowMode;
    int m_nOutputKind;
};

// The erase context of the active 2D view, through which XOR markers are
// taken off again; none while no 2D view is active.
CRDrawContext* pGetActiveEraseContext();
void vSetActiveEraseContext(CRDrawContext* pContext);
