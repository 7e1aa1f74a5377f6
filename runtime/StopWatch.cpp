#include "runtime/StopWatch.h"

#include <chrono>

#include "platform/afx/ui/AfxWin.h"

CGStopWatch::CGStopWatch() : m_bRunning(0), m_bStopped(0) {}

CGStopWatch::STime (*CGStopWatch::pfnClock)() = CGStopWatch::systemNow;

CGStopWatch::STime CGStopWatch::systemNow()
{
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
    STime t;
    t.time = ms / 1000;
    t.millitm = (unsigned short)(ms % 1000);
    return t;
}

void CGStopWatch::vStart()
{
    if (m_bRunning)
        return;
    m_start = now();
    m_bRunning = 1;
    m_bStopped = 0;
}

void CGStopWatch::vStop()
{
    if (!m_bRunning)
        return;
    m_stop = now();
    m_bRunning = 0;
    m_bStopped = 1;
}

CString CGStopWatch::strFormatElapsed(const STime& start, const STime& end)
{
    int64_t nSeconds = end.time - start.time;
    int nMillis = int(end.millitm) - int(start.millitm);
    if (nMillis < 0)
    {
        nMillis += 1000;
        --nSeconds;
    }
    CString str;
    str.Format("%02d:%02d:%03d", int((nSeconds / 60) % 60), int(nSeconds % 60), nMillis);
    return str;
}

void CGStopWatch::vGetReport(CString& strOut, BOOL bUpToNow) const
{
    if (!bUpToNow && !m_bStopped)
        return;
    strOut = strFormatElapsed(m_start, bUpToNow ? now() : m_stop);
}

void CGStopWatch::vShowReport() const
{
    if (!m_bStopped)
        return;
    CString str;
    vGetReport(str, FALSE);
    AfxMessageBox(str, MB_OK | MB_ICONINFORMATION);
}
