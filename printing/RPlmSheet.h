// The pick-list sheet: which trussmarks go on the pick-list pages and in
// what order, the page grid with its text block and plane drawing, the
// texts, and where the output goes. The ordering page keeps its result in
// its own arrays, which the caller copies into the project's record.
#pragma once

#include "dialogs/RDragListCtrl.h"
#include "dialogs/RPropPage.h"
#include "dialogs/RPropSheet.h"
#include "dialogs/SXButton.h"
#include "printing/RPrintWizardStep.h"
#include "trussedit/RPlmSettingsData.h"

class CKapDoc;
class CRPlmSheet;

// A stored position that stands for the plane drawing.
constexpr char kPlmLayoutChar = '\xA4';

class CRPlmOrdering : public CRPropPage, public CRPrintWizardStep
{
public:
    CRPlmOrdering();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnOK() override;

    // The stored positions and excluded marks turned into list texts, with
    // every mark no longer in scope dropped and the marks placed taken out
    // of the marks; the new marks are then appended to the positions.
    static void vMergeStoredOrder(CStringArray& aPositions, CStringArray& aExcluded, CStringArray& aMarks);
    // A list's rows as stored positions, trailing blanks left off.
    static void vCollectStored(const CRDragListCtrl& list, CStringArray& aStored);

    CRPlmSheet* pGetSheet() const;

    CRDragListCtrl m_listPositions;
    CRDragListCtrl m_listExcluded;
    CStringArray m_astrPositions;
    CStringArray m_astrExcluded;
    int m_nScope = -1;
    int m_nSet = 0;
    int m_nLastFocusList;
    int m_nLastChangedData = 0;

protected:
    afx_msg void OnScopeChange();
    afx_msg void OnReset();
    afx_msg void OnBlank();
    afx_msg void OnSeparate();
    afx_msg void OnMove();
    afx_msg void OnCollect();
    afx_msg void OnPdf();
    afx_msg void OnPrinter();
    afx_msg void OnSelectPrinter();
    afx_msg LRESULT OnRemoveRow(WPARAM wParam, LPARAM lParam);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    DECLARE_MESSAGE_MAP()

private:
    void vRebuild();
    void vGetMarksInScope(CStringArray& aMarks);
    void vApplyBlocks();
    void vApplyBlock(const CString& strItem, bool bActive, int nCells);
    void vSizeColumns();
    CRDragListCtrl& listById(int nId) { return nId == 1423 ? m_listExcluded : m_listPositions; }
};

// The text tools of the settings and remark pages: ready-made lists and
// the text archive, each appended to the page's text.
class CRPlmBasePage : public CRPropPage
{
public:
    explicit CRPlmBasePage(UINT nIDTemplate) : CRPropPage(nIDTemplate) {}

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The list a report command inserts, for the trusses in the ordering
    // page's scope; false for any other command.
    bool bGetReport(UINT nId, CString& strReport);
    // The trusses and trussmarks of the ordering page's scope.
    void vGetScope(CObArray& aTrusses, CStringArray& aMarks);

    CRPlmSheet* pGetSheet() const;

    CRPlmData m_data;
    CSXButton m_btnArchiveOpen;
    CSXButton m_btnArchiveStore;

protected:
    afx_msg void OnInsert();
    afx_msg void OnArchiveOpen();
    afx_msg void OnArchiveStore();
    afx_msg void OnUpdateReport(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    void vAppendText(const CString& strText);
};

class CRPlmSettings : public CRPlmBasePage
{
public:
    CRPlmSettings() : CRPlmBasePage(393) {}

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The grid, block sizes and active flags as entered now.
    void vGetCurrentGrid(CRPlmData& grid);
};

class CRPlmText : public CRPlmBasePage
{
public:
    CRPlmText() : CRPlmBasePage(562) {}

    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CRPlmSheet : public CRPropertySheet
{
public:
    CRPlmSheet(CRPlmData* pData, LPCTSTR pszCaption, CWnd* pParentWnd = nullptr);

    INT_PTR DoModal() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void vEnablePrint(bool bEnable);
    // The grid of the settings page once it exists, else the record's.
    void vGetGrid(CRPlmData& grid);

    CRPlmOrdering m_pageOrdering;
    CRPlmSettings m_pageSettings;
    CRPlmText m_pageText;
    CButton m_btnClose;
    CRPlmData* m_pData;
    bool bPrint = true;
    bool bAll = false;
    bool bProductionSet = false;

protected:
    void vArrangeButtons() override;
};

// Runs the sheet over the document's record; on OK the ordering page's
// arrays replace the record's. The sheet's bPrint then tells whether the
// caller prints.
INT_PTR nRunPlmSheet(CKapDoc* pDoc, CRPlmSheet& sheet);

// The production print's order and excluded marks become the record's; a
// text block or plane drawing the record held goes back to its old index.
void vStorePlmOrderFromProduction(CKapDoc* pDoc, const CStringArray& aPositions, const CStringArray& aExcluded);
