// How a viewer package of the active project is made: background objects,
// layer editing for the receiver, and the trusses' PDF files from a folder.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "dialogs/SXButton.h"

#include <functional>

class CKapDoc;

// What the dialog needs to know of a project; the document subsystem fills
// it (background objects and layers). The truss PDF files are counted by the
// document itself, as the package takes them.
struct CRViewerPackageFacts
{
    bool bNoBackground = true;
    int nBackgroundLayers = 0;
    int nNormalLayers = 0;
};
using PFN_GET_VIEWER_PACKAGE_FACTS = std::function<void(CKapDoc* pDoc, CRViewerPackageFacts& facts)>;
void vSetViewerPackageFactsProvider(PFN_GET_VIEWER_PACKAGE_FACTS fnProvider);


class CRViewerSettingsDlg : public CRDialog
{
public:
    explicit CRViewerSettingsDlg(CWnd* pParent = nullptr);

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int m_bIncludeBackground = 0;
    int m_bAllowLayerEditing = 0;
    CString m_strPdfFolder;
    int m_bAttachPdf = 0;
    bool m_bNoBackground = true;
    int m_nBackgroundLayers = 0;
    int m_nNormalLayers = 0;
    CSXButton m_btnDisplayOptions;

protected:
    void vApplyLayerRule();
    void vUpdatePdfText();
    afx_msg void OnIncludeBackground();
    afx_msg void OnAttachPdf();
    afx_msg void OnBrowse();
    afx_msg void OnDisplayOptions();
    DECLARE_MESSAGE_MAP()
};
