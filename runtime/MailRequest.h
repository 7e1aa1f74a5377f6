// The document's mail command hands its request to the main window through
// this record, which the main frame owns; what the frame does with it is
// its own.
#pragma once

#include "drawing/RShowMode.h"
#include "platform/win32/WinTypes.h"

class CKapDoc;

struct CRMailRequest
{
    enum
    {
        nNone = 0,
        nFilled = 1,
        nPending = 2  // the mail command posts command 1000 to the main window next
    };
    // The mail command fills the request only for the options "local client
    // files" and "lock timber and plates".
    enum
    {
        nOptionLocalClientFiles = 32,
        nOptionLockTimberAndPlates = 64
    };

    void vSetMailRequestPending() { m_nState = nPending; }
    // The display flags are copied: the request keeps them as they were when
    // the user asked, whatever the view does meanwhile.
    void vSetMailRequest(DWORD nOptions, const CRShowMode& showMode, CKapDoc* pDoc)
    {
        m_nState = nFilled;
        m_nOptions = nOptions;
        m_showMode = showMode;
        m_pDoc = pDoc;
    }

    int m_nState = nNone;
    DWORD m_nOptions = 0;
    CRShowMode m_showMode;
    CKapDoc* m_pDoc = nullptr;
};
