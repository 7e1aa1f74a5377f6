// The cassette sheet: the macro details the floor macro builds a
// cassette's joists from, and the cassette's mark, drawing style,
// orientation symbol and oversail, for one or more cassettes at once. The
// cassette page also runs alone for cassettes without macro details. The
// cassette wizard chains the sheet with the decking sheet after a cassette
// has been drawn.
#pragma once

#include "dialogs/ColorBtn.h"
#include "dialogs/GSpread.h"
#include "dialogs/RPropPage.h"
#include "dialogs/RPropSheet.h"
#include "dialogs/RuleCtrl.h"
#include "drawing/RPolygonStyle.h"
#include "floor/RCassetteAr.h"
#include "printing/RPrintColor.h"
#include "views/ParsedEdit.h"

class CRCassette;
class CRDeckingBoundary;

class CRCassettePropBase : public CRPropPage
{
public:
    using CRPropPage::CRPropPage;
    BOOL OnInitDialog() override;
    // A null pointer is passed over.
    void vAddCassette(CRCassette* pCassette);

    bool m_bInitialised = false;
    CRCassetteAr m_aCassettes;
};

class CRCassetteMacroDetailDlg : public CRCassettePropBase
{
public:
    enum {
        IDD = 634, IDC_PICTURE = 1063, IDC_GRID = 1037, IDC_END1 = 1022, IDC_END1_PICTURE = 1048, IDC_END2 = 1094,
        IDC_END2_PICTURE = 1051, IDC_SYMMETRY = 1847, IDC_SIDE3 = 1095, IDC_SIDE3_PICTURE = 2334,
        IDC_INSET3_LABEL = 2337, IDC_INSET3 = 1002, IDC_CENTRES3 = 1460, IDC_SIDE4 = 2336, IDC_SIDE4_PICTURE = 2335,
        IDC_INSET4_LABEL = 2338, IDC_INSET4 = 1003, IDC_CENTRES4 = 1486,
    };
    CRCassetteMacroDetailDlg() : CRCassettePropBase(IDD) {}

    BOOL OnInitDialog() override;
    void OnOK() override;

    bool m_bMacroChanged = false;
    int m_nRows = 4;

protected:
    afx_msg void OnEnd1Changed();
    afx_msg void OnEnd2Changed();
    afx_msg void OnSymmetry();
    afx_msg void OnSide3Changed();
    afx_msg void OnSide4Changed();
    afx_msg void OnCentres3();
    afx_msg void OnCentres4();
    // The page frees the bitmaps its pictures show: a picture never frees
    // what it was given.
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void vDefineGrid();
    void vShowEndPicture(int nPictureId, int nComboId);
    // Side 0 is [3], side 1 is [4].
    void vOnSideChanged(int nSide);
    void vOnCentres(int nSide);
    // The inset the side's choice stands for; false without a choice.
    bool bGetSideInset(int nSide, int& nDetail, double& dInset);

    CGSpread m_grid;
    CParsedEdit m_aeditInset[2];
};

class CRCassetteDrawingProp : public CRCassettePropBase
{
public:
    enum {
        IDD = 3017, IDC_MARK = 1180, IDC_BORDER_COLOUR_CHECK = 1796, IDC_BORDER_COLOUR = 1481, IDC_SYMBOL = 1877,
        IDC_SYMBOL_SIZE = 2210, IDC_SYMBOL_COLOUR = 2211, IDC_OVERSAIL_GROUP = 2321, IDC_OVERSAIL_PICTURE = 1048,
    };
    explicit CRCassetteDrawingProp(bool bInSheet) : CRCassettePropBase(IDD), m_bInSheet(bInSheet) {}

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    const bool m_bInSheet;
    bool m_bOversailShown = false;
    bool m_bOversailChanged = false;

protected:
    afx_msg void OnFillTypeChanged();
    afx_msg void OnSymbolChanged();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void vInitOversail();
    void vEnableControls();

    CParsedEdit m_editSymbolSize;
    CParsedEdit m_aeditOversail[4];
    CGRuleBtn m_btnBorderRule;
    CColorBtn m_btnBorderColour;
    CColorBtn m_btnSymbolColour;
    CRPolygonStyleControls m_style;
    CRPrintColorPtrAr m_aPrintColors;
    CArray<CRPolygon*, CRPolygon*> m_aPolygons;
};

class CRCassettePropertyDlg : public CRPropPrefSheet
{
public:
    CRCassettePropertyDlg(LPCTSTR pszCaption, CWnd* pParent = nullptr);

    void vAddCassette(CRCassette* pCassette);
    INT_PTR DoModal() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK();

    CRCassetteAr m_aCassettes;
    CRCassetteMacroDetailDlg m_macroPage;
    CRCassetteDrawingProp m_drawingPage{true};
};

// After a cassette was drawn: its sheet, then the decking sheet on the
// project's default decking area; on finishing, the floor macro builds its
// joists and, when decking was wanted, pDecking is the area laid on it.
bool bRunCassetteWizard(CRCassette* pCassette, CRDeckingBoundary*& pDecking);
// The decking area laid on the cassette's outline with oversail, linked to
// it; null without a project, a frame or an outline.
CRDeckingBoundary* pCreateCassetteDecking(CRCassette* pCassette);
// The cassette's members are deleted and built again by the floor macro.
void vRegenerateCassette(CRCassette* pCassette);
// Whether the texts of every cassette's mark agree, letter case counting.
bool bSameText(const CRCassetteAr& aCassettes);
