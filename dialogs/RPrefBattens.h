// The battens page of the preferences: the four covering kinds' batten
// sections and spacing values in a grid, written back on OK.
#pragma once

#include "dialogs/GSpread.h"
#include "dialogs/RPropPage.h"

class CKapDoc;

class CRPrefBattens : public CRPropPage
{
    DECLARE_DYNAMIC(CRPrefBattens)
public:
    enum { IDD = 3084, IDC_GRID = 1033 };

    // The active document's records when none is given.
    explicit CRPrefBattens(CKapDoc* pDoc = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CKapDoc* m_pDoc;
    CGSpread m_grid;

protected:
    DECLARE_MESSAGE_MAP()
};
