// Keeps the controls of a resizable window anchored to its edges while the
// window is resized or moved to a monitor with another DPI.
#pragma once

#include "platform/afx/ui/AfxWin.h"

#include <vector>

class CDlgItemResizer
{
public:
    enum
    {
        nAnchorLeft = 1,
        nAnchorRight = 2,
        nAnchorTop = 4,
        nAnchorBottom = 8,
    };

    CDlgItemResizer() = default;
    virtual ~CDlgItemResizer();
    CDlgItemResizer(const CDlgItemResizer&) = delete;
    CDlgItemResizer& operator=(const CDlgItemResizer&) = delete;

    void vAddItem(CWnd* pControl, int nMode);
    void vResize(CWnd* pParent);

    int nGetItemCount() const { return (int)m_arItems.size(); }
    int nGetReferenceWidth() const { return m_nRefWidth; }
    int nGetReferenceHeight() const { return m_nRefHeight; }
    UINT nGetReferenceDpi() const { return m_nRefDpi; }

private:
    struct SItem
    {
        int nMode;
        HWND hWnd;
        RECT rcStart;
    };
    std::vector<SItem*> m_arItems;
    int m_nRefWidth = 0;
    int m_nRefHeight = 0;
    UINT m_nRefDpi = 96;
};
