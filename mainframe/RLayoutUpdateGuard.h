// Keeps the layout auto update of the main frame switched on while a design
// or construction step runs, whatever the user chose with the switch; the
// user's choice comes back when the guard goes.
#pragma once

#include "platform/afx/AfxString.h"

class CRLayoutUpdateGuard
{
public:
    CRLayoutUpdateGuard();
    ~CRLayoutUpdateGuard();
    CRLayoutUpdateGuard(const CRLayoutUpdateGuard&) = delete;
    CRLayoutUpdateGuard& operator=(const CRLayoutUpdateGuard&) = delete;

private:
    unsigned char m_bSaved = 1;
};

// Section and key of the marker in a project's common design file that says
// its design results were deleted.
struct CRDesignDeletedKey
{
    CString strSection;
    CString strKey;
};
const CRDesignDeletedKey& pGetDesignDeletedKey();
