// The Autofit page of the truss property sheet: what the design program
// uses when it fits a truss to the layout (heel joints, support types,
// raised ties, overhangs, ceiling level and pitch, the attic flag and the
// wall under a raised tie or scissor truss).
#pragma once

#include "dialogs/GPicture.h"
#include "dialogs/RPropPage.h"
#include "dialogs/RuleCtrl.h"
#include "views/ParsedEdit.h"

class CComboBox;
class CPtrList;
class CRTruss;
class CRTrussSheet;

class CRTrussFit : public CRPropPage
{
public:
    CRTrussFit(CPtrList* pObservers, bool bSingle);

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void vHeelRule();
    afx_msg void vOverhangRule();
    afx_msg void vSupportRule();
    afx_msg void vRaisedTieRule();
    afx_msg void OnAttic();
    DECLARE_MESSAGE_MAP()

private:
    CRTrussSheet* pGetSheet() const;
    CComboBox* pCombo(int nID) const;
    CString strText(int nID) const;
    CRTruss* pGetHeelTruss() const;

    CPtrList* m_pObservers;
    bool m_bSingle;
    CParsedEdit m_aEdits[10];
    // Left and right: each heel-joint and overhang combo shows its entry's
    // picture, the right-hand pictures mirrored.
    CGBmpCombo m_aHeelCombos[2];
    CGBmpCombo m_aOverhangCombos[2];
    CGPicture m_aHeelPictures[2];
    CGPicture m_aOverhangPictures[2];
    CGPicture m_picCeilingLevel;
    CGPicture m_picCeilingPitch;
    CGPicture m_picWallHeight;
};
