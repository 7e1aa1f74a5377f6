// The valley and stub pages of the truss design settings: how valley
// trusses set on top of the roof are referenced, extended, sized and
// supported, with their spandrel variant; and how stub trusses meet walls
// and girders, are supported, cut and raised. Both edit the project's
// settings.
#pragma once

#include "dialogs/GPicture.h"
#include "dialogs/RuleCtrl.h"
#include "trussprops/RTrussPref.h"
#include "views/ParsedEdit.h"

class CRPrefOnTop : public CRPrefNoApply
{
public:
    CRPrefOnTop();

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnTypeChange();
    afx_msg void OnReferenceChange();
    afx_msg void OnSupportChange();
    afx_msg void OnValleyWebChange();
    afx_msg void OnSpandrelWebChange();
    afx_msg void OnValleyDimensionLeft();
    afx_msg LRESULT OnQuerySiblings(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void vFillWidths();

    CGBmpCombo m_cbReference;
    CGBmpCombo m_cbType;
    CGPicture m_aPictures[5];
    CParsedEdit m_editDimension;
    CParsedEdit m_editMovement;
    CParsedEdit m_editValleyWeb;
    CParsedEdit m_editSpandrelWeb;
};

class CRPrefStub : public CRPrefNoApply
{
public:
    CRPrefStub();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

protected:
    afx_msg void OnRaisedTieChange();
    DECLARE_MESSAGE_MAP()

private:
    CGBmpCombo m_aCombos[4];
    CGPicture m_aPictures[5];
    CParsedEdit m_aEdits[4];
};
