// A detail is a rectangle of a printed page that shows part of the model at
// a scale of its own, with its own display flags, layers and current layer.
// The print preview places, moves and edits them; the document itself is
// shown as one detail that follows the view until the user edits it.
#pragma once

#include "core/GRect.h"

#include <cstdint>

#include "platform/afx/AfxObject.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/win32/WinTypes.h"

class CDC;
class CKapDoc;
class CMenu;
class CRDrawContext;
class CRLayers;
class CRShowMode;
class CRViewPort;
class CWnd;
class CPrintInfo;

// Page units count y downwards from the sheet's top edge; a mapping that
// counts y upwards, as the metric mapping pages are printed in does, has the
// same place at minus y.
RECT rcPageToLogical(const RECT& rcPage, bool bYUpwards);
// Whether the device's mapping counts y upwards.
bool bYUpwards(CDC* pDC);

class CRDetail : public CObject
{
    DECLARE_SERIAL(CRDetail)
public:
    // Made by class name when a project is read.
    CRDetail();
    CRDetail(const RECT& rcPage, const CGRect& rcWorld, const CRShowMode* pShowMode, const CRLayers* pLayers);
    ~CRDetail() override;
    CRDetail(const CRDetail&) = delete;
    CRDetail& operator=(const CRDetail&) = delete;

    void Serialize(CArchive& ar) override;

    // The detail's part of the model onto a printed page or a preview page;
    // the caller's context gives the view whose passes draw it.
    virtual void vDraw(CDC* pDC, CPrintInfo* pInfo, CRDrawContext* pCallerContext);
    virtual void vCentreAt(POINT pt);
    virtual void vMoveBy(SIZE sizeOffset);
    // The drawn area in page units.
    virtual RECT rcGetFrame();
    // Where the detail was drawn on the preview screen the last time.
    virtual RECT rcGetRect() const { return m_rcScreen; }
    virtual CGRect rcGetWorldRect() const { return m_rcWorld2; }
    virtual int iContextMenu(POINT ptScreen, CWnd* pWnd);
    // The scale dialog; true after OK.
    virtual bool bEditScale(CWnd* pParent);
    // The detail's own drawing preferences; true after OK.
    virtual bool bEditProperties();
    virtual bool bEditLayers();
    virtual CRShowMode* pGetShowMode();
    virtual CRLayers* pGetLayers();
    virtual int nGetCurrentLayer();
    virtual void vFollowView() {}
    virtual void vUpdateMenu(CMenu* pPopup);

    // The frame on a preview device becomes the screen rectangle, which the
    // preview hit-tests against.
    void vUpdateScreenRect(CDC* pDC);
    // A rectangle in printer units, on a preview device only, becomes the
    // screen rectangle.
    void vSetPreviewRect(CDC* pDC, const RECT& rcPrinter);
    // The detail's layers brought in line with the document's after its
    // layer sheet: a layer the document lost goes (and a current layer that
    // went becomes nReplaceLayer), a new one arrives with the document's
    // visibility, the others keep the detail's own.
    void vMergeLayers(const CRLayers& docLayers, int nReplaceLayer);

    const RECT& rcGetPage() const { return m_rcPage; }
    double dGetScale() const { return m_dScale; }
    void vSetScale(double dScale) { m_dScale = dScale; }

    enum { ID_CONTEXT_MENU = 332, ID_DELETE = 32947, ID_PROPERTIES = 32948, ID_LAYER = 32983,
           ID_DRAWING_PREFERENCES = 33105, ID_RESET = 33130, ID_RESET_POSITION = 32895 };

    RECT m_rcPage = {0, 0, 0, 0};
    RECT m_rcScreen = {0, 0, 0, 0};
    CGRect m_rcWorld;
    CGRect m_rcWorld2 = CGRect(0.0, 0.0, 0.0, 0.0);
    double m_dScale = 50.0;
    short m_nContextSubMenu = 0;
    UINT m_nContextMenu = ID_CONTEXT_MENU;
    CRShowMode* m_pShowMode;
    CRLayers* m_pLayers;
    int m_nCurrentLayer = 0;
    BYTE m_bNoProperties = 0;
    BYTE m_bNoLayers = 0;

protected:
    // The sheet on the show mode; the page's change report comes back.
    bool bRunDrawingPreferences();
    // The frame in the logical units of the device, where the detail's own
    // mapping puts the drawing.
    virtual RECT rcFrameOnDevice(CDC* pDC);
};

// The whole document as a detail of the printed page. While it follows the
// view it shows the active view's display flags, the document's layers and
// the active window's layer.
class CRDocAsDetail : public CRDetail
{
    DECLARE_SERIAL(CRDocAsDetail)
public:
    CRDocAsDetail();
    explicit CRDocAsDetail(CKapDoc* pDoc);

    void Serialize(CArchive& ar) override;

    void vMoveBy(SIZE sizeOffset) override;
    // The whole drawing as the detail's settings show it.
    RECT rcGetFrame() override;
    bool bEditProperties() override;
    bool bEditLayers() override;
    CRShowMode* pGetShowMode() override;
protected:
    // The view's mapping gives the drawing's extent in logical units already.
    RECT rcFrameOnDevice(CDC*) override { return rcGetFrame(); }
public:
    CRLayers* pGetLayers() override;
    int nGetCurrentLayer() override;
    void vFollowView() override { m_bFollowView = 1; }
    void vUpdateMenu(CMenu* pPopup) override;

    CKapDoc* m_pDoc = nullptr;
    BYTE m_bFollowView = 1;
};

// A sheet viewport as one panel of a printed cassette page; the panel kind
// says what the cassette page shows in it.
class CRViewPortWithDetail : public CRDetail
{
    DECLARE_SERIAL(CRViewPortWithDetail)
public:
    CRViewPortWithDetail() = default;
    // Takes the viewport.
    CRViewPortWithDetail(int nPanelKind, CRViewPort* pViewPort);
    ~CRViewPortWithDetail() override;

    // The viewport's own display flags; none without a viewport.
    CRShowMode* pGetShowMode() override;
    CRViewPort* pGetViewPort() const { return m_pViewPort; }

    int32_t m_nPanelKind = 0;
    CRViewPort* m_pViewPort = nullptr;
};

// "Detail": the scale of a detail as 1:x.
class CRScaleDlg : public CDialog
{
public:
    enum { IDD = 331, IDC_SCALE = 1269 };
    explicit CRScaleDlg(CWnd* pParent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;

    double m_dScale = 50.0;
};
