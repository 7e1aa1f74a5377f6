// What the mouse does on a preview page: move a detail or the whole
// drawing, or draw a new detail onto the page. Page points are in 0.1 mm
// from the page's top-left corner, y downwards.
#pragma once

#include "platform/win32/WinTypes.h"

class CDC;
class CGTracer;
class CRDetail;
class CRPreviewView;

class CRPvCommand
{
public:
    CRPvCommand(UINT nId, CRPreviewView* pView) : nCommandId(nId), pPreviewView(pView) {}
    virtual ~CRPvCommand();
    CRPvCommand(const CRPvCommand&) = delete;
    CRPvCommand& operator=(const CRPvCommand&) = delete;

    virtual void vOnButtonDown(UINT nFlags, POINT ptClient, POINT ptPage);
    virtual void vOnButtonUp(UINT nFlags, POINT ptClient, POINT ptPage);
    // The tracker follows the cursor, erasing its last outline.
    virtual void vOnMouseMove(UINT nFlags, POINT ptClient, POINT ptPage);
    // The tracker drawn once more, after the preview painted over it.
    virtual void vOnKey(CDC* pDC);
    // The string as the main frame's message; nothing for a missing string.
    virtual void vShowPrompt(UINT nID);

    // Replacing the tracker deletes the old one.
    void vSetTracker(CGTracer* pNew);

    UINT nCommandId;
    CRPreviewView* pPreviewView;
    CGTracer* pTracker = nullptr;
};

class CRPvCmdMove : public CRPvCommand
{
public:
    explicit CRPvCmdMove(CRPreviewView* pView);
    void vOnButtonDown(UINT nFlags, POINT ptClient, POINT ptPage) override;
    void vOnButtonUp(UINT nFlags, POINT ptClient, POINT ptPage) override;
    void vReset();

    CRDetail* pItem = nullptr;
    POINT ptStart {0, 0};
};

class CRPvCmdDetail : public CRPvCommand
{
public:
    explicit CRPvCmdDetail(CRPreviewView* pView, UINT nId = 32946);
    ~CRPvCmdDetail() override;
    void vOnButtonDown(UINT nFlags, POINT ptClient, POINT ptPage) override;
    void vOnButtonUp(UINT nFlags, POINT ptClient, POINT ptPage) override;
    void vReset();

    // 0 waiting, 1 dragging the frame, 2 placing the new detail.
    short nState = 0;
    POINT ptStart {0, 0};
    CRDetail* pNewDetail = nullptr;
};

// Draws a 3D detail in one drag: the rectangle becomes the detail, its
// bookmark is chosen at once, and nothing is made of a drag under 1 mm.
class CRPv3dDetail : public CRPvCmdDetail
{
public:
    enum { ID_COMMAND = 33104, nMinSize = 10 };
    explicit CRPv3dDetail(CRPreviewView* pView);
    void vOnButtonUp(UINT nFlags, POINT ptClient, POINT ptPage) override;
};
