// Menu command 32859 "Draw individual roof surface": a base line by two
// points, then the corners of the area the surface covers; once the outline
// closes, a slope and a height make it one roof plane of its own with one
// surface. The next surface starts at once.
#pragma once

#include "commands/RCommand.h"
#include "core/GPoint.h"
#include "core/GPointArray.h"

class CRDrawContext;
class CRRoofPlane;
class CRRoofSurface;

class CRCmdRoofMan : public CRCommand
{
public:
    explicit CRCmdRoofMan(UINT nID = 32859);
    ~CRCmdRoofMan() override;

    void vOnEscape() override;
    void vOnExecute() override;
    void vOnStepBack() override;
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;
    void vDo() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;

    // A hollow circle with a cross at each base point.
    void vDrawBaseMarkers(CRDrawContext& context) const;
    // The arrow up the slope, across the middle of the base line.
    void vDrawSlopeArrow(CRDrawContext& context) const;
    // The arrow's shaft ends and head corners in model units.
    void vGetSlopeArrow(CGPoint aShaft[2], CGPoint aHead[3]) const;

    CGPointArray m_aOutline;
    CGPoint m_RubberAnchor;
    CGPoint m_Base2Pnt;
    CGPoint m_HeightRefPnt;
    CRRoofPlane* m_pPlane = nullptr;
    CRRoofSurface* m_pSurface = nullptr;
    double m_dDefaultSlope = 0.0;
    double m_dDefaultHeight = 0.0;
    int m_bNewPlane = 0;
    // The outline segments this command put into the view's snap buffer.
    int m_nSnapSegments = 0;

private:
    void vTakeBase2();
    void vTakeFirstCorner();
    void vTakeCorner();
    void vCloseOutline();
    void vTakeSlope();
    void vTakeHeightReference();
    void vTakeHeight();
    void vFinish();
    void vAskHeightReference();
    void vAskCorner();
    CGPoint ptTakeOrtho();
    void vAppendCorner(const CGPoint& pt);
    void vRemoveLastCorner();
    void vMoveRubberBand(const CGPoint& pt);
    void vRegisterSegment(const CGPoint& a, const CGPoint& b);
    void vUnregisterSegment();
    void vXorSegment(const CGPoint& a, const CGPoint& b);
    void vXorMarkersAndArrow();
    void vEraseOutline();
    void vDeletePlane();
};
