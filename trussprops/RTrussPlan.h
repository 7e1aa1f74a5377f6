// The General page of the truss property sheet: mark, type, quantities,
// width and plies, group, production set, reference side, displacement,
// mark text, output colour, girder, chamfer options and the two ends of
// every edited member at once.
#pragma once

#include "dialogs/ColorBtn.h"
#include "dialogs/GSpread.h"
#include "dialogs/RPropPage.h"
#include "platform/afx/AfxTempl.h"
#include "platform/brelutils/BitFlags.h"
#include "printing/RPrintColor.h"
#include "truss/BeamProfiles.h"
#include "views/ParsedEdit.h"

#include <memory>
#include <vector>

class CComboBox;
class CPtrList;
class CRTruss;
class CRTrussAr;
class CRTrussSheet;

class CRTrussPlan : public CRPropPage
{
public:
    CRTrussPlan();

    BOOL OnInitDialog() override;
    void OnOK() override;

    // For the sheet: the typed mark (event 10 goes to the observers when it
    // differs from the mark shown at start), and the chosen production set
    // or -1.
    bool bGetMark(CString& strMark);
    int nGetProductionSet();
    // Whether the plies field asks for more than one ply; false when the
    // field is empty or the page has no window.
    bool bGetPliesAbove1(bool& bAbove1);
    // Placed and list-only members never share a mark.
    bool bMarkMixesKinds();

    void vSetObservers(CPtrList* pObservers) { m_pObservers = pObservers; }

    // Some member is a plank, or the type chosen on the page is one.
    bool bAnyPlank();
    bool bNonePlaced();
    bool bPlacedMixed();
    bool bShowTransferChamfer();
    // The family of the type chosen in the type list; false without a choice.
    bool bGetChosenFamily(int& nFamily);
    int nGetDrawnQuantity();
    void vClampPlies();
    void vUpdateEnables();

    // The quantities per production set of list-only members: row 1 holds
    // what no other set takes of the produced quantity.
    void vInitProductionGrid();
    void vBalanceProductionGrid();
    void vStoreProductionGrid(CRTrussAr& aTrusses);

    // Steel columns and beams are sized by a profile of the design
    // program's lists instead of a width and plies.
    void vUpdateSizeControls();
    void vFillProfileCombo(bool bColumns);
    CString strGetCurrentProfile();

protected:
    afx_msg void OnTypeChange();
    afx_msg void OnPliesOrGirderChange();
    afx_msg void OnMarkKillFocus();
    afx_msg LRESULT OnQuerySiblings(WPARAM wParam, LPARAM lParam);
    afx_msg void OnEnableClicked();
    afx_msg void OnProducedKillFocus();
    afx_msg LRESULT OnGridChange(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDimTypeChange();
    afx_msg void OnDisplayLevel();
    DECLARE_MESSAGE_MAP()

private:
    CRTrussSheet* pGetSheet() const;
    CRTrussAr* pGetEdited() const;
    CRTruss* pFirst() const;
    bool bSame(int nCheck) const;
    void vShowCheck(int nID, bool bAgree, bool bChecked);
    void vFillLinkedCombo(int nID, int nEnd);
    void vHidePlacementControls();
    void vSendTypeQuery();
    bool bGridInUse();
    CComboBox* pCombo(int nID) const;
    bool bShown(int nID) const;
    bool bUsesProfilePickers() const;
    void vReadProfiles(bool bColumns);

    CString m_strStartMark;
    CParsedEdit m_editWidth, m_editPlies, m_editLeftY, m_editLeftX, m_editRightY, m_editRightX, m_editTextHeight,
        m_editDisplacement, m_editHeight;
    CColorBtn m_btnColor;
    CGSpread m_grid;
    bool m_bGridShown = false;
    CString m_strStartGroup;
    CRPrintColorPtrAr m_aColors;
    CRBitFlags m_answered;
    int m_nQuantityPerPly = -1;
    CPtrList* m_pObservers = nullptr;
    int m_nLastTypeItem = -1;
    CRBeamProfileAr m_aReadProfiles;
    std::vector<std::unique_ptr<CRBeamProfile>> m_aProfileItems;
    int m_nDisplayLevel = -1;
};
