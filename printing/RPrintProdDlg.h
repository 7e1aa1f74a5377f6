// Batched production drawings: the user arranges the trusses to print (the
// order, blank places, several trusses in one entry, trusses left out) and
// chooses the media and sheet options; the lists go back to the project.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "dialogs/RDragListCtrl.h"
#include "platform/afx/AfxColl.h"
#include "printing/RPrintWizardStep.h"

class CRPrintProdDlg : public CRDialog, public CRPrintWizardStep
{
public:
    CRPrintProdDlg(bool bValleys, const CStringArray& aOrder, const CStringArray& aExcluded, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    void vFillLists(bool bReset);
    // The stored lists merged with the entries of the selection: marks no
    // longer there drop out, the entries left over join the order.
    static void vMergeStored(CStringArray& aOrder, CStringArray& aExcluded, CStringArray& aEntries);
    // A list's rows as stored entry texts, trailing blanks left off.
    static void vCollectEntries(const CRDragListCtrl& list, CStringArray& aEntries);

    bool bValleyMode;
    CStringArray aOrderList;
    CStringArray aExcludedList;
    CRDragListCtrl m_listOrder;
    CRDragListCtrl m_listExcluded;
    int nSelectionMode = -1;
    int nSelectionSet = 0;
    int nLastFocusList = 1250;
    long nFlags = 0;
    bool bPrint = true;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void vOnClick(UINT nId);
    void vOnSelectionChange();
    void vBuildEntries(CStringArray& aEntries);
    void vShow(CRDragListCtrl& list, const CStringArray& aEntries);
    CRDragListCtrl& listById(int nId) { return nId == 1423 ? m_listExcluded : m_listOrder; }
    bool bChecked(UINT nId) const { return IsDlgButtonChecked(nId) == BST_CHECKED; }
    void vCheck(UINT nId, bool b) { CheckDlgButton(nId, b ? BST_CHECKED : BST_UNCHECKED); }
    void vEnable(UINT nId, bool b);
};
