// The project open dialog with the preview of the project files' pictures.
#pragma once

#include "dialogs/GPreviewFileDialog.h"

#include <memory>

class CROpenPreview;

class CRPreviewFileDialog : public CGPreviewFileDialog
{
public:
    CRPreviewFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                        LPCTSTR lpszFilter, CWnd* pParentWnd = nullptr);
    ~CRPreviewFileDialog() override;

private:
    std::unique_ptr<CROpenPreview> m_pOpenPreview;
};
