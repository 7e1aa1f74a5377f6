// The bracing page of the preferences: the brace settings' sizes, wastage,
// maximum length and spaces, and the per-type rows in the type list. The
// page edits working copies and writes them into the settings on OK.
#pragma once

#include "bracing/RBracingList.h"
#include "dialogs/ColorBtn.h"
#include "dialogs/RPropPage.h"
#include "platform/afx/AfxString.h"

class CKapDoc;
class CRBraceSettings;

class CRPrefBracing : public CRPropPage
{
    DECLARE_DYNAMIC(CRPrefBracing)
public:
    enum { IDD = 470, IDC_LIST = 1479, IDC_EDIT = 1379 };

    // The active document's settings when none are given.
    explicit CRPrefBracing(CKapDoc* pDoc = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // Which rows the list shows.
    bool bShowsType(int nType) const;
    void vFillList();
    void vWriteRows();

    CKapDoc* m_pDoc;
    CRBraceSettings* m_pSettings;
    // Opened by automatic bracing: only the types it may generate.
    bool m_bForAutoBracing = false;
    CRBracingList m_list;
    CColorBtn m_btnPlywoodFill;

    double m_dTextHeight = 0;
    double m_dWastage = 0;
    double m_dMaxLength = 0;
    double m_dTimberDepth = 0;
    double m_dTimberWidth = 0;
    double m_dPlywoodThickness = 0;
    double m_dStrongbackDepth = 0;
    double m_dStrongbackWidth = 0;
    CString m_strGrade;
    double m_dParallelDepth = 0;
    double m_dParallelWidth = 0;
    double m_dPerpDepth = 0;
    double m_dPerpWidth = 0;
    short m_nChordSpaces = 0;
    short m_nChevronSpaces = 0;
    BOOL m_bSarking = FALSE;
    BOOL m_bAdaptive = FALSE;
    BOOL m_bPlywoodFilled = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Hides or shows a group box with every control inside it.
    void vShowGroup(int nGroupId, bool bShow);
    void vShow(int nId, bool bShow);

    afx_msg void OnEdit();
    DECLARE_MESSAGE_MAP()
};

// The preference sheet narrowed to the bracing and battens pages, captioned
// with the menu text of the command; the sheet's result (IDOK, IDCANCEL).
int nRunBracingPrefSheet(CKapDoc* pDoc, UINT nCaptionCommand, int nMode, bool bForAutoBracing);
