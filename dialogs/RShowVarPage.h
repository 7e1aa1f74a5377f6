// The base of the drawing-options pages whose controls show display flags
// of a view's display-mode record: bound members are filled from the record
// when the page opens and written back on OK only where they changed.
#pragma once

#include "dialogs/RPropPage.h"

#include <vector>

class CRShowMode;

class CRShowVarPage : public CRPropPage
{
public:
    struct CRShowVar
    {
        int nFlag;
        int* pnMember;
    };

    CRShowVarPage(UINT nIDTemplate, CRShowMode* pShowMode);

    // Bindings are made in the derived constructors, before the window exists.
    void vAddVar(int nFlag, int* pnMember);
    void vLoadVars();
    void vStoreVars();

    BOOL OnInitDialog() override;
    void OnOK() override;

    std::vector<CRShowVar> m_arVars;
    // Tells the caller that something visible changed and wants a redraw.
    bool m_bChanged = false;
    CRShowMode* m_pShowMode;
};
