// Menu command 32849 "Insert roof surface in existing roof": two points on
// limit lines of one roof plane give a new surface's base; its heights
// follow the plane. The surface's sheet may open before it stays.
#pragma once

#include "commands/RCommand.h"
#include "core/GPoint.h"

class CRRoofPlane;
class CRRoofSurface;

class CRCmdSurf : public CRCommand
{
public:
    explicit CRCmdSurf(UINT nID = 32849);

    void vOnEscape() override;
    void vOnExecute() override { vDo(); }
    void vOnStepBack() override;
    void vDo() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;

    // The click moved to the chosen plane's nearest limit-line point or
    // to the view's snap, whichever is nearer and in range.
    void vSnapToPlane(CGPoint& pt) const;

    CRRoofPlane* m_pPlane = nullptr;
    CRRoofSurface* m_pSurface = nullptr;
    bool m_bSavedShowFlag12 = false;

private:
    void vTakeFirstPoint();
    void vTakeSecondPoint();
    void vDropSurface();
};
