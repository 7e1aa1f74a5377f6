// The commands that draw arcs and circles and divide construction circles:
// an arc over two points with a radius, a circle or construction circle
// about a centre, construction circles through two or three points, and
// equal segments marked on a construction circle.
#pragma once

#include "commands/RCommand.h"
#include "drawing/RRememberedStyle.h"

class CRHelpCircle;
class CRSelAr;

// The signed radius a click at P gives the arc over A and B: the arc runs
// through P's foot on the perpendicular bisector. bToggle asks for the
// larger arc; bSwap tells that the ends change places.
double dRadiusFromClick(const CGPoint& A, const CGPoint& B, const CGPoint& P, bool bToggle, bool& bSwap);
// The arc of radius |r| over the points, the points swapped for a negative
// r; a chord longer than 2|r| is shortened to a half circle.
void vDrawArc2Pnt(CRDrawContext* pContext, const CGPoint& ptFirst, const CGPoint& ptSecond, double r);

class CRCmdArc : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdArc)
public:
    explicit CRCmdArc(UINT nId);
    void vDo() override;
    void vOnExecute() override { vDo(); }
    void vOnEscape() override;
    void vTerminate() override;
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;
    void vDrawRubberBand() override;
    bool bInUse(UINT nID) override;
    CString csGetPosText(const CGPoint& pt, bool bSnapped) override;

    // The tops of the two quarter circles over the chord, as snap points.
    void vAddQuarterPnts();
    void vMakeArc();

    CGPoint ptSavedLast;
    CGPoint ptFirst;
    CGPoint ptSecond;
    double dRadius = 0.0;
    double dDefaultRadius = 0.0;

    static CRRememberedStyle s_style;
    static BOOL s_bShowProps;
};

// What the construction-circle and split commands share: Execute runs the
// current step, the frame's Execute and Cancel are theirs, and ending stops
// the band.
class CRCmdCircleSteps : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdCircleSteps)
public:
    void vOnExecute() override { vDo(); }
    void vTerminate() override;
    bool bInUse(UINT nID) override;
};

class CRCmdHelpCircle : public CRCmdCircleSteps
{
    DECLARE_DYNAMIC(CRCmdHelpCircle)
public:
    explicit CRCmdHelpCircle(UINT nId);
    void vDo() override;
    void vDrawRubberBand() override;
    // Makes and stores the object of the centre and radius.
    virtual void vCreate();

    CGPoint ptCentre;
    double dRadius = 0.0;

protected:
    // The circle command starts like this one on another display flag.
    CRCmdHelpCircle(UINT nId, int nShowFlag);
};

class CRCmdCircle : public CRCmdHelpCircle
{
    DECLARE_DYNAMIC(CRCmdCircle)
public:
    explicit CRCmdCircle(UINT nId);
    bool bInUse(UINT nID) override;
    void vCreate() override;

    static CRRememberedStyle s_style;
    static BYTE s_bFill;
    static COLORREF s_crFill;
    static BOOL s_bShowProps;
};

class CRCmdHelpCircle2Pnt : public CRCmdCircleSteps
{
    DECLARE_DYNAMIC(CRCmdHelpCircle2Pnt)
public:
    explicit CRCmdHelpCircle2Pnt(UINT nId);
    void vDo() override;
    void vDrawRubberBand() override;
    CString csGetPosText(const CGPoint& pt, bool bSnapped) override;

    CGPoint ptFirst;
    CGPoint ptSecond;
    double dRadius = 0.0;
};

class CRCmdHelpCircle3Pnt : public CRCmdCircleSteps
{
    DECLARE_DYNAMIC(CRCmdHelpCircle3Pnt)
public:
    explicit CRCmdHelpCircle3Pnt(UINT nId);
    void vDo() override;
    void vDrawRubberBand() override;

    CGPoint aPnts[3];
};

class CRCmdSplitCircle : public CRCmdCircleSteps
{
    DECLARE_DYNAMIC(CRCmdSplitCircle)
public:
    // Divides the first construction circle of the selection.
    CRCmdSplitCircle(UINT nId, CRSelAr* pSelection);
    void vDo() override;

    CGPoint pt1;
    CGPoint pt2;
    CRHelpCircle* pCircle = nullptr;
    // The count last entered, offered by the next split.
    static short s_nCount;
};
