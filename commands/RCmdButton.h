// Commands that run only while the right or middle mouse button is held over
// another command: the zoom window and the pan. While one runs the frame
// sees the interrupted command's id and properties flag.
#pragma once

#include "commands/RCommand.h"

class CRCmdButton : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdButton)
public:
    explicit CRCmdButton(CRCommand* pInterrupted);

    bool bInUse(UINT nID) override;
    // The button came up at a point in logical units.
    virtual void vOnButtonUp(UINT nKeyFlags, int x, int y);
    // Whether the button went up without a drag: a context menu follows.
    virtual bool bWasClick();

    // The command the button went down over; not owned.
    CRCommand* pUnder = nullptr;
};

// Right button: drags a window and zooms the view to it; a short click
// opens the context menu instead.
class CRCmdZoom : public CRCmdButton
{
    DECLARE_DYNAMIC(CRCmdZoom)
public:
    CRCmdZoom(const CGPoint& pt, CRCommand* pInterrupted);

    void vOnButtonUp(UINT nKeyFlags, int x, int y) override;
    bool bWasClick() override;
    void vOnViewDeactivate() override;
    void vTerminate() override;
    void vDrawRubberBand() override;

    BOOL bClick = 0;
    CGPoint ptStart;
    // Larger side of the main window over 80, in view units.
    int nClickTol = 0;
};

// Middle button, or any button with Shift: the grab point stays under the
// cursor while the view moves.
class CRCmdPan : public CRCmdButton
{
    DECLARE_DYNAMIC(CRCmdPan)
public:
    CRCmdPan(const CGPoint& pt, CRCommand* pInterrupted);

    void vOnMouseMove(UINT nKeyFlags, CPoint pt) override;
    void vOnButtonUp(UINT nKeyFlags, int x, int y) override;
    bool bWasClick() override;
    void vTerminate() override;

    CGPoint ptGrab;
    CGPoint ptPanOrigin;
};
