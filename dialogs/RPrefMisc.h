// The miscellaneous page of the roof settings: the unit in which the
// project shows and takes uniform loads, and the project's messages a user
// silenced, to turn back on.
#pragma once

#include "dialogs/RPropPage.h"

class CKapDoc;

class CRPrefMisc : public CRPropPage
{
    DECLARE_DYNAMIC(CRPrefMisc)
public:
    enum { IDD = 274, IDC_UNIFORM_LOAD = 1316, IDC_FIRST_MESSAGE = 1317, MESSAGE_BOXES = 4 };

    // The active document's unit record when none is given.
    explicit CRPrefMisc(CKapDoc* pDoc = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CKapDoc* m_pDoc;

private:
    void vShowMessageSwitches();
    // A ticked box turns its message on again; an unticked one keeps it away.
    void vStoreMessageSwitches();

protected:
    DECLARE_MESSAGE_MAP()
};
