// The PDF page of the preference sheet: where PDF files go, how they are
// prefixed, whether layout and 3D output also write PDF, and the file name
// per output type.
#pragma once

#include "dialogs/GSpread.h"
#include "dialogs/RPropPage.h"

class CRPrefPDF : public CRPropPage
{
    DECLARE_DYNAMIC(CRPrefPDF)
public:
    CRPrefPDF();

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The names follow the print language: the print page asks for a
    // refill when the language changes. Nothing before the page is shown.
    void vFillGrid();

    CGSpread m_grid;
    bool m_bInitialised = false;

protected:
    DECLARE_MESSAGE_MAP()
};
