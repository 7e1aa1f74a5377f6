// Adjusting placed objects: roof surfaces turned to a new pitch about a
// clicked point, and objects raised or lowered by a typed amount.
#pragma once

#include "commands/RCommand.h"

class CRRoofSurface;
class CRSelAr;

// The selected roof surfaces get a new pitch while the roof keeps its
// height at the clicked point: every surface of their planes is lifted so.
class CRCmdChangePitch : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdChangePitch)
public:
    // Owns the selection; the first step is posted.
    CRCmdChangePitch(UINT nID, CRSelAr* pSelection);
    ~CRCmdChangePitch() override;

    void vDo() override;
    // Enter takes the typed pitch.
    void vOnExecute() override { vDo(); }
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    // An undo would reload the surfaces the command holds.
    bool bAllowUndo() override { return false; }

    // The first selected surface the point lies on; none outside them all.
    CRRoofSurface* pSurfaceAt(const CGPoint& pt) const;
    // The pitch all selected surfaces share within 0.1 degrees of the
    // first one; false when they differ.
    bool bCommonPitch(double& dPitch) const;
    // The surfaces take the pitch; the planes rise so the roof keeps its
    // height at the pivot.
    void vApplyPitch(double dPitch);

    CRSelAr* pSel = nullptr;
    CGPoint ptPivot;
};

// The selected objects move up or down by the typed amount.
class CRCmdChangeZLevel : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdChangeZLevel)
public:
    // Owns the selection; asks for the amount at once.
    CRCmdChangeZLevel(UINT nID, CRSelAr* pSelection);
    ~CRCmdChangeZLevel() override;

    void vDo() override;
    // Enter takes the typed amount.
    void vOnExecute() override { vDo(); }
    void vOnEscape() override;
    bool bInUse(UINT nID) override;
    // An undo would reload the objects the command holds.
    bool bAllowUndo() override { return false; }

    CRSelAr* pSel = nullptr;

    // The amount of the last run, offered as the next one's default.
    static double dLastAdjustment;
};
