// Small things every step machine of the editing commands does with the
// main window and the active plan view.
#pragma once

#include "platform/win32/WinTypes.h"

class CGPoint;
class CObArray;

class CDC;
class CKapDoc;
class CRDrawContext;
class CRInput;

// Posts the command id to the main window.
void vPostToMain(UINT nID);
// The active plan view takes the step (deleting its old one); without a
// view the step is deleted.
void vGiveStep(CRInput* pInput);
// The active plan view's current step, through any decorator; none without.
CRInput* pCurrentStep();
// The active child frame's display flag switched on and the document's
// pass that draws what it shows run at once on the active plan view, so a
// command's objects are seen as soon as it starts; nothing when it was on.
void vSwitchOnShowFlag(int nFlag, void (CKapDoc::*pfnPass)(CDC*, CRDrawContext*, int, int));
// The plan direction from a to b in degrees, 0 to below 360; 0 for points
// closer than 0.0001 in both x and y.
double dStepDirection(const CGPoint& a, const CGPoint& b);
// Waits while the primary mouse button is held, then drops the mouse
// messages still queued, so the click that closed a dialog does not reach
// the view as a point.
void vWaitMouseRelease();
// The cassettes holding any truss or brace of the array are built again.
void vUpdateCassettesOf(CKapDoc* pDoc, const CObArray& aObjects);
