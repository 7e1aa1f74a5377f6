// A small captioned child window that shows a bitmap of the resource
// library over its whole client area, in the top-right corner of its
// parent (the macro's picture while the user places a macro).
#pragma once

#include "platform/afx/ui/AfxWin.h"

class CRFloat : public CWnd
{
public:
    CRFloat();
    // False when the bitmap cannot be loaded, without a parent, or when the
    // window cannot be made.
    bool bCreate(CWnd* pParent, UINT nBitmapId);

    CString m_strClassName;
    WORD m_nBitmapId = 0;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
