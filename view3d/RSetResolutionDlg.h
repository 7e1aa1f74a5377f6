// The size of the picture that "Save as..." of the 3D view writes: a width
// chosen on a slider, the height following the window's shape.
#pragma once

#include "dialogs/GDlgHelp.h"

class CRSetResolutionDlg : public CRDialog
{
public:
    enum { IDD = 517, IDC_WIDTH = 1518, IDC_SIZE_TEXT = 1519, IDC_MEMORY_TEXT = 1520 };
    enum { nMinWidth = 100, nMaxWidth = 10000 };

    explicit CRSetResolutionDlg(CWnd* pParent = nullptr);

    // The window the picture is taken of: its shape, and its width as the
    // first choice, kept inside the limits and cut to a multiple of 4.
    void vSetClientSize(int cx, int cy);
    int nGetHeight() const { return int(m_nWidth * m_dAspect); }
    // Twice the bytes of a 16-bit picture of the chosen size, in megabytes.
    int nGetMegabytes() const;

    BOOL OnInitDialog() override;
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    double m_dAspect = 1.0;
    int m_nWidth = 100;

private:
    void vShowSize();
    DECLARE_MESSAGE_MAP()
};
