// A command that collects points one click at a time and shows them as a
// polyline, with the rubber band from the last one; commands that outline
// an area build on it and drive it from their own steps.
#pragma once

#include "commands/RCommand.h"
#include "core/GPointArray.h"

class CRCmdPnts : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdPnts)
public:
    // Remembers the view's last point, which going back over every point
    // gives back.
    CRCmdPnts();

    void vAddPoint(const CGPoint& pt);
    // With bRedraw the polyline is taken off the screen first.
    void vClearPoints(bool bRedraw);

    void vOnStepBack() override;
    void vOnEscape() override;
    void vTerminate() override;
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;
    // "Go back" is there exactly while a point can be taken back.
    bool bInUse(UINT nID) override;

    CGPoint ptSavedLast;
    CGPointArray aPnts;

private:
    void vSetLastPoint(const CGPoint& pt);
};
