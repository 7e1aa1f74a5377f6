// The base of every interactive command of the plan view: a step machine
// that the main frame drives, one input step at a time.
#pragma once

#include "platform/afx/AfxObject.h"
#include "platform/win32/WinTypes.h"

class CKapView;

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
    BYTE bOwnsViewZoom = 0;

    short nStep = 0;
    UINT nCmdID = 0;
    // The view the command works in; the main frame sets it.
    CKapView* pView = nullptr;
};
