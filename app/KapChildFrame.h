// What every window that shows a project shares, whatever its framework
// base: the splitter with the truss list on the left and the view on the
// right, the list width the user last gave it, the layer the window works
// on, and the operations the rest of the program asks any such window for.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxSplitter.h"

class CArchive;
class CDocument;
class CObArray;
class CRInput;
class CRLayerToolbar;
class CRListForm;
class CRObject;
class CRShowMode;
class CRuntimeClass;
class CView;
class CWnd;
struct CCreateContext;

class CKapChildFrame
{
public:
    CKapChildFrame();
    virtual ~CKapChildFrame();

    virtual CRListForm* pGetListForm();
    virtual CWnd* pGetView();
    // The list shows these objects as selected.
    virtual void vUpdateList(const CObArray& aObjects);
    // The list gets the truss's item when it has none yet.
    virtual void vShowInList(CRObject* pObject);
    // The list marks the items of a trussmark with a design state.
    virtual void vSetListState(const CString& strMark, int nState);
    // The 2D frame redraws and zooms its view; other frames have nothing to.
    virtual void vRedrawView() {}
    virtual void vZoomView() {}
    // Hands the view an input step, deleting its previous one; frames whose
    // view takes no input steps ignore it.
    virtual void vSetInput(CRInput* pInput);
    virtual void vStoreSplitterLayout();
    virtual void vToggleOption() {}
    virtual CDocument* pGetDocument() = 0;
    virtual CView* pGetActiveView() = 0;
    virtual void vInvalidateRect(const RECT* pRect, BOOL bErase) = 0;
    virtual void vActivate(int nCmdShow) = 0;
    virtual void vInvalidate() = 0;
    // Display flag n of the frame's show mode; 0 and nothing without one.
    virtual bool bShowFlag(int n);
    virtual short nGetShowFlag(int n);
    virtual void vSetShowFlag(int n, short nValue);
    virtual CRShowMode* pGetShowMode() = 0;

    // Builds the two panes while the frame window is created; false when a
    // pane cannot be made or is of the wrong kind.
    BOOL bCreateSplitter(CCreateContext* pContext, CRuntimeClass* pViewClass);
    // Without a frame 0 is stored and a read value is dropped.
    static void vSerializeLayer(CKapChildFrame* pFrame, CArchive& ar);
    void vShowList(bool bHide);
    // The list toggle of the frame's command: a hidden list comes back at
    // its remembered width.
    void vToggleList();
    bool bIsListShown() const;
    // After a DPI change the list keeps its share of the window.
    void vCheckDpiChange(CWnd* pFrameWnd, unsigned int nNewDpi);
    // nStartPage below 0: the sheet's own choice.
    void vLayerDialog(int nStartPage);
    // Command 32950 of the layer toolbar: the window's layer becomes nLayer.
    void vOnLayerChosen(int nLayer);

    // The layer toolbar of the main window, none while it has none.
    static CRLayerToolbar* pFindLayerToolbar();

    int m_nExportFilterId = 64616;
    CSplitterWnd m_wndSplitter;
    int m_nListWidth = 0;
    // The layer new objects drawn here go to; stored with the project.
    int m_nCurLayer = 0;
    unsigned int m_nLayoutDpi = 0;

protected:
    // The column width the list has now (0 while hidden).
    int nListColumnWidth() const;
    void vSetListColumn(int nWidth);
};
