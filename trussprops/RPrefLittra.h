// The truss mark page of the truss design settings: for every member family
// the types of the project's type catalogue with their mark formats, start
// texts, display flags, colours and text sizes, the family's default width
// and heights, where marks are written, how trusses are grouped under one
// mark, the girder prefix and link matching.
#pragma once

#include "dialogs/GSpread.h"
#include "trussprops/RTrussPref.h"
#include "views/ParsedEdit.h"

#include <vector>

class CRPrefLittra : public CRPrefNoApply
{
public:
    enum { nFamilies = 13 };

    CRPrefLittra();

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnKillActive() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The infill page was left: its loose-timber width becomes this page's.
    void vTakeInfillWidth(bool bSingle, double dWidth);

    // The start text a mark format can count from: a letter for a number
    // format becomes its number, digits for a letter format their letter.
    static CString strNormaliseStart(const CString& strFormat, const CString& strStart);

    // The family the grid shows, shared by every page of its kind.
    static int s_nShownFamily;

protected:
    afx_msg void OnFamilyChange();
    afx_msg void OnGroupingActive();
    afx_msg void OnMinNumberLeft();
    afx_msg void OnDisplayLevel();
    afx_msg void OnGroupDisplayLevel();
    afx_msg void OnApplyAll();
    afx_msg void OnSteelPlate();
    afx_msg LRESULT OnGridClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridDoubleClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridLeaveCell(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnQuerySiblings(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    struct SRows
    {
        std::vector<CString> aNames, aFormats, aStarts;
        std::vector<bool> aVisible, aActive, aColourOut, aShowLength;
        std::vector<COLORREF> aColours;
        std::vector<double> aSizes;
        void vClear();
        int nCount() const { return (int)aNames.size(); }
    };

    void vSetupGrid();
    void vCommitGrid(int nFamily);
    void vShowFamily(int nFamily);
    void vWriteRow(int nRow, const SRows& rows, int i);
    void vUpdateColourLock(int nRow);
    void vUpdateApplyAll();
    double* pHeightOf(int nFamily);
    int nSelectedFamily() const;

    SRows m_aRows[nFamilies];
    double m_adWidths[nFamilies] = {};
    bool m_bTimberWidthsDiffer = false;
    double m_dPlankHeight = 0, m_dBraceHeight = 0, m_dFloorHeight = 0;
    int m_nDisplayLevel = -1, m_nGroupDisplayLevel = -1;
    bool m_bColourCellsEdited = false;
    CGSpread m_grid;
    CParsedEdit m_editWidth;
    CParsedEdit m_editHeight;
    CParsedEdit m_editDistance;
};
