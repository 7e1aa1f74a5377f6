// The commands that place construction lines: through a point at an
// angle, parallel to a picked line at a distance, and as the perpendicular
// bisector of two points. Each goes on placing lines until it is ended.
#pragma once

#include "commands/RCommand.h"

class CRHelpLine;

// What the three commands share: the start that shows the construction
// lines, and the placing of a finished line.
class CRCmdHelpLineBase : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdHelpLineBase)
public:
    void vTerminate() override;

protected:
    explicit CRCmdHelpLineBase(UINT nId);
    // Stores the line in the active document and asks for the next one.
    void vPlace(CRHelpLine* pLine);
};

class CRCmdHlCenter : public CRCmdHelpLineBase
{
    DECLARE_DYNAMIC(CRCmdHlCenter)
public:
    explicit CRCmdHlCenter(UINT nId);
    void vDo() override;
    bool bInUse(UINT nID) override;

    CGPoint ptFirst;
    CGPoint ptSecond;
};

class CRHlPnt : public CRCmdHelpLineBase
{
    DECLARE_DYNAMIC(CRHlPnt)
public:
    explicit CRHlPnt(UINT nId);
    void vDo() override;
    void vOnExecute() override;
    bool bInUse(UINT nID) override;

    CGPoint ptAnchor;
    // Kept from one line to the next as the default of the angle.
    double dAngle = 0.0;
};

class CRHlPar : public CRCmdHelpLineBase
{
    DECLARE_DYNAMIC(CRHlPar)
public:
    explicit CRHlPar(UINT nId);
    void vDo() override;
    void vOnEscape() override;
    void vOnExecute() override;
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    void vCreateHelpLine();
    // An arrow from the picked line towards the side the new line goes to,
    // in XOR: drawn twice it is gone.
    void vDrawPreview();
    // The arrow's shaft end and the ends of its two head strokes, in world
    // units, for the view it is drawn in.
    void vGetPreviewArrow(const CKapView& view, CGPoint& ptTip, CGPoint& ptHead1, CGPoint& ptHead2) const;

    CGPoint ptRef;
    CGPoint ptSide;
    double dLineAngle = 0.0;
    double dOffsetAngle = 0.0;
    // The distance last entered, offered by every later run.
    static double s_dDistance;
};
