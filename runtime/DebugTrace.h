// The developer trace: lines by level to the debugger or to a trace file,
// set up by the main frame from section "Test" of the program settings, and
// a buffer that the document's developer dump collects lines in.
#pragma once

#include "platform/afx/AfxString.h"

class CStringArray;
class CWnd;

// The main frame's trace unit, level and file. Unit 0 traces nothing, 1
// sends lines to the debugger, 4 appends them to the file; any other unit
// writes nothing.
struct CRTraceSettings
{
    enum { UNIT_NONE = 0, UNIT_DEBUGGER = 1, UNIT_FILE = 4 };

    int m_nUnit = UNIT_NONE;
    int m_nLevel = 0;
    CString m_strFile;

    // Reads keys "Unit", "Level" and "File2" of section "Test"; with unit 4
    // the trace file starts empty.
    void vReadAtFrameCreation();
};

// The main frame hands its settings over when it is created (and null when
// it goes); lines are written only while that frame is the main window of
// the calling thread, which must be the thread that attached it.
void vAttachTraceFrame(CWnd* pMainFrame, const CRTraceSettings* pSettings);

// One line: nothing unless the main frame traces at nLevel or more; the
// line end is added here. Levels: 0 always, 1 and 2 more detail.
void vTrace(int nLevel, LPCTSTR lpszText);
// Whether a line at nLevel would be written now: a caller whose line costs
// more to make than its work (numbers formatted in an inner loop) asks
// first.
bool bTracing(int nLevel);

// Raises the trace level of the main frame to at least nLevel while it
// lives, for a developer who wants one dialog's steps traced.
class CRTraceLevelScope
{
public:
    explicit CRTraceLevelScope(int nLevel);
    ~CRTraceLevelScope();
    CRTraceLevelScope(const CRTraceLevelScope&) = delete;
    CRTraceLevelScope& operator=(const CRTraceLevelScope&) = delete;

private:
    int m_nPrevious;
};

// While buffering is on, file-unit lines collect in the buffer instead.
void vSetTraceBuffering(bool bOn);
CStringArray& rGetTraceBuffer();
