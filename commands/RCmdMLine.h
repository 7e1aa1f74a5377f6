// The dimension-line command: measure points are picked one by one or by
// window, the line's properties confirmed, its direction optionally fixed
// by two points, and the line dragged into place. Then the next line.
#pragma once

#include "commands/RCommand.h"
#include "core/GPointArray.h"

class CGRectTracer;
class CKapView;
class CRMLine;
class CRObject;

// The rubber rectangle of a window pick, drawn in XOR from its start corner.
class CRPickWindow
{
public:
    CRPickWindow() = default;
    ~CRPickWindow();
    CRPickWindow(const CRPickWindow&) = delete;
    CRPickWindow& operator=(const CRPickWindow&) = delete;

    void vStart(CKapView* pView, const CGPoint& ptStart);
    // The far corner follows the cursor (client point).
    void vMoveTo(CPoint pt);
    // Off the screen and forgotten.
    void vErase();

    CGPoint m_ptStart;

private:
    CGRectTracer* m_pTracer = nullptr;
};

class CRCmdMLine : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdMLine)
public:
    CRCmdMLine() = default;
    explicit CRCmdMLine(UINT nId);
    ~CRCmdMLine() override;

    void vDo() override;
    void vOnExecute() override;
    void vOnEscape() override;
    void vOnMouseMove(UINT nKeyFlags, CPoint pt) override;
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    bool bOfferObjectMenu(CRObject* pObject) override;
    bool bAllowUndo() override;

    void vPickPoint(const CGPoint& p);
    void vPickWindow(const CGPoint& ptCorner1, const CGPoint& ptCorner2);
    void vFinish();
    void vSnapPosition(CGPoint& p);
    static void vDrawParallelMarker(const CGPoint& p);

    // The show-properties flag, switched by command 32800.
    static BOOL s_bShowProps;

    // The line being built; the command owns it until it is stored.
    CRMLine* m_pLine = nullptr;
    CGPointArray m_aMeasurePnts;
    CGPointArray m_aParallelPnts;
    CGPoint m_ptPosition;
    int m_nLevel = 1;
    CRPickWindow m_window;
    // The model viewport the measure points were picked in; the snap buffer
    // sets it whenever its search passes one. Not owned.
    CRObject* m_pViewPort = nullptr;

private:
    void vEraseMarkers();
    void vDrawLineXor();
    void vAbandonLine();
};

// A measure position's marker in XOR: drawn twice it is gone.
void vDrawMeasureMarker(const CGPoint& p);
// The type of the next dimension line from "DimLineType", corrected to
// what the line's points allow.
int nReadDimLineType(CRMLine* pLine);
void vWriteDimLineType(const CRMLine* pLine);

class CObArray;

// Edits an existing dimension line: picked points are added to it or, when
// it has them already, taken out; Execute applies the edit.
class CRCmdEditMeas : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdEditMeas)
public:
    // Takes the first object of the array, which the command deletes.
    CRCmdEditMeas(UINT nId, CObArray* pSelection);
    ~CRCmdEditMeas() override;

    void vDo() override;
    void vOnExecute() override;
    void vOnEscape() override;
    void vOnMouseMove(UINT nKeyFlags, CPoint pt) override;
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    bool bAllowUndo() override { return false; }

    void vTogglePoint(const CGPoint& p);
    void vToggleWindow(const CGPoint& ptCorner1, const CGPoint& ptCorner2);
    void vApply();

    // The line being edited; the document owns it.
    CRMLine* m_pLine = nullptr;
    // The line's points as they will be, and the ones made here (owned
    // until the edit hands them to the line).
    CObArray* m_pPoints;
    CObArray* m_pNewPoints;
    int m_nLevel = 1;
    CRPickWindow m_window;

private:
    void vDrawMarkers();
};
