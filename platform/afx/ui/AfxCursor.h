// Cursor shapes: the standard cursors and the resource library's cursors
// become the toolkit's, shown over the whole application as SetCursor does
// on Windows; CWaitCursor shows the wait cursor for its lifetime.
#pragma once

#include "platform/win32/WinTypes.h"

class CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    // Shows the wait cursor again after something (a message box) changed it.
    void Restore();

private:
    HCURSOR m_hOld;
};

// The toolkit cursor shape (its enum value) the application shows now,
// -1 when no cursor is forced (each window shows its own).
int KvShownCursorShape();
