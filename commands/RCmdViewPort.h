// Sheet viewports placed, resized, aligned, and the model area a viewport
// shows moved and scaled with the mouse.
#pragma once

#include "commands/RCommand.h"
#include "core/GRect.h"
#include "platform/afx/AfxColl.h"

class CRModelViewPort;
class CRSelAr;
class CRViewPort;

// What the placing and resizing commands share at Escape and at the end.
class CRCmdViewPortBase : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdViewPortBase)
public:
    void vOnEscape() override;
    void vTerminate() override;
    // Cancel, and every command while the document's selection holds objects.
    bool bInUse(UINT nID) override;

    BOOL bPressed = 0;
};

class CRCmdViewPort : public CRCmdViewPortBase
{
    DECLARE_DYNAMIC(CRCmdViewPort)
public:
    explicit CRCmdViewPort(UINT nID);

    void vDo() override;
    void vDrawRubberBand() override;

    CGPoint ptFirst;
    CGPoint ptSecond;
    CGRect rcDrag;

protected:
    virtual void vPlace();
};

class CRCmdResizeViewPort : public CRCmdViewPortBase
{
    DECLARE_DYNAMIC(CRCmdResizeViewPort)
public:
    enum { KIND_CORNER = 0, KIND_LEFT = 1, KIND_TOP = 2, KIND_RIGHT = 3, KIND_BOTTOM = 4 };
    // Reads the selection; the caller keeps it.
    CRCmdResizeViewPort(UINT nID, CRSelAr* pSelection);

    void vDo() override;
    void vDrawRubberBand() override;

    // Handle n of the frame: 0 top-left, then clockwise, odd ones the
    // middles of the sides.
    CGPoint ptHandle(int n) const;
    // The moving corner held on the frame's side for the side handles.
    CGPoint ptConstrained(const CGPoint& p) const;
    void vApply();

    CGPoint ptFixed;
    CGPoint ptMoving;
    CGRect rcFrame;
    BYTE bUndoStored = 0;
    int nKind = KIND_CORNER;
    CRViewPort* pViewPort = nullptr;
    HCURSOR hResizeCursor = nullptr;
    HCURSOR hOldCursor = nullptr;
};

class CRCmdViewPortRegion : public CRCmdViewPortBase
{
    DECLARE_DYNAMIC(CRCmdViewPortRegion)
public:
    CRCmdViewPortRegion(UINT nID, CRSelAr* pSelection);

    void vDo() override;
    void vDrawRubberBand() override { CRCommand::vDrawRubberBand(); }
    void vOnMouseMove(UINT nKeyFlags, CPoint pt) override;
    void vOnMouseWheel(UINT nKeyFlags, short zDelta, POINT pt) override;
    void vOnExecute() override;
    void vOnZoomAll() override;
    bool bInUse(UINT nID) override;

    CRModelViewPort* pGetViewPort();
    // The model point shown at the sheet point, by the viewport's own mapping.
    CGPoint ptToModel(const CGPoint& ptSheet);

    CGPoint ptFirst;
    CGPoint ptSecond;
    CGRect rcDrag;
    CGPoint ptStartOrigin;
    double dStartScale = 0.0;
    CObArray aSelection;

protected:
    void vRedrawViewPort();
};

class CmdAlignViewPort2D : public CRCommand
{
    DECLARE_DYNAMIC(CmdAlignViewPort2D)
public:
    explicit CmdAlignViewPort2D(UINT nID);

    void vOnEscape() override;
    void vOnExecute() override;
    void vDo() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;

    CRModelViewPort* pAligned = nullptr;
    CRModelViewPort* pReference = nullptr;

protected:
    CRModelViewPort* pPickedViewPort();
    void vHighlight(CRModelViewPort* pViewPort, int nMode);
    void vUnhighlight();
};
