// The cassette page of the drawing options: the display of cassettes and of
// their orientation symbol, and the program-wide options of the cassette
// DXF export. In 3D mode only the cassette switch is shown.
#pragma once

#include "dialogs/ColorBtn.h"
#include "dialogs/RShowVarPage.h"
#include "views/ParsedEdit.h"

class CRShowTralvek : public CRShowVarPage
{
public:
    explicit CRShowTralvek(CRShowMode* pShowMode);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int m_bCassette = 0;
    int m_bShowSymbol = 0;
    int m_bIncludeDim = 0;
    int m_bIncludeProfiles = 0;
    int m_bIncludeInfo = 0;
    int m_bAutoDim = 0;
    int m_bCentreLine = 0;
    int m_bDeckingSize = 0;
    int m_bCassetteSize = 0;
    int m_bDiagonal = 0;
    CParsedEdit m_editSymbolSize;
    CColorBtn m_btnSymbolColor;
    // Set by the sheet before the page opens.
    bool m_b3D = false;
    // Set by every click on the page's switches; the callers read it after OK.
    bool m_bTralvekChanged = false;

protected:
    void vApplyRule();
    afx_msg void vOnSwitchClicked();
    DECLARE_MESSAGE_MAP()
};
