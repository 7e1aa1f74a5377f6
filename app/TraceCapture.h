// Collects the trace lines of one dump and writes them to a file when it
// goes, so that a test compares exactly the lines of that dump.
#pragma once

#include "platform/afx/AfxString.h"

class CTraceCapture
{
public:
    // Empties the trace buffer and starts collecting.
    explicit CTraceCapture(const CString& strPath);
    // Creates the file anew with every collected line; a file that cannot
    // be created gets nothing, without a message.
    ~CTraceCapture();
    CTraceCapture(const CTraceCapture&) = delete;
    CTraceCapture& operator=(const CTraceCapture&) = delete;

private:
    CString m_strPath;
};
