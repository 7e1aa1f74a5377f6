// One running program per user: a second start hands its command line to
// the running instance, found by the class of its main window, and ends.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/win32/WinTypes.h"

// The main window's class; the running instance is found by it.
extern const char* const g_pszMainWindowClass;

// The registered message "DIDOZE" a second start posts to the running
// instance; its first parameter is one of the codes below, its second the
// id of the message text (0 for the modal case).
UINT nGetHandOverMessage();
extern const UINT g_nHandOverMessage;  // the same, for message maps
enum : unsigned
{
    HANDOVER_OPEN = 500,          // open the text as a file
    HANDOVER_TWO_WORDS = 501,     // a template and a project were named
    HANDOVER_MODAL_SHOWN = 502,   // the running instance shows a modal window
    HANDOVER_TEXT_SIZE = 6000,    // room for the text with its terminator
};

// The receiving side: true, with the text the second start left, for an
// open request whose text can be read; every other code is only the
// bringing forward that the sender did already.
bool bReceiveHandOver(WPARAM nCode, LPARAM nMessageId, CString& strText);
