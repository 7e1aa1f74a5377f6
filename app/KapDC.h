// Device contexts on the active view for drawing outside its paint pass:
// rubber bands, markers and temporary texts of the interactive commands.
// Both are made on the stack and undo their changes when they go.
#pragma once

#include "platform/afx/ui/AfxDC.h"

// A client device context of the active view, prepared with the view's
// mapping so that its world coordinates apply; the screen's when there is
// no view.
class CKapDC : public CClientDC
{
public:
    // bActiveChild: the active child frame's view of any kind; otherwise
    // the active plan view.
    explicit CKapDC(BOOL bActiveChild);
};

// Draws with an inverting pen: drawing the same figure twice leaves the
// view as it was.
class CREraseDC : public CKapDC
{
public:
    explicit CREraseDC(BOOL bActiveChild);
    ~CREraseDC() override;

    // Text that a second identical call removes again.
    BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount) override;
    BOOL TextOut(int x, int y, const CString& str) { return TextOut(x, y, str, str.GetLength()); }

private:
    CPen m_pen;
    int m_nOldRop;
    CPen* m_pOldPen;
};
