// The truss design settings sheet: the project-wide defaults every new
// member of the document receives, one page per subject. The sheet edits
// nothing itself; it chooses the pages the document gets, their order and
// the start page, offers "Apply" to copy a page onto the existing members,
// and makes the whole showing one undo step.
#pragma once

#include "dialogs/RPropPage.h"
#include "dialogs/RPropSheet.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "trussprops/RTrussDraw.h"
#include "trussprops/RTrussAttic.h"
#include "trussprops/RTrussLoad.h"
#include "trussprops/RTrussTimb.h"

#include <memory>

class CComboBox;
class CRPrefInfill;
class CRPrefCode;
class CRPrefLittra;
class CRPrefHip;
class CRPrefHip2;
class CRPrefHipRaft;
class CRPrefOnTop;
class CRTrussLadder;
class CRPrefStub;
class CRPrefMain;

// A settings page whose values have no meaning for existing members: while
// it is shown the sheet's "Apply" is off.
class CRPrefNoApply : public CRPropPage
{
public:
    explicit CRPrefNoApply(UINT nIDTemplate);

    BOOL OnSetActive() override;
};

class CRTrussPref : public CRPropPrefSheet
{
public:
    enum { nApplyId = 1248, nSimplifiedId = 1631, nSmallBuildingsMsg = 32779 };

    CRTrussPref(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr);
    ~CRTrussPref() override;

    // 2 without an active document (nothing is shown); else IDOK or
    // IDCANCEL. The low 16 bits of nFlags, when not negative, are the key
    // of the start page.
    virtual int nDoModalEx(int nFlags);

    // Entry i of the loose-timber alternatives is 0 ("Follow material
    // settings"); an index outside the list follows them too.
    bool bFollowsMaterial(int i) const;
    // The infill page publishes the common thickness of its types when it
    // is left; false, and nothing returned, before the page was created.
    void vSetInfillWidth(bool bSingle, double dWidth);
    bool bGetInfillWidth(bool& bSingle, double& dWidth) const;
    // The truss mark page publishes its loose-timber width the same way.
    void vSetLooseTimberWidth(bool bSingle, double dWidth);
    bool bGetLooseTimberWidth(bool& bSingle, double& dWidth) const;
    // A page publishing the width is left: the other one takes it.
    void vSyncLooseTimberWidth(CPropertyPage* pLeft);

    CRTrussDraw m_pageDraw;
    CRTrussLoad m_pageLoad{true};
    CRTrussTimb m_pageTimb{true};
    std::unique_ptr<CRPrefInfill> m_pPageInfill;
    CRTrussAttic m_pageAttic;
    // Made for one showing: the main page and the pages it tells about its
    // attic switch.
    std::unique_ptr<CRPrefMain> m_pPageMain;
    std::unique_ptr<CRPrefCode> m_pPageCode;
    std::unique_ptr<CRPrefLittra> m_pPageMarks;
    std::unique_ptr<CRPrefHip> m_pPageHip;
    std::unique_ptr<CRPrefHip2> m_pPageHip2;
    std::unique_ptr<CRPrefHipRaft> m_pPageHipRaft;
    std::unique_ptr<CRPrefOnTop> m_pPageOnTop;
    std::unique_ptr<CRTrussLadder> m_pPageLadder;
    std::unique_ptr<CRPrefStub> m_pPageStub;
    CPtrList m_listObservers;

    CButton m_btnApply;
    CButton m_btnSimplified;
    int m_bUpdateViews = 0;
    bool m_bTrussMarkWidthSingle = false;
    bool m_bInfillWidthSingle = false;
    double m_dTrussMarkWidth = 0.0;
    double m_dInfillWidth = 0.0;
    CUIntArray m_aLooseTimberAlternatives;
    bool m_bUseTemplate = false;
    bool m_bShowSimplified = false;
    // What the Standard load page reported at its OK.
    bool m_bLoadTransferChanged = false;

protected:
    void vArrangeButtons() override;
    afx_msg void OnApplyToAll();
    afx_msg void OnSimplified();
    // First parameter 0: the Standard load page offers the small-buildings
    // option; anything else withdraws it. Only once the code page exists.
    afx_msg LRESULT OnSmallBuildingsAvailable(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void vCreateSimplifiedButton();
    void vCreateApplyButton();
};

// The path of a file in the program's system folder; just the file name
// when no system folder is set up.
CString strGetSystemFolder(LPCTSTR pszFile);
// The joist product's web types, in ascending number, with the number as
// item data.
void vFillLMWebTypeCombo(CComboBox* pCombo);
