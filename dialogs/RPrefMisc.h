// The miscellaneous page of the roof settings: the unit in which the
// project shows and takes uniform loads.
#pragma once

#include "dialogs/RPropPage.h"

class CKapDoc;

class CRPrefMisc : public CRPropPage
{
    DECLARE_DYNAMIC(CRPrefMisc)
public:
    enum { IDD = 274, IDC_UNIFORM_LOAD = 1316 };

    // The active document's unit record when none is given.
    explicit CRPrefMisc(CKapDoc* pDoc = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CKapDoc* m_pDoc;

protected:
    DECLARE_MESSAGE_MAP()
};
