// The program's property sheets, one chain over the framework's sheet:
// placement memory and anchored pages and buttons; a remembered start page,
// pages by key and OK-time validation of every page; the standard style;
// and sheets that run as one step of a wizard.
#pragma once

#include "dialogs/DlgItemResizer.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxPropSheet.h"

#include <map>

class CResizablePropertySheet : public CPropertySheet
{
public:
    CResizablePropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    CResizablePropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual void vSavePlacement();
    void vRestorePlacement();
    CRect vGetPageRect() const;

    CDlgItemResizer m_resizer;
    RECT m_rcInitClient {};
    RECT m_rcInitPage {};
    RECT m_rcSizeGrip {};
    UINT m_nInitDpi = 96;
    bool m_bResizable = false;
    CString m_strPlacementKey;

protected:
    void vPlacePages();
    // Runs after the framework laid the sheet out and before the controls
    // are anchored, so that controls a subclass moves or adds stay anchored.
    virtual void vArrangeButtons() {}
};

class CGPropBase : public CResizablePropertySheet
{
public:
    CGPropBase(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    CGPropBase(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    INT_PTR DoModal() override;
    virtual void vOnSheetOK() {}
    virtual void vOnSheetCancel() {}

    void vAddPage(CPropertyPage* pPage, int nKey);

    std::map<int, int> m_mapKeyToPage;
    bool m_bRememberOnCancel = false;
    short* m_pnStartPage = nullptr;

    // Texts the sheet callback puts on Cancel and Apply when not empty.
    static CString s_strCancelCaption;
    static CString s_strApplyCaption;

private:
    void vInstallCallback();
};

class CRPropertySheet : public CGPropBase
{
public:
    CRPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    CRPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void vSetStartPage(short nPage);
    void vSetStartPageByKey(int nKey);

private:
    void vInitStyle();
};

class CRPropPrefSheet : public CRPropertySheet
{
public:
    enum { nPressedNext = 1099, nPressedFinish = 1100, nPressedBack = 1101, nPressedCancel = 2 };
    CRPropPrefSheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void vOnSheetCancel() override;
    void vSetWizardStep(short nStep, short nSteps);

    CButton m_btnFinish;
    CButton m_btnBack;
    bool m_bWizard = false;
    int m_nPressed = nPressedNext;
    short m_nStep = 0;
    short m_nSteps = 0;

protected:
    void vArrangeButtons() override;
};
