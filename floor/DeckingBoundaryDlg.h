// The decking boundary sheet: one or more decking areas at once. Its pages
// edit the sheets that fill the areas, the areas' own style and setting-out
// point, and the ancillaries used per sheet. A page the user never opened
// writes nothing.
#pragma once

#include "app/RInputBar.h"
#include "dialogs/ColorBtn.h"
#include "dialogs/RPropPage.h"
#include "dialogs/RPropSheet.h"
#include "dialogs/RuleCtrl.h"
#include "drawing/RPolygonStyle.h"
#include "floor/RInventoryCombo.h"
#include "printing/RPrintColor.h"
#include "views/ParsedEdit.h"

#include <vector>

class CRDeckingBoundary;
class CRSelAr;
class CRInventoryItem;

class CRDeckingPropBase : public CRPropPage
{
public:
    using CRPropPage::CRPropPage;
    BOOL OnInitDialog() override;
    // Selects the entry whose item has the key, when there is one.
    static void vSelectItemById(CComboBox& combo, const GUID& guid);

    std::vector<CRDeckingBoundary*> m_aBoundaries;
    bool m_bInitialised = false;
};

class CRDeckingComponentProp : public CRDeckingPropBase
{
    DECLARE_DYNAMIC(CRDeckingComponentProp)
public:
    enum {
        IDD = 3230, IDC_SHEET_TYPE = 633, IDC_WIDTH = 1000, IDC_LENGTH = 1001, IDC_DEPTH = 1002,
        IDC_STAGGER_SIZE = 1003, IDC_ROTATION = 1321, IDC_PITCH = 1322, IDC_LEVEL = 2206, IDC_STAGGER = 3233,
        IDC_BORDER_COLOUR_CHECK = 1796, IDC_BORDER_COLOUR = 1481, IDC_SPACING = 2315,
    };
    CRDeckingComponentProp() : CRDeckingPropBase(IDD) {}

    BOOL OnInitDialog() override;
    void OnOK() override;
    // Width, then length, against the chosen sheet type; false when either
    // question was answered No or no type is chosen.
    bool bCheckSheetSize();
    // Asked before any page writes, by this sheet and by the settings sheet
    // that shows the page too: No to the size question keeps it open.
    bool bValidate() override;

protected:
    afx_msg void OnSheetTypeChosen();
    afx_msg void OnStaggerClicked();
    afx_msg void OnWidthChanged();
    afx_msg void OnWidthLeft();
    afx_msg void OnLengthLeft();
    afx_msg void OnFillTypeChanged();
    DECLARE_MESSAGE_MAP()

private:
    bool bCheckMaxValue(CParsedEdit& edit, double dMax, UINT nIdMessage);
    const CRInventoryItem* pGetChosenItem();
    void vShowHalfWidth();

    CRAutoSizeCombo m_cbSheetType;
    CParsedEdit m_editWidth, m_editLength, m_editDepth, m_editStaggerSize, m_editRotation, m_editPitch, m_editLevel;
    CRPolygonStyleControls m_style;
    CGRuleBtn m_btnBorderRule;
    CColorBtn m_btnBorderColour;
    CRPrintColorPtrAr m_aPrintColors;
    CArray<CRPolygon*, CRPolygon*> m_aComponents;
};

class CRDeckingBoundaryGeneralProp : public CRDeckingPropBase
{
    DECLARE_DYNAMIC(CRDeckingBoundaryGeneralProp)
public:
    enum { IDD = 3231, IDC_X = 1322, IDC_Y = 2206, IDC_SHOW_SETTING_OUT = 2308, IDC_BORDER_COLOUR_CHECK = 1796,
           IDC_BORDER_COLOUR = 1481, IDC_SPACING = 2315 };
    CRDeckingBoundaryGeneralProp() : CRDeckingPropBase(IDD) {}

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnFillTypeChanged();
    DECLARE_MESSAGE_MAP()

private:
    CParsedEdit m_editX, m_editY;
    CRPolygonStyleControls m_style;
    CGRuleBtn m_btnBorderRule;
    CColorBtn m_btnBorderColour;
    CRPrintColorPtrAr m_aPrintColors;
    CArray<CRPolygon*, CRPolygon*> m_aPolygons;
};

class CRDeckingAncillariesProp : public CRDeckingPropBase
{
    DECLARE_DYNAMIC(CRDeckingAncillariesProp)
public:
    enum { IDD = 3237 };
    CRDeckingAncillariesProp() : CRDeckingPropBase(IDD) {}

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CRAutoSizeCombo m_acbItems[3];
    CParsedEdit m_aeditQuantities[3];
};

class CRDeckingBoundaryDlg : public CRPropPrefSheet
{
public:
    CRDeckingBoundaryDlg(LPCTSTR pszCaption, CWnd* pParent = nullptr);

    void vAddBoundary(CRDeckingBoundary* pBoundary);
    INT_PTR DoModal() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK();

    CRDeckingComponentProp m_componentPage;
    CRDeckingBoundaryGeneralProp m_areaPage;
    CRDeckingAncillariesProp m_ancillariesPage;
};

// The selected decking areas, or the one given, in the sheet captioned
// "Decking"; after OK each is laid out again. The sheet's result.
INT_PTR nRunDeckingBoundarySheet(CRSelAr* pSelection, CRDeckingBoundary* pBoundary);
// The sheet on the boundary, or on every boundary of the list; after OK
// each is laid out again. True on OK.
bool bEditDeckingBoundaries(CRDeckingBoundary* pBoundary, const CObArray* paBoundaries);
// The selection's index and its item; -1 and null without one.
int nGetSelItem(CComboBox& combo, const CRInventoryItem*& pItem);
bool bHasSelection(CComboBox& combo);
