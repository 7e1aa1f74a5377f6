// The page of the project's section-line settings: how section lines are
// drawn and marked, how their views are clipped in height, and how
// supports show on DXF profiles. The page edits a copy and writes it back
// on OK.
#pragma once

#include "dialogs/FontComboBox.h"
#include "dialogs/LineTypeCombo.h"
#include "dialogs/RPropPage.h"
#include "drawing/RLineTypeSelector.h"

class CRSectionSettings;

class CRSectionLinePref : public CRPropPage
{
public:
    explicit CRSectionLinePref(CRSectionSettings* pSettings);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int m_nLineType = 0;
    int m_nLineThickness = 1;
    double m_dTextHeight = 0.0;
    CString m_strFont;
    int m_nSymbol = 0;
    double m_dSymbolSize = 0.0;
    double m_dUpperLimit = 0.0;
    double m_dLowerLimit = 0.0;
    int m_bUseUpperLimit = 0;
    int m_bUseLowerLimit = 0;
    CString m_strStartMark;
    int m_bShowSupport = 0;
    double m_dSupportSize = 0.0;

    CRSectionSettings* m_pSettings;
    // The line-type box with its edit button.
    CRLineTypeSelector m_selLineType;
    CRLineThick m_cbThickness;
    CFontComboBox m_cbFont;

protected:
    afx_msg void vOnClipping();
    afx_msg void OnEditLineTypes();
    afx_msg void OnOkCommand();
    DECLARE_MESSAGE_MAP()
};
