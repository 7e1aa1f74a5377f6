// A construction line in space: from a point it runs in a plan direction at
// a slope and ends where it first meets a roof surface, whose meeting point
// the roof is then built to.
#pragma once

#include "commands/RCommand.h"
#include "drawing/RHelpLine.h"

class CRSpaceLine : public CRHelpLine
{
    DECLARE_SERIAL(CRSpaceLine)
public:
    CRSpaceLine() = default;
    CRSpaceLine(const CGPoint& ptStart, double dPlanAngle, double dSlopeAngle)
        : CRHelpLine(ptStart, dPlanAngle), dSlope(dSlopeAngle)
    {
    }

    void Serialize(CArchive& ar) override;
    void vRemove(CKapDoc* pDoc) override;
    void vAdd(CKapDoc* pDoc) override;
    void vMove(double dx, double dy) override;
    void vRotate(const CGPoint& ptCentre, double dAngle) override;
    void vMirror(const CGPoint& ptAxis, double dAxisAngle) override;
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    // The end where the line first meets a roof surface of the active
    // project, or 1e10 away when none is in its way.
    void vUpdate() override;
    virtual double dGetSlope() { return dSlope; }

    // Recomputed, never stored.
    CGPoint m_PntEnd;
    // Degrees against the plan; above 0 the line rises.
    double dSlope = 0.0;
};

// "Construction line roof intersection": space lines from a point at a
// height, a plan angle and a slope, one after the other until Escape.
class CRCmdSlPnt : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdSlPnt)
public:
    explicit CRCmdSlPnt(UINT nId);

    void vDo() override;
    void vOnExecute() override { vDo(); }
    void vTerminate() override;
    bool bInUse(UINT nID) override;

    // The start point; its z is the line's z-level.
    CGPoint m_pt;
    // Kept from one line to the next.
    double m_dPlanAngle = 0.0;
    double m_dSlope = 0.0;

private:
    void vCreateLine();
};
