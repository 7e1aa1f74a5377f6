// Truss printing: the user chooses which trusses the design program prints,
// in which order and grouping, with which of its print configurations and
// to which media. The choices stay in the project's truss print record, the
// design project file gets the print keys and the trusses' design files are
// written again; the print order goes to a running design program only.
#pragma once

#include "dialogs/FlexTree.h"
#include "dialogs/RPropPage.h"
#include "dialogs/RPropSheet.h"
#include "platform/afx/AfxColl.h"
#include "printing/RPrintWizardStep.h"

class CKapDoc;
class CRPrintTrussData;
class CRPrintTrussSheet;

// The print tree: the trussmarks under their groups, a print configuration
// per column and a "Collect" box on every group.
class CRPrintTree : public CFlexTree
{
public:
    // The configuration entries the list cells offer.
    CStringList m_listConfigs;

    void vOnItemEdited(CTreeItem* pItem, LVITEM* plvItem) override;
    // Every group cell becomes the value its children share, or empty.
    void vUpdateGroupCells();
    bool bIsGroup(CTreeItem* pItem) const { return bHasChildren(pItem) != FALSE; }
};

class CRPrintTrussSettings : public CRPropPage
{
public:
    CRPrintTrussSettings();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void OnOK() override;

    // From the controls once the page was shown, else from the settings.
    int nGetGrouping() const;
    bool bGetGroupInfill() const;
    bool bGetSeparateTypes() const;
    bool bGetSeparateFolders() const;
    bool bGetConfirmNames() const;
    bool bGetCollectDefault() const;
    bool bGetCollectAllDefault() const;

    CRPrintTrussSheet* pGetSheet() const;

protected:
    afx_msg void OnGrouping();
    afx_msg void OnGroupInfill();
    afx_msg void OnControls();
    DECLARE_MESSAGE_MAP()

private:
    void vUpdateControls();
    bool bValue(UINT nId, const char* pszKey, int nDefault) const;

    int m_nGrouping = -1;
    bool m_bShown = false;
    bool m_bRebuild = false;
};

class CRPrintTrussOrdering : public CRPropPage, public CRPrintWizardStep
{
public:
    CRPrintTrussOrdering();

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The tree anew for the selection; bReset drops every choice made so far.
    void vRebuild(bool bReset);
    void vUpdatePdfControls();
    // The order the design program prints from, for the tree below the group.
    CString strBuildOrder(CSuperGridCtrl::CTreeItem* pGroup, bool bParentCollected);
    // The flags sent with the print order.
    int nGetPrintFlags() const;
    bool bForViewer() const;

    CRPrintTrussSheet* pGetSheet() const;

    CRPrintTree m_tree;
    // The page runs as a step of the print wizard (its step is fixed too).
    bool bWizardStep = false;
    int m_nMode = -1;
    int m_nSet = 0;
    // The configuration pair last written into the order.
    int m_nLastConfig1 = -1;
    int m_nLastConfig2 = -1;
    int m_anWidths[5] = {};

protected:
    afx_msg void OnSelectionChange();
    afx_msg void OnReset();
    afx_msg void OnControls();
    afx_msg void OnSelectPrinter();
    DECLARE_MESSAGE_MAP()

private:
    void vShowColumn(int nColumn, bool bShow);
    void vCollectCells(CSuperGridCtrl::CTreeItem* pItem, CMapStringToString aMaps[3], CStringArray& aOrder);
    CItemInfo* pNewRow(const CString& strText, bool bGroup, const CMapStringToString aMaps[3]);
    void vWriteDesignFiles(CSuperGridCtrl::CTreeItem* pItem, CKapDoc* pDoc, UINT nOptions, short nSet);
    bool bChecked(UINT nId) const { return IsDlgButtonChecked(nId) == BST_CHECKED; }
};

class CRPrintTrussSheet : public CRPropertySheet
{
public:
    explicit CRPrintTrussSheet(CRPrintTrussData* pData, CWnd* pParentWnd = nullptr);

    INT_PTR DoModal() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The opener's "For Viewer" value, which the sheet then neither asks
    // for nor keeps.
    void vSetViewer(bool bViewer);

    CRPrintTrussOrdering m_pageOrdering;
    CRPrintTrussSettings m_pageSettings;
    CButton m_btnClose;
    CRPrintTrussData* m_pData;
    bool bPrint = true;
    bool bViewerGiven = false;
    bool bViewer = false;

protected:
    void vArrangeButtons() override;
};
