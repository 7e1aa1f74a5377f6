// The commands that turn clicked points into straight drawing objects: a
// single line, a series of lines, or module lines. The user clicks a first
// point and then the next one; a series goes on until its last point is
// clicked again.
#pragma once

#include "commands/RCommand.h"
#include "core/GPointArray.h"
#include "platform/afx/AfxTempl.h"

class CRLine;
class CRObject;

// The steps, the preview and the Escape and step-back handling both
// commands share; what they make of the points is their own.
class CRCmdLineSteps : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdLineSteps)
public:
    void vDo() override;
    void vOnExecute() override;
    void vOnStepBack() override;
    void vOnEscape() override;
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;

    CGPoint ptSavedLast;
    CGPoint ptFirst;
    CGPointArray aPnts;

protected:
    // Shows the command in the input field, brings the drawing objects into
    // view and asks for the first point.
    CRCmdLineSteps(UINT nId, BOOL* pShowPropsFlag);
    // Makes, configures and stores the objects of the collected points,
    // then starts the next cycle.
    virtual void vMakeObjects() = 0;
    bool bIsSeries() const;
    // Back to the first point without having made anything.
    void vStartNewCycle();
    // The preview segments of a series taken off the screen and out of the
    // snap buffer.
    void vEraseSeries();
    void vSetUndoAvailable(BOOL bAvailable);
    void vSetDrawingType(short nType);
};

class CRCmdLine : public CRCmdLineSteps
{
    DECLARE_DYNAMIC(CRCmdLine)
public:
    // 32869 draws single lines, 32866 series of lines.
    explicit CRCmdLine(UINT nId);
    void vMakeLines();
    static BOOL s_bShowProps;

protected:
    void vMakeObjects() override { vMakeLines(); }
};

class CRCmdModuleLine : public CRCmdLineSteps
{
    DECLARE_DYNAMIC(CRCmdModuleLine)
public:
    explicit CRCmdModuleLine(UINT nId);
    void vMakeModuleLines();
    static BOOL s_bShowProps;

protected:
    void vMakeObjects() override { vMakeModuleLines(); }
};

// The arrow mode the document remembers after the dialog: the first line's
// mode, with a head at the far end when the last line has one there.
int nCombineLineArrows(int nFirst, int nLast, INT_PTR nLines);
