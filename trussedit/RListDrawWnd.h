// The truss list's preview under the tree: the last chosen truss drawn from
// its design, with its pitch in the top corner and its span at the bottom.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxWin.h"
#include "truss/TrussPicture.h"

class CRTruss;

class CRListDrawWnd : public CWnd
{
public:
    enum { IDC_PREVIEW = 1355 };

    // The truss shown and its "Span" and "Pitch" from its design file.
    void vShowTruss(CRTruss* pTruss);

    CRTrussPicture m_picture;
    CString m_strSpan;
    CString m_strPitch;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
