// The endless animations of the 3D view. An animator never draws: each step
// posts a command to the main window, the view's handler carries the step
// out and its timer asks for the next one.
#pragma once

#include "runtime/StopWatch.h"

class CRAnimator
{
public:
    // The fly-through over the bookmarks: one step per bookmark index from
    // nCurrentStep up to nLastStep (one past the last bookmark).
    CRAnimator(int nLastStep, int nCurrentStep) : m_nLastStep(nLastStep), m_nCurrentStep(nCurrentStep) {}
    virtual void vStep();
    virtual ~CRAnimator() = default;

    enum { ID_BOOKMARK_STEP = 33155, ID_DAY_STEP = 33158 };

    int m_nLastStep = 0;
    int m_nCurrentStep = 0;
    CGStopWatch m_watch;

protected:
    // The cycle's start, stop and elapsed time in status pane 1.
    void vReportCycle();
};

// The day: the light direction turns round in steps of 5 degrees.
class CRDayAnimator : public CRAnimator
{
public:
    CRDayAnimator() : CRAnimator(10, 0) {}
    void vStep() override;

    int m_nLightAngle = 0;
};

// The value the step handlers take from the posted command.
short nAnimationStepOf(WPARAM wParam);
