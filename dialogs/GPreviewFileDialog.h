// The open dialog with a preview column: two framed picture boxes, a
// "&Preview" check box and a line with the design code under them. What is
// previewed and how it is drawn belongs to a preview object; the dialog
// decides when to load, clear and repaint.
#pragma once

#include "dialogs/FileDialogEx.h"
#include "platform/afx/ui/AfxDC.h"

#include <cstdint>

class CDC;

class CAbstractPreview
{
public:
    virtual void vClear() = 0;
    // An empty path clears the preview.
    virtual void vSetFile(const CString& strPath) = 0;
    // The preview that stands for a folder.
    virtual void vSetFolder(const CString& strPath) = 0;
    // Picture 0 or 1 into the rectangle.
    virtual void vDraw(CDC* pDC, int nLeft, int nTop, int nWidth, int nHeight, int nPicture) = 0;
    // A picture fitted into a box and centred there, never enlarged.
    virtual RECT rcFit(int nPictureWidth, int nPictureHeight, int nBoxWidth, int nBoxHeight);
    // 0 when there is nothing to show.
    virtual uint16_t nGetDesignCode() = 0;
    virtual ~CAbstractPreview();
};

#define IDD_PREVIEW_CHILD 518
#define IDC_PREVIEW_CHECK 1522
#define IDC_PREVIEW_FRAME 1521

class CGPreviewFileDialog : public CFileDialogEx
{
public:
    CGPreviewFileDialog(CAbstractPreview* pPreview, BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr,
                        LPCTSTR lpszFileName = nullptr, DWORD dwFlags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                        LPCTSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr);

    void OnInitDone() override;
    void OnFileNameChange() override;
    void OnFolderChange() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    virtual void vClearPreview();
    virtual void vPreviewFile(const CString& strPath);
    virtual void vPreviewFolder(const CString& strPath);

    // What the information line says now.
    CString strGetInfoText() const;

    CButton m_btnPreview;
    RECT m_rcBox1 {};
    RECT m_rcBox2 {};
    CRgn m_rgnBox1;
    CRgn m_rgnBox2;
    CStatic m_stInfo;
    bool m_bPreview = true;
    CAbstractPreview* m_pPreview;
    bool m_bFolderChanged = false;
    bool m_bInitialised = false;

protected:
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPreviewClicked();
    DECLARE_MESSAGE_MAP()

private:
    void vLayoutBoxes();
    void vRepaintBoxes(int nMargin = 0);
    void vUpdateInfo();
};
