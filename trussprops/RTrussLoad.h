// The Standard load page: the dead and live loads handed to the truss
// design program, the load spacing, load-transfer switches, roving load,
// uplift, and for the British codes plasterboard and tank loads. In the
// truss property sheet it edits the sheet's members; in the truss settings
// sheet it edits the project's defaults.
#pragma once

#include "dialogs/GSpread.h"
#include "dialogs/RPropPage.h"
#include "platform/afx/AfxColl.h"
#include "trussprops/RPageObserver.h"
#include "views/ParsedEdit.h"

class CKapDoc;
class CRTruss;
class CRTrussAr;
class CRTrussSheet;

class CRTrussLoad : public CRPropPage, public CRMarkChangeObserver
{
public:
    // bDefaults: the page edits the project's defaults, not members.
    explicit CRTrussLoad(bool bDefaults = false);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnOK() override;

    // The settings sheet tells whether its code page offers the
    // small-buildings option; only the "UK" code has one at all.
    bool bSetSmallBuildingsAvailable(bool bAvailable);
    // Defaults mode, the settings sheet's button 1248: what the page shows
    // goes to every member that has no design file yet.
    void vAllocateToUndesigned();

    bool m_bDefaults;
    // Set by OK in defaults mode when automatic load transfer was switched;
    // the settings sheet reads it.
    bool m_bLoadTransferChanged = false;

protected:
    afx_msg void OnDeadTransfer();
    afx_msg void OnUpliftCheck();
    afx_msg void OnSpacingTransfer();
    afx_msg void OnPlasterBoard();
    afx_msg void OnActiveTransfer();
    afx_msg void OnReceiveTransfer();
    afx_msg void OnEmitTransfer();
    afx_msg void OnDrawingSettings();
    afx_msg void OnBuildingType();
    afx_msg LRESULT OnQuerySiblings(WPARAM wParam, LPARAM lParam);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    CRTrussSheet* pGetSheet() const;
    // The edited, all (edited then same mark) and load-source lists.
    CRTrussAr* pEdited() const;
    void vGetAllList(CRTrussAr& aAll) const;
    void vGetLoadSources(CRTrussAr& aSources) const;
    static void vKeepDesigned(CRTrussAr& aTrusses);

    CString strLoadText(double dValue) const;
    bool bReadLoad(const CString& strText, double& dValue) const;
    int nCheckState(int nID) const;
    void vSetCheck(int nID, int nState);
    void vShow(int nID, bool bShow);

    void vFillDeadGrid();
    void vFillLiveGrid();
    void vSetLiveLocks();
    void vApplyDeadColour();
    void vApplyBuildingLoads(bool bLabelOnly);
    void vFillBuildingTypes(int nSelection);
    void vApplyCodeLayout();
    int nFindLiveRow(int nCase);

    // The rows the page shows, read back as OK and the allocation use them.
    void vWriteDeadRows(bool bToDefaults, CRTrussAr* pTrusses);
    void vWriteLiveRows(bool bToDefaults, CRTrussAr* pTrusses);

    CGSpread m_gridDead;
    CGSpread m_gridLive;
    CGSpread m_gridUplift;
    CParsedEdit m_editSpacing;
    CParsedEdit m_editPlaster;
    CParsedEdit m_editTank;
    CParsedEdit m_editJoists;

    CObArray m_aDeadRecords;
    CObArray m_aLiveRecords;
    bool m_bSmallBuildingsAvailable = true;
    bool m_bFactorColumn = false;
    bool m_bCatalogueForm = false;
    int m_nLayoutCode = -1;
    int m_nBuildingCode = -1;
    int m_nBuildingSelection = -1;
};
