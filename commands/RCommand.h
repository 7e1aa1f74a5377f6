// The base of every interactive command of the plan view: a step machine
// that the main frame drives, one input step at a time.
#pragma once

#include "platform/afx/AfxObject.h"
#include "platform/win32/WinTypes.h"

class CDC;
class CKapView;
class CRDrawContext;
class CRObject;

class CRCommand : public CObject
{
    DECLARE_DYNAMIC(CRCommand)
public:
    CRCommand() = default;
    ~CRCommand() override = default;

    // Commands that take straight lines themselves turn the snap buffer's
    // straight-line constraint off while they run.
    virtual bool bNoStraightLines() { return false; }
    // After the plan view zoomed to a rectangle; only the commands that take
    // over the view's zoom (bOwnsViewZoom) are told, and most do nothing.
    virtual void vOnZoomTo() {}
    // Instead of the view's own full zoom and wheel zoom, for the commands
    // that take over the view's zoom.
    virtual void vOnZoomAll() {}
    virtual void vOnMouseWheel(UINT nKeyFlags, short zDelta, POINT pt)
    {
        (void)nKeyFlags;
        (void)zDelta;
        (void)pt;
    }
    BYTE bOwnsViewZoom = 0;
    // Redraws the command's rubber band and marker over the plan; a command
    // without either draws nothing.
    virtual void vDraw(CDC* pDC, CRDrawContext* pContext)
    {
        (void)pDC;
        (void)pContext;
    }
    // Whether the object may take part while the command runs, e.g. be
    // deleted; a command that holds objects it works on refuses them.
    virtual bool bAllowObject(CRObject* pObject)
    {
        (void)pObject;
        return true;
    }

    short nStep = 0;
    UINT nCmdID = 0;
    // The view the command works in; the main frame sets it.
    CKapView* pView = nullptr;
};
