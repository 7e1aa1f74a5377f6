// The "Pricing" page: the profit of each price category, the timber
// treatment, the reduced press set-up and the transport cost. In the truss
// settings it edits the project's defaults; in the truss property sheet the
// pricing of every truss that carries a mark of the selection.
#pragma once

#include "dialogs/GSpread.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "trussprops/RTrussPref.h"
#include "truss/TrussAr.h"
#include "views/ParsedEdit.h"

#include <vector>

class CRPricingDefaults;

class CRTrussPricingDlg : public CRPrefNoApply
{
public:
    enum { IDD = 566, IDC_GRID = 1033, IDC_TREATMENT = 1624, IDC_PRESSING = 1857, IDC_REDUCED_PRESS = 1856,
           IDC_WHOLE_ROOF = 1500, IDC_TRANSPORT_COST = 1501, IDC_SET_DEFAULT = 1627 };
    // Settings mode: the document's nine default records.
    explicit CRTrussPricingDlg(CRPricingDefaults* pDefaults);
    // Truss mode: the sheet's trusses among all of the document's.
    CRTrussPricingDlg(const CObArray& aSelected, const CObArray& aAll);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // "(default)", "None" and the treatments of the quote data file of the
    // code and the client configuration; the selection stays when it can.
    void vFillTreatments(int nDesignCode, int nConfiguration);
    void vOnCellLeave(int nCol, int nRow);
    // The grid as the program's defaults for the following roofs.
    void vSetDefault();

    // One price record, of the project's defaults or of a truss.
    struct Record
    {
        bool* pbActive = nullptr;
        BYTE* pnActive = nullptr;
        double* pdValue = nullptr;
        int nCategory = 0;
        int nGetActive() const { return pbActive != nullptr ? (*pbActive ? 1 : 0) : (*pnActive != 0 ? 1 : 0); }
        void vSetActive(int n) const;
    };

    CGSpread m_grid;
    CParsedEdit m_editTransport;
    CParsedEdit m_editReducedPress;
    BYTE m_bSettingsMode = 0;

protected:
    afx_msg void OnWholeRoof();
    afx_msg void OnPressing();
    afx_msg void OnSetDefault();
    afx_msg LRESULT OnGridLeaveCell(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnQuerySiblings(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The records of the category lists, taken again from the source.
    void vCollectRecords(const CObArray& aTrusses);
    // The selected trusses and every other truss with one of their marks.
    void vCollectMarkTrusses(CObArray& aTrusses) const;
    CString strValueText(int nRow);

    CRPricingDefaults* m_pDefaults = nullptr;
    CObArray m_aSelected;
    CObArray m_aAll;
    std::vector<Record> m_aCategories[9];
    CStringArray m_aInitialActive;
    CStringArray m_aInitialValue;
    short m_nInitialTreatment = -1;
    // The marks' trusses have treatments of their own: the list shows none
    // until the user picks one, so OK leaves each truss its own.
    bool m_bMixedTreatments = false;
    double m_dInitialReducedPress = -1.0;
    int m_nInitialPressing = 2;
};
