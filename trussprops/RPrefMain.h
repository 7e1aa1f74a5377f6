// The main page of the truss design settings: project defaults of new roof
// members that belong to no single member type: the design program's
// standard family, automatic web and cantilever choices, supports, overhang
// and heel details, splices, attic room sizes, the top-hat attic type and,
// for some codes, the raised-tie wall.
#pragma once

#include "dialogs/GPicture.h"
#include "dialogs/RuleCtrl.h"
#include "trussprops/RTrussPref.h"
#include "views/ParsedEdit.h"

class CPtrList;

class CRPrefMain : public CRPrefNoApply
{
public:
    CRPrefMain(CPtrList* pObservers, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

protected:
    afx_msg void OnFamilyChange();
    afx_msg void OnInternalSupport();
    afx_msg void OnOverhangCutOff();
    afx_msg void OnAttic();
    afx_msg void OnFloorJoistsOnLayout();
    afx_msg void OnRoomSize();
    afx_msg void OnRoomHeight();
    afx_msg void OnOverhangType();
    afx_msg void OnHeelJoint();
    afx_msg LRESULT OnQuerySiblings(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void vFillFamilies();
    void vFillSpliceTypes();
    void vShowCutOff();
    void vApplyRules();
    bool bChecked(int nID) const;

    // 1429, 1456, 1690, 1523, 1788, 1524, 1811, 2352.
    CParsedEdit m_aEdits[8];
    CGPicture m_picWall;
    CGPicture m_picLeft;
    CGPicture m_picRight;
    CGRuleCombo m_cbOverhang;
    CGPicture m_picOverhang;
    CGRuleCombo m_cbHeel;
    CGPicture m_picHeel;
    CParsedEdit m_editOffset;
    CParsedEdit m_editButtCut;
    CPtrList* m_pObservers;
};
