// The developer test flags: a table of integers held by the main frame that
// code all over the program reads to switch on diagnostic behaviour.
#pragma once

class CWnd;

class CRTestFlags
{
public:
    enum { nFlags = 100 };
    CRTestFlags();
    ~CRTestFlags();
    CRTestFlags(const CRTestFlags&) = delete;
    CRTestFlags& operator=(const CRTestFlags&) = delete;

    int nGet(short nFlag) const;
    // Flag 44 is also handed to the profile library: it silences its messages.
    void vSet(short nFlag, int nValue);

    // The window that owns these flags (the main frame); the profile functions
    // reach the flags of the calling thread's main window through it.
    void vSetOwner(const CWnd* pOwner);
    static CRTestFlags* pOfWindow(const CWnd* pWnd);
    // Moves at every change of a flag or of an owner: what was read of the
    // flags holds while it stays.
    static unsigned nChanges();

private:
    int m_anFlags[nFlags];
    const CWnd* m_pOwner = nullptr;
};
