// The "Gable ladder" page: whether gable trusses carry a ladder and how
// many, the ladder's timber, rafters, width and noggins, its geometry when
// it does not follow the truss, and intermediate noggins. In the truss
// settings sheet it edits the project defaults, in the truss property
// sheet the selected members with their same-mark members: the trusses
// that may carry a ladder and the gable-ladder members themselves.
#pragma once

#include "dialogs/GPicture.h"
#include "dialogs/RPropPage.h"
#include "platform/afx/AfxTempl.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "truss/TrussAr.h"
#include "trussprops/RPageObserver.h"
#include "views/ParsedEdit.h"

class CKapDoc;
class CRTruss;
class CRTrussSheet;

// The timber behind one item of the grade and size list.
struct GradeSizeComboValues
{
    CString strGrade;
    int nWidth = 0;
    int nDepth = 0;
};

// A combo box that owns the records of its items: each item added gets a
// new record as its data, and the records go only with the combo.
class CTrussSizeDimComboBox : public CComboBox
{
public:
    CTrussSizeDimComboBox() = default;
    ~CTrussSizeDimComboBox() override;
    CTrussSizeDimComboBox(const CTrussSizeDimComboBox&) = delete;
    CTrussSizeDimComboBox& operator=(const CTrussSizeDimComboBox&) = delete;

    // The item "grade     width x depth"; its index.
    int nAddTimber(const CString& strGrade, int nWidth, int nDepth);
    // The record of an item; none outside the list.
    GradeSizeComboValues* pGetTimber(int nIndex) const;

    CArray<GradeSizeComboValues*, GradeSizeComboValues*> m_aValues;
};

class CRTrussLadder : public CRPropPage, public CGPageObserver
{
public:
    CRTrussLadder();

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void vOnPageEvent(int nCode, int nValue) override;

    static void vGetLadderMembers(const CRTrussAr& aFrom, CRTrussAr& aLadders);
    static void vGetNonLadderMembers(const CRTrussAr& aFrom, CRTrussAr& aTrusses);
    // Fills the combo from the project's timber list and selects the first
    // member's timber when the members agree on it, the defaults' timber
    // without members.
    void vFillTimber(CTrussSizeDimComboBox& combo, CRTrussAr* pMembers);
    // The member's ladder timber, or the defaults' without a member; the
    // project's first dimension entry fills in a missing grade or size.
    static void vGetLadderTimber(CKapDoc* pDoc, CRTruss* pFirst, CString& strGrade, int& nWidth, int& nDepth);
    // Disables the controls whose values the members' design files cannot hold.
    void vApplyDesignLock(CRTrussAr& aMembers);
    void vUpdateControls();
    void vOnGableLadder();

    // Truss mode: the page edits members of a truss property sheet.
    bool m_bTrussMode = false;
    // The trusses that may carry a ladder and the gable-ladder members.
    CRTrussAr m_aTrusses;
    CRTrussAr m_aLadders;

    CTrussSizeDimComboBox m_comboTimber;
    CComboBox m_comboRafters;

protected:
    afx_msg void OnGableLadder();
    afx_msg void OnUpdateControls();
    DECLARE_MESSAGE_MAP()

private:
    CRTrussSheet* pGetTrussSheet() const;
    void vInitSettings();
    void vInitMembers();
    void vOkSettings();
    void vOkMembers();

    CParsedEdit m_editWidth;
    CParsedEdit m_editNoggingCentres;
    CParsedEdit m_editPitch;
    CParsedEdit m_editSpan;
    CParsedEdit m_editOverhang;
    CParsedEdit m_editNogginLimit;
    CParsedEdit m_editDistances;
    CButton m_btnLadder;
    CButton m_btnCount;
    CButton m_btnMatch;
    CButton m_btnNogging;
    CButton m_btnFollow;
    CButton m_btnIntermediate;
    CButton m_btnStaggered;
    CButton m_btnCentre;
    CGPicture m_picture;
};
