// Controls that keep dependent controls enabled or disabled by their own
// state, without code in the dialog; a radio group read and set by value;
// and the fit of a plan rectangle into a preview.
#pragma once

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxTempl.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "dialogs/ViewFit.h"

// A check box whose state enables or disables its dependent controls.
class CGRuleBtn : public CButton
{
public:
    void vAddRule(CWnd* pControl, int nEnableWhenChecked, int nIndeterminate);
    void vSetRules(const CObArray* pControls, int nEnableWhenChecked, int nIndeterminate);
    void vApplyRule(int nCheck);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    CObArray m_arControls;
    int m_nEnableWhenChecked = 1;
    // What an indeterminate box means: 0 disable, 1 enable, 2 leave alone.
    int m_nIndeterminate = 2;
};

// A combo box whose selection enables or disables one dependent control.
class CGRuleCombo : public CComboBox
{
public:
    void vSetRule(CWnd* pControl, int nIndex, int nEnableWhenListed);
    void vAddIndex(int nIndex);
    void vApplyRule(int nSel);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    int m_nEnableWhenListed = 1;
    CWordArray m_arIndexes;
    CWnd* m_pControl = nullptr;
};

class CGPicture;

// A rule combo that also shows a picture per entry: entry i shows the
// bitmap of id base + i in a picture button beside it.
class CGBmpCombo : public CGRuleCombo
{
public:
    void vAttach(CGPicture* pPicture, int nBitmapBase, int nIndex);
    virtual int nSetCurSel(int nIndex);
    void vSelectByData(int nData, int nBitmapBase);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    int m_nBitmapBase = 0;
    CGPicture* m_pPicture = nullptr;

private:
    void vShowBitmap(int nIndex);
};

// Radio buttons of a dialog by control id, each standing for a value.
class CGRadioGroup : public CMap<int, int, int, int>
{
public:
    void vAdd(int nID, int nValue);
    bool bGetValue(CWnd* pDlg, int& nValue) const;
    void vSetValue(CWnd* pDlg, int nValue) const;
};

