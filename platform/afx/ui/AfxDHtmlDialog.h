// A dialog whose background is an HTML page of the resource library (type
// "HTML"): the page is shown behind the template's controls, a click on a
// named element of the page reaches OnHtmlClick, and the page prints.
#pragma once

#include "platform/afx/ui/AfxDialog.h"

#include <memory>

#define DOCHOSTUIFLAG_DIALOG 0x00000001
#define DOCHOSTUIFLAG_NO3DBORDER 0x00000004
#define DOCHOSTUIFLAG_SCROLL_NO 0x00000008

class CDHtmlDialog : public CDialog
{
public:
    CDHtmlDialog(UINT nIDTemplate, UINT nHtmlResID, CWnd* pParentWnd = nullptr);
    ~CDHtmlDialog() override;

    BOOL OnInitDialog() override;

    // The page's text as loaded from the resource (empty when it is missing).
    CString GetPageSource() const { return m_strPageSource; }
    // A click on the page element of that name (an anchor's name, or the
    // fragment of the link it follows); true when the dialog handled it.
    BOOL ClickHtmlElement(LPCTSTR lpszElement);
    // Prints the page; with bPrompt the user chooses the printer first.
    // False when nothing was printed.
    BOOL PrintPage(BOOL bPrompt);

    DWORD m_dwHostFlags = DOCHOSTUIFLAG_DIALOG;
    UINT m_nHtmlResID;

protected:
    // The page's event map: answer true for the elements the dialog handles.
    virtual BOOL OnHtmlClick(LPCTSTR lpszElement);

private:
    CString m_strPageSource;
    struct Browser;
    std::unique_ptr<Browser> m_pBrowser;
};
