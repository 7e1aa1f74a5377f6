// The Material page: the brace items and member sizes handed to the truss
// design program, with the switches that say which of them the design
// program takes over. In the truss property sheet it edits the sheet's
// members; in the truss settings sheet it edits the project's default
// records and opens the small-span dialog.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "dialogs/GSpread.h"
#include "dialogs/RPropPage.h"
#include "dialogs/Separator.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxTempl.h"
#include "trussprops/RPageObserver.h"
#include "views/ParsedEdit.h"

class CRCommon;
class CRTruss;
class CRTrussAr;
class CRTrussSheet;

class CRTrussTimb : public CRPropPage, public CRMarkChangeObserver
{
public:
    // bDefaults: the page edits the project's defaults, not members.
    explicit CRTrussTimb(bool bDefaults = false);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Event 11 brings the attic state of the sheet's "&Attic" box.
    void vOnPageEvent(int nCode, int nValue) override;

    // Defaults mode, the settings sheet's button 1248: what the page shows
    // goes to every member that has no design file yet.
    void vAllocateToUndesigned();
    // Defaults mode: the infill page changed the settings sheet's size
    // rules; a member whose depth follows its main truss or goes one size
    // up has no depth of its own here.
    void vRefreshAlternatives();

    bool m_bDefaults;
    // -1 while not known.
    int m_nAtticState = -1;

protected:
    afx_msg void OnBraceTransfer();
    afx_msg void OnSmallSpan();
    afx_msg LRESULT OnQuerySiblings(WPARAM wParam, LPARAM lParam);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    CRTrussSheet* pGetSheet() const;
    void vFillBraceRows();
    void vFillDimRows();
    void vApplyBraceTransferColour();
    void vSetBraceValueLock(int nRow);
    void vSetDimColumnLock(int nCol);
    // The rows that apply: by the defaults rule, or in truss mode for the
    // member type and girder choice (-1: none chosen).
    void vShowDimRows(int nTypeIndex, int nGirder);
    void vHideDefaultsOnlyRows();
    void vLockDepthsByMember();
    int nHipEndMode(int nGirder) const;

    // What the rows show goes to the default records or the members' ones;
    // bLockReset also resets the design of a member whose lock code changes.
    void vWriteRows(CRTrussAr* pTrusses, bool bLockReset);

    CGSpread m_gridBrace;
    CGSpread m_gridDim;
    CSeparator m_sepBraces;
    CSeparator m_sepDims;
    CFont m_fontUnderline;
    CObArray m_aBraceRecords;
    CObArray m_aDimRecords;
    bool m_bSeveral = false;
    bool m_bAnyOrdinaryDims = false;
};

// "Bottom chord for small span...": the project's small-span bottom chord.
class CRSmallSpanDlg : public CRDialog
{
public:
    CRSmallSpanDlg(CRCommon* pCommon, CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnActive();
    DECLARE_MESSAGE_MAP()

private:
    CRCommon* m_pCommon;
    CParsedEdit m_editLimit;
    CParsedEdit m_editDepth;
};
