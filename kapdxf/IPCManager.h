// Texts passed between the programs of the family by id: the sender stores a
// text in a new named mapping and sends its id in a window message; the
// receiver reads it by that id. Also the busy flags of the roof program and
// the truss design program.
#pragma once

#include "platform/afx/AfxString.h"

class CIPCManager
{
public:
    static CIPCManager& GetInstance();

    // Stores the text, cut to size - 1 characters, under a fresh id and
    // returns the id, or -1 when no mapping can be had. Empty
    // names mean "BREL_MX_CIPC" and "BREL_CIPC". A text kept until read stays
    // up to about 1000 seconds, any other about 10.
    int SetMessage(LPCTSTR lpszText, bool bKeepUntilRead, LPCTSTR lpszMutexName, LPCTSTR lpszBaseName, int nSize);
    // Reads the text of an id and marks it read; false when there is no
    // such message of that size.
    bool ReceiveMessage(int nId, CString& strText, LPCTSTR lpszBaseName, int nSize);
    // Whether a text this process stored was read (or is no longer held).
    bool IsMessageRead(int nId);
    // Takes back a text this process stored before any receiver read it:
    // true when it was still unread, so no receiver gets it any more.
    bool WithdrawMessage(int nId);
    // Lets every pending send go: at once, or with bKeepUnread after the
    // receivers had up to about 10 seconds to read.
    void Cleanup(bool bKeepUnread);

    void SetRoofBusy(bool bBusy);
    void SetTrussBusy(bool bBusy);
    // Up to about 5 seconds while the program's flag is set.
    void WaitForAppNotBusy(bool bRoof) const;

private:
    friend class CBusyApp;
    CIPCManager() = default;
    CIPCManager(const CIPCManager&) = delete;
    CIPCManager& operator=(const CIPCManager&) = delete;

    void SetBusy(bool bRoof, bool bBusy);
    bool IsBusy(bool bRoof) const;
};

// Marks a program busy for the lifetime of the object. Guards of one program
// nest: the flag clears when the last of them ends.
class CBusyApp
{
public:
    explicit CBusyApp(bool bRoof);
    CBusyApp(const CBusyApp& other);
    CBusyApp& operator=(const CBusyApp& other);
    ~CBusyApp();

private:
    bool m_bRoof;
};
