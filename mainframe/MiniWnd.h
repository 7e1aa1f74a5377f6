// A small child window with a live 3D picture of the current document, for
// the commands that show one beside their own controls.
#pragma once

#include "platform/afx/ui/AfxWin.h"

class CView;
struct CCreateContext;
struct CRuntimeClass;

class CMiniWnd : public CWnd
{
    DECLARE_DYNAMIC(CMiniWnd)
public:
    CMiniWnd();
    ~CMiniWnd() override;

    CView* pGetView() const { return m_pView; }

    // Not owned: a view goes with its window.
    CView* m_pView = nullptr;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

// Makes a view of the class as a bordered child of the mini window and
// keeps it there; none when the object or its window cannot be made.
CView* pCreateChildView(CMiniWnd* pParent, CRuntimeClass* pClass, const RECT& rect, CCreateContext* pContext);
