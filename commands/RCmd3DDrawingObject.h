// "Draw 3D drawing object(s)": a polyline in plan and then the z-levels;
// each segment becomes one 3D drawing object with the template's settings.
// The single form asks an upper and a lower level when the second point
// repeats the first (an upright object); the series form collects points
// until one is given twice. Both repeat until Escape at a first point.
#pragma once

#include "commands/RCommand.h"
#include "core/GPointArray.h"

class CR3DDrawingObject;

class CRCmd3DDrawingObject : public CRCommand
{
    DECLARE_DYNAMIC(CRCmd3DDrawingObject)
public:
    enum : UINT { ID_SERIES = 33120 };
    explicit CRCmd3DDrawingObject(UINT nId);

    void vDo() override;
    void vOnExecute() override { vDo(); }
    void vOnEscape() override;
    void vOnStepBack() override;
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;

    // Shared by every run of the command until the program ends.
    static double s_dZLevel;
    static double s_dUpperZLevel;
    static double s_dLowerZLevel;
    static BOOL s_bShowProps;

    CGPoint m_ptSavedLast;
    CGPoint m_ptFirst;
    CGPointArray m_aPoints;

private:
    bool bSeries() const { return nCmdID == ID_SERIES; }
    void vSetDrawType(short nType);
    // The polyline through the collected points in XOR, and one snap
    // record dropped per segment: the drawn segments leave the plan.
    void vEraseSegments();
    void vMakeObjects(bool bUpright);
};
