// Measuring between two points by pressing, dragging and releasing: the
// distances go into the status bar, the document stays as it is.
#pragma once

#include "commands/RCommand.h"
#include "commands/RCommand3D.h"

class CDC;

class CRCmdDistance : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdDistance)
public:
    explicit CRCmdDistance(UINT nID);

    void vOnEscape() override;
    void vDo() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;

    // A hollow circle of radius 10 with a cross, in device units.
    void vDrawMarker(CDC* pDC, const CGPoint& pt);
    void vDrawLine(CDC* pDC);
    // The status text of a measurement from the first to the second point.
    CString strMeasurement() const;

    CGPoint ptFirst;
    CGPoint ptSecond;
    short nSavedPickSetting = 0;
    short nSavedRangePercent = 0;
    int nSavedPickMode = 0;
    int bPickModeChanged = 0;
    int bButtonDown = 0;

protected:
    void vRestorePickMode();
    CGPoint ptSnapped(const CGPoint& pt);
};

// The same measurement in a 3D window, between two picked model points.
class CRCmdDistance3D : public CRCommand, public CRCommand3D
{
    DECLARE_DYNAMIC(CRCmdDistance3D)
public:
    explicit CRCmdDistance3D(UINT nID);

    void vDo() override;
    void vOnEscape() override;
    // The pick step goes with the command, so the view's left button turns
    // the camera again.
    void vTerminate() override;
    CRCommand* pGetCommand() override { return this; }

    // The status text from the first to the second point: empty for one
    // point.
    CString strMeasurement() const;

    CGPoint ptFirst;
    CGPoint ptSecond;
    BYTE bButtonDown = 0;
};
