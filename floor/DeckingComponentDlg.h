// The decking sheet's own property sheet: type, sizes, angle, pitch and
// level of free sheets, and the drawing style of any sheets.
#pragma once

#include "app/RInputBar.h"
#include "dialogs/ColorBtn.h"
#include "dialogs/RuleCtrl.h"
#include "drawing/RPolygonStyle.h"
#include "floor/DeckingBoundaryDlg.h"

#include <vector>

class CRDeckingComponent;

// The sheet-type list, which tells its page when the user opened it.
class CRSheetTypeCombo : public CRAutoSizeCombo
{
public:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Not owned; the page points it at its own m_bTypeListOpened. While it is null, drop-downs go
    // unreported.
    bool* m_pbOpened = nullptr;
};

// Offered only when no sheet in the list has an owner. Width, length and depth are shown but
// cannot be typed; they change through the sheet type.
class CRDeckingGeneralComponentProp : public CRDeckingPropBase
{
public:
    enum { IDD = 3228, IDC_SHEET_TYPE = 633, IDC_WIDTH = 1000, IDC_LENGTH = 1001, IDC_DEPTH = 1002,
           IDC_ANGLE = 1003, IDC_PITCH = 1321, IDC_LEVEL = 1322 };
    CRDeckingGeneralComponentProp() : CRDeckingPropBase(IDD) {}

    BOOL OnInitDialog() override;
    void OnOK() override;

    // Not owned. Null entries are skipped both when the fields are filled and when they are
    // written back.
    std::vector<CRDeckingComponent*> m_aSheets;
    // Set at the first drop-down and not cleared again.
    bool m_bTypeListOpened = false;

protected:
    afx_msg void OnSheetTypeChanged();
    DECLARE_MESSAGE_MAP()

private:
    CRSheetTypeCombo m_cbSheetType;
    // The order is fixed: width, length, depth, angle, pitch, level. The page's methods address
    // the fields by index, 0 to 2 being the sizes that follow the type, so a change of order has
    // to be made in each of them.
    CParsedEdit m_aEdits[6];
};

class CRDeckingComponentDrawingProp : public CRDeckingPropBase
{
public:
    enum { IDD = 3234, IDC_BORDER_COLOUR_CHECK = 1796, IDC_BORDER_COLOUR = 1481, IDC_SPACING = 2315 };
    CRDeckingComponentDrawingProp() : CRDeckingPropBase(IDD) {}

    BOOL OnInitDialog() override;
    void OnOK() override;

    std::vector<CRDeckingComponent*> m_aSheets;

protected:
    afx_msg void OnFillTypeChanged();
    DECLARE_MESSAGE_MAP()

private:
    void vApplyEnabling();

    CRPolygonStyleControls m_style;
    CGRuleBtn m_btnBorderRule;
    CColorBtn m_btnBorderColour;
    CRPrintColorPtrAr m_aPrintColors;
    // The entries of m_aSheets as polygons, without the nulls, in the form m_style works on.
    CArray<CRPolygon*, CRPolygon*> m_aPolygons;
};

class CRDeckingComponentDlg : public CRPropertySheet
{
public:
    explicit CRDeckingComponentDlg(CWnd* pParent = nullptr);

    void vAddComponent(CRDeckingComponent* pSheet);
    INT_PTR DoModal() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Its list is filled and read even when the page itself is not added.
    CRDeckingGeneralComponentProp m_generalPage;
    CRDeckingComponentDrawingProp m_drawingPage;
};
