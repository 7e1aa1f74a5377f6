// Menu command 32841 "Draw combined roof surfaces": the user clicks a
// roof's eaves outline point by point and gives each edge its slope; the
// surfaces of one plane cut each other into hips and valleys when the model
// updates. A closed outline is lifted to its height by a reference point
// and a z-level. A first click on an existing plane's limit line extends
// that plane.
#pragma once

#include "commands/RCmdPnts.h"
#include "core/RObAr.h"
#include "roof/RRoofPlane.h"

class CRPlaneLimitLine;

class CRCmdRoof : public CRCmdPnts
{
public:
    explicit CRCmdRoof(UINT nID = 32841);
    ~CRCmdRoof() override;

    void vOnEscape() override;
    void vOnExecute() override { vDo(); }
    void vOnStepBack() override;
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;
    void vDo() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;

    void vFindOrCreatePlane(const CGPoint& pt);
    // The height of the document's roof at the point, when a surface holds it.
    bool bGetExistingRoofHeightAt(const CGPoint& p, double& dHeight) const;
    // False when the point lies on a level edge of one of the plane's surfaces.
    bool bNotOnPlaneEaves(const CGPoint& p) const;
    bool bAnySurface() const;
    void vCommit();
    void vDiscardPlane();

    CRObAr m_aLimitLines;
    CRSurfAr m_aNewSurfaces;
    CGPoint m_StartPnt;
    CGPoint m_CurPnt;
    CRRoofPlane* m_pPlane = nullptr;
    bool m_bNewPlane = false;
    double m_dDefaultHeight = 0.0;
    double m_dDefaultSlope = 0.0;
    bool m_bSavedShowFlag12 = false;

private:
    void vTakeSegment();
    void vTakeSlope();
    void vCloseTest();
    void vTakeReferencePoint();
    void vTakeHeight();
    void vSetHeight(double dHeight);
    void vAskReferencePoint();
    void vRestart();
    // The drawing's own lines: every one but an existing plane's first.
    int nOwnLines() const;
    void vRemoveLastLine();
    void vRemoveLastSurface();
    void vNewEmptyPlane();
};
