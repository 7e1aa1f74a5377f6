// The utility library's progress window for long loads.
#pragma once

#include "platform/afx/AfxString.h"

#include <memory>

class CProgressBar
{
public:
    // nDelay: tenths of a second the work may take before the window shows,
    // so that quick loads do not flash it; nRange: the number of steps.
    CProgressBar(const CString& strTitle, int nDelay, int nRange);
    ~CProgressBar();
    CProgressBar(const CProgressBar&) = delete;
    CProgressBar& operator=(const CProgressBar&) = delete;

    void StepIt();
    int GetPos() const;
    int GetRange() const;

private:
    struct SImpl;
    std::unique_ptr<SImpl> m_p;
};
