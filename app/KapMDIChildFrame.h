// The frame of a window that shows a project inside the main window: the
// shared splitter and list of every project window, plus the commands of
// such a window (the list toggle, layers, refresh and the exports).
#pragma once

#include "app/KapChildFrame.h"
#include "dialogs/GMaxChildWnd.h"

#include <string>
#include <vector>

class CCmdUI;
class IKvXamlElement;

// One material of a 3D text export, as the renderer lists it.
struct CR3DTextMaterial
{
    CString strName;
    int anAmbient[3] = {0, 0, 0};
    int anDiffuse[3] = {0, 0, 0};
    int anSpecular[3] = {0, 0, 0};
    double dTransparency = 0;
    CString strTexture;
};

// The 3D text file: the version line of the kind (0 plain, 1 model
// exchange, 2 IFC, 3 Revit), the material blocks, an empty line and the
// scene records as they were collected. False when it cannot be written.
bool bWrite3DTextFile(const CString& strPath, int nKind, const std::vector<CR3DTextMaterial>& aMaterials,
                      const std::string& strSceneRecords);

class CKapMDIChildFrame : public CGMaxChildWnd, public CKapChildFrame
{
    DECLARE_DYNCREATE(CKapMDIChildFrame)
public:
    CKapMDIChildFrame();
    ~CKapMDIChildFrame() override;

    CDocument* pGetDocument() override;
    CView* pGetActiveView() override;
    void vInvalidateRect(const RECT* pRect, BOOL bErase) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    void vActivate(int nCmdShow) override;
    void vInvalidate() override;
    // Frames that know their view's kind answer from its show mode.
    CRShowMode* pGetShowMode() override;

    // The export dialog's filter: the fixed entries, then the types of the
    // outside converters that are installed.
    CString strGetExportFilter() const;
    // The 3D scene as the text file of the kind (0 plain, 1 model exchange,
    // 2 IFC, 3 Revit), drawn once off-screen; a file error writes nothing.
    void vExport3DText(const CString& strPath, int nKind);
    // The filter index of the last export since the program started.
    static int s_nLastExportFilter;

    enum
    {
        ID_TRUSS_LIST = 32951,
        ID_LAYER = 32983,
        ID_LAYER_BACKGROUND = 33240,
        ID_REFRESH = 33007,
        ID_LAYER_CHOSEN = 32950,
        ID_EXPORT_DXF = 3091,
        ID_EXPORT_3D_TEXT = 3089,
        ID_EXPORT_VIEWER = 3092,
        ID_EXPORT = 33056,
        ID_VIEW_REFRESH = 32987,
    };

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The window's tab (one reference), null without a tab strip.
    IKvXamlElement* m_pTab = nullptr;

    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    // The window's tab in the main frame's tab strip comes and goes with it.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTrussList();
    afx_msg void OnUpdateTrussList(CCmdUI* pCmdUI);
    afx_msg void OnLayer();
    afx_msg void OnUpdateLayer(CCmdUI* pCmdUI);
    afx_msg void OnLayerBackground();
    afx_msg void OnRefresh();
    afx_msg void OnExportDxf();
    afx_msg void OnExport3DText();
    afx_msg void OnExportViewerPackage();
    afx_msg void OnExport();

protected:
    // The job folder, "\" and the file title with the extension.
    CString strGetExportPath(LPCTSTR lpszExtension);
    DECLARE_MESSAGE_MAP()
};
