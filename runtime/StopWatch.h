// Times a job to the millisecond and gives it as "mm:ss:mmm".
#pragma once

#include <cstdint>

#include "platform/afx/AfxString.h"

class CGStopWatch
{
public:
    // The time record of the run-time library: seconds since 1970 and the
    // milliseconds, with the zone fields it carries beside them.
    struct STime
    {
        int64_t time = 0;
        unsigned short millitm = 0;
        short timezone = 0;
        short dstflag = 0;
    };

    CGStopWatch();
    void vStart();
    void vStop();
    // With bUpToNow off, a watch that has not been stopped leaves the text as
    // it was.
    void vGetReport(CString& strOut, BOOL bUpToNow) const;
    void vShowReport() const;

    static STime now() { return pfnClock(); }
    // For tests of long jobs' time limits: the clock now() reads, the
    // system's unless a test sets its own.
    static STime (*pfnClock)();
    static STime systemNow();
    static CString strFormatElapsed(const STime& start, const STime& end);

private:
    STime m_start;
    STime m_stop;
    int32_t m_bRunning;
    int32_t m_bStopped;
};
