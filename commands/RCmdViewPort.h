// Sheet viewports placed, resized, aligned, and the model area a viewport
// shows moved and scaled with the mouse.
#pragma once

#include "commands/RCommand.h"
#include "core/GRect.h"
#include "platform/afx/AfxColl.h"

#include <memory>

#include "platform/afx/ui/AfxGeom.h"

class CMiniWnd;
class CR3DView;
class CR3DViewPort;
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
    // The press and release of the drag: the press starts the band at the
    // first corner, the release leaves the dragged rectangle with the
    // current point in its middle. True at the release.
    bool bDragCompleted();
};

// The same drag places a 3D viewport at once, looking from the bookmark the
// user chooses.
class CRCmd3DViewPort : public CRCmdViewPort
{
    DECLARE_DYNAMIC(CRCmd3DViewPort)
public:
    explicit CRCmd3DViewPort(UINT nID) : CRCmdViewPort(nID) {}

    void vDo() override;

protected:
    void vPlace() override;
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

// The camera of a 3D viewport changed in a live 3D window laid over its
// frame; the camera goes into the viewport's bookmark at the end.
class CRCmd3DViewPortRegion : public CRCommand
{
    DECLARE_DYNAMIC(CRCmd3DViewPortRegion)
public:
    // Reads the selection; the caller keeps it.
    CRCmd3DViewPortRegion(UINT nID, CRSelAr* pSelection);
    ~CRCmd3DViewPortRegion() override;

    void vDo() override {}
    void vOnEscape() override { vEndCommand(); }
    void vTerminate() override;
    // Cancel and Execute.
    bool bInUse(UINT nID) override;
    void vOnZoomTo() override;

    CR3DViewPort* pGetViewPort();
    CR3DView* pGet3DView();

    CObArray aSelection;
    std::unique_ptr<CMiniWnd> pWindow;
    CRect rcDevice;

protected:
    // The viewport's frame in pixels of the plan view.
    CRect rcFrameOnView();
    void vOpen();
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
