// Objects and views the view tests share.
#pragma once

#include <vector>

#include "core/GPoint.h"
#include "core/RObject.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxView.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"
#include "views/RViewTransform.h"
#include "app/KapMDIChildFrame.h"
#include "views/KapView.h"

class CKapView;

// A second kind of view of a document: it draws nothing and only counts the
// refresh command (32987) its frame routes to it.
class CCommandCountView : public CView
{
    DECLARE_DYNCREATE(CCommandCountView)
public:
    void OnDraw(CDC*) override {}
    afx_msg void OnRefresh() { ++m_nRefreshes; }
    int m_nRefreshes = 0;
    DECLARE_MESSAGE_MAP()
};

// A line from a to b drawn through the context's device, as every object
// draws; it notes the views it was drawn for.
class CSegment : public CRObject
{
public:
    CSegment(const CGPoint& a, const CGPoint& b) : m_a(a), m_b(b) {}
    void vDraw(CDC*, CRDrawContext* pContext, int nMode, int) override
    {
        m_aViews.push_back(pContext->pGetView());
        m_aModes.push_back(nMode);
        if (pContext->pGetTransform() == nullptr)
            return;
        const POINT a = pContext->pGetTransform()->ptToDevice(m_a);
        const POINT b = pContext->pGetTransform()->ptToDevice(m_b);
        pContext->pGetDevice()->MoveTo(a.x, a.y);
        pContext->pGetDevice()->LineTo(b.x, b.y);
    }
    void vGetPntAt(int nPnt, CGPoint& p) override { p = nPnt == 0 ? m_a : m_b; }
    CGPoint m_a, m_b;
    std::vector<CKapView*> m_aViews;
    std::vector<int> m_aModes;
};

// The new child window made into a child of the main frame showing a view
// of the class on the document, made and updated as the framework opens a
// window; its view, or none when the window could not be made.
inline CView* pOpenViewIn(CMDIChildWnd* pChild, CMDIFrameWnd* pMain, CDocument* pDoc, CRuntimeClass* pViewClass,
                          const CRect& rc = CRect(0, 0, 400, 300))
{
    CCreateContext context;
    context.m_pNewViewClass = pViewClass;
    context.m_pCurrentDoc = pDoc;
    if (!pChild->Create(nullptr, "Plan", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, rc, pMain, &context))
        return nullptr;
    pChild->InitialUpdateFrame(pDoc, TRUE);
    return pChild->GetActiveView();
}

// A new child window of the main frame showing a view of the class on the
// document; its view, or none.
inline CView* pOpenChildView(CMDIFrameWnd* pMain, CDocument* pDoc, CRuntimeClass* pViewClass)
{
    return pOpenViewIn(new CMDIChildWnd, pMain, pDoc, pViewClass);
}

// A plan window of the program's own child-frame class on the document;
// its view, or none.
inline CKapView* pOpenPlanWindow(CMDIFrameWnd* pMain, CDocument* pDoc)
{
    return DYNAMIC_DOWNCAST(CKapView, pOpenViewIn(new CKapMDIChildFrame, pMain, pDoc, RUNTIME_CLASS(CKapView)));
}

// The tests take the main window down without closing it, which would end
// and free its commands: the running one and those queued behind it go
// here, while the plans they work in still stand.
template <class TFrame>
void vDropCommands(TFrame& frame)
{
    auto* pRunning = frame.m_pCommand;
    frame.vReplaceCommand(nullptr);
    delete pRunning;
}
