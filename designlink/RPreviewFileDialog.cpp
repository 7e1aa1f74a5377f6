#include "designlink/RPreviewFileDialog.h"

#include "project/ROpenPreview.h"

CRPreviewFileDialog::CRPreviewFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName,
                                         DWORD dwFlags, LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CGPreviewFileDialog(nullptr, bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd),
      m_pOpenPreview(std::make_unique<CROpenPreview>())
{
    // The base keeps only a pointer; the preview lives as long as the dialog.
    m_pPreview = m_pOpenPreview.get();
}

CRPreviewFileDialog::~CRPreviewFileDialog() = default;
