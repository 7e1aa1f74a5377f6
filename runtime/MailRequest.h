// The mail the main frame still has to complete for the document's mail
// command: a package the truss design program is making, or the truss
// prints the user asked for before mailing. The main frame owns the record.
#pragma once

#include "drawing/RShowMode.h"
#include "platform/win32/WinTypes.h"

class CKapDoc;

struct CPendingMailJob
{
    enum
    {
        nNone = 0,
        nWaiting = 1,  // the truss design program makes the package
        nPrinting = 2  // the truss prints for the mail come first
    };
    // The package options that only the truss design program can meet.
    enum
    {
        nOptionLocalClientFiles = 32,
        nOptionLockTimberAndPlates = 64
    };

    void vSetMailRequestPending() { m_nState = nPrinting; }
    // The display flags are copied: the job keeps them as they were when
    // the user asked, whatever the view does meanwhile.
    void vSetMailRequest(DWORD nOptions, const CRShowMode& showMode, CKapDoc* pDoc)
    {
        m_nState = nWaiting;
        m_nOptions = nOptions;
        m_showMode = showMode;
        m_pDoc = pDoc;
    }

    int m_nState = nNone;
    DWORD m_nOptions = 0;
    CRShowMode m_showMode;
    CKapDoc* m_pDoc = nullptr;
};
