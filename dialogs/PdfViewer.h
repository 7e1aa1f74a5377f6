// The preview of a PDF file before one of its pages is placed as a picture:
// how many pages it has, which one to import and whether to rotate it.
#pragma once

#include "platform/afx/ui/AfxDialog.h"

// The browser pane of the preview. This desktop has no embedded PDF
// browser: the pane names the file, and navigating hands it to the
// desktop's PDF viewer through the shell's "open" verb (never a command
// interpreter).
class CWebBrowser2 : public CWnd
{
    DECLARE_DYNCREATE(CWebBrowser2)
public:
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;
    // The flags, target frame, post data and headers of a web browser have
    // no meaning for a desktop viewer and may be null.
    void Navigate(LPCTSTR lpszURL, void* pFlags, void* pTargetFrameName, void* pPostData, void* pHeaders);

    CString m_strLocation;
    INT_PTR m_nOpenResult = 0;  // the shell's result, above 32 when opened
};

class CPdfViewer : public CDialog
{
public:
    explicit CPdfViewer(CWnd* pParent = nullptr);

    void vSetPath(const CString& strPath) { m_strPath = strPath; }
    void vSetPageCount(int nPageCount) { m_nPageCount = nPageCount; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CWebBrowser2 m_browser;
    CString m_strPath;
    int m_nPageCount = 1;
    int m_nPageToImport = 1;
    int m_bRotate = 0;
};
