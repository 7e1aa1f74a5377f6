// How a viewer package of the active project is made: background objects,
// layer editing for the receiver, and the trusses' PDF files from a folder.
#pragma once

#include "dialogs/GDlgHelp.h"
#include "dialogs/SXButton.h"

#include <functional>
#include <vector>

class CKapDoc;

// What the dialog needs to know of a project; the document subsystem fills
// it (background objects and layers, and the marks of the trusses that have
// a design file, each mark once).
struct CRViewerPackageFacts
{
    bool bNoBackground = true;
    int nBackgroundLayers = 0;
    int nNormalLayers = 0;
    std::vector<CString> aTrussMarks;
};
using PFN_GET_VIEWER_PACKAGE_FACTS = std::function<void(CKapDoc* pDoc, CRViewerPackageFacts& facts)>;
void vSetViewerPackageFactsProvider(PFN_GET_VIEWER_PACKAGE_FACTS fnProvider);

// How many of the marks have "<mark>.pdf" in the folder.
int nCountTrussPdfFiles(const CString& strFolder, const std::vector<CString>& aMarks);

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
    std::vector<CString> m_aTrussMarks;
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
