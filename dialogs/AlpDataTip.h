// The tooltip of the 2D view that tells about the object under the pointer:
// one tool over the whole view, its text asked of the view each time, shown
// at once and for up to half a minute, on as many lines as the text has.
#pragma once

#include "platform/afx/ui/AfxToolTip.h"

class CAlpDataTip : public CToolTipCtrl
{
public:
    CAlpDataTip() = default;
    ~CAlpDataTip() override;

    // 0 success, 1 no tip object, 2 no parent, 3 the window could not be made.
    int Create(CWnd* pParentWnd, DWORD dwStyle);
    void vActivate(bool bActive);
    bool bIsActive() const { return m_bActive; }
    // Answers the view's text request while the pointer is over the view.
    bool bSetTipText(NMTTDISPINFO* pTTT, const CString& strText);

    CWnd* m_pParent = nullptr;
    bool m_bActive = false;
    char* m_pszTipText = nullptr;

private:
    void vFreeTipText();
};
