// Small things every step machine of the editing commands does with the
// main window and the active plan view.
#pragma once

#include "platform/win32/WinTypes.h"

class CRInput;

// Posts the command id to the main window.
void vPostToMain(UINT nID);
// The active plan view takes the step (deleting its old one); without a
// view the step is deleted.
void vGiveStep(CRInput* pInput);
// The active plan view's current step, through any decorator; none without.
CRInput* pCurrentStep();
