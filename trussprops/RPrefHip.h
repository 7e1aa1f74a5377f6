// The hip pages of the truss design settings: where hip trusses take their
// reference, type and cut lengths ("Hip"), how the diagonal hip truss gets
// its webs and where its top chord is cut near a collar beam ("Hip 2", with
// a panel showing the chosen web series), and the cuts, heights and details
// of hip mono trusses ("Hip mono"). All edit the project's settings.
#pragma once

#include "dialogs/GPicture.h"
#include "dialogs/RuleCtrl.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxWin.h"
#include "trussprops/RTrussPref.h"
#include "views/ParsedEdit.h"

class CRPrefHip : public CRPrefNoApply
{
public:
    CRPrefHip();

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnKillActive() override;
    void DoDataExchange(CDataExchange* pDX) override;

protected:
    afx_msg void OnReferenceChange();
    afx_msg void OnTypeChange();
    afx_msg void OnCutlengthChange();
    afx_msg LRESULT OnQuerySiblings(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void vShowTankLoad(int nDesignCode);

    CGBmpCombo m_cbReference;
    CGBmpCombo m_cbType;
    CGBmpCombo m_cbCut;
    CGPicture m_picReference;
    CGPicture m_picType;
    CGPicture m_picCut;
    CParsedEdit m_editDimension;
    CParsedEdit m_editFlying;
};

// The web series of the diagonal hip truss, for the hip 2 page.
class CRSerieWnd : public CWnd
{
public:
    CStringArray m_aWebs;
    float m_fMiddleSpan = 0.0f;
    float m_fFixDimension = 0.0f;
    int m_nFirstWeb = 0;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

class CRPrefHip2 : public CRPrefNoApply
{
public:
    CRPrefHip2();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CRSerieWnd m_wndSerie;

protected:
    afx_msg void OnAutoClicked();
    afx_msg void OnMinimumClicked();
    afx_msg void OnSerieChange();
    afx_msg void OnFixedChange();
    afx_msg void OnSpin(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    bool bSerieHasVariableWeb() const;
    void vApplyMinimumRule();

    CParsedEdit m_aEdits[6];
    CGPicture m_picMinimum;
    CGRadioGroup m_groupCollarClose;
    CGRadioGroup m_groupCollarUnder;
    bool m_bInitialising = false;
};

class CRPrefHipRaft : public CRPrefNoApply
{
public:
    CRPrefHipRaft();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;

protected:
    afx_msg void OnCutTypeChange();
    afx_msg void OnFlyingRafter();
    afx_msg void OnSeparateDimension();
    DECLARE_MESSAGE_MAP()

private:
    void vStoreCuts();
    void vShowCuts(int nType);

    CParsedEdit m_editLimit;
    CParsedEdit m_editDimension;
    CGPicture m_aPictures[6];
    CGBmpCombo m_cbSingle;
    CGBmpCombo m_cbDouble;
    CGBmpCombo m_cbCutHeight;
    CGBmpCombo m_cbWeb;
    // Single and double cut of the top chord, bottom chord and overhang.
    int m_anCuts[3][2] = {};
    int m_anOpened[3][2] = {};
    int m_nTypeShown = -1;
    int m_nSeparateOpened = 0;
    UINT m_nAlwaysTransferOpened = 0;
};
