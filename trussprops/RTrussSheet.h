// The property sheet that edits one or many framed members at once: its
// pages follow the kinds of the members, share the member lists and tell
// each other about changes; the sheet applies the trussmark and production
// set before the pages write their values back.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "dialogs/RPropSheet.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "truss/TrussAr.h"
#include "trussprops/RTrussPlan.h"

class CFont;
class CKapDoc;
class CRInfillSection;
class CRTruss;

class CRTrussSheet : public CRPropertySheet
{
public:
    explicit CRTrussSheet(CWnd* pParent = nullptr);

    // IDCANCEL at once without an active document.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void vOnSheetOK() override;
    // Instead of members: only the Infill Section page, for this section.
    void vSetInfillSection(CRInfillSection* pSection);

    // Every other member of the document that carries the mark of an
    // edited member (marks compared exactly); with the filter only those in
    // a production set of the edited members. A member matching several
    // edited members is listed once for each.
    void vCollectSameMark(CRTrussAr& aResult, bool bFilter);
    // The first edited member of each mark.
    void vCollectDistinctMarks(CRTrussAr& aResult);
    // No edited member is a list-only truss: only placed members have a
    // section to edit.
    bool bNoBasicTruss() const { return m_bAnyBasic == 0; }

    CRTrussPlan m_pagePlan;
    BYTE m_bAnyBasic = 0;
    BYTE m_bAnyPlaced = 0;
    // Type, girder or plies changed on the General page under a British
    // Eurocode; the Standard load page reads it.
    BYTE m_bTypeGirderPliesChanged = 0;
    int m_nTypeIndex = -1;
    int m_nGirder = -1;
    CRTrussAr m_aTrusses;
    CRTrussAr m_aSameMark;
    CRTrussAr m_aDistinctMarks;
    int m_bAllLoose = 0;
    int m_bAllPlanks = 0;
    int m_bAllBracing = 0;
    int m_bAllWallPanels = 0;
    int m_bAllFloorTrusses = 0;
    int m_bAllTrusses = 0;
    CButton m_btnDesign;
    BYTE m_bDesignPressed = 0;
    BYTE m_bInfillMode = 0;
    BYTE m_bAllSteelBeams = 0;
    BYTE m_bAllColumns = 0;
    CRInfillSection* m_pInfillSection = nullptr;
    // Set by a member editing itself alone.
    BYTE m_bSingle = 0;

protected:
    afx_msg void OnDesignButton();
    DECLARE_MESSAGE_MAP()

private:
    void vClassifyMembers();
    // Every member a metal-web joist (an attic joist counting once more),
    // or the last one an attic joist.
    bool bJoistPageWanted() const;
};

// Members without a design file of their own drop out of the list when it
// also holds members with one: those carry the values the pages show and
// write.
void vKeepDesignedMembers(CRTrussAr& aTrusses, CKapDoc* pDoc);

// The settings sheet's allocation button 1248 is only of use while some
// member of the project has no design file.
void vEnableAllocateButton(CWnd* pSheet, CKapDoc* pDoc);

// The undesigned-member warning: 0 not shown, 1 carries no load, 2 and 3
// passes load undesigned (3 for steel beams, with the emit choice), 4 infill
// noggins (with the Z-clip advice).
int nGetUndesignedWarningKind(int nTypeIndex);

class CRUndesignedWarningDlg : public CRDialog
{
public:
    CRUndesignedWarningDlg(int nTypeIndex, int nMode, CWnd* pParent = nullptr);
    ~CRUndesignedWarningDlg() override;
    BOOL OnInitDialog() override;

    // Whether "Emit load transfer" was ticked when the dialog closed.
    bool m_bEmitLT = false;

protected:
    afx_msg void OnAnswer(UINT nID);
    DECLARE_MESSAGE_MAP()

private:
    int m_nTypeIndex;
    int m_nMode;
    CFont* m_pBoldFont = nullptr;
};
