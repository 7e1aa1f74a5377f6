// The short illustrated guide to the viewer, shown at the end of start-up
// until the user turns it off, and on demand.
#pragma once

#include "platform/afx/ui/AfxDHtmlDialog.h"

class CKqvQuickRefDlg : public CDHtmlDialog
{
public:
    enum { IDD = 1001, IDH = 1002, IDC_FRAME = 1480, IDC_SHOW_AT_START = 2184, IDC_PRINT = 1242 };
    explicit CKqvQuickRefDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnHtmlClick(LPCTSTR lpszElement) override;

private:
    void vLayout();
};

// [General] "ShowQuickRef" of "KapViewer.ini" (default on).
bool bShowQuickRefAtStart();
// The guide at the end of start-up, unless the user turned it off.
void vShowQuickRefAtStart(CWnd* pParent);
