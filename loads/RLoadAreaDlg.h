// The load-area property sheet: a load page (mark, resolution, level and its
// height, and for one area the grid of its loads per load case and corner)
// and a style page (border and filling). The drawing preferences show the
// same two pages for the project's default area, without grid and preview.
#pragma once

#include "dialogs/GSpread.h"
#include "dialogs/RDrawPrefPolygon.h"
#include "dialogs/RPropPage.h"
#include "dialogs/RPropSheet.h"
#include "loads/RLoadArea.h"
#include "platform/afx/AfxTempl.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "views/ParsedEdit.h"

class CGPointArray;
class CRUnit;

// A stored load in the shown unit of area loads, without trailing zeros:
// at most 3 decimals in kilonewtons, 1 in newtons.
CString strFormatLoad(double dStored, CRUnit* pUnit);

// The outlines of the edited areas with numbered corners; one corner may be
// marked.
class CRPolygonButton : public CButton
{
public:
    CRPolygonButton() = default;
    ~CRPolygonButton() override;
    CRPolygonButton(const CRPolygonButton&) = delete;
    CRPolygonButton& operator=(const CRPolygonButton&) = delete;

    void vAddPolygon(const CRLoadArea* pArea);
    // A negative index clears the mark.
    void vSetMarkedCorner(int nIndex);
    void DrawItem(LPDRAWITEMSTRUCT lpDis) override;

    CArray<CGPointArray*, CGPointArray*> m_aPolygons;
    int m_nMarkedCorner = -1;
};

class CRLoadAreaLoadPage : public CRPropPage
{
public:
    // The project default (caption "Load area - load").
    explicit CRLoadAreaLoadPage(CRLoadArea* pDefault);
    // The areas of the sheet.
    explicit CRLoadAreaLoadPage(const CArray<CRLoadArea*, CRLoadArea*>& aAreas);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The grid is shown for one area that is not the project default.
    bool bHasGrid() const { return !m_bDefault && m_aAreas.GetSize() == 1; }
    void vFillGrid();
    // Row 1 of column nCol toggled by a click (corner and total columns).
    void vOnGridClick(int nCol, int nRow);
    void vOnGridChange(int nCol, int nRow);
    void vOnGridMove(int nCol, int nRow);
    void vApplyHideColumns();
    void vApplyHideRows();
    void vOnLevelChange();

    CArray<CRLoadArea*, CRLoadArea*> m_aAreas;
    bool m_bDefault;
    CParsedEdit m_editResolution;
    CParsedEdit m_editHeight;
    CComboBox m_cbLevel;
    CGSpread m_grid;
    CRPolygonButton m_btnPolygon;

private:
    int nTotalColumn() const;
    // The corner columns whose row-1 box is set.
    int nCheckedCorners(int& nOnlyColumn);
    void vSetColumnLock(int nCol, bool bLock);
    void vRefreshTotals();
    double dAreaSquareMetres() const;
};

class CRLoadAreaStylePage : public CRDrawPrefPolygon
{
public:
    explicit CRLoadAreaStylePage(CRLoadArea* pDefault);
    explicit CRLoadAreaStylePage(const CArray<CRLoadArea*, CRLoadArea*>& aAreas);

    void OnOK() override;
};

class CRLoadAreaDlg : public CRPropertySheet
{
public:
    explicit CRLoadAreaDlg(CWnd* pParentWnd = nullptr);

    // The load page, then the style page, over the sheet's areas; 1 for OK.
    int nDoModalEx();

    CArray<CRLoadArea*, CRLoadArea*> m_aAreas;
};
